// The two hidden pages of "DALI" in the real window: direct control of DALI
// devices and the DALI port choice, hidden until Ctrl+J, with their reactions;
// nothing on either page reaches a device or opens a port.

#include "app/appcontext.h"
#include "app/lamp.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "dali/dalidevicesetuppage.h"
#include "dali/dalipage.h"
#include "dali/daliportchoice.h"
#include "link/portselector.h"
#include "link/serialportlisting.h"

#include "daliwindowsteps.h"

// Qt
#include <QAction>
#include <QPushButton>

using DaliWindowSteps::shown;

class TestDaliDirectControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void hiddenUntilReveal();
    void startState();
    void targetListsRefill_data();
    void targetListsRefill();
    void functionPanelsFollowKind();
    void functionListLeavesEditorAlone();
    void executeButtonSaysItSendsNothing();
    void portChoice();

private:
    QWidget *window() { return &m_windows->form1(); }
    DaliPage *page() { return qobject_cast<DaliPage *>(m_windows->form1().page(MainWindow::PageDali)); }
    void act(const QStringList &steps);
    QStringList entries(const QString &list);

    // Each test gets new windows from init, and cleanup destroys them.
    std::unique_ptr<ProgramWindows> m_windows;
    // Holds the text of every message shown while the current test runs, filled by the observer
    // set in init.
    QStringList m_messages;
};

void TestDaliDirectControl::init()
{
    m_messages.clear();
    // The observer is set before the windows are built, so messages shown while they are created
    // are also collected.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message.text); });
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // The tests send key clicks and check visibility, which need the window exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageDali);
    // Ctrl+J on the DALI page reveals the two hidden pages, so every test starts with them
    // visible.
    QTest::keyClick(window(), Qt::Key_J, Qt::ControlModifier);
}

void TestDaliDirectControl::cleanup()
{
    // The windows go first and the observer is removed afterwards, so messages shown during
    // teardown still reach the lambda while this object exists.
    m_windows.reset();
    setMessageObserver({});
}

void TestDaliDirectControl::act(const QStringList &steps)
{
    for (const QString &step : steps)
        QVERIFY2(DaliWindowSteps::act(window(), step), qPrintable(QStringLiteral("cannot do: ") + step));
}

QStringList TestDaliDirectControl::entries(const QString &name)
{
    // Looks the list up by object name and returns its item texts in order.
    auto *list = window()->findChild<QComboBox *>(name);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void TestDaliDirectControl::hiddenUntilReveal()
{
    // Separate windows are used here because init has already pressed Ctrl+J on the shared ones.
    ProgramWindows fresh;
    fresh.form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.form1()));
    auto *dali = qobject_cast<DaliPage *>(fresh.form1().page(MainWindow::PageDali));
    QVERIFY(!dali->subPages()->isTabVisible(DaliPage::DirectControl));
    QVERIFY(!dali->subPages()->isTabVisible(DaliPage::DeviceSetup));

    QTest::keyClick(&fresh.form1(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(dali->subPages()->isTabVisible(DaliPage::DirectControl));
    QVERIFY(dali->subPages()->isTabVisible(DaliPage::DeviceSetup));
    QCOMPARE(dali->subPages()->tabText(DaliPage::DirectControl).trimmed(),
             QStringLiteral("Bezpośrednie sterowanie urządzeniami DALI"));
    QCOMPARE(dali->subPages()->tabText(DaliPage::DeviceSetup).trimmed(), QStringLiteral("Konfiguracja urządzeń DALI"));
    // Revealing the pages does not switch tabs: the records page stays current.
    QCOMPARE(dali->subPages()->currentIndex(), int(DaliPage::Records));
}

void TestDaliDirectControl::startState()
{
    const QStringList expected{
        "CheckBox89: [x] Moduł 1", "CheckBox90: [x] Moduł 2", "CheckBox91: [x] Moduł 3", "CheckBox92: [x] Moduł 4",
        "CheckBox93: [x] Moduł 5", "CheckBox94: [x] Moduł 6", "CheckBox88: [x] Moduł 7", "CheckBox95: [x] Moduł 8",
        "RadioButton103: [ ] Sterowanie grupami G0...G15", "RadioButton104: [ ] Sterowanie adresami urządzeń A0...A63",
        "RadioButton111: [x] Jednoczesne sterowanie wszystkimi urządzeniami", "GroupBox112: hidden",
        "RadioButton112: [x] Bezpośrednie sterowanie jasnością", "RadioButton113: [ ] Funkcje dodatkowe",
        "GroupBox114: shown", "GroupBox113: hidden", "ScrollBar6: 100", "Label96: Poziom jasności: 100%",
        "ComboBoxSzybkoscDali: wybierz czas (hidden)", "LabelSzybkoscZmianDali: Szybkość zmian jasności: (hidden)",
        "ComboBox6: wybierz funkcję", "LabelParametrDali: Parametr: (hidden)",
        "ComboBoxParametrDali: wybierz zakres zmiany (hidden)"};
    QStringList seen;
    for (const QString &line : expected) {
        // The widget name is the text before the first ": ", and shown() rebuilds its state, so
        // one comparison of the whole list reports every mismatch at once.
        const QString name = line.section(QStringLiteral(": "), 0, 0);
        seen << name + QStringLiteral(": ") + shown(window(), name);
    }
    QCOMPARE(seen, expected);

    // The functions under the record list's texts.
    QCOMPARE(entries(QStringLiteral("ComboBox6")),
             (QStringList{"wybierz funkcję", "[00] wyłącz natychmiast", "[01] rozjaśnianie z zadaną prędkością",
                          "[02] ściemnianie z zadaną prędkością", "[03] rozjaśnianie o krok", "[04] ściemnianie o krok",
                          "[05] ustaw poziom maksymalny ", "[06] ustaw poziom minimalny ", "[07] ściemniaj i wyłącz",
                          "[08] załącz i rozjaśniaj ", "[10] ustaw scenę oświetlenia"}));
    QCOMPARE(entries(QStringLiteral("ComboBoxParametrDali")).size(), 13);
    // The speed list offers the same entries as ComboBox100, ending in "czas 90s".
    QCOMPARE(entries(QStringLiteral("ComboBoxSzybkoscDali")), entries(QStringLiteral("ComboBox100")));
    QCOMPARE(entries(QStringLiteral("ComboBoxSzybkoscDali")).last(), QStringLiteral("czas 90s"));
}

void TestDaliDirectControl::targetListsRefill_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("caption");
    QTest::newRow("groups") << "RadioButton103" << 16 << "Grupa G15" << " Wybór grupy urządzeń: ";
    // Groups run G0...G15 and addresses A0...A63, hence 16 and 64 entries.
    QTest::newRow("addresses") << "RadioButton104" << 64 << "Adres A63" << " Wybór adresu pojedynczego urządzenia: ";
}

void TestDaliDirectControl::targetListsRefill()
{
    QFETCH(QString, radio);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QString, caption);
    auto *picker = window()->findChild<QGroupBox *>(QStringLiteral("GroupBox112"));
    auto *list = window()->findChild<QComboBox *>(QStringLiteral("ComboBox4"));

    // From the other target kind, with an entry chosen there.
    act({radio == "RadioButton103" ? "RadioButton104" : "RadioButton103", "ComboBox4=12", radio});
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->title(), caption);
    QCOMPARE(list->count(), count);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(entries(QStringLiteral("ComboBox4")).last(), last);
    QCOMPARE(list->maxVisibleItems(), 20);

    // Choosing all devices at once hides the target picker again.
    act({"RadioButton111"});
    QVERIFY(picker->isHidden());
}

void TestDaliDirectControl::functionPanelsFollowKind()
{
    // Choosing additional functions swaps the panels: GroupBox113 is shown and GroupBox114 is
    // hidden.
    act({"RadioButton113"});
    QCOMPARE(shown(window(), "GroupBox114"), QStringLiteral("hidden"));
    QCOMPARE(shown(window(), "GroupBox113"), QStringLiteral("shown"));
    // The scene function has no scene list here: nothing changes on the page.
    act({"ComboBox6=10"});
    QCOMPARE(shown(window(), "ComboBoxParametrDali"), QStringLiteral("wybierz zakres zmiany (hidden)"));
    QCOMPARE(entries(QStringLiteral("ComboBoxParametrDali")).size(), 13);
    act({"RadioButton112", "ScrollBar6=37"});
    QCOMPARE(shown(window(), "GroupBox114"), QStringLiteral("shown"));
    QCOMPARE(shown(window(), "GroupBox113"), QStringLiteral("hidden"));
    QCOMPARE(shown(window(), "Label96"), QStringLiteral("Poziom jasności: 37%"));
    // Moving the slider changes only Label96; Label752 keeps its 100%.
    QCOMPARE(shown(window(), "Label752"), QStringLiteral("Poziom jasności: 100%"));
}

void TestDaliDirectControl::functionListLeavesEditorAlone()
{
    // These choices are made first in ComboBox3 and ComboBox101, and they must survive every later
    // change to ComboBox6.
    act({"RadioButton60", "RadioButton61", "ComboBox3=10", "ComboBox101=6"});
    act({"RadioButton113", "ComboBox6=3", "ComboBox6=10", "ComboBox6=0"});
    QCOMPARE(shown(window(), "ComboBox3"), QStringLiteral("[10] ustaw scenę oświetlenia"));
    QCOMPARE(shown(window(), "ComboBox101"), QStringLiteral("scena 5"));
    // Label92 keeps its plain caption after ComboBox6 changes.
    QCOMPARE(shown(window(), "Label92"), QStringLiteral("Parametr:"));
}

void TestDaliDirectControl::executeButtonSaysItSendsNothing()
{
    auto *execute = window()->findChild<QPushButton *>(QStringLiteral("BitBtn103"));
    // The button must be scrolled into view before isVisible can hold.
    DaliWindowSteps::bringIntoView(execute);
    QVERIFY(execute->isVisible());
    QCOMPARE(execute->text(), QStringLiteral("Wykonaj funkcje DALI natychmiast"));
    QVERIFY(!execute->isEnabled());
    QVERIFY(execute->toolTip().contains(QStringLiteral("nie wysyła")));
    // The accessible description repeats the tooltip word for word.
    QCOMPARE(execute->accessibleDescription(), execute->toolTip());

    // The packet log size is taken before the steps, so any packet added by the steps or the click
    // would show up as a larger count.
    const qsizetype logged = m_windows->context().packetLog().lines().size();
    act({"RadioButton104", "ComboBox4=63", "CheckBox90", "ScrollBar6=5"});
    // The click on the disabled button adds no log line and shows no message.
    QTest::mouseClick(execute, Qt::LeftButton);
    QCOMPARE(m_windows->context().packetLog().lines().size(), logged);
    QVERIFY(m_messages.isEmpty());
}

void TestDaliDirectControl::portChoice()
{
    auto *setup = window()->findChild<DaliDeviceSetupPage *>();
    DaliWindowSteps::bringIntoView(setup->portList());
    QVERIFY(setup->portList()->isVisible());
    QCOMPARE(setup->portList()->currentText(), QStringLiteral("COM1 (Port komunikacyjny)"));
    QCOMPARE(setup->portChoice().portName(), QStringLiteral("COM1"));
    // The DALI port starts on COM1 with default serial settings, whose baud rate is 115200. It is
    // not active and its lamp is not lit.
    QCOMPARE(setup->portChoice().settings(), SerialSettings{});
    QCOMPARE(setup->portChoice().settings().baudRate, 115200);
    QVERIFY(!setup->portChoice().isActive());
    QVERIFY(!setup->portLamp()->isLit());
    QVERIFY(setup->portLamp()->currentColour() != setup->portLamp()->litColour()); // silver, off
    auto *text = window()->findChild<QLabel *>(QStringLiteral("LabelInterfejsDali"));
    QVERIFY(text->wordWrap());
    QVERIFY(text->text().startsWith(QStringLiteral("Interfejs sterowania oświetleniem, wymaga bezpośredniego")));

    // Every port the computer has is offered after COM1.
    QCOMPARE(entries(QStringLiteral("ComboBoxPortDali")), DaliDeviceSetupPage::portEntries());
    for (const QString &present : SerialPortListing::presentEntries())
        QVERIFY(entries(QStringLiteral("ComboBoxPortDali")).contains(present));

    // Choosing another entry makes it the port; nothing is opened.
    if (setup->portList()->count() > 1) {
        act({"ComboBoxPortDali=1"});
        // The chosen port name is taken from the entry text by portNameOf, and choosing entry 0
        // returns to COM1.
        QCOMPARE(setup->portChoice().portName(), SerialPortListing::portNameOf(setup->portList()->itemText(1)));
        act({"ComboBoxPortDali=0"});
        QCOMPARE(setup->portChoice().portName(), QStringLiteral("COM1"));
    }
    QVERIFY(!setup->portLamp()->isLit());
    // After all the choices, the serial link still has no port open and the lamp is still not lit.
    QVERIFY(!m_windows->context().serialLink().isPortOpen());
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestDaliDirectControl)
#include "tst_dalidirectcontrol.moc"
