// The page "Opisy sensorów" in the real window: the press texts "Napisy" sends
// (Polish letters in cp1250), the colour "Kolory" sends from the palette or as
// a free RGB colour, the RGB group that only the last palette entry shows, the
// palette's drawn squares, and the page against kalmo-sim.

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "link/manualcompage.h"
#include "link/portselector.h"
#include "panel/rgbcolourbox.h"
#include "panel/sensordescriptionspage.h"
#include "panel/textpalettebox.h"

#include "capturinglink.h"
#include "pagetestwindow.h"
#include "comportsteps.h"
#include "kalmosimprocess.h"
#include "registerdevice.h"
#include "sentrequest.h"
#include "linkmessages.h"

// Qt
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {


// The codes of a text as the panel's code page has them, padded with zeros.
QList<int> words(const QList<int> &codes, int count)
{
    // resize pads with zeros up to count, and it also cuts a longer list down to count, so for
    // example words(ascii("sensor 6"), 10) gives exactly ten codes that line up behind a
    // ten-letter upper text.
    QList<int> padded = codes;
    padded.resize(count, 0);
    return padded;
}

// Each char becomes its unsigned byte value, so this only suits plain ASCII text; the Polish rows
// spell out their cp1250 codes by hand instead.
QList<int> ascii(const char *text)
{
    QList<int> codes;
    for (const char *c = text; *c; ++c)
        codes.append(quint8(*c));
    return codes;
}

} // namespace

// Each test starts from a freshly opened window with the sensor descriptions tab brought forward.
// Sent frames are read through sent(), and the message boxes the program shows are read from
// m_messages.
class TestSensorDescriptions : public QObject, private PageTestWindow
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pageAtStart();
    void pressTexts_data();
    void pressTexts();
    void unconfirmedTextIsRepeatedAndReported();
    void colours_data();
    void colours();
    void rgbGroupOnlyForItsEntry();
    void paletteSquares_data();
    void paletteSquares();
    void noLinkIsReported();
    void pageAgainstKalmoSim();

private:
    SensorDescriptionsPage *page() const;
    void click(const QString &objectName);
    void type(const QString &objectName, const QString &text);
    void confirmRuns();

    RegisterDevice m_device;
    // Read in init before the tab is forced visible, so pageAtStart can check the page's own
    // starting visibility.
    bool m_tabShownAtStart = false;
};

void TestSensorDescriptions::init()
{
    openWindow();
    // A fresh simulated device per test, so replies from one test never carry over into the next.
    m_device = RegisterDevice();
    // The tab is never shown to a user; a test brings the page forward itself.
    m_tabShownAtStart = m_windows->form1().isPageVisible(MainWindow::PageSensorDescriptions);
    m_windows->form1().pageControl()->setTabVisible(MainWindow::PageSensorDescriptions, true);
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageSensorDescriptions);
}

void TestSensorDescriptions::cleanup()
{
    closeWindow();
}

SensorDescriptionsPage *TestSensorDescriptions::page() const
{
    return qobject_cast<SensorDescriptionsPage *>(m_windows->form1().page(MainWindow::PageSensorDescriptions));
}

void TestSensorDescriptions::click(const QString &objectName)
{
    // Only a button that is found and visible is clicked; otherwise the test fails with the object
    // name as its message.
    auto *control = m_windows->form1().findChild<QAbstractButton *>(objectName);
    QVERIFY2(control && control->isVisible(), qPrintable(objectName));
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Replaces a field's text by typing, as a user would.
void TestSensorDescriptions::type(const QString &objectName, const QString &text)
{
    auto *edit = m_windows->form1().findChild<QLineEdit *>(objectName);
    QVERIFY2(edit, qPrintable(objectName));
    // Select all and Delete first, so the typed text replaces the start text instead of being
    // appended to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key event per character with its text: keyClicks takes Latin-1 only.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Without this responder nothing confirms a write, and the writer repeats the frame until it gives
// up, as unconfirmedTextIsRepeatedAndReported shows.
void TestSensorDescriptions::confirmRuns()
{
    m_link.responder = [this](const QByteArray &frame) {
        // The frame is passed to the simulated register device; only a frame it answers produces a
        // reply to confirm.
        if (const std::optional<PendingRequest> reply = m_device.receive(frame, false)) {
            RegisterWriteService &writer = m_windows->context().writer();
            // The confirmation is delayed by 5 ms so that it arrives after the writer has started
            // waiting, as a real reply would. Because the writer is the context object, the call
            // is dropped if the writer is destroyed first.
            QTimer::singleShot(5, &writer, [&writer, reply] { writer.ConfirmIfMatches(*reply); });
        }
    };
}

void TestSensorDescriptions::pageAtStart()
{
    QVERIFY(!m_tabShownAtStart);
    MainWindow &form = m_windows->form1();
    // All six sensor groups share one layout: the upper edit comes first, the lower edit second,
    // and each holds at most 10 characters.
    for (int s = 1; s <= 6; ++s) {
        auto *group = form.findChild<QGroupBox *>(QStringLiteral("GroupBoxOpisSensor%1").arg(s));
        QCOMPARE(group->title(), QStringLiteral("Sensor %1:").arg(s));
        const QList<QLineEdit *> edits = group->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits[0]->text(), QStringLiteral("Nacisnieto"));
        QCOMPARE(edits[1]->text(), QStringLiteral("sensor %1").arg(s));
        for (QLineEdit *edit : edits) {
            QCOMPARE(edit->maxLength(), 10);
            QCOMPARE(edit->toolTip(), QStringLiteral("Maksymalnie 10 znaków."));
        }
    }
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("Button12"))->text(), QStringLiteral("Napisy"));
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("Button24"))->text(), QStringLiteral("Kolory"));
    // Button23 carries Tag 2, which matches the colour data below, where Button23 writes the
    // colour of sensor 2.
    QCOMPARE(form.findChild<QAbstractButton *>(QStringLiteral("Button23"))->property("Tag").toInt(), 2);

    TextPaletteBox *palette = page()->textPalette();
    QCOMPARE(palette->objectName(), QStringLiteral("TextPalette"));
    // There are 19 entries. Entries 1 to 18 are fixed colours, and the last one switches to the
    // free RGB colour.
    QCOMPARE(palette->count(), 19);
    QCOMPARE(palette->currentIndex(), 0);
    QCOMPARE(palette->itemText(0), QStringLiteral(" 1: RED"));
    QCOMPARE(palette->itemText(18), QStringLiteral(" 19: Paleta kolorów RGB"));
    QCOMPARE(palette->maxVisibleItems(), 25);
    // A row is 16 pixels high, the same height as the image paletteSquares paints an entry into.
    QCOMPARE(palette->view()->sizeHintForRow(3), 16);
    QCOMPARE(page()->rgbColour()->colour(), QColor(Qt::white));
    QCOMPARE(page()->rgbGroup()->title(), QStringLiteral("Paleta kolorów RGB dla napisów:"));
    QVERIFY(!page()->rgbGroup()->isVisible());
}

void TestSensorDescriptions::pressTexts_data()
{
    // The registers follow from the data rows: each sensor has 20 registers starting at 40210 + 20
    // × (sensor − 1), so sensor 3 gives 40250 and sensor 6 gives 40310. The upper text fills the
    // first 10 and the lower text the next 10.
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("firstRegister");
    QTest::addColumn<QList<int>>("values");

    // Empty edits still send a full run of 20 zero words.
    QTest::newRow("both empty, sensor 3") << 3 << "" << "" << 40250 << QList<int>(20, 0);
    // The lower text is not padded to 10 here: after the ten upper codes it already starts at
    // index 10, and the outer words() pads the rest.
    QTest::newRow("ten and three characters, sensor 1")
        << 1 << "ABCDEFGHIJ" << "xyz" << 40210 << words(ascii("ABCDEFGHIJ") + ascii("xyz"), 20);
    QTest::newRow("start texts, sensor 6") << 6 << "Nacisnieto" << "sensor 6" << 40310
                                           << words(ascii("Nacisnieto") + words(ascii("sensor 6"), 10), 20);
    // Ż ó ł ć in cp1250 and the euro sign, which the code page has at 0x80.
    QTest::newRow("Polish letters, sensor 2")
        << 2 << QStringLiteral("Żółć łąka") << QStringLiteral("gęś €") << 40230
        << words(QList<int>{0xAF, 0xF3, 0xB3, 0xE6, 0x20, 0xB3, 0xB9, 0x6B, 0x61, 0}
                     + QList<int>{0x67, 0xEA, 0x9C, 0x20, 0x80},
                 20);
    QTest::newRow("capitals with diacritics, sensor 5")
        << 5 << QStringLiteral("ĄĆĘŁŃÓŚŹŻ") << QStringLiteral("ąćęłńóśźż") << 40290
        << QList<int>{0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF, 0,
                      0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, 0};
    // The edit's maxLength of 10 drops the "AB", so only ten codes go out.
    QTest::newRow("typing stops at ten characters, sensor 4")
        << 4 << "0123456789AB" << "" << 40270 << words(ascii("0123456789"), 20);
    // A character the code page cannot encode is sent as '?'.
    QTest::newRow("a letter the code page lacks, sensor 1")
        << 1 << QStringLiteral("Łódź ∑") << "" << 40210
        << words(QList<int>{0xA3, 0xF3, 0x64, 0x9F, 0x20, '?'}, 20);
}

void TestSensorDescriptions::pressTexts()
{
    QFETCH(int, sensor);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, firstRegister);
    QFETCH(QList<int>, values);
    confirmRuns();
    type(QStringLiteral("EditNapisGorny%1").arg(sensor), upper);
    type(QStringLiteral("EditNapisDolny%1").arg(sensor), lower);
    // These are the text buttons in sensor order; Button12 belongs to sensor 1.
    const QStringList textButtons{"Button12", "Button18", "Button19", "Button20", "Button21", "Button22"};
    click(textButtons[sensor - 1]);

    // A single function-16 write shows that the confirmation arrived on the first request and
    // nothing was repeated.
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 16);
    QCOMPARE(sent().first().firstRegister, firstRegister);
    QCOMPARE(sent().first().values, values);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
}

void TestSensorDescriptions::unconfirmedTextIsRepeatedAndReported()
{
    // No responder is set, so no write is ever confirmed; a 20 ms timeout keeps the retries short.
    m_windows->context().writer().setConfirmationTimeout(20);
    click(QStringLiteral("Button20")); // sensor 4
    // The writer makes five attempts, all with the same registers and values, before it shows a
    // message.
    QCOMPARE(sent().size(), 5);
    for (const SentRequest &request : sent()) {
        QCOMPARE(request.firstRegister, 40270);
        QCOMPARE(request.values, words(ascii("Nacisnieto") + words(ascii("sensor 4"), 10), 20));
    }
    // Only one message is shown for the whole failed run, not one per attempt.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, NoConfirmationMessage);
    // The page keeps its texts.
    QCOMPARE(m_windows->form1().findChild<QLineEdit *>(QStringLiteral("EditNapisDolny4"))->text(),
             QStringLiteral("sensor 4"));
}

// Palette entries 1 to 18 go out as a single function-6 write of the entry number to 40330 +
// (sensor − 1), so sensor 2 gives 40331. Entry 19 sends a function-16 run of three values, red,
// green and blue, to 40340 + 3 × (sensor − 1), so sensor 3 gives 40346.
void TestSensorDescriptions::colours_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("picker"); // invalid: left as it is
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("firstRegister");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("GREENYELLOW, sensor 2") << 7 << QColor() << "Button23" << 6 << 40331 << QList<int>{7};
    QTest::newRow("RED, sensor 1") << 1 << QColor() << "Button24" << 6 << 40330 << QList<int>{1};
    QTest::newRow("LIGHT_YELLOW, sensor 3") << 8 << QColor() << "Button25" << 6 << 40332 << QList<int>{8};
    QTest::newRow("MAGENTA, sensor 6") << 18 << QColor() << "Button28" << 6 << 40335 << QList<int>{18};
    // With the picker left alone, the RGB colour is the white the page starts with.
    QTest::newRow("RGB white at start, sensor 6") << 19 << QColor() << "Button28" << 16 << 40355
                                                  << QList<int>{255, 255, 255};
    QTest::newRow("RGB navy, sensor 3") << 19 << QColor(0, 0, 128) << "Button25" << 16 << 40346
                                        << QList<int>{0, 0, 128};
    QTest::newRow("RGB of its own, sensor 1") << 19 << QColor(12, 200, 77) << "Button24" << 16 << 40340
                                              << QList<int>{12, 200, 77};
    QTest::newRow("RGB of its own, sensor 5") << 19 << QColor(255, 1, 254) << "Button27" << 16 << 40352
                                              << QList<int>{255, 1, 254};
}

void TestSensorDescriptions::colours()
{
    QFETCH(int, entry);
    QFETCH(QColor, picker);
    QFETCH(QString, button);
    QFETCH(int, function);
    QFETCH(int, firstRegister);
    QFETCH(QList<int>, values);
    confirmRuns();
    // The palette index is zero-based, while the entry numbers in the data start at 1.
    page()->textPalette()->setCurrentIndex(entry - 1);
    if (picker.isValid())
        page()->rgbColour()->setColour(picker);
    click(button);

    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, function);
    QCOMPARE(sent().first().firstRegister, firstRegister);
    QCOMPARE(sent().first().values, values);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
}

void TestSensorDescriptions::rgbGroupOnlyForItsEntry()
{
    TextPaletteBox *palette = page()->textPalette();
    // The order 19, 18, 1, 19, 5 checks that the group both appears and hides again when the
    // selection moves.
    for (int entry : {19, 18, 1, 19, 5}) {
        palette->setCurrentIndex(entry - 1);
        QCOMPARE(page()->rgbGroup()->isVisible(), entry == 19);
        QCOMPARE(page()->rgbColour()->isVisible(), entry == 19);
    }
    // Changing the selection alone writes nothing.
    QVERIFY(sent().isEmpty());
}

void TestSensorDescriptions::paletteSquares_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("square"); // invalid: none, the background shows
    QTest::newRow(" 1: RED") << 1 << QColor(255, 0, 0);
    QTest::newRow(" 6: ORANGE") << 6 << QColor(255, 165, 0);
    QTest::newRow(" 7: GREENYELLOW") << 7 << QColor(173, 255, 47);
    QTest::newRow(" 9: NAVY") << 9 << QColor(0, 0, 128);
    QTest::newRow(" 11: DARKCYAN") << 11 << QColor(0, 128, 128);
    QTest::newRow(" 15: LIGHTGREY") << 15 << QColor(192, 192, 192);
    QTest::newRow(" 18: MAGENTA") << 18 << QColor(255, 0, 255);
    QTest::newRow(" 19: Paleta kolorów RGB") << 19 << QColor();
}

void TestSensorDescriptions::paletteSquares()
{
    QFETCH(int, entry);
    QFETCH(QColor, square);
    TextPaletteBox *palette = page()->textPalette();

    // The entry as the dropped-down list draws it, not highlighted.
    QImage item(220, 16, QImage::Format_RGB32);
    // Filling with black rather than the background proves that the delegate paints the background
    // itself.
    item.fill(Qt::black);
    {
        QPainter painter(&item);
        QStyleOptionViewItem option;
        option.initFrom(palette->view());
        option.rect = item.rect();
        // The selection state is cleared so the row is painted with the Base colour, not the
        // highlight.
        option.state &= ~QStyle::State_Selected;
        palette->view()->itemDelegate()->paint(&painter, option, palette->model()->index(entry - 1, 0));
    }
    // The test expects empty areas to match the view's Base colour.
    const QColor background = palette->view()->palette().color(QPalette::Base);
    // The square: 2 pixels in, 14 wide, 13 high.
    const QColor expected = square.isValid() ? square : background;
    // The square covers x 2..15 and y 2..14. These three spots are its top-left corner, an inner
    // point and its bottom-right corner.
    for (const QPoint &spot : {QPoint(2, 2), QPoint(9, 8), QPoint(15, 14)})
        QCOMPARE(item.pixelColor(spot), expected);
    // These three pixels lie just outside the square: above-left of it, to its right and below it.
    QCOMPARE(item.pixelColor(1, 1), background);
    QCOMPARE(item.pixelColor(16, 8), background);
    QCOMPARE(item.pixelColor(9, 15), background);
    // The text starts right of the square: some of its pixels differ from the background.
    bool drawn = false;
    // The text is searched for between x = 18 and x = 120, right of the square.
    for (int x = 18; x < 120 && !drawn; ++x) {
        for (int y = 0; y < 16 && !drawn; ++y)
            drawn = item.pixelColor(x, y) != background;
    }
    QVERIFY(drawn);

    // The closed list shows the chosen entry with its square too.
    palette->setCurrentIndex(entry - 1);
    const QImage closed = palette->grab().toImage();
    int squarePixels = 0;
    // Only the first 30 columns of the closed box are scanned, where the square of the chosen
    // entry is drawn.
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < closed.height(); ++y)
            squarePixels += square.isValid() && closed.pixelColor(x, y) == square ? 1 : 0;
    }
    // The count must be exactly 14 × 13 = 182 pixels, the full square; entry 19 draws no square at
    // all.
    QCOMPARE(squarePixels, square.isValid() ? 14 * 13 : 0);
}

void TestSensorDescriptions::noLinkIsReported()
{
    // With the link closed, no frame may reach the capturing link.
    m_link.open = false;
    click(QStringLiteral("Button26")); // sensor 4, entry 1: a single write
    QVERIFY(m_link.frames.isEmpty());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, NoLinkMessage);
    // A failed write leaves the palette selection where it was.
    QCOMPARE(page()->textPalette()->currentIndex(), 0);
}

void TestSensorDescriptions::pageAgainstKalmoSim()
{
    // The writer is pointed at the real serial link instead of the capturing one, so frames reach
    // the simulator.
    m_windows->context().writer().setSerialLink(&m_windows->context().serialLink());
    KalmoSimProcess sim;
    QVERIFY(sim.startSerial({}));
    openComPort(m_windows->form1(), sim.port());
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageSensorDescriptions);

    type(QStringLiteral("EditNapisGorny1"), QStringLiteral("Łazienka"));
    type(QStringLiteral("EditNapisDolny1"), QStringLiteral("żółta"));
    // "Łazienka" takes 40210..40217, and 40218..40219 stay zero. "żółta" takes 40220..40224, and
    // the rest of the run is zero.
    click(QStringLiteral("Button12")); // 40210..40229
    // Index 5 is entry 6, sent as the value 6.
    page()->textPalette()->setCurrentIndex(5);
    click(QStringLiteral("Button23")); // 40331 = 6
    // At once: the relay module's echo of that single write and the reply to the
    // run below may arrive in one chunk, and the run must still be confirmed.
    page()->textPalette()->setCurrentIndex(18);
    page()->rgbColour()->setColour(QColor(10, 20, 30));
    click(QStringLiteral("Button28")); // 40355..40357

    // This pause lets the simulator store the last run before its memory is read.
    QTest::qWait(100);
    // The memory listing is in ascending register order, one "register:value" line per register.
    QByteArray expected = "40210:163\r\n40211:97\r\n40212:122\r\n40213:105\r\n40214:101\r\n40215:110\r\n"
                          "40216:107\r\n40217:97\r\n40218:0\r\n40219:0\r\n"
                          "40220:191\r\n40221:243\r\n40222:179\r\n40223:116\r\n40224:97\r\n";
    for (int reg = 40225; reg <= 40229; ++reg)
        expected += QByteArray::number(reg) + ":0\r\n";
    expected += "40331:6\r\n40355:10\r\n40356:20\r\n40357:30\r\n";
    QCOMPARE(sim.memory(), expected);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    // Closing the port before cleanup releases it while the simulator is still running.
    m_windows->context().serialLink().close();
}

QTEST_MAIN(TestSensorDescriptions)
#include "tst_sensordescriptions.moc"
