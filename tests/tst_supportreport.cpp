// The support e-mail's text: subject, the four blocks of the report, the facts
// about the computer and the header encoding, without any server.

#include "diagnostics/computerinfo.h"
#include "diagnostics/smtpmail.h"
#include "diagnostics/smtpsettings.h"
#include "diagnostics/supportreport.h"

// Qt
#include <QTest>

namespace {
// A report with every field filled and a fixed generation time, so the whole body can be compared
// as a single string.
SupportReport sampleReport()
{
    SupportReport report;
    report.name = QStringLiteral("Jan");
    report.object = QStringLiteral("Hala 2");
    report.problem = QStringLiteral("Panel nie reaguje");
    report.moduleIp = QStringLiteral("10.77.0.11");
    report.moduleMac = QStringLiteral("02:00:00:00:00:11");
    report.moduleDescription = QStringLiteral("Salon");
    report.moduleVersion = QStringLiteral("3-12-245-b");
    report.computer.localIp = QStringLiteral("192.168.1.20");
    report.computer.adapterMac = QStringLiteral("00-1A-2B-3C-4D-5E");
    report.computer.computerName = QStringLiteral("BIURO");
    report.computer.userName = QStringLiteral("instalator");
    report.computer.processorId = QStringLiteral("Intel64 Family 6 Model 158 Stepping 10");
    report.computer.processorName = QStringLiteral("Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz");
    report.generated = QDateTime(QDate(2026, 3, 18), QTime(14, 5, 9));
    return report;
}
} // namespace

class TestSupportReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subject_data();
    void subject();
    void reportBlocks();
    void reportWithoutModule();
    void reportDate_data();
    void reportDate();
    void firstAdapterMac_data();
    void firstAdapterMac();
    void processorFromCpuInfo_data();
    void processorFromCpuInfo();
    void headerEncoding_data();
    void headerEncoding();
    void settingsFromEnvironment();
};

void TestSupportReport::subject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("subject");
    QTest::newRow("both fields") << "Jan" << "Hala 2" << "Rejestracje programu KALMO X Konfigurator [Jan] [Hala 2]";
    // Empty fields still leave their brackets in the subject.
    QTest::newRow("empty fields") << "" << "" << "Rejestracje programu KALMO X Konfigurator [] []";
    // CR and LF each become one space: "Jan\r\nBcc" gives "Jan  Bcc", and "Hala\n2\r" gives "Hala
    // 2 ".
    QTest::newRow("CR LF typed or pasted")
        << "Jan\r\nBcc: x@example.com" << "Hala\n2\r"
        << "Rejestracje programu KALMO X Konfigurator [Jan  Bcc: x@example.com] [Hala 2 ]";
    // Tab, vertical tab and the Unicode line separator U+2028 are replaced by a space as well.
    QTest::newRow("other control characters") << QStringLiteral("A\tB\x0B") << QStringLiteral("C\u2028D")
                                              << "Rejestracje programu KALMO X Konfigurator [A B ] [C D]";
}

void TestSupportReport::subject()
{
    QFETCH(QString, name);
    QFETCH(QString, object);
    QFETCH(QString, subject);
    // Only name and object are set; the subject uses nothing else from the report.
    SupportReport report;
    report.name = name;
    report.object = object;
    QCOMPARE(report.subject(), subject);
}

void TestSupportReport::reportBlocks()
{
    // The locale decides the weekday word of the date line.
    const QString body = sampleReport().body(QLocale(QLocale::Polish, QLocale::Poland));
    // Lines end in CR LF, a blank line separates the four blocks, and the two block headings, like
    // the date line, end in a space.
    const QString expected = QStringLiteral(
        "UZYTKOWNIK: Jan\r\n"
        "OPIS OBIEKTU: Hala 2\r\n"
        "TRESC: Panel nie reaguje\r\n"
        "\r\n"
        "Parametry rejestrowanego modułu: \r\n"
        "IP: 10.77.0.11\r\n"
        "MAC: 02:00:00:00:00:11\r\n"
        "OPIS: Salon\r\n"
        "WERSJA: 3-12-245-b\r\n"
        "\r\n"
        "Parametry komputera: \r\n"
        "Adres IP w sieci lokalnej: 192.168.1.20\r\n"
        "MAC adres: 00-1A-2B-3C-4D-5E\r\n"
        "Nazwa komputera: BIURO\r\n"
        "Nazwa użytkownika: instalator\r\n"
        "Identyfikator procesora: Intel64 Family 6 Model 158 Stepping 10\r\n"
        "Nazwa procesora: Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz\r\n"
        "\r\n"
        "DATA GENEROWANIA RAPORTU: środa  2026-03-18  14:05:09 \r\n");
    QCOMPARE(body, expected);

    // A problem pasted over several lines stays on its own line of the report.
    SupportReport report = sampleReport();
    // A problem's own line break becomes two spaces, keeping TRESC on one line of the report.
    report.problem = QStringLiteral("jeden\r\ndwa");
    QVERIFY(report.body().contains(QStringLiteral("\r\nTRESC: jeden  dwa\r\n\r\nParametry")));
}

void TestSupportReport::reportWithoutModule()
{
    SupportReport report = sampleReport();
    // Placeholder values are written as they stand, and empty processor facts leave their label
    // with only its trailing space.
    report.moduleIp = report.moduleMac = report.moduleDescription = report.moduleVersion = QStringLiteral("---");
    report.computer.processorId.clear();
    report.computer.processorName.clear();
    // Called without a locale, unlike reportBlocks; only locale-independent parts are checked.
    const QString body = report.body();
    QVERIFY(body.contains(QStringLiteral("IP: ---\r\nMAC: ---\r\nOPIS: ---\r\nWERSJA: ---\r\n\r\n")));
    QVERIFY(body.contains(QStringLiteral("Identyfikator procesora: \r\nNazwa procesora: \r\n\r\n")));
}

void TestSupportReport::reportDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    // The weekday comes from the locale, the date is year-month-day and the time is 24-hour, all
    // zero-padded, with one trailing space.
    QTest::newRow("Polish Sunday") << QLocale(QLocale::Polish, QLocale::Poland)
                                   << QDateTime(QDate(2026, 1, 4), QTime(7, 8, 9)) << "niedziela  2026-01-04  07:08:09 ";
    QTest::newRow("English Monday") << QLocale(QLocale::English, QLocale::UnitedStates)
                                    << QDateTime(QDate(2026, 12, 14), QTime(23, 59, 0)) << "Monday  2026-12-14  23:59:00 ";
}

void TestSupportReport::reportDate()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(reportDateText(time, locale), text);
}

void TestSupportReport::firstAdapterMac_data()
{
    QTest::addColumn<QList<QByteArray>>("adapters");
    QTest::addColumn<QString>("mac");
    const QByteArray zero(6, '\0');
    const QByteArray first = QByteArray::fromHex("001A2B3C4D5E");
    const QByteArray second = QByteArray::fromHex("0A0B0C0D0E0F");
    QTest::newRow("first has one") << QList<QByteArray>{first, second} << "00-1A-2B-3C-4D-5E";
    // Adapters are taken in list order and all-zero ones skipped, so the second entry wins here
    // even though the third one also has an address.
    QTest::newRow("zero first adapter skipped") << QList<QByteArray>{zero, second, first} << "0A-0B-0C-0D-0E-0F";
    // An adapter with no address bytes at all is skipped like an all-zero one.
    QTest::newRow("adapter without an address skipped") << QList<QByteArray>{QByteArray(), second} << "0A-0B-0C-0D-0E-0F";
    // With no usable adapter the text is six zero pairs, never an empty string.
    QTest::newRow("none") << QList<QByteArray>{} << "00-00-00-00-00-00";
    QTest::newRow("only zeros") << QList<QByteArray>{zero, zero} << "00-00-00-00-00-00";
}

void TestSupportReport::firstAdapterMac()
{
    QFETCH(QList<QByteArray>, adapters);
    QFETCH(QString, mac);
    QCOMPARE(ComputerFacts::firstAdapterMac(adapters), mac);
}

void TestSupportReport::processorFromCpuInfo_data()
{
    QTest::addColumn<QString>("cpuInfo");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("name");
    // Only the first processor block is read; the identifier is built from its vendor, family,
    // model and stepping, and the name is its model name line.
    QTest::newRow("Intel, two processors")
        << "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
           "model name\t: Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz\nstepping\t: 10\n\n"
           "processor\t: 1\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 1\nmodel name\t: other\nstepping\t: 1\n"
        << "Intel64 Family 6 Model 158 Stepping 10" << "Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz";
    // The vendor_id line decides the identifier's prefix.
    QTest::newRow("AMD") << "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 23\nmodel\t\t: 113\n"
                            "model name\t: AMD Ryzen 5 3600 6-Core Processor\nstepping\t: 0\n"
                         << "AMD64 Family 23 Model 113 Stepping 0" << "AMD Ryzen 5 3600 6-Core Processor";
    // A block without vendor_id and model name gets an identifier from its implementer, part,
    // variant and revision fields and an empty name.
    QTest::newRow("ARM") << "processor\t: 0\nBogoMIPS\t: 108.00\nCPU implementer\t: 0x41\nCPU variant\t: 0x0\n"
                            "CPU part\t: 0xd08\nCPU revision\t: 3\n"
                         << "ARM Implementer 0x41 Part 0xd08 Variant 0x0 Revision 3" << "";
    // Empty input gives empty identifier and name instead of an error.
    QTest::newRow("nothing readable") << "" << "" << "";
}

void TestSupportReport::processorFromCpuInfo()
{
    QFETCH(QString, cpuInfo);
    QFETCH(QString, identifier);
    QFETCH(QString, name);
    const ComputerFacts::Processor processor = ComputerFacts::processorFromCpuInfo(cpuInfo);
    QCOMPARE(processor.identifier, identifier);
    QCOMPARE(processor.name, name);
}

void TestSupportReport::headerEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("header");
    QTest::newRow("ASCII stays") << "Rejestracje [Jan] [Hala]" << "Rejestracje [Jan] [Hala]";
    // The header encoder removes line breaks too, so a caller that passes raw text still cannot
    // add a header line.
    QTest::newRow("CR LF never reach a header") << "a\r\nBcc: b" << "a  Bcc: b";
    // Non-ASCII text becomes an RFC 2047 encoded word of Base64 over the UTF-8 bytes.
    QTest::newRow("Polish letters in encoded words")
        << QStringLiteral("Łódź") << QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(QStringLiteral("Łódź").toUtf8().toBase64()) + QStringLiteral("?=");
}

void TestSupportReport::headerEncoding()
{
    QFETCH(QString, text);
    QFETCH(QString, header);
    QCOMPARE(SmtpMail::encodedHeaderText(text), header);

    // Long texts fold onto continuation lines of encoded words that decode back to the text.
    const QString longText = QStringLiteral("Rejestracje programu KALMO X Konfigurator [Żółć gęślą jaźń] [Łódź, hala nr 2]");
    // Folded lines are joined by CR LF followed by a space, so splitting on that sequence gives
    // back the separate encoded words.
    const QStringList lines = SmtpMail::encodedHeaderText(longText).split(QStringLiteral("\r\n "));
    QVERIFY(lines.size() > 1);
    QByteArray decoded;
    for (const QString &word : lines) {
        // 75 characters is the longest encoded word RFC 2047 allows.
        QVERIFY(word.size() <= 75);
        QVERIFY(word.startsWith(QStringLiteral("=?UTF-8?B?")) && word.endsWith(QStringLiteral("?=")));
        // mid(10, size - 12) cuts off the 10 characters of "=?UTF-8?B?" and the 2 of "?=", leaving
        // only the Base64 text.
        decoded += QByteArray::fromBase64(word.mid(10, word.size() - 12).toLatin1());
    }
    QCOMPARE(QString::fromUtf8(decoded), longText);
}

void TestSupportReport::settingsFromEnvironment()
{
    // The values built into the program, read without any variable set; the port is 587.
    const SmtpSettings built = SmtpSettings::fromBuild();
    QCOMPARE(built.port, 587);
    QVERIFY(!built.host.isEmpty() && !built.user.isEmpty() && !built.recipient.isEmpty());

    qputenv("KALMO_SMTP_HOST", "127.0.0.1");
    qputenv("KALMO_SMTP_PORT", "2525");
    qputenv("KALMO_SMTP_USER", "pomoc@test.invalid");
    qputenv("KALMO_SMTP_PASSWORD", "haslo");
    qputenv("KALMO_SUPPORT_TO", "biuro@test.invalid");
    // current() takes each value from its variable when the variable is set.
    const SmtpSettings settings = SmtpSettings::current();
    // The variables are unset before any comparison, so a failing QCOMPARE cannot leave them set
    // for the check below.
    for (const char *name : {"KALMO_SMTP_HOST", "KALMO_SMTP_PORT", "KALMO_SMTP_USER", "KALMO_SMTP_PASSWORD", "KALMO_SUPPORT_TO"})
        qunsetenv(name);
    QCOMPARE(settings.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(settings.port, 2525);
    QCOMPARE(settings.user, QStringLiteral("pomoc@test.invalid"));
    QCOMPARE(settings.password, QStringLiteral("haslo"));
    QCOMPARE(settings.recipient, QStringLiteral("biuro@test.invalid"));
    // Once the variables are gone, current() falls back to the built-in host again.
    QCOMPARE(SmtpSettings::current().host, built.host);
}

QTEST_GUILESS_MAIN(TestSupportReport)
#include "tst_supportreport.moc"
