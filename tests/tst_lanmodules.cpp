// What the program makes of discovery replies and of the user's work on the
// module table: rows, colours, conflicts, the selection, edits and the save.

#include "base/packetlog.h"
#include "lan/lanmodules.h"

#include "discoveryreplies.h"
#include "netnslab.h"

// Qt
#include <QSignalSpy>
#include <QTest>

using namespace DiscoveryReplies;

namespace {
const QString Peer = QStringLiteral("10.77.0.5");
// The status text the tests expect for a module shown without any link, both in the config status
// and in the master status.
const QString NoConnection = QStringLiteral("Brak połączenia");
} // namespace

// Each test starts from a new PacketLog and LanModules and calls the handlers directly, so no real
// network is involved. The one exception is failedSendShowsErrorAndReopensListeners, which builds
// its own isolated lab.
class TestLanModules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The log is created before LanModules because LanModules takes it by reference. The
    // link-state source reads m_tcpState on every call, so a test changes the link state just by
    // assigning that field.
    void init();
    // Resets in reverse order of creation, so LanModules never outlives the PacketLog it refers
    // to.
    void cleanup();

    // Each row gives one raw datagram, the log lines expected after the log's heading line, and
    // the number of table rows it should make.
    void datagramLimits_data();
    void datagramLimits();
    void onlyNewNonZeroMacsOfKnownKindsBecomeRows();
    void quor3ReplyFillsRow();
    void addressConflictsAreMarkedUntilTheyAreGone();
    void selectionFollowsClickedRow();
    void selectedModuleStatusRefreshesOnNextSearch();
    void openTcpLinkFreezesSelectionAndMarksModule();
    void edits_data();
    void edits();
    void sortClearsSelectedRowAndSaveWarns();
    void saveRefusals();
    void failedSendShowsErrorAndReopensListeners();

private:
    void add(const QByteArray &datagram) { m_lan->HandleDiscoveryDatagram(Peer, datagram); }

    std::unique_ptr<PacketLog> m_log;
    std::unique_ptr<LanModules> m_lan;
    TcpLinkState m_tcpState = TcpLinkState::Closed;
};

void TestLanModules::init()
{
    m_tcpState = TcpLinkState::Closed;
    m_log = std::make_unique<PacketLog>();
    m_lan = std::make_unique<LanModules>(*m_log);
    m_lan->setTcpLinkStateSource([this] { return m_tcpState; });
}

void TestLanModules::cleanup()
{
    m_lan.reset();
    m_log.reset();
}

void TestLanModules::datagramLimits_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<int>("rows");

    // The largest datagram that is still handled: 2001 bytes. The log dump shows only its first
    // 150 bytes, as uppercase hex, and it still becomes a row. One byte more (2002) leaves neither
    // log lines nor a row.
    const QByteArray largest = quor3("000000000001", "0A000005", "Modul", 2001);
    QTest::newRow("2001 bytes: logged, 150 bytes dumped, a row")
        << largest
        << QStringList{":  10.77.0.5->   " + QString::fromLatin1(largest.left(150).toHex().toUpper()), "HEADER: QUOR3"}
        << 1;
    QTest::newRow("2002 bytes: no trace") << quor3("000000000001", "0A000005", "Modul", 2002) << QStringList{} << 0;
    // An empty datagram is still logged, with an empty dump and an empty header, but it makes no
    // row.
    QTest::newRow("empty") << QByteArray() << QStringList{":  10.77.0.5->   ", "HEADER: "} << 0;
    // Five magic bytes, three 4-byte groups and a 6-byte MAC: 5 + 4 + 4 + 4 + 6 = 23 bytes. The
    // shortest reply here that still yields a row.
    QTest::newRow("QUORB of 23 bytes") << hex("51554F5242 0A000005 FFFFFF00 0A000001 000000000001")
                                       << QStringList{":  10.77.0.5->   51554F52420A000005FFFFFF000A000001000000000001",
                                                      "HEADER: QUORB"}
                                       << 1;
}

// The log's first line is a heading, so mid(1) compares only the lines this datagram added.
void TestLanModules::datagramLimits()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, logged);
    QFETCH(int, rows);
    add(datagram);
    QCOMPARE(m_log->lines().mid(1), logged);
    QCOMPARE(m_lan->table().rowCount(), rows);
    // Only the QUORB row is 23 bytes long. Its row must show defaults for the fields the short
    // reply lacks: version 0-0-0, fifty underscores as description, and an empty master status.
    if (datagram.size() == 23) {
        QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnVersion), QStringLiteral("0-0-0"));
        QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnDescription), QString(50, u'_'));
        QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnMasterStatus), QString());
    }
}

// Six datagrams go in: three identical copies, a changed reply for the same MAC, one with an
// all-zero MAC, and one with an unknown magic. Only the first copy makes a row. The log still gets
// two lines for each datagram, the dump and the header: 1 + 6 * 2 = 13.
void TestLanModules::onlyNewNonZeroMacsOfKnownKindsBecomeRows()
{
    const QByteArray reply = quor3("001A2B3C4D5E", "C0A80132");
    for (int copy = 0; copy < 3; ++copy)
        add(reply);
    // The first reply of a MAC wins: a changed second one does not update the row.
    add(quor3("001A2B3C4D5E", "C0A80199", "Inny"));
    add(quor3("000000000000", "C0A80133"));
    QByteArray otherKind = quor3("0000000000AA", "C0A80134");
    // Overwrites the first five bytes, the magic that the header line reports, so this reply is of
    // a kind the rules do not turn into a row.
    otherKind.replace(0, 5, "QUOR4");
    add(otherKind);

    QCOMPARE(m_lan->table().rowCount(), 1);
    QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnIp), QStringLiteral("192.168.1.50"));
    QCOMPARE(m_log->lines().size(), 1 + 6 * 2); // every datagram is logged
}

// A first module is added so that the row under test is the second one, and its number column
// reads "2".
void TestLanModules::quor3ReplyFillsRow()
{
    add(quor3("0000000000AA", "0A000005"));
    QByteArray connected = quor3("001A2B3C4D5E", "C0A80132", "Salon");
    // Bytes 91 and 93 plus the address and MAC written at offset 94 produce the master status text
    // and its Lime colour. Compare selectionFollowsClickedRow, where byte 93 alone gives a bold
    // yellow status.
    connected[91] = 1;
    connected[93] = 4;
    connected.replace(94, 10, hex("C0A80105 001122334455"));
    add(connected);

    const ModuleTable &table = m_lan->table();
    QStringList texts;
    for (int column = 0; column < ModuleTable::ColumnCount; ++column)
        texts << table.text(1, column);
    QCOMPARE(texts, (QStringList{"2", "00:1A:2B:3C:4D:5E", "192.168.1.50", "255.255.255.0", "192.168.1.1", "3-12-245-b",
                                 "Połączono:  IP: 192.168.1.5 MAC: 00:11:22:33:44:55   pakiety: OK", NoConnection,
                                 QStringLiteral("Salon").leftJustified(50)}));
    // The IP column stays Window because no other row shares 192.168.1.50. The MAC column is not
    // bold because the link state is Closed.
    QCOMPARE(table.cell(1, ModuleTable::ColumnMasterStatus).colour, StatusColour::Lime);
    QCOMPARE(table.cell(1, ModuleTable::ColumnConfigStatus).colour, StatusColour::Window);
    QCOMPARE(table.cell(1, ModuleTable::ColumnIp).colour, StatusColour::Window);
    QVERIFY(!table.cell(1, ModuleTable::ColumnMac).bold);
}

void TestLanModules::addressConflictsAreMarkedUntilTheyAreGone()
{
    const ModuleTable &table = m_lan->table();
    // Collects the IP column colours in the table's current row order, so the expectations below
    // follow sorting and moved rows.
    auto ipColours = [&table] {
        QList<StatusColour> colours;
        for (int row = 0; row < table.rowCount(); ++row)
            colours << table.cell(row, ModuleTable::ColumnIp).colour;
        return colours;
    };
    using C = StatusColour;
    add(quor3("000000000001", "C0A8010A"));
    add(quor3("000000000002", "C0A8010A"));
    QCOMPARE(ipColours(), (QList<C>{C::Red, C::Red}));
    // A third module with another address leaves the two colliding ones marked.
    add(quor3("000000000003", "C0A8010B"));
    QCOMPARE(ipColours(), (QList<C>{C::Red, C::Red, C::Window}));
    // The fourth module shares the third one's address, so both pairs now collide and all four
    // rows are red.
    add(quor3("000000000004", "C0A8010B"));
    QCOMPARE(ipColours(), (QList<C>{C::Red, C::Red, C::Red, C::Red}));

    // A conflict that is really gone (the user fixed the address and searched
    // again) leaves no mark.
    m_lan->table().clear();
    add(quor3("000000000001", "C0A8010A"));
    add(quor3("000000000002", "C0A8010C"));
    QCOMPARE(ipColours(), (QList<C>{C::Window, C::Window}));

    // SelectRow takes a 0-based row. The conflict flag is judged when the row is selected: row 1
    // has no partner yet, and once module 3 takes the same address, selecting row 2 reports a
    // conflict.
    m_lan->SelectRow(1);
    QVERIFY(!m_lan->selection().addressConflict());
    add(quor3("000000000003", "C0A8010C"));
    m_lan->SelectRow(2);
    QVERIFY(m_lan->selection().addressConflict());
    m_lan->SelectRow(0);
    QVERIFY(!m_lan->selection().addressConflict());

    // The partner's address edited away: the mark left behind goes at the next
    // reply, wherever sorting and dragging have put the rows; an invalid edited
    // address keeps its red, and an edited address can collide again.
    m_lan->table().clear();
    add(quor3("000000000001", "C0A8010A"));
    add(quor3("000000000002", "C0A8010A"));
    add(quor3("000000000003", "C0A80114"));
    // The rows start as modules 1 (.10), 2 (.10) and 3 (.20). Module 2 is edited to the valid .30,
    // which makes it yellow, and module 3 to .300, which makes it red as invalid. Module 1 keeps
    // its stale red. Module 4 (.40, from 0x28) then clears that stale red. Module 5 (.30, from
    // 0x1E) collides with module 2's edited address and turns both red.
    m_lan->SortByColumn(ModuleTable::ColumnMac);
    m_lan->SortByColumn(ModuleTable::ColumnMac); // descending: 3, 2, 1
    m_lan->table().moveRow(0, 2);                // 2, 1, 3
    m_lan->StartEdit(0, ModuleTable::ColumnIp);
    m_lan->EndEdit(0, ModuleTable::ColumnIp, QStringLiteral("192.168.1.30"));
    m_lan->StartEdit(2, ModuleTable::ColumnIp);
    m_lan->EndEdit(2, ModuleTable::ColumnIp, QStringLiteral("192.168.1.300"));
    QCOMPARE(ipColours(), (QList<C>{C::Yellow, C::Red, C::Red}));
    add(quor3("000000000004", "C0A80128"));
    QCOMPARE(ipColours(), (QList<C>{C::Yellow, C::Window, C::Red, C::Window}));
    add(quor3("000000000005", "C0A8011E"));
    QCOMPARE(ipColours(), (QList<C>{C::Red, C::Window, C::Red, C::Window, C::Red}));
}

// Before any click, selectedRow is 0 and the description reads "---". After SelectRow(1),
// selectedRow reports the 1-based position 2. The Lime number cell moves with each click, and the
// previous one returns to Window.
void TestLanModules::selectionFollowsClickedRow()
{
    add(quor3("000000000001", "0A000001", "Kuchnia"));
    QByteArray connected = quor3("000000000002", "0A000002", "Salon");
    connected[93] = 4; // a master with bad packets
    add(connected);
    const ModuleSelection &selection = m_lan->selection();
    QCOMPARE(selection.selectedRow(), 0);
    QCOMPARE(selection.description(), QStringLiteral("---"));

    m_lan->SelectRow(1);
    QCOMPARE(selection.selectedRow(), 2);
    QCOMPARE(selection.description(), QStringLiteral("Salon").leftJustified(50));
    QCOMPARE(selection.ip(), QStringLiteral("10.0.0.2"));
    QCOMPARE(selection.mac(), QStringLiteral("00:00:00:00:00:02"));
    QCOMPARE(selection.version(), QStringLiteral("3-12-245-b"));
    QCOMPARE(selection.masterStatus().colour, StatusColour::Yellow);
    QVERIFY(selection.masterStatus().bold);
    QCOMPARE(selection.configStatus(), (StatusField{NoConnection, StatusColour::Window, false}));
    QCOMPARE(m_lan->table().cell(1, ModuleTable::ColumnNumber).colour, StatusColour::Lime);

    m_lan->SelectRow(0);
    QCOMPARE(m_lan->table().cell(0, ModuleTable::ColumnNumber).colour, StatusColour::Lime);
    QCOMPARE(m_lan->table().cell(1, ModuleTable::ColumnNumber).colour, StatusColour::Window);
    QCOMPARE(selection.masterStatus(), (StatusField{NoConnection, StatusColour::Window, false}));
}

// The first reply gets a second row position after the new search. Its config status turns bold
// Lime ending in "pakiety: OK", which only nowConnected (bytes 92 and 104 set) can supply.
void TestLanModules::selectedModuleStatusRefreshesOnNextSearch()
{
    add(quor3("000000000001", "0A000001"));
    m_lan->SelectRow(0);
    m_lan->table().clear(); // what a new search does first
    QByteArray nowConnected = quor3("000000000001", "0A000001");
    nowConnected[92] = 1;
    nowConnected[104] = 4;
    add(quor3("000000000002", "0A000002"));
    add(nowConnected);

    const ModuleSelection &selection = m_lan->selection();
    QCOMPARE(selection.configStatus().colour, StatusColour::Lime);
    QVERIFY(selection.configStatus().bold);
    QVERIFY(selection.configStatus().text.endsWith(QStringLiteral("  pakiety: OK")));
    // The selection names a row position, whatever module now occupies it.
    QCOMPARE(selection.selectedRow(), 1);
    QVERIFY(!m_lan->table().cell(1, ModuleTable::ColumnMac).bold); // no link open
}

// While the link is not Closed, SelectRow still moves the Lime number cell to the clicked row. The
// selection itself stays on position 2 and MAC ...02.
void TestLanModules::openTcpLinkFreezesSelectionAndMarksModule()
{
    add(quor3("000000000001", "0A000001"));
    add(quor3("000000000002", "0A000001"));
    m_lan->SelectRow(1);
    m_tcpState = TcpLinkState::Connecting;
    m_lan->SelectRow(0);
    QCOMPARE(m_lan->selection().selectedRow(), 2);
    QCOMPARE(m_lan->selection().mac(), QStringLiteral("00:00:00:00:00:02"));
    QCOMPARE(m_lan->table().cell(0, ModuleTable::ColumnNumber).colour, StatusColour::Lime);
    QCOMPARE(m_lan->table().cell(1, ModuleTable::ColumnNumber).colour, StatusColour::Window);

    // With the link Connected, the selected MAC ...02 now sits in the second row. Every cell of
    // that row is bold and four columns turn Lime. Its IP stays red because ...03 holds the same
    // address, and the other row is not bold.
    m_tcpState = TcpLinkState::Connected;
    m_lan->table().clear();
    add(quor3("000000000003", "0A000003"));
    add(quor3("000000000002", "0A000003")); // conflicting address: the red mark stays
    add(quor3("000000000004", "0A000004"));
    const ModuleTable &table = m_lan->table();
    for (int column = 0; column < ModuleTable::ColumnCount; ++column) {
        QVERIFY(table.cell(1, column).bold);
        QVERIFY(!table.cell(0, column).bold);
    }
    for (int column : {ModuleTable::ColumnMac, ModuleTable::ColumnMask, ModuleTable::ColumnGateway,
                       ModuleTable::ColumnVersion})
        QCOMPARE(table.cell(1, column).colour, StatusColour::Lime);
    QCOMPARE(table.cell(1, ModuleTable::ColumnIp).colour, StatusColour::Red);

    // Alone in the table, the linked module's IP has no conflict and turns Lime like the other
    // columns.
    m_lan->table().clear();
    add(quor3("000000000002", "0A000002"));
    QCOMPARE(table.cell(0, ModuleTable::ColumnIp).colour, StatusColour::Lime);
}

// Each row gives a column to edit, the typed text, and the expected cell text, colour and tooltip.
// The tooltip always shows the old value and the new value in brackets. An invalid IP, mask or
// gateway adds a warning and turns the cell red. The version is not checked, and descriptions are
// cut or padded to 50 characters.
void TestLanModules::edits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<StatusColour>("colour");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("valid address") << int(ModuleTable::ColumnIp) << "192.168.1.11" << "192.168.1.11"
                                   << StatusColour::Yellow << "BYŁO: [192.168.1.10]     JEST: [192.168.1.11]";
    QTest::newRow("invalid address") << int(ModuleTable::ColumnIp) << "192.168.1.300" << "192.168.1.300"
                                     << StatusColour::Red
                                     << "BYŁO: [192.168.1.10]     JEST: [192.168.1.300]   NIEPRAWIDŁOWY ADRES IP URZĄDZENIA!";
    QTest::newRow("invalid mask") << int(ModuleTable::ColumnMask) << "255.255.0" << "255.255.0" << StatusColour::Red
                                  << "BYŁO: [255.255.255.0]     JEST: [255.255.0]   NIEPRAWIDŁOW MASKA !";
    QTest::newRow("invalid gateway") << int(ModuleTable::ColumnGateway) << "brama" << "brama" << StatusColour::Red
                                     << "BYŁO: [192.168.1.1]     JEST: [brama]   NIEPRAWIDŁOWY ADRES IP BRAMY!";
    QTest::newRow("version is not checked") << int(ModuleTable::ColumnVersion) << "x" << "x" << StatusColour::Yellow
                                            << "BYŁO: [3-12-245-b]     JEST: [x]";
    const QString old = QStringLiteral("Modul").leftJustified(50);
    QTest::newRow("long description is cut") << int(ModuleTable::ColumnDescription) << QString(60, u'd')
                                             << QString(50, u'd') << StatusColour::Yellow
                                             << "BYŁO: [" + old + "]     JEST: [" + QString(50, u'd') + "]";
    QTest::newRow("short description is filled")
        << int(ModuleTable::ColumnDescription) << "Hala 10 ok" << QStringLiteral("Hala 10 ok").leftJustified(50)
        << StatusColour::Yellow << "BYŁO: [" + old + "]     JEST: [" + QStringLiteral("Hala 10 ok").leftJustified(50) + "]";
}

// Tooltips are off until the first edit, and the edit must colour only the edited cell. The check
// loop starts at column 1, skipping column 0, which shows the row number.
void TestLanModules::edits()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    add(quor3("000000000001", "C0A8010A"));
    QVERIFY(!m_lan->table().showsTooltips());
    m_lan->StartEdit(0, column);
    m_lan->EndEdit(0, column, typed);

    QFETCH(QString, text);
    QFETCH(StatusColour, colour);
    QFETCH(QString, tooltip);
    const ModuleCell cell = m_lan->table().cell(0, column);
    QCOMPARE(cell.text, text);
    QCOMPARE(cell.colour, colour);
    QCOMPARE(cell.tooltip, tooltip);
    QVERIFY(m_lan->table().showsTooltips());
    for (int other = 1; other < ModuleTable::ColumnCount; ++other) {
        if (other != column)
            QCOMPARE(m_lan->table().cell(0, other).colour, StatusColour::Window);
    }
}

// Selecting row 1 picks module A. Sorting resets selectedRow to 0 while the MAC stays ...01. A
// second sort reverses the order. Saving then raises exactly one warning, because no row is
// selected.
void TestLanModules::sortClearsSelectedRowAndSaveWarns()
{
    add(quor3("000000000002", "0A000002", "B"));
    add(quor3("000000000001", "0A000001", "A"));
    m_lan->SelectRow(1);
    QSignalSpy warnings(m_lan.get(), &LanModules::warning);
    m_lan->SortByColumn(ModuleTable::ColumnDescription);
    QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnDescription).trimmed(), QStringLiteral("A"));
    QCOMPARE(m_lan->selection().selectedRow(), 0);
    QCOMPARE(m_lan->selection().mac(), QStringLiteral("00:00:00:00:00:01"));
    m_lan->SortByColumn(ModuleTable::ColumnDescription); // again: the other way round
    QCOMPARE(m_lan->table().text(0, ModuleTable::ColumnDescription).trimmed(), QStringLiteral("B"));

    m_lan->SaveModuleParams();
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0][0].toString(), QStringLiteral("UWAGA !"));
    QCOMPARE(warnings[0][1].toString(), QStringLiteral("Wybierz w tabeli urządzenie do aktualizacji."));
}

// With no selection at all, saving emits a message, not a warning. Each invalid IP, mask or
// gateway then blocks the save without any signal. The good value is restored each time, so every
// column is tested on its own.
void TestLanModules::saveRefusals()
{
    QSignalSpy messages(m_lan.get(), &LanModules::message);
    QSignalSpy warnings(m_lan.get(), &LanModules::warning);
    QSignalSpy sent(&m_lan->endpoints(), &LanEndpoints::commandSent);
    QSignalSpy failed(&m_lan->endpoints(), &LanEndpoints::sendFailed);

    m_lan->SaveModuleParams();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("                    Wybierz moduł z listy !                    "));

    add(quor3("000000000001", "0A000001"));
    add(quor3("000000000002", "0A000002"));
    m_lan->SelectRow(1);
    for (int column : {ModuleTable::ColumnIp, ModuleTable::ColumnMask, ModuleTable::ColumnGateway}) {
        const QString good = m_lan->table().text(1, column);
        m_lan->StartEdit(1, column);
        m_lan->EndEdit(1, column, QStringLiteral("10.0.0"));
        m_lan->SaveModuleParams(); // silently nothing
        m_lan->StartEdit(1, column);
        m_lan->EndEdit(1, column, good);
    }
    // A new search brought fewer rows than the one picked: warned, nothing read or sent.
    m_lan->table().clear();
    add(quor3("000000000001", "0A000001"));
    m_lan->SaveModuleParams();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0][0].toString(), QStringLiteral("UWAGA !"));
    QCOMPARE(sent.size(), 0);
    QCOMPARE(failed.size(), 0);
}

// In the isolated lab every broadcast fails. The search must report one error, still clear the
// table, and leave both listeners open and not held. The same holds for a direct CommandBurst,
// which returns false.
void TestLanModules::failedSendShowsErrorAndReopensListeners()
{
    // A network with no route: every broadcast fails.
    m_lan.reset();
    NetnsLab lab(0, NetnsLab::Isolated);
    QVERIFY2(lab.isUp(), qPrintable(lab.error()));
    // LanModules is rebuilt only after the lab is up, so its listeners are opened while the
    // isolated network exists. It is released again before the lab goes out of scope.
    m_lan = std::make_unique<LanModules>(*m_log);
    QVERIFY(m_lan->endpoints().discoveryListener().isOpen());
    QVERIFY(m_lan->endpoints().feedListener().isOpen());
    QSignalSpy errors(m_lan.get(), &LanModules::error);
    QSignalSpy sent(&m_lan->endpoints(), &LanEndpoints::commandSent);
    add(quor3("000000000001", "0A000001"));

    m_lan->SearchModules();
    QCOMPARE(errors.size(), 1); // the burst stopped at its first send
    QVERIFY(!errors[0][0].toString().isEmpty());
    QCOMPARE(sent.size(), 0);
    QCOMPARE(m_lan->table().rowCount(), 0);
    QVERIFY(!m_lan->endpoints().discoveryListener().isHeld());
    QVERIFY(m_lan->endpoints().discoveryListener().isOpen());
    QVERIFY(m_lan->endpoints().feedListener().isOpen());

    QVERIFY(!m_lan->endpoints().CommandBurst("QUORB_REMOTE_ENABLE_ALL_MODULES", true));
    QVERIFY(!m_lan->endpoints().feedListener().isHeld());
    QVERIFY(m_lan->endpoints().feedListener().isOpen());
    m_lan.reset(); // its sockets belong to the lab's network
}

// Only models and signals are tested here, so no widgets or windowing are needed.
QTEST_GUILESS_MAIN(TestLanModules)
#include "tst_lanmodules.moc"
