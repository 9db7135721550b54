// The sensitivity, LED, sound, general settings, RS485 and test pages driven in
// the real window: what each control sends through a captured serial link, the
// captions that follow the controls, the number fields that are checked before
// anything goes out, and what each link mode shows.

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "link/linkmodepage.h"
#include "panel/generalsettingspage.h"
#include "panel/testspage.h"

#include "capturinglink.h"
#include "pagetestwindow.h"
#include "registerdevice.h"
#include "sentrequest.h"
#include "linkmessages.h"
#include "registerwords.h"

// Qt
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {




// One request as the device reads it: register and values (function 6 has one).
struct Write
{
    // Modbus function code; the rows below use 6 for a single register and 16 for a block.
    int function;
    // First register written.
    int reg;
    // One value for function 6, the whole block for function 16.
    QList<int> values;
};

} // namespace

// Lets addColumn and QFETCH carry a list of Write as test data.
Q_DECLARE_METATYPE(QList<Write>)

class TestSettingsPages : public QObject, private PageTestWindow
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void singleWrites_data();
    void singleWrites();
    void soundTakesTheChosenKind_data();
    void soundTakesTheChosenKind();
    void runs_data();
    void runs();
    void headerSends_data();
    void headerSends();
    void headerTextFollowsAfterAPause();
    void headerWithoutLinkSaysSoOnce();
    void descriptionModeCaptions();
    void scrollBarCaptions_data();
    void scrollBarCaptions();
    void typedNumbersAreCheckedBeforeSending_data();
    void typedNumbersAreCheckedBeforeSending();
    void unconfirmedRunIsReported();
    void visibilityFollowsLinkModeAndReveal();
    void everyGroupNamesItsRegisters();

private:
    // Returns null when no child has that name; the callers that dereference it directly rely on
    // the name existing in the window.
    QAbstractButton *button(const QString &objectName) const;
    void click(const QString &objectName);
    void showPage(MainWindow::Page page);
    void useLan();
    // Installs a responder that makes the captured link confirm each request the way a device
    // would.
    void confirmRuns();
    GeneralSettingsPage *generalPage() const;
    TestsPage *testsPage() const;

};

void TestSettingsPages::init()
{
    openWindow();
}

void TestSettingsPages::cleanup()
{
    closeWindow();
}

QAbstractButton *TestSettingsPages::button(const QString &objectName) const
{
    // findChild searches every page recursively, so the first match is returned if two controls
    // share a name.
    return m_windows->form1().findChild<QAbstractButton *>(objectName);
}

void TestSettingsPages::click(const QString &objectName)
{
    QAbstractButton *control = button(objectName);
    // Checked separately so a failure says whether the control is absent or only hidden; a click
    // on a hidden button would silently do nothing.
    QVERIFY2(control, qPrintable(objectName));
    QVERIFY2(control->isVisible(), qPrintable(objectName + QStringLiteral(" is not visible")));
    // A radio button takes clicks on its indicator and caption only.
    const QPoint spot = qobject_cast<QRadioButton *>(control) ? QPoint(8, control->height() / 2)
                                                              : QPoint(control->width() / 2, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, spot);
}

// The page of a control comes to the front as a user would bring it there.
void TestSettingsPages::showPage(MainWindow::Page page)
{
    // Page values double as tab indices of the page control.
    m_windows->form1().pageControl()->setCurrentIndex(page);
}

void TestSettingsPages::useLan()
{
    // click() on the radio emits the same signals a user's click would, switching the window to
    // LAN mode.
    qobject_cast<LinkModePage *>(m_windows->form1().page(MainWindow::PageLinkMode))->lanRadio()->click();
}

// The device answers every run as it should.
void TestSettingsPages::confirmRuns()
{
    // Every outgoing frame is fed to a RegisterDevice; when it yields a reply, the writer is asked
    // to confirm it.
    m_link.responder = [this](const QByteArray &frame) {
        static RegisterDevice device;
        if (const std::optional<PendingRequest> reply = device.receive(frame, false)) {
            RegisterWriteService &writer = m_windows->context().writer();
            // Confirmation comes 5 ms later from the event loop, so it arrives after the send call
            // has returned. The writer is the context object, so the timer is dropped if the
            // writer is destroyed first; the reply is captured by value.
            QTimer::singleShot(5, &writer, [&writer, reply] { writer.ConfirmIfMatches(*reply); });
        }
    };
}

GeneralSettingsPage *TestSettingsPages::generalPage() const
{
    // qobject_cast gives null if that page is not a GeneralSettingsPage.
    return qobject_cast<GeneralSettingsPage *>(m_windows->form1().page(MainWindow::PageGeneralSettings));
}

TestsPage *TestSettingsPages::testsPage() const
{
    return qobject_cast<TestsPage *>(m_windows->form1().page(MainWindow::PageTests));
}

void TestSettingsPages::singleWrites_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");

    const int sensitivity = MainWindow::PageSensitivity;
    const int blinking = MainWindow::PageLedBlinking;
    const int general = MainWindow::PageGeneralSettings;
    const int rs485 = MainWindow::PageRs485;
    // Czulosc<sensor>_<level> writes the level to 40070 + sensor: 5_7 gives 40075 = 7, 6_9 gives
    // 40076 = 9.
    QTest::newRow("sensitivity 7 of sensor 5") << sensitivity << "Czulosc5_7" << "7" << 40075 << 7;
    QTest::newRow("sensitivity 1 of sensor 1") << sensitivity << "Czulosc1_1" << "1" << 40071 << 1;
    QTest::newRow("sensitivity 9 of sensor 6") << sensitivity << "Czulosc6_9" << "9" << 40076 << 9;
    // BitBtn25 here and BitBtn5 on the general page both write 21134 to 40158 under the same
    // caption.
    QTest::newRow("restart on the sensitivity page")
        << sensitivity << "BitBtn25" << "Ponowne uruchomienie urządzenia" << 40158 << 21134;
    // Mruganie<sensor>_<value> writes the value to 40100 + sensor: 3_14 gives 40103 = 14. Only the
    // OFF panel carries a caption.
    QTest::newRow("blinking yellow, sensor 3") << blinking << "Mruganie3_14" << "" << 40103 << 14;
    QTest::newRow("OFF, sensor 4") << blinking << "Mruganie4_0" << "OFF" << 40104 << 0;
    QTest::newRow("steady red, sensor 1") << blinking << "Mruganie1_1" << "" << 40101 << 1;
    QTest::newRow("restart") << general << "BitBtn5" << "Ponowne uruchomienie urządzenia" << 40158 << 21134;
    QTest::newRow("indication off") << general << "BitBtn11" << "Tryb wyłączony" << 40159 << 0;
    QTest::newRow("indication on") << general << "BitBtn12" << "Tryb załączony" << 40159 << 1;
    QTest::newRow("white scheme") << general << "BitBtn15" << "Kolorystyka biała" << 40157 << 0;
    QTest::newRow("blue scheme") << general << "BitBtn16" << "Kolorystyka niebieska" << 40157 << 1;
    QTest::newRow("green scheme") << general << "BitBtn17" << "Kolorystyka zielona" << 40157 << 2;
    QTest::newRow("yellow scheme") << general << "BitBtn18" << "Kolorystyka żółta" << 40157 << 3;
    // With the delay field untouched, BitBtn22 sends its start value 5; BitBtn92 writes 1000 to
    // the same register.
    QTest::newRow("saver after the start delay") << general << "BitBtn22" << "Uruchom wygaszacz po czasie" << 40155 << 5;
    QTest::newRow("saver off") << general << "BitBtn19" << "Wyłącz wygaszacz" << 40155 << 0;
    QTest::newRow("saver at once") << general << "BitBtn92" << "Natychmiastowe uruchomienie wygaszacza" << 40155
                                   << 1000;
    // The "at start" rows press a save button before its control is moved. The temperature button
    // then reads 1°C while the bar position 20 is what goes out.
    QTest::newRow("description mode at start") << general << "BitBtn9" << "Zapisz (2)" << 40200 << 2;
    QTest::newRow("description time at start") << general << "BitBtn10" << "Zapisz (5s)" << 40201 << 5;
    QTest::newRow("brightness at start") << general << "BitBtn93" << "Zapisz (1%)" << 40154 << 1;
    QTest::newRow("temperature at start") << general << "BitBtn105" << "Zapisz (1°C)" << 40054 << 20;
    QTest::newRow("modbus ID at start") << rs485 << "BitBtn8" << "Zapisz modbus ID" << 40170 << 1;
    // Button<n> writes n to 40171; for example Button4 gives 57600 Bd and value 4.
    QTest::newRow("9600 Bd") << rs485 << "Button1" << "9600 Bd" << 40171 << 1;
    QTest::newRow("57600 Bd") << rs485 << "Button4" << "57600 Bd" << 40171 << 4;
    QTest::newRow("115200 Bd") << rs485 << "Button5" << "115200 Bd" << 40171 << 5;
}

void TestSettingsPages::singleWrites()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(int, reg);
    QFETCH(int, value);

    // LAN mode comes first because the LED blinking and RS485 pages are shown only in that mode,
    // and click() requires a visible control.
    useLan();
    showPage(MainWindow::Page(page));
    // The caption is compared before the click so each row also pins the button text.
    QCOMPARE(button(control)->text(), caption);
    click(control);
    // No responder is set, yet a single write goes out exactly once as function 6.
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().function, 6);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{value});
    QVERIFY(m_messages.isEmpty());
}

void TestSettingsPages::soundTakesTheChosenKind_data()
{
    QTest::addColumn<QString>("kind"); // empty: none chosen
    QTest::addColumn<QString>("save");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    // With no choice clicked, the radio checked at start gives 1. Button<n> saves for sensor n -
    // 5, so Button6 writes 40061 and Button11 writes 40066; the value is the index of the chosen
    // radio.
    QTest::newRow("sensor 4 before any choice") << "" << "Button9" << 40064 << 1;
    QTest::newRow("no sound, sensor 1") << "RadioButtonDzwiek0" << "Button6" << 40061 << 0;
    QTest::newRow("long on press and release, sensor 6") << "RadioButtonDzwiek6" << "Button11" << 40066 << 6;
    QTest::newRow("short on release, sensor 2") << "RadioButtonDzwiek2" << "Button7" << 40062 << 2;
}

void TestSettingsPages::soundTakesTheChosenKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, save);
    QFETCH(int, reg);
    QFETCH(int, value);
    // No useLan: the sound page is visible in COM mode as well.
    showPage(MainWindow::PageSound);
    // RadioButtonDzwiek1 is checked at start, which is what the first row relies on.
    QVERIFY(qobject_cast<QRadioButton *>(button(QStringLiteral("RadioButtonDzwiek1")))->isChecked());
    QCOMPARE(button(QStringLiteral("RadioButtonDzwiek1"))->text(),
             QStringLiteral("dźwięk krótki tylko podczas naciśnięcia"));
    if (!kind.isEmpty())
        click(kind);
    QVERIFY(m_link.frames.isEmpty()); // a choice writes nothing
    click(save);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, QList<int>{value});
}

void TestSettingsPages::runs_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("typed"); // objectName=text of number fields
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QList<int>>("values");

    // BitBtn88 sends the whole default block of six values from 40071.
    QTest::newRow("default sensitivity") << int(MainWindow::PageSensitivity) << QStringList() << "BitBtn88" << 40071
                                         << QList<int>{8, 6, 7, 7, 7, 7};
    // 31, 12 and 2200 are the upper bounds of day, month and year; without typing, the fields send
    // 1, 1 and 2017.
    QTest::newRow("date at its upper bounds")
        << int(MainWindow::PageTests)
        << QStringList{QStringLiteral("SpinEditDzien=31"), QStringLiteral("SpinEditMiesiac=12"),
                       QStringLiteral("SpinEditRok=2200")}
        << "BitBtn40" << 40147 << QList<int>{31, 12, 2200};
    QTest::newRow("date from the start") << int(MainWindow::PageTests) << QStringList() << "BitBtn40" << 40147
                                         << QList<int>{1, 1, 2017};
    // 23 hours and 50 minutes go to 40145 and 40146; 50 is the largest minute the field accepts.
    QTest::newRow("time")
        << int(MainWindow::PageTests) << QStringList{QStringLiteral("SpinEditGodzina=23"), QStringLiteral("SpinEditMinuta=50")}
        << "BitBtn41" << 40145 << QList<int>{23, 50};
}

void TestSettingsPages::runs()
{
    QFETCH(int, page);
    QFETCH(QStringList, typed);
    QFETCH(QString, control);
    QFETCH(int, reg);
    QFETCH(QList<int>, values);

    useLan();
    // Block writes wait for a confirmation. With one arriving for the first request, exactly one
    // frame goes out, against five when nobody answers (see unconfirmedRunIsReported).
    confirmRuns();
    showPage(MainWindow::Page(page));
    // Inner tab 1 of the tests page, "Data i czas", holds the date and time fields; it is selected
    // for every row.
    testsPage()->subPages()->setCurrentIndex(1);
    for (const QString &field : typed) {
        // The text before the first '=' is the field's object name; selectAll makes the typed
        // digits replace its value.
        auto *spin = m_windows->form1().findChild<QSpinBox *>(field.section(u'=', 0, 0));
        QVERIFY(spin);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, field.section(u'=', 1));
    }
    click(control);
    // Confirmed on the first request.
    QCOMPARE(sent().size(), 1);
    // Runs use function 16 even for the two time values.
    QCOMPARE(sent().first().function, 16);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, values);
    QVERIFY(m_messages.isEmpty());
}

void TestSettingsPages::headerSends_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("texts"); // objectName=text
    QTest::addColumn<QString>("send");
    QTest::addColumn<QList<Write>>("writes");

    // The mode goes to 40445 (top) or 40470 (bottom) with function 6, and text modes add a
    // function-16 block. Top mode 8 sends 12 registers from 40447; an empty field still sends
    // three values of 46 ahead of nine zeros. Top mode 7 sends 7 registers from 40459: "Salon"
    // plus two zeros.
    QTest::newRow("top: only the date") << "RadioButtonNaglowekGorny2" << QStringList() << "BitBtn23"
                                        << QList<Write>{{6, 40445, {2}}};
    QTest::newRow("top: time, as at start") << "" << QStringList() << "BitBtn23" << QList<Write>{{6, 40445, {1}}};
    QTest::newRow("top: empty 12-character text")
        << "RadioButtonNaglowekGorny8" << QStringList{QStringLiteral("Edit13=")} << "BitBtn23"
        << QList<Write>{{6, 40445, {8}}, {16, 40447, QList<int>{46, 46, 46} + zeros(9)}};
    QTest::newRow("top: text and temperature")
        << "RadioButtonNaglowekGorny7" << QStringList{QStringLiteral("Edit14=Salon")} << "BitBtn23"
        << QList<Write>{{6, 40445, {7}}, {16, 40459, codes("Salon") + zeros(2)}};
    // Bottom mode 9 always sends 28 registers from 40490: "ABC" plus 25 zeros, or 14 + 12
    // characters plus 2 zeros. Mode 8 sends 8 registers from 40472, mode 7 sends 10 from 40480,
    // and the other modes send only the mode.
    QTest::newRow("bottom: two lines, lower one empty")
        << "RadioButtonNaglowekDolny9" << QStringList{QStringLiteral("Edit17=ABC"), QStringLiteral("Edit18=")}
        << "BitBtn24" << QList<Write>{{6, 40470, {9}}, {16, 40490, codes("ABC") + zeros(25)}};
    QTest::newRow("bottom: two full lines")
        << "RadioButtonNaglowekDolny9"
        << QStringList{QStringLiteral("Edit17=Kuchnia parter"), QStringLiteral("Edit18=Temp. zadana")} << "BitBtn24"
        << QList<Write>{{6, 40470, {9}}, {16, 40490, codes("Kuchnia parter") + codes("Temp. zadana") + zeros(2)}};
    QTest::newRow("bottom: 8 characters")
        << "RadioButtonNaglowekDolny8" << QStringList{QStringLiteral("Edit15=Garaz")} << "BitBtn24"
        << QList<Write>{{6, 40470, {8}}, {16, 40472, codes("Garaz") + zeros(3)}};
    QTest::newRow("bottom: text and temperature, full")
        << "RadioButtonNaglowekDolny7" << QStringList{QStringLiteral("Edit16=Sypialnia1")} << "BitBtn24"
        << QList<Write>{{6, 40470, {7}}, {16, 40480, codes("Sypialnia1")}};
    QTest::newRow("bottom: logo") << "RadioButtonNaglowekDolny10" << QStringList() << "BitBtn24"
                                  << QList<Write>{{6, 40470, {10}}};
    QTest::newRow("bottom: light and distance (Ctrl+J)") << "RadioButtonNaglowekDolny160" << QStringList()
                                                        << "BitBtn24" << QList<Write>{{6, 40470, {160}}};
    QTest::newRow("bottom: nothing shown") << "RadioButtonNaglowekDolny0" << QStringList() << "BitBtn24"
                                           << QList<Write>{{6, 40470, {0}}};
}

void TestSettingsPages::headerSends()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, texts);
    QFETCH(QString, send);
    QFETCH(QList<Write>, writes);

    // Triggering reveal makes RadioButtonNaglowekDolny160 visible; otherwise click() would fail on
    // that row.
    m_windows->form1().revealAction()->trigger();
    showPage(MainWindow::PageGeneralSettings);
    if (!choice.isEmpty())
        click(choice);
    for (const QString &text : texts) {
        auto *edit = m_windows->form1().findChild<QLineEdit *>(text.section(u'=', 0, 0));
        QVERIFY(edit);
        edit->setFocus();
        // Cleared first so an entry with nothing after '=' leaves the field empty.
        edit->clear();
        QTest::keyClicks(edit, text.section(u'=', 1));
    }
    click(send);
    // The serial link never answers: the text goes out once all the same.
    QCOMPARE(sent().size(), writes.size());
    for (int i = 0; i < writes.size(); ++i) {
        QCOMPARE(sent()[i].function, writes[i].function);
        QCOMPARE(sent()[i].firstRegister, writes[i].reg);
        QCOMPARE(sent()[i].values, writes[i].values);
    }
    QVERIFY(m_messages.isEmpty());
    // The writer skips confirmations while it sends the text and must stop skipping afterwards.
    QVERIFY(!m_windows->context().writer().skipConfirmation());
}

void TestSettingsPages::headerTextFollowsAfterAPause()
{
    QElapsedTimer clock;
    QList<qint64> times;
    // Records when each frame reaches the link, counted from the press of BitBtn23.
    m_link.responder = [&](const QByteArray &) { times.append(clock.elapsed()); };
    bool skippingDuringText = false;
    // Runs on each request, so the value left behind is the one seen during the last request, the
    // text.
    connect(&m_windows->context().writer(), &RegisterWriteService::requestSent, this, [&] {
        skippingDuringText = m_windows->context().writer().skipConfirmation();
    });
    showPage(MainWindow::PageGeneralSettings);
    click(QStringLiteral("RadioButtonNaglowekGorny8"));
    clock.start();
    click(QStringLiteral("BitBtn23"));
    QCOMPARE(times.size(), 2);
    // Mode 8 on top sends the mode and then the text, and the second frame must come at least 95
    // ms after the first.
    QVERIFY2(times[1] - times[0] >= 95, qPrintable(QString::number(times[1] - times[0])));
    QVERIFY(skippingDuringText);
    QVERIFY(!m_windows->context().writer().skipConfirmation());
}

void TestSettingsPages::headerWithoutLinkSaysSoOnce()
{
    // With no serial link, sending mode 8 shows the no-link message only once, and skipping must
    // still end.
    m_windows->context().writer().setSerialLink(nullptr);
    showPage(MainWindow::PageGeneralSettings);
    click(QStringLiteral("RadioButtonNaglowekGorny8"));
    click(QStringLiteral("BitBtn23"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, NoLinkMessage);
    QVERIFY(!m_windows->context().writer().skipConfirmation());
    // The captured link is put back so cleanup finds the writer as openWindow left it.
    m_windows->context().writer().setSerialLink(&m_link);
}

void TestSettingsPages::descriptionModeCaptions()
{
    showPage(MainWindow::PageGeneralSettings);
    GeneralSettingsPage *page = generalPage();
    QAbstractButton *save = button(QStringLiteral("BitBtn9"));
    // At start the mode is 2, its radio is checked, and the caption shows that value.
    QCOMPARE(page->DescriptionMode(), 2);
    QVERIFY(qobject_cast<QRadioButton *>(button(QStringLiteral("RadioButtonOpisy2")))->isChecked());
    QCOMPARE(save->text(), QStringLiteral("Zapisz (2)"));

    // Clicking the choice that is already made shows the caption of the table.
    click(QStringLiteral("RadioButtonOpisy2"));
    // After a click the caption shows the chosen radio's index plus one, so Opisy0 reads (1) and
    // Opisy3 reads (4). The value saved is the index itself, giving the three writes 2, 0, 3
    // traced below.
    QCOMPARE(save->text(), QStringLiteral("Zapisz (3)"));
    click(QStringLiteral("BitBtn9"));

    click(QStringLiteral("RadioButtonOpisy0"));
    QCOMPARE(button(QStringLiteral("RadioButtonOpisy0"))->text(), QStringLiteral("Opisy wyłączone"));
    QCOMPARE(save->text(), QStringLiteral("Zapisz (1)"));
    // The description time group hides while descriptions are off and returns for the other modes.
    QVERIFY(!page->descriptionTimeGroup()->isVisible());
    click(QStringLiteral("BitBtn9"));

    click(QStringLiteral("RadioButtonOpisy1"));
    QCOMPARE(save->text(), QStringLiteral("Zapisz (2)"));
    QVERIFY(page->descriptionTimeGroup()->isVisible());
    click(QStringLiteral("RadioButtonOpisy3"));
    QCOMPARE(button(QStringLiteral("RadioButtonOpisy3"))->text(), QStringLiteral("Logo QUORB"));
    QCOMPARE(save->text(), QStringLiteral("Zapisz (4)"));
    QVERIFY(page->descriptionTimeGroup()->isVisible());
    click(QStringLiteral("BitBtn9"));

    // The radio clicks send nothing, so only the three BitBtn9 presses appear, all to 40200.
    QCOMPARE(sent().size(), 3);
    const QList<int> written{sent()[0].values.first(), sent()[1].values.first(), sent()[2].values.first()};
    QCOMPARE(written, (QList<int>{2, 0, 3}));
    for (const SentRequest &request : sent())
        QCOMPARE(request.firstRegister, 40200);
}

void TestSettingsPages::scrollBarCaptions_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("save");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("reg");

    // The temperature caption is position - 20 °C, so 15 reads -5, 0 reads -20 and 40 reads 20.
    // Brightness and description time show the position itself.
    QTest::newRow("temperature -5") << "ScrollBarOffsetTemperatury" << "BitBtn105" << 15 << "Zapisz (-5 °C)" << 40054;
    QTest::newRow("temperature 0") << "ScrollBarOffsetTemperatury" << "BitBtn105" << 20 << "Zapisz (0 °C)" << 40054;
    QTest::newRow("temperature +20") << "ScrollBarOffsetTemperatury" << "BitBtn105" << 40 << "Zapisz (20 °C)" << 40054;
    QTest::newRow("temperature -20") << "ScrollBarOffsetTemperatury" << "BitBtn105" << 0 << "Zapisz (-20 °C)" << 40054;
    QTest::newRow("brightness 55") << "ScrollBarJasnosc" << "BitBtn93" << 55 << "Zapisz (55%)" << 40154;
    QTest::newRow("brightness 0") << "ScrollBarJasnosc" << "BitBtn93" << 0 << "Zapisz (0%)" << 40154;
    QTest::newRow("brightness 100") << "ScrollBarJasnosc" << "BitBtn93" << 100 << "Zapisz (100%)" << 40154;
    QTest::newRow("description time 30") << "ScrollBarCzasOpisow" << "BitBtn10" << 30 << "Zapisz (30s)" << 40201;
    QTest::newRow("description time 3") << "ScrollBarCzasOpisow" << "BitBtn10" << 3 << "Zapisz (3s)" << 40201;
}

void TestSettingsPages::scrollBarCaptions()
{
    QFETCH(QString, bar);
    QFETCH(QString, save);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, reg);
    showPage(MainWindow::PageGeneralSettings);
    auto *scroll = m_windows->form1().findChild<QScrollBar *>(bar);
    QVERIFY(scroll);
    // Moved as a user does: from the keyboard, one step and then to the spot.
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_Right);
    // Whatever step Key_Right took, setValue leaves the bar exactly at the row's position.
    scroll->setValue(position);
    QCOMPARE(button(save)->text(), caption);
    click(save);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, reg);
    // The raw position goes out, not the caption's number: -5 °C is sent as 15.
    QCOMPARE(sent().first().values, QList<int>{position});
}

void TestSettingsPages::typedNumbersAreCheckedBeforeSending_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("typed"); // objectName=text
    QTest::addColumn<QString>("save");
    QTest::addColumn<QStringList>("shown"); // what the fields show after the first press
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QList<int>>("values"); // what the second press sends

    const int general = MainWindow::PageGeneralSettings;
    const int tests = MainWindow::PageTests;
    // An out-of-range number is set to the nearest bound. The message names the field, the typed
    // value, the range and the value set; an erased field reports no number and takes the minimum.
    // Several faults are joined by newlines in field order, as with day before year.
    QTest::newRow("saver delay above 30")
        << general << QStringList{QStringLiteral("SpinEditWygaszacz=45")} << "BitBtn22" << QStringList{"30"}
        << "Czas uruchomienia wygaszacza: wpisano 45, dozwolone 1...30, ustawiono 30." << 40155 << QList<int>{30};
    QTest::newRow("saver delay 0")
        << general << QStringList{QStringLiteral("SpinEditWygaszacz=0")} << "BitBtn22" << QStringList{"1"}
        << "Czas uruchomienia wygaszacza: wpisano 0, dozwolone 1...30, ustawiono 1." << 40155 << QList<int>{1};
    QTest::newRow("saver delay erased")
        << general << QStringList{QStringLiteral("SpinEditWygaszacz=")} << "BitBtn22" << QStringList{"1"}
        << "Czas uruchomienia wygaszacza: brak liczby, ustawiono 1." << 40155 << QList<int>{1};
    QTest::newRow("modbus ID above 127")
        << int(MainWindow::PageRs485) << QStringList{QStringLiteral("SpinEditModbusId=200")} << "BitBtn8"
        << QStringList{"127"} << "Modbus ID: wpisano 200, dozwolone 1...127, ustawiono 127." << 40170
        << QList<int>{127};
    QTest::newRow("year beyond 2200, day 0")
        << tests
        << QStringList{QStringLiteral("SpinEditDzien=0"), QStringLiteral("SpinEditMiesiac=7"),
                       QStringLiteral("SpinEditRok=2300")}
        << "BitBtn40" << QStringList{"1", "7", "2200"}
        << "Dzień: wpisano 0, dozwolone 1...31, ustawiono 1.\nRok: wpisano 2300, dozwolone 2017...2200, ustawiono 2200."
        << 40147 << QList<int>{1, 7, 2200};
    // The minute field allows 0 to 50, so 55 becomes 50.
    QTest::newRow("minute 55")
        << tests << QStringList{QStringLiteral("SpinEditGodzina=12"), QStringLiteral("SpinEditMinuta=55")} << "BitBtn41"
        << QStringList{"12", "50"} << "Minuta: wpisano 55, dozwolone 0...50, ustawiono 50." << 40145
        << QList<int>{12, 50};
}

void TestSettingsPages::typedNumbersAreCheckedBeforeSending()
{
    QFETCH(int, page);
    QFETCH(QStringList, typed);
    QFETCH(QString, save);
    QFETCH(QStringList, shown);
    QFETCH(QString, message);
    QFETCH(int, reg);
    QFETCH(QList<int>, values);

    useLan();
    confirmRuns();
    showPage(MainWindow::Page(page));
    // Tab 1 is selected for every row; the general and RS485 rows do not use it.
    testsPage()->subPages()->setCurrentIndex(1);
    QList<QSpinBox *> fields;
    for (const QString &entry : typed) {
        auto *spin = m_windows->form1().findChild<QSpinBox *>(entry.section(u'=', 0, 0));
        QVERIFY(spin);
        spin->setFocus();
        spin->selectAll();
        // Delete empties the selection before typing, so an empty entry really leaves the field
        // empty.
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, entry.section(u'=', 1));
        fields.append(spin);
    }
    // No more digits than the largest value has are taken.
    QSpinBox *last = fields.last();
    // For "45" against a maximum of 30, both are two digits long, so the 9 must be refused. For
    // "0" or an empty field there is room, so the 9 is taken and Backspace removes it again.
    const QString before = last->text();
    QTest::keyClick(last, Qt::Key_9);
    if (before.size() == QString::number(last->maximum()).size())
        QCOMPARE(last->text(), before);
    else
        QTest::keyClick(last, Qt::Key_Backspace);

    click(save);
    // The first press sends nothing and shows one warning, the row's message followed by the fixed
    // advice.
    QVERIFY(m_link.frames.isEmpty());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text,
             message + QStringLiteral("\nNic nie zostało wysłane. Sprawdź wartości i zapisz ponownie."));
    QCOMPARE(m_messages.first().icon, MessageIcon::Warning);
    // The fields now show the values that were set, such as 1, 7 and 2200 for the date row.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(fields[i]->text(), shown[i]);

    // What the user now sees goes out with the next press.
    click(save);
    // Still one message: the second press warns no more and sends the values now shown.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, reg);
    QCOMPARE(sent().first().values, values);
}

void TestSettingsPages::unconfirmedRunIsReported()
{
    // Nobody answers: five requests, then the message, and the page carries on.
    m_windows->context().writer().setConfirmationTimeout(50);
    useLan();
    showPage(MainWindow::PageTests);
    testsPage()->subPages()->setCurrentIndex(1);
    click(QStringLiteral("BitBtn41"));
    QCOMPARE(m_link.frames.size(), 5);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, NoConfirmationMessage);
    for (const SentRequest &request : sent()) {
        QCOMPARE(request.firstRegister, 40145);
        // All attempts carry the untouched start values 0 and 0 to 40145.
        QCOMPARE(request.values, (QList<int>{0, 0}));
    }
}

void TestSettingsPages::visibilityFollowsLinkModeAndReveal()
{
    MainWindow &form = m_windows->form1();
    auto *link = qobject_cast<LinkModePage *>(form.page(MainWindow::PageLinkMode));
    GeneralSettingsPage *general = generalPage();
    showPage(MainWindow::PageGeneralSettings);
    QAbstractButton *revealed = button(QStringLiteral("RadioButtonNaglowekDolny160"));
    // The accessible name is read before the loop, while the radio may still be hidden.
    QCOMPARE(revealed->accessibleName(),
             QStringLiteral("Wyświetlenie parametrów czujnika oświeltenia i odległości na dolnym pasku"));

    struct Step
    {
        std::function<void()> act;
        bool lan;
        bool revealedShown;
    };
    // Each step acts and then states whether LAN mode is on and whether the revealed radio shows.
    // COM mode hides the LED blinking, tests and RS485 pages and the colour group, LAN shows them,
    // and reveal shows the radio in either mode.
    const QList<Step> steps{
        {[] {}, false, false},
        {[&] { link->lanRadio()->click(); }, true, false},
        {[&] { link->comRadio()->click(); }, false, false},
        {[&] { form.revealAction()->trigger(); }, false, true},
        {[&] { link->lanRadio()->click(); }, true, true},
    };
    for (const Step &step : steps) {
        step.act();
        for (MainWindow::Page page : {MainWindow::PageLedBlinking, MainWindow::PageTests, MainWindow::PageRs485})
            QCOMPARE(form.isPageVisible(page), step.lan);
        for (MainWindow::Page page : {MainWindow::PageGeneralSettings, MainWindow::PageSensitivity, MainWindow::PageSound})
            QVERIFY(form.isPageVisible(page));
        QCOMPARE(general->colourGroup()->isVisible(), step.lan);
        QCOMPARE(revealed->isVisible(), step.revealedShown);
        // Never shown: the purple scheme and demo mode.
        QVERIFY(button(QStringLiteral("BitBtn94"))->isHidden());
        QVERIFY(testsPage()->demoGroup()->isHidden());
    }
    QCOMPARE(testsPage()->subPages()->tabText(0), QStringLiteral("Sterowanie diodami LED"));
    QCOMPARE(testsPage()->subPages()->tabText(1), QStringLiteral("Data i czas"));
    QCOMPARE(testsPage()->subPages()->tabText(2), QStringLiteral("Inne"));
}

void TestSettingsPages::everyGroupNamesItsRegisters()
{
    // Each group title is paired with the register label that must sit directly in that group in
    // bold.
    const QList<QPair<QString, QString>> expected{
        {QStringLiteral("Koniguracja czułości sesnorów:"), QStringLiteral("Rejestry: 40071...40076")},
        {QStringLiteral("Konfiguracja mrugania diód LED:"), QStringLiteral("Rejestry: 40101 ... 40106")},
        {QStringLiteral("Sterowanie zapalaniem diód LED:"), QStringLiteral("Rejestry: 40121 ... 40126")},
        {QStringLiteral("Regulacja dźwięku przycisków:"), QStringLiteral("Rejestry: 40061 ... 40066")},
        {QStringLiteral("Tryb wskazania modułu:"), QStringLiteral("Rejestr: 40159")},
        {QStringLiteral("Kolorystyka elementów wyświetlacza:"), QStringLiteral("Rejestr: 40157")},
        {QStringLiteral("Wygaszacz wyświetlacza:"), QStringLiteral("Rejestr: 40155")},
        {QStringLiteral("Nagłówek górny:"), QStringLiteral("Rejestry: 40445 ... 40465")},
        {QStringLiteral("Nagłówek dolny:"), QStringLiteral("Rejestry: 40470 ... 40517")},
        {QStringLiteral("Tryb wyświetlania opisów:"), QStringLiteral("Rejestr: 40200")},
        {QStringLiteral("Czas wyświetlania opisów:"), QStringLiteral("Rejestr: 40201")},
        {QStringLiteral("Poziom jasności LCD/RGB w trybie wygaszacza:"), QStringLiteral("Rejestr: 40154")},
        {QStringLiteral("Offset czujnika temperatury:"), QStringLiteral("Rejestr: 40054")},
        {QStringLiteral("RS485: modbus ID"), QStringLiteral("Rejestr: 40170")},
        {QStringLiteral("Prędkość transmisji RS485:"), QStringLiteral("Rejestr: 40171")},
        {QStringLiteral("Tryb demo:"), QStringLiteral("Rejestr: 40156")},
    };
    const QList<QGroupBox *> groups = m_windows->form1().findChildren<QGroupBox *>();
    for (const auto &[caption, label] : expected) {
        // Titles are matched exactly, spelling included.
        auto group = std::find_if(groups.begin(), groups.end(), [&caption = caption](QGroupBox *g) { return g->title() == caption; });
        QVERIFY2(group != groups.end(), qPrintable(caption));
        // Only direct children count, so a label inside a nested widget cannot satisfy the pair.
        const QList<QLabel *> labels = (*group)->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        const auto found = std::find_if(labels.begin(), labels.end(), [&label = label](QLabel *l) { return l->text() == label; });
        QVERIFY2(found != labels.end(), qPrintable(caption));
        QVERIFY((*found)->font().bold());
    }
    // The restart groups and the clock warning.
    int restartLabels = 0;
    for (QLabel *label : m_windows->form1().findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Rejestr: 40158") && label->font().bold())
            ++restartLabels;
    }
    // Exactly two bold labels name 40158.
    QCOMPARE(restartLabels, 2);
    auto *noClock = m_windows->form1().findChild<QLabel *>(QStringLiteral("LabelBrakZegara"));
    QCOMPARE(noClock->text(), QStringLiteral("Urządzenie nie posiada autonomicznego zegara ani kalendarza !"));
    QVERIFY(noClock->font().bold());
    QCOMPARE(m_windows->form1().findChild<QLabel *>(QStringLiteral("LabelRejestryDataCzas"))->text(),
             QStringLiteral("Rejestry: 40145 ... 40149"));
    // Every number field has its caption.
    for (QSpinBox *spin : m_windows->form1().findChildren<QSpinBox *>()) {
        const QList<QLabel *> labels = m_windows->form1().findChildren<QLabel *>();
        // Each spin box must be the buddy of some label anywhere in the window.
        QVERIFY2(std::any_of(labels.begin(), labels.end(), [spin](QLabel *l) { return l->buddy() == spin; }),
                 qPrintable(spin->objectName()));
    }
    // Each LED panel shows its colour and says what it does.
    auto *panel = button(QStringLiteral("Mruganie3_14"));
    // Mruganie3_14 is sensor 3's yellow blinking panel: tooltip, yellow colour in its style sheet,
    // and an accessible name starting with its sensor.
    QCOMPARE(panel->toolTip(), QStringLiteral("Po naciśnięciu sensora dioda mruga w kolorze żółtym."));
    QVERIFY(panel->styleSheet().contains(QStringLiteral("rgb(255, 255, 0)")));
    QVERIFY(panel->accessibleName().startsWith(QStringLiteral("Sensor 3:")));
}

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
