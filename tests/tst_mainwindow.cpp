// The main window as the program starts it: title, status bar, pages, menu,
// Ctrl+J, the about box, the packet log page and the message seam.

#include "app/appcontext.h"
#include "app/diagnosticspage.h"
#include "base/hextoint.h"
#include "app/kalmoapplication.h"
#include "app/lamp.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "dali/dalipage.h"
#include "link/linkmodepage.h"

#include "capturinglink.h"

// Qt
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Title shown when no file is named; titleNamesLastFile checks it with a path put in front.
const QString Title = QStringLiteral("KALMO X Konfigurator v.3.6.4");
// Captions of the pages visible at start, in tab order; revealTwiceEqualsOnce indexes this list by
// position, so the order matters.
const QStringList StartTabs{QStringLiteral("Tryb połączenia"),       QStringLiteral("Ustawienia ogólne"),
                            QStringLiteral("Konfiguracja przycisków"), QStringLiteral("Konfiguracja czułości"),
                            QStringLiteral("Konfiguracja dźwięku"),    QStringLiteral("Rolety"),
                            QStringLiteral("DALI")};
} // namespace

// Each slot gets a fresh ProgramWindows, built in init and destroyed in cleanup.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startUpState();
    void pageOrderAndCaptions();
    void nestedPagesAtStart();
    void titleNamesLastFile();
    void windowCannotShrinkBelowStartSize();
    void revealTwiceEqualsOnce();
    void linkModeSwitchesLanPages();
    void aboutBox();
    void menuShortcuts();
    void packetLogKeepsLinesWhileHidden();
    void doubleClickClearsPacketLog();
    void lampsFollowRequests();
    void gaugeFollowsState();
    void writeServiceMessagesReachMessageSeam();
    void escapedErrorIsShownAndProgramCarriesOn();
    void hexToInt_data();
    void hexToInt();

private:
    // Held by unique_ptr so that cleanup can destroy every window between slots.
    std::unique_ptr<ProgramWindows> m_windows;
    QList<ShownMessage> m_messages;
};

void TestMainWindow::init()
{
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    // The observer is set before the windows are built, so messages raised while they are built
    // are captured too.
    m_windows = std::make_unique<ProgramWindows>();
    m_windows->form1().show();
    // Waiting for exposure makes the visibility checks reflect a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
}

void TestMainWindow::cleanup()
{
    // The windows are destroyed before the observer is removed, so messages shown during teardown
    // still reach the list.
    m_windows.reset();
    setMessageObserver({});
}

void TestMainWindow::startUpState()
{
    MainWindow &form = m_windows->form1();
    QCOMPARE(form.windowTitle(), Title);
    QCOMPARE(form.statusPanel()->text(), QStringLiteral("BRAK POŁĄCZENIA"));
    QVERIFY(!form.statusPanel()->font().bold());
    // The status panel background starts as the application palette's button colour.
    QCOMPARE(form.statusPanel()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(form.rxIndicator()->text(), QString());
    QVERIFY(!form.gauge()->isVisible());
    QCOMPARE(form.visibleTabCaptions(), StartTabs);
    // The program starts on the link mode page with COM chosen.
    QCOMPARE(form.pageControl()->currentIndex(), int(MainWindow::PageLinkMode));
    QCOMPARE(m_windows->context().state().linkMode(), LinkMode::Com);
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("RadioButtonCom"))->isChecked());
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("GroupBox80"))->isVisible());
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("panStatus"))->height(), 28);

    const ProgramState &state = m_windows->context().state();
    // Starting state values: selected button 1, blink offset 0, icon page 1.
    QCOMPARE(state.selectedButton(), 1);
    QCOMPARE(state.blinkOffset(), 0);
    QCOMPARE(state.iconPage(), 1);
    // By default the writer does not skip confirmation.
    QVERIFY(!m_windows->context().writer().skipConfirmation());
    QVERIFY(!m_windows->aboutBox().isVisible());
    QVERIFY(m_messages.isEmpty());
}

void TestMainWindow::pageOrderAndCaptions()
{
    // All fifteen pages in tab order, hidden ones included; count and tabText cover tabs whether
    // they are shown or not.
    const QStringList all{QStringLiteral("Tryb połączenia"),
                          QStringLiteral("Wyszukiwanie urządzeń IP"),
                          QStringLiteral("Ustawienia ogólne"),
                          QStringLiteral("Konfiguracja przycisków"),
                          QStringLiteral("Opisy sensorów"),
                          QStringLiteral("Konfiguracja czułości"),
                          QStringLiteral("Konfiguracja mrugania diód LED"),
                          QStringLiteral("Konfiguracja dźwięku"),
                          QStringLiteral("Testy"),
                          QStringLiteral("Komunikacja RS485"),
                          QStringLiteral("Diagnostyka"),
                          QStringLiteral("Ikony"),
                          QStringLiteral("Rolety2"),
                          QStringLiteral("Rolety"),
                          QStringLiteral("DALI")};
    QTabWidget *pages = m_windows->form1().pageControl();
    QCOMPARE(pages->count(), all.size());
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(pages->tabText(i), all[i]);
}

void TestMainWindow::nestedPagesAtStart()
{
    MainWindow &form = m_windows->form1();
    // The DALI page starts on its first sub-page with the other two hidden; Ctrl+J later shows
    // them.
    auto *dali = qobject_cast<DaliPage *>(form.page(MainWindow::PageDali));
    QVERIFY(dali);
    QCOMPARE(dali->subPages()->currentIndex(), 0);
    QVERIFY(dali->subPages()->isTabVisible(0));
    QVERIFY(!dali->subPages()->isTabVisible(1));
    QVERIFY(!dali->subPages()->isTabVisible(2));
    QCOMPARE(dali->editorSteps()->currentIndex(), 0);
    QCOMPARE(dali->editorSteps()->tabText(0), QStringLiteral("1: Przycisk/Wejście"));

    auto *link = qobject_cast<LinkModePage *>(form.page(MainWindow::PageLinkMode));
    // On the link mode page the first COM sub-page is hidden and the manual COM port page is
    // current.
    QVERIFY(!link->comPages()->isTabVisible(0));
    QCOMPARE(link->comPages()->tabText(link->comPages()->currentIndex()), QStringLiteral("Ręczne wybieranie portu COM"));
}

void TestMainWindow::titleNamesLastFile()
{
    MainWindow &form = m_windows->form1();
    // The path is shown whole, with either kind of separator, followed by " - " and the base
    // title; an empty name brings back the bare title.
    form.UpdateWindowTitle(QStringLiteral("C:\\x\\a.kmx"));
    QCOMPARE(form.windowTitle(), QStringLiteral("C:\\x\\a.kmx - ") + Title);
    form.UpdateWindowTitle(QStringLiteral("/home/jan/obiekt.kmx"));
    QCOMPARE(form.windowTitle(), QStringLiteral("/home/jan/obiekt.kmx - ") + Title);
    form.UpdateWindowTitle(QString());
    QCOMPARE(form.windowTitle(), Title);
}

void TestMainWindow::windowCannotShrinkBelowStartSize()
{
    MainWindow &form = m_windows->form1();
    // The minimum size equals the start size, so a smaller resize is clamped to 1000x659, while a
    // larger one is kept.
    QCOMPARE(form.minimumSize(), QSize(1000, 659));
    form.resize(800, 500);
    QCOMPARE(form.size(), QSize(1000, 659));
    form.resize(1200, 800);
    QCOMPARE(form.size(), QSize(1200, 800));
}

void TestMainWindow::revealTwiceEqualsOnce()
{
    MainWindow &form = m_windows->form1();
    auto *dali = qobject_cast<DaliPage *>(form.page(MainWindow::PageDali));
    // Ctrl+J adds Diagnostyka and Rolety2 among the start tabs and shows the two hidden DALI
    // sub-pages.
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    const QStringList once = form.visibleTabCaptions();
    QCOMPARE(once, (QStringList{StartTabs[0], StartTabs[1], StartTabs[2], StartTabs[3], StartTabs[4],
                                QStringLiteral("Diagnostyka"), QStringLiteral("Rolety2"), StartTabs[5], StartTabs[6]}));
    QVERIFY(dali->subPages()->isTabVisible(1));
    QVERIFY(dali->subPages()->isTabVisible(2));

    // A second Ctrl+J does not toggle: the same set stays visible.
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(form.visibleTabCaptions(), once);
    QVERIFY(dali->subPages()->isTabVisible(1));
}

void TestMainWindow::linkModeSwitchesLanPages()
{
    MainWindow &form = m_windows->form1();
    auto *link = qobject_cast<LinkModePage *>(form.page(MainWindow::PageLinkMode));
    // Revealing first makes Diagnostics and Blinds2 visible whatever the link mode.
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);

    // LAN mode shows the LAN pages and hides the COM group.
    link->lanRadio()->click();
    for (auto page : {MainWindow::PageModuleSearch, MainWindow::PageLedBlinking, MainWindow::PageTests, MainWindow::PageRs485,
                      MainWindow::PageDiagnostics, MainWindow::PageBlinds2})
        QVERIFY2(form.isPageVisible(page), qPrintable(QString::number(page)));
    QVERIFY(!link->comGroup()->isVisible());

    // Going back to COM hides the four LAN-only pages, while the two revealed pages stay; sensor
    // descriptions and icons stay hidden in both modes.
    link->comRadio()->click();
    for (auto page : {MainWindow::PageModuleSearch, MainWindow::PageLedBlinking, MainWindow::PageTests, MainWindow::PageRs485})
        QVERIFY(!form.isPageVisible(page));
    QVERIFY(form.isPageVisible(MainWindow::PageDiagnostics));
    QVERIFY(form.isPageVisible(MainWindow::PageBlinds2));
    QVERIFY(!form.isPageVisible(MainWindow::PageSensorDescriptions));
    QVERIFY(!form.isPageVisible(MainWindow::PageIcons));
    QVERIFY(link->comGroup()->isVisible());
}

void TestMainWindow::aboutBox()
{
    AboutBox &about = m_windows->aboutBox();
    QCOMPARE(about.windowTitle(), QStringLiteral("KALMO X Konfigurator v.3.6.4 - O programie ..."));
    QCOMPARE(about.version()->text(), QStringLiteral("Wersja 3.6.4"));
    QCOMPARE(about.productName()->text(), QStringLiteral("Program konfiguracyjny dla urządzeń KALMO"));
    QCOMPARE(about.productName()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // The menu shows it modally; its default button closes it.
    QTimer::singleShot(0, this, [&about] {
        QVERIFY(about.isVisible());
        QVERIFY(about.isModal());
        about.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    // trigger returns only after the modal box closes, so the check-and-close step is queued first
    // on a zero-delay timer that runs inside the box's own event loop.
    m_windows->form1().aboutAction()->trigger();
    QVERIFY(!about.isVisible());
    // An Accepted result shows that the OK button closed it.
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void TestMainWindow::menuShortcuts()
{
    MainWindow &form = m_windows->form1();
    QCOMPARE(form.loadConfigAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(form.saveConfigAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(form.revealAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
    QStringList menus;
    // Menu titles are compared with their mnemonic ampersands removed.
    for (QAction *action : form.menuBar()->actions())
        menus << action->text().remove(u'&');
    QCOMPARE(menus, (QStringList{QStringLiteral("Plik"), QStringLiteral("Połączenie"), QStringLiteral("Pomoc")}));
    QStringList fileItems;
    // Each file item is read as its text, a space and its shortcut, with separators as "-"; an
    // item without a shortcut therefore ends in a space, like the transfer report entry.
    for (QAction *action : form.menuBar()->actions().first()->menu()->actions())
        fileItems << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text().remove(u'&') + u' ' + action->shortcut().toString());
    QCOMPARE(fileItems, (QStringList{QStringLiteral("Odczyt konfiguracji z pliku Ctrl+O"),
                                     QStringLiteral("Zapis konfiguracji do pliku Ctrl+S"),
                                     QStringLiteral("Raport przekazania "),
                                     QStringLiteral("Otwórz obiekt… Ctrl+Shift+O"), QStringLiteral("-"),
                                     QStringLiteral("Zakończ program Ctrl+Q")}));
    QStringList connectionItems;
    for (QAction *action : form.connectionMenu()->actions())
        connectionItems << action->text().remove(u'&');
    QCOMPARE(connectionItems, (QStringList{QStringLiteral("Odczytaj konfigurację z urządzenia"),
                                           QStringLiteral("Porównaj z urządzeniem"),
                                           QStringLiteral("Wyślij tylko różnice")}));
}

void TestMainWindow::packetLogKeepsLinesWhileHidden()
{
    MainWindow &form = m_windows->form1();
    PacketLog &log = m_windows->context().packetLog();
    // The log starts with a single header line.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("Logi:")});
    log.AppendLogLine(QStringLiteral("pierwsza"));
    log.AppendLogLine(QStringLiteral("druga"));
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    form.pageControl()->setCurrentIndex(MainWindow::PageDiagnostics);
    auto *view = form.findChild<QPlainTextEdit *>(QStringLiteral("PacketLog"));
    // Lines appended while the page was hidden appear once it is shown; QTRY allows for the view
    // updating later.
    QTRY_COMPARE(view->toPlainText(), QStringLiteral("Logi:\npierwsza\ndruga"));
}

void TestMainWindow::doubleClickClearsPacketLog()
{
    MainWindow &form = m_windows->form1();
    QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
    form.pageControl()->setCurrentIndex(MainWindow::PageDiagnostics);
    auto *view = form.findChild<QPlainTextEdit *>(QStringLiteral("PacketLog"));
    PacketLog &log = m_windows->context().packetLog();
    log.AppendLogLine(QStringLiteral("linia"));

    // A double-click empties both the stored lines and the view, header line included, so the next
    // appended line becomes the only one.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton);
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(view->toPlainText(), QString());

    log.AppendLogLine(QStringLiteral("nowa"));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("nowa")});
    QTRY_COMPARE(view->toPlainText(), QStringLiteral("nowa"));
}

void TestMainWindow::lampsFollowRequests()
{
    MainWindow &form = m_windows->form1();
    auto *tx = form.findChild<Lamp *>(QStringLiteral("TxLamp"));
    auto *rx = form.findChild<Lamp *>(QStringLiteral("RxLamp"));
    // Both lamps idle at grey 192, 192, 192.
    QCOMPARE(tx->currentColour(), QColor(192, 192, 192));
    QCOMPARE(rx->currentColour(), QColor(192, 192, 192));
    QVERIFY(!tx->accessibleName().isEmpty());

    CapturingLink link;
    m_windows->context().writer().setTcpLink(&link);
    // With a link attached, a write lights TX yellow at once, and the lamp returns to grey within
    // 2 seconds.
    m_windows->context().writer().WriteRegister(40159, 1);
    QCOMPARE(tx->currentColour(), QColor(255, 255, 0));
    QTRY_COMPARE_WITH_TIMEOUT(tx->currentColour(), QColor(192, 192, 192), 2000);
    // Detached before the local link goes out of scope.
    m_windows->context().writer().setTcpLink(nullptr);
}

void TestMainWindow::gaugeFollowsState()
{
    MainWindow &form = m_windows->form1();
    // A visible gauge shows the given value, has a fixed size of 225x12 and sits inside the status
    // panel; passing false hides it.
    m_windows->context().state().setGauge(true, 7, 20);
    QVERIFY(form.gauge()->isVisible());
    QCOMPARE(form.gauge()->value(), 7);
    QCOMPARE(form.gauge()->size(), QSize(225, 12));
    QCOMPARE(form.gauge()->parentWidget(), form.statusPanel());
    m_windows->context().state().setGauge(false, 0, 20);
    QVERIFY(!form.gauge()->isVisible());
}

void TestMainWindow::writeServiceMessagesReachMessageSeam()
{
    // No link is attached, so the write reports through the message seam instead of sending.
    m_windows->context().writer().WriteRegister(40159, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Brak połączenia z modułem !"));
    QCOMPARE(m_messages.first().title, QStringLiteral("KALMO X Konfigurator"));
}

void TestMainWindow::escapedErrorIsShownAndProgramCarriesOn()
{
    // The test main installs KalmoApplication, so qApp can be cast to it.
    auto *app = qobject_cast<KalmoApplication *>(qApp);
    QVERIFY(app);
    QPushButton button(QStringLiteral("Błąd"));
    int reached = 0;
    connect(&button, &QPushButton::clicked, this, [&reached] {
        ++reached;
        // HexToInt throws ConversionError for "zz", as the invalid rows below show, so the second
        // increment is never reached; the application reports the error as a message that names
        // the input.
        HexToInt(QStringLiteral("zz"));
        ++reached;
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(reached, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().icon, MessageIcon::Error);
    QVERIFY2(m_messages.first().text.contains(QStringLiteral("zz")), qPrintable(m_messages.first().text));

    // The event loop carries on.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The counter rises again and a second message appears, which proves that the event loop
    // survived.
    QCOMPARE(reached, 2);
    QCOMPARE(m_messages.size(), 2);
}

void TestMainWindow::hexToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("valid");
    // Valid rows use upper- or lower-case hex digits with no prefix; "0x", a sign, non-hex letters
    // and empty text all throw.
    QTest::newRow("1F") << QStringLiteral("1F") << 31 << true;
    QTest::newRow("ff") << QStringLiteral("ff") << 255 << true;
    QTest::newRow("00") << QStringLiteral("00") << 0 << true;
    QTest::newRow("prefix") << QStringLiteral("0x1F") << 0 << false;
    QTest::newRow("sign") << QStringLiteral("-1") << 0 << false;
    QTest::newRow("letters") << QStringLiteral("G1") << 0 << false;
    QTest::newRow("empty") << QString() << 0 << false;
}

void TestMainWindow::hexToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, valid);
    if (valid) {
        QCOMPARE(HexToInt(text), value);
    } else {
        // For invalid rows the value column is ignored.
        QVERIFY_THROWS_EXCEPTION(ConversionError, HexToInt(text));
    }
}

// The program's own application object, so escaped errors are handled as in the program.
KALMO_TEST_MAIN_APP(TestMainWindow, KalmoApplication)

#include "tst_mainwindow.moc"
