// The Modbus TCP connection end to end: the real window connects to a module of
// kalmo-sim found by a search, each side in its own network namespace.

#include "app/appcontext.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/devicecommands.h"
#include "app/mainwindow.h"
#include "app/uicolours.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletableview.h"
#include "link/linkmodepage.h"

#include "lanwindowsteps.h"

// Qt
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace {
// The status panel's text whenever no TCP connection is up.
const QString ClosedText = QStringLiteral("BRAK POŁĄCZENIA");
} // namespace

// The lab, the simulated modules, the window and the table helpers come from LanWindowSteps; init
// starts a new lab for each test and cleanup ends it.
class TestTcpLink : public QObject, private LanWindowSteps
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void connectWriteAndDisconnect();
    void moduleThatNeverAnswers();
    void refusedAndDroppedConnectionsEndClosed_data();
    void refusedAndDroppedConnectionsEndClosed();
    void connectRefusals_data();
    void connectRefusals();
    void comModeClosesConnection();
    void secondPressStopsConnecting();
    void readBackOverTcp();
    void droppedConnectionIsNamed();

private:
    // The main window's status panel, which shows the connection state as both text and colour.
    QString status() const { return windows().form1().statusPanel()->text(); }
    QColor statusColour() const { return windows().form1().statusPanel()->palette().color(QPalette::Window); }

    // Every message the program shows, collected through the observer; most tests require it to
    // stay empty.
    QList<ShownMessage> m_messages;
};

void TestTcpLink::init()
{
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    startLab(1);
}

void TestTcpLink::cleanup()
{
    endLab();
    setMessageObserver({});
}

void TestTcpLink::connectWriteAndDisconnect()
{
    // One simulator process serves both modules, each given its own address; search is given the
    // same count as the modules started.
    QProcess *sim = startModules(1, {"mac=02:00:00:00:00:11 ip=10.77.0.11 desc=Salon", "mac=02:00:00:00:00:12 ip=10.77.0.12"},
                                 {"10.77.0.11", "10.77.0.12"});
    QVERIFY(sim);
    openWindow();
    search(2);
    selectModule(QStringLiteral("02:00:00:00:00:11"));
    QPushButton *connect = m_page->connectButton();
    QCOMPARE(connect->text(), QStringLiteral("    POŁĄCZ Z WYBRANYM MODUŁEM"));

    connect->click();
    // The module's description is padded to 50 characters in both status texts.
    const QString salon = QStringLiteral("Salon").leftJustified(50);
    // Connecting is asynchronous: right after the press the panel shows the attempt, on port 503,
    // in yellow, and the button already offers to disconnect.
    QCOMPARE(status(), QStringLiteral("Próba połączenia modbusTCP ... 10.77.0.11 : 503    ") + salon);
    QCOMPARE(statusColour(), QColor(255, 255, 0));
    QCOMPARE(connect->text(), QStringLiteral("Rozłącz połączenie"));
    // Once the connection is up, the text changes and the panel turns green with bold text.
    QTRY_COMPARE(status(), QStringLiteral("Połączenie modbusTCP: 10.77.0.11:503    ") + salon);
    QCOMPARE(statusColour(), QColor(0, 255, 0));
    QVERIFY(windows().form1().statusPanel()->font().bold());
    QVERIFY(m_page->indicationGroup()->isVisible());
    auto *panel = m_page->findChild<QFrame *>(QStringLiteral("Panel236"));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 255, 0));
    QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("LabelIP"))->font().bold());

    // Half a second after the press a new search marks the connected module.
    QTRY_VERIFY(m_page->table()->rowCount() == 2 && rowOf(QStringLiteral("02:00:00:00:00:11")) >= 0
                && item(rowOf(QStringLiteral("02:00:00:00:00:11")), ModuleTable::ColumnMac)->font().bold());
    const int row = rowOf(QStringLiteral("02:00:00:00:00:11"));
    QCOMPARE(item(row, ModuleTable::ColumnMac)->background().color(), QColor(0, 255, 0));
    QCOMPARE(item(row, ModuleTable::ColumnIp)->background().color(), QColor(0, 255, 0));
    QVERIFY(!item(1 - row, ModuleTable::ColumnMac)->font().bold());
    // The module reports the configurator now connected to it, and the picked
    // module's status label follows.
    const QString configurator = QStringLiteral("Połączono:  IP: 10.77.0.1 MAC: 00:00:00:00:00:00   pakiety: OK");
    // The module's report shows the computer's address in the lab and an all-zero MAC.
    QCOMPARE(item(row, ModuleTable::ColumnConfigStatus)->text(), configurator);
    auto *configLabel = m_page->findChild<QLabel *>(QStringLiteral("ConfigStatusLabel"));
    QCOMPARE(configLabel->text(), configurator);
    QCOMPARE(configLabel->palette().color(QPalette::Window), QColor(0, 255, 0));
    QVERIFY(configLabel->font().bold());

    // While connected, another row only moves the mark in "Lp.".
    clickCell(1 - row, ModuleTable::ColumnMac);
    QCOMPARE(windows().context().lan().selection().mac(), QStringLiteral("02:00:00:00:00:11"));
    QCOMPARE(item(1 - row, ModuleTable::ColumnNumber)->background().color(), QColor(0, 255, 0));

    // The simulator logs every frame it receives; the dump below shows register 40159 holding 1
    // after this press.
    m_page->findChild<QPushButton *>(QStringLiteral("ButtonZalacz"))->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("module 02:00:00:00:00:11 RX 00 01 00 00 00 06 01 06 00 9E 00 01")));

    // A run is confirmed by the module's response on the first attempt.
    RegisterWriteService &writer = windows().context().writer();
    // WriteBuffer is indexed from 1, so words 1 to 3 hold 101, 102 and 103 for the three registers
    // written.
    for (int word = 1; word <= 3; ++word)
        writer.WriteBuffer(word) = quint16(100 + word);
    // Lines are counted before the run so that only those the run adds are looked at.
    const qsizetype logBefore = windows().context().packetLog().lines().size();
    QVERIFY(writer.WriteRegisters(43000, 3));
    const QStringList added = windows().context().packetLog().lines().mid(logBefore);
    // Exactly one sent frame means the first confirmation was accepted and nothing was repeated.
    QCOMPARE(added.filter(QStringLiteral("TX ==> ")).size(), 1);
    QCOMPARE(added.filter(QStringLiteral("RX [TCP] <== 1:00 2:01 3:00 4:00 5:00 6:06 7:01 8:10 9:0B 10:B7 11:00 12:03 "
                                         "       potwierdzenie zapisu funkcji: 0x10/16 adres startowy: 43000 [2999] "
                                         "ilość danych: 3"))
                 .size(),
             1);
    // The simulator prints its registers when sent "dump" on stdin and ends the listing with "dump
    // end".
    sim->write("dump\n");
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("dump end")));
    const QString dump = lab().output(sim);
    for (const char *line : {"register 40159 = 1", "register 43000 = 101", "register 43001 = 102", "register 43002 = 103"})
        QVERIFY2(dump.contains(QStringLiteral("module 02:00:00:00:00:11 ") + QLatin1String(line)), line);
    QVERIFY(m_messages.isEmpty());

    // A second press on the same button closes the connection.
    connect->click();
    QTRY_COMPARE(status(), ClosedText);
    QCOMPARE(connect->text(), QStringLiteral("Połącz z wybranym modułem"));
    // The panel returns to the plain button-face colour, and the bold marks go away.
    QCOMPARE(statusColour(), uiColour(StatusColour::ButtonFace));
    QVERIFY(!windows().form1().statusPanel()->font().bold());
    QVERIFY(!m_page->indicationGroup()->isVisible());
    QVERIFY(!m_page->findChild<QLabel *>(QStringLiteral("LabelIP"))->font().bold());
    // Closed again: a click picks the other module.
    clickCell(1 - row, ModuleTable::ColumnMac);
    QCOMPARE(windows().context().lan().selection().mac(), QStringLiteral("02:00:00:00:00:12"));
}

void TestTcpLink::moduleThatNeverAnswers()
{
    QProcess *sim = startModules(1, {"mac=02:00:00:00:00:21 ip=10.77.0.21 tcp=silent"}, {"10.77.0.21"});
    QVERIFY(sim);
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:21"));
    m_page->connectButton()->click();
    QTRY_VERIFY(status().startsWith(QStringLiteral("Połączenie modbusTCP: 10.77.0.21:503")));

    RegisterWriteService &writer = windows().context().writer();
    // The upload test sits through the program's own 5 x 800 ms; here the count matters.
    writer.setConfirmationTimeout(100);
    writer.WriteBuffer(1) = 7;
    QVERIFY(!writer.WriteRegisters(42001, 1));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Brak potwierdzenia danych z modułu !"));
    // The same request reaches the module once per attempt, five times in all.
    QCOMPARE(lab().output(sim).count(QStringLiteral("module 02:00:00:00:00:21 RX 00 01 00 00 00 09 01 10 07 D0 00 01")), 5);
    // The details tell silence apart from a dropped connection.
    QCOMPARE(m_messages[0].details,
             QStringLiteral("Nie odebrano żadnych danych: sprawdź kabel, port i zasilanie urządzenia."));
}

// A DALI converter over Modbus TCP: its table is read back, the rest is named as
// not held by this device.
void TestTcpLink::readBackOverTcp()
{
    QTemporaryDir folder;
    // Lines of "register:value" that the simulator's DALI profile loads at start.
    const QString known = folder.filePath(QStringLiteral("konwerter.kmx"));
    QFile file(known);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("43000:1\r\n43001:2\r\n43008:55\r\n");
    file.close();
    QProcess *sim = startModules(
        1, {QStringLiteral("mac=02:00:00:00:00:22 ip=10.77.0.22 profile=dali load=%1").arg(known)}, {"10.77.0.22"});
    QVERIFY(sim);
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:22"));
    m_page->connectButton()->click();
    QTRY_VERIFY(status().startsWith(QStringLiteral("Połączenie modbusTCP: 10.77.0.22:503")));

    // The read runs to its end before trigger returns, so the message is already there on the next
    // line.
    windows().deviceCommands().readAction()->trigger();

    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.startsWith(QStringLiteral("Odczytano z urządzenia rejestrów: 1000.")),
             qPrintable(m_messages[0].text));
    QVERIFY(m_messages[0].text.contains(QStringLiteral("42001 ... 42010")));
    // The value 55 stored at 43008 ends up as record 1's function value.
    QCOMPARE(windows().context().daliRecords().record(1).functionValue, 55);
}

// The module hangs up in the middle of a run: the message says so.
void TestTcpLink::droppedConnectionIsNamed()
{
    // The module answers one request and then hangs up.
    QProcess *sim = startModules(1, {"mac=02:00:00:00:00:23 ip=10.77.0.23 tcp=close-after:1"}, {"10.77.0.23"});
    QVERIFY(sim);
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:23"));
    m_page->connectButton()->click();
    QTRY_VERIFY(status().startsWith(QStringLiteral("Połączenie modbusTCP: 10.77.0.23:503")));
    RegisterWriteService &writer = windows().context().writer();
    writer.setConfirmationTimeout(200);
    // The first run is answered and confirmed.
    QVERIFY(writer.WriteRegisters(42001, QList<quint16>{1}));

    // The second run meets the closed connection and fails.
    QVERIFY(!writer.WriteRegisters(42002, QList<quint16>{2}));

    QVERIFY(!m_messages.isEmpty());
    QCOMPARE(m_messages.last().text, QStringLiteral("Brak potwierdzenia danych z modułu !"));
    // The details name a refused or dropped connection instead of silence.
    QCOMPARE(m_messages.last().details, QStringLiteral("Połączenie TCP z modułem zostało odrzucone lub zerwane."));
}

void TestTcpLink::refusedAndDroppedConnectionsEndClosed_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("everConnected");
    // One module refuses the connection; the other accepts it and hangs up after the first request
    // it answers.
    QTest::newRow("refused") << "mac=02:00:00:00:00:31 ip=10.77.0.31 tcp=refuse" << false;
    QTest::newRow("hangs up after one request") << "mac=02:00:00:00:00:31 ip=10.77.0.31 tcp=close-after:1" << true;
}

void TestTcpLink::refusedAndDroppedConnectionsEndClosed()
{
    QFETCH(QString, module);
    QFETCH(bool, everConnected);
    QVERIFY(startModules(1, {module}, {"10.77.0.31"}));
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:31"));
    m_page->connectButton()->click();
    // In the hang-up case, the test waits for the connection and then presses ButtonWylacz so that
    // traffic goes out on it.
    if (everConnected) {
        QTRY_VERIFY(status().startsWith(QStringLiteral("Połączenie modbusTCP: ")));
        m_page->findChild<QPushButton *>(QStringLiteral("ButtonWylacz"))->click();
    }
    QTRY_COMPARE(status(), ClosedText);
    QCOMPARE(m_page->connectButton()->text(), QStringLiteral("Połącz z wybranym modułem"));
    QVERIFY(!m_page->indicationGroup()->isVisible());
    // Both ways end without any message shown.
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(windows().context().tcpLink().state(), TcpLinkState::Closed);
}

void TestTcpLink::connectRefusals_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    // Compared exactly, including the spaces around the text.
    QTest::newRow("nothing picked") << QString() << "                    Wybierz moduł z listy !                    ";
    // An all-zero address and an address of only three numbers are refused before any connection
    // is tried.
    QTest::newRow("all-zero address") << "0.0.0.0" << "Nieprawidłowy adres IP !";
    QTest::newRow("three numbers") << "10.77.0" << "Nieprawidłowy adres IP !";
}

void TestTcpLink::connectRefusals()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    QVERIFY(startModules(1, {"mac=02:00:00:00:00:41 ip=10.77.0.41"}, {"10.77.0.41"}));
    openWindow();
    search(1);
    LanModules &lan = windows().context().lan();
    if (!address.isEmpty()) {
        // The address the table shows when the row is picked is the one connected to.
        lan.StartEdit(0, ModuleTable::ColumnIp);
        lan.EndEdit(0, ModuleTable::ColumnIp, address);
        clickCell(0, ModuleTable::ColumnMac);
    }
    m_page->connectButton()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, message);
    QCOMPARE(windows().context().tcpLink().state(), TcpLinkState::Closed);
    QCOMPARE(status(), ClosedText);
    // A refused address still brings a new search; no module picked brings none.
    QCOMPARE(windows().context().moduleConnection().searchTimer().isActive(), !address.isEmpty());
    if (!address.isEmpty()) {
        // The new search empties the table before the module answers again.
        const auto ipCell = [this] {
            const auto cell = item(0, ModuleTable::ColumnIp);
            return cell ? cell->text() : QString();
        };
        QTRY_COMPARE(ipCell(), QStringLiteral("10.77.0.41"));
    }
}

void TestTcpLink::comModeClosesConnection()
{
    QVERIFY(startModules(1, {"mac=02:00:00:00:00:51 ip=10.77.0.51"}, {"10.77.0.51"}));
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:51"));
    m_page->connectButton()->click();
    QTRY_VERIFY(status().startsWith(QStringLiteral("Połączenie modbusTCP: ")));
    // Picking the COM mode on the link page closes the TCP connection without showing any message.
    auto *linkPage = qobject_cast<LinkModePage *>(windows().form1().page(MainWindow::PageLinkMode));
    linkPage->comRadio()->click();
    QTRY_COMPARE(windows().context().tcpLink().state(), TcpLinkState::Closed);
    QTRY_COMPARE(status(), ClosedText);
    QVERIFY(m_messages.isEmpty());
}

void TestTcpLink::secondPressStopsConnecting()
{
    QVERIFY(startModules(1, {"mac=02:00:00:00:00:61 ip=10.77.0.61"}, {"10.77.0.61"}));
    openWindow();
    search(1);
    selectModule(QStringLiteral("02:00:00:00:00:61"));
    m_page->connectButton()->click();
    // Still Connecting right after the press, since the connection comes up later.
    QCOMPARE(windows().context().tcpLink().state(), TcpLinkState::Connecting);
    m_page->connectButton()->click(); // before the connection is up
    QTRY_COMPARE(windows().context().tcpLink().state(), TcpLinkState::Closed);
    QTRY_COMPARE(status(), ClosedText);
    QCOMPARE(m_page->connectButton()->text(), QStringLiteral("Połącz z wybranym modułem"));
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestTcpLink)
#include "tst_tcplink.moc"
