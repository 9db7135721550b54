// The handover report: DALI records and settings in plain sentences from the
// register image, and the same sentences in the PDF (read back with pdftotext)
// and the HTML that "kalmo report" writes.
#include "config/registerimage.h"
#include "kalmocli.h"
#include "report/handoverreport.h"
#include "report/reportdocument.h"

// Qt
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lays the ten words of one DALI record out in register order. Delay is the last parameter, but it
// lands in word 3, between the input code and the converter mask. Words 0 and 1 are always 1 and 2
// unless a caller overwrites them.
QList<quint16> record(quint16 inputCode, quint16 converters, quint16 mode, quint16 target, quint16 kind, quint16 value,
                      quint16 value2 = 0, quint16 delay = 0)
{
    return {1, 2, inputCode, delay, converters, mode, target, kind, value, value2};
}

// Returns the lines of the first section whose title matches. A missing section yields one
// placeholder line that names it, so a QCOMPARE against it fails with that title in the message
// instead of an empty list.
QStringList linesOf(const HandoverReport &report, const QString &title)
{
    for (const HandoverSection &section : report.sections) {
        if (section.title == title)
            return section.lines;
    }
    return {QStringLiteral("(no section %1)").arg(title)};
}

// Button 3 on bus 1 to converters 1-2, group 4 at 80 %; a locked record for the
// relay module's input 2; the panel's texts and LEDs; two blind outputs.
RegisterImage siteImage()
{
    RegisterImage image;
    // Registers 43000–43009 hold the first record and 43010–43019 the second, ten per record. The
    // report numbers these by position as "Rekord 1" and "Rekord 2".
    const QList<quint16> first = record(10300, 0b11, 2, 4, 1, 80);
    QList<quint16> second = record(40200, 0b100, 1, 0, 2, 0);
    // Word 1 set to 1 is what the expected sentence of record 2 marks with "(zablokowany)". Record
    // 1 keeps the 2 from record().
    second[1] = 1;
    for (int w = 0; w < 10; ++w) {
        image.set(43000 + w, first.at(w));
        image.set(43010 + w, second.at(w));
    }
    image.set(40133, 17);          // button 3's icon
    const QByteArray description("Kuchnia");
    // One character goes into the low byte of each register. The cast through quint8 keeps a byte
    // above 127 from sign-extending into the high byte. The text starts 14 × 3 registers past
    // 40506, where the report finds button 3's description.
    for (int i = 0; i < description.size(); ++i)
        image.set(40506 + 14 * 3 + i, quint16(quint8(description.at(i))));
    image.set(40073, 7);           // sensor 3's sensitivity
    image.set(40103, 12);          // sensor 3's LED blinks after a press
    image.set(42001, 1);
    image.set(42002, 0);
    image.set(40171, 5);
    return image;
}

} // namespace

class TestHandoverReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void daliSentences_data();
    void daliSentences();
    void sectionsFromTheImage();
    void emptyImageSaysSo();
    void pdfAndHtmlFromTheCommandLine();
};

void TestHandoverReport::daliSentences_data()
{
    QTest::addColumn<QList<quint16>>("words");
    QTest::addColumn<QString>("sentence");
    // The rows pin how each word is read. Input code 10300 is button 3 on bus 1, 400 is button 4
    // on any bus, and 20303 adds step C. Mask 0b10110101 has bits 0, 2, 4, 5 and 7 set and prints
    // as "1, 3, 5–6, 8", with neighbouring converters collapsed to a range.
    QTest::newRow("button on a bus, group, brightness")
        << record(10300, 0b11, 2, 4, 1, 80) << "Przycisk 3, magistrala 1 → konwertery 1–2, grupa G4, jasność 80 %";
    QTest::newRow("any bus, one converter, all devices")
        << record(400, 0b1, 1, 0, 1, 0) << "Przycisk 4, bez rozróżniania magistral → konwerter 1, wszystkie urządzenia, jasność 0 %";
    QTest::newRow("sequence step and delay, address, scene")
        << record(20303, 0b10110101, 3, 12, 2, 9, 6, 5)
        << "Przycisk 3, magistrala 2, krok C, po 5 s → konwertery 1, 3, 5–6, 8, adres 12, [10] ustaw scenę oświetlenia 5";
    // This row has the same input code and mask as record 2 of siteImage(), but mode 2 instead of
    // 1. The target therefore reads as group G0 rather than all devices. Kind 2 prints its value
    // as a two-digit bracketed code.
    QTest::newRow("relay input, extra function")
        << record(40200, 0b100, 2, 0, 2, 7) << "Wejście 2 modułu przekaźnikowego → konwerter 3, grupa G0, [07] ściemniaj i wyłącz";
    // An all-zero mask prints "bez konwerterów". Mode and kind 0 give "brak sterowania" rather
    // than an empty tail.
    QTest::newRow("nothing chosen") << record(100, 0, 0, 0, 0, 0) << "Przycisk 1, bez rozróżniania magistral → bez konwerterów, brak sterowania";
}

void TestHandoverReport::daliSentences()
{
    QFETCH(QList<quint16>, words);
    QFETCH(QString, sentence);
    // daliSentence gets only the ten words. The "Rekord n: " prefix seen in sectionsFromTheImage
    // is not part of its result.
    QCOMPARE(HandoverReport::daliSentence(words), sentence);
}

void TestHandoverReport::sectionsFromTheImage()
{
    HandoverHeader header;
    header.source = QStringLiteral("salon.kmx");
    // A fixed creation time makes the "Data raportu" line predictable; it prints as year-month-day
    // hours:minutes.
    header.created = QDateTime(QDate(2024, 5, 6), QTime(14, 30));
    const HandoverReport report = HandoverReport::build(siteImage(), header);
    // Section order is checked: the module and connection section must come first.
    QCOMPARE(report.sections.first().title, QStringLiteral("Moduł i połączenie"));
    const QStringList module = linesOf(report, QStringLiteral("Moduł i połączenie"));
    QVERIFY(module.contains(QStringLiteral("Data raportu: 2024-05-06 14:30")));
    QVERIFY(module.contains(QStringLiteral("Źródło ustawień: salon.kmx")));
    QVERIFY(module.contains(QStringLiteral("Prędkość RS485: 115200 Bd")));
    // Only button 3 has an icon or a text in the image, so the buttons section holds exactly that
    // one line.
    QCOMPARE(linesOf(report, QStringLiteral("Przyciski")), QStringList{QStringLiteral("Przycisk 3: ikona 17, opis „Kuchnia”")});
    QCOMPARE(linesOf(report, QStringLiteral("Czułość i diody LED")),
             QStringList{QStringLiteral("Sensor 3: czułość 7 (1 najmniejsza, 9 największa), dioda po naciśnięciu miga, zielony")});
    QCOMPARE(linesOf(report, QStringLiteral("Rolety")),
             (QStringList{QStringLiteral("Wyjście 1 → roleta 1"), QStringLiteral("Wyjście 2: bez rolety")}));
    // Record 2 differs from the relay row of daliSentences in mode 1 (all devices) and value 0. It
    // also gains "(zablokowany)" from word 1.
    QCOMPARE(linesOf(report, QStringLiteral("Rekordy DALI")),
             (QStringList{QStringLiteral("Rekord 1: Przycisk 3, magistrala 1 → konwertery 1–2, grupa G4, jasność 80 %"),
                          QStringLiteral("Rekord 2: Wejście 2 modułu przekaźnikowego → konwerter 3, wszystkie urządzenia, "
                                         "[00] wyłącz natychmiast (zablokowany)")}));
}

void TestHandoverReport::emptyImageSaysSo()
{
    // A default image and a default header still produce these sections, each with a sentence
    // saying the settings are absent.
    const HandoverReport report = HandoverReport::build(RegisterImage(), HandoverHeader());
    QCOMPARE(linesOf(report, QStringLiteral("Rekordy DALI")), QStringList{QStringLiteral("Konfiguracja nie zawiera tych ustawień.")});
    QVERIFY(linesOf(report, QStringLiteral("Moduł i połączenie")).contains(QStringLiteral("Moduł: nie wybrano")));
}

void TestHandoverReport::pdfAndHtmlFromTheCommandLine()
{
    // Reading the PDF back needs pdftotext on the PATH. Without it the test is skipped, not
    // failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("salon.kmx"));
    {
        // The inner scope closes the file before kalmo reads it, so every line is on disk.
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const RegisterImage image = siteImage();
        // Writes one "register:value" line ending in CRLF for each register that holds a value,
        // from FirstRegister to LastRegister inclusive. Registers without a value are left out
        // rather than written as 0.
        for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg) {
            if (image.holdsValue(reg))
                file.write(QByteArray::number(reg) + ':' + QByteArray::number(image.value(reg)) + "\r\n");
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    const KalmoRun run = runKalmo({"report", config, "-o", pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
    QProcess convert;
    // "-enc UTF-8" keeps the Polish letters and the arrows intact. "-" sends the text to standard
    // output instead of a file.
    convert.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(convert.waitForFinished(20000));
    // pdftotext keeps the words; lines may wrap, so whitespace is folded first.
    const QString text = QString::fromUtf8(convert.readAllStandardOutput()).simplified();
    // Only fragments are looked for. A failure message carries the whole extracted text.
    for (const QString &expected :
         {QStringLiteral("Raport przekazania"), QStringLiteral("Źródło ustawień: salon.kmx"),
          QStringLiteral("Przycisk 3, magistrala 1 → konwertery 1–2, grupa G4, jasność 80 %"),
          QStringLiteral("Przycisk 3: ikona 17, opis „Kuchnia”"), QStringLiteral("Wyjście 1 → roleta 1"),
          QStringLiteral("Sensor 3: czułość 7")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- in:\n") + text));

    const QString html = dir.filePath(QStringLiteral("raport.html"));
    // The same command with only the output extension changed is expected to write HTML, so the
    // format follows the -o file name.
    const KalmoRun asHtml = runKalmo({"report", config, "-o", html});
    QVERIFY2(asHtml.exitCode == 0, qPrintable(asHtml.describe()));
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString markup = QString::fromUtf8(page.readAll());
    QVERIFY(markup.contains(QStringLiteral("<h2>Rekordy DALI</h2>")));
    // The arrow and the en dash are expected literally in the markup, not as entities.
    QVERIFY(markup.contains(QStringLiteral("<li>Rekord 1: Przycisk 3, magistrala 1 → konwertery 1–2, grupa G4, jasność 80 %</li>")));

    // A folder that cannot be written: exit 1, no half file anywhere.
    const KalmoRun failed = runKalmo({"report", config, "-o", QStringLiteral("/nonexistent/raport.pdf")});
    // A missing parent folder must give exit code 1, distinct from the 0 of a written report.
    QVERIFY2(failed.exitCode == 1, qPrintable(failed.describe()));
}

QTEST_MAIN(TestHandoverReport)
#include "tst_handoverreport.moc"
