// The module search page end to end: the real window against kalmo-sim's LAN
// modules, each side in its own network namespace.

#include "app/appcontext.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "app/uicolours.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletableview.h"

#include "capturinglink.h"
#include "discoveryreplies.h"
#include "lanwindowsteps.h"

// Qt
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Description cells hold the text padded with spaces to 50 characters, so expected descriptions
// are built the same way: "Salon" becomes "Salon" followed by 45 spaces.
const QString Salon = QStringLiteral("Salon").leftJustified(50);
} // namespace

// Each slot drives the real program window against modules started through LanWindowSteps, which
// supplies the lab, the window, m_page and the cell helpers; init and cleanup bracket every slot,
// so each one starts with a fresh lab and an empty message list.
class TestLanSearch : public QObject, private LanWindowSteps
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void searchFillsTableWithEveryKind();
    void conflictingAddressesBlockConnection();
    void editedSettingsReachModule();
    void invalidEditedAddressSendsNothing();
    void ownBroadcastIsNotTakenForReply();
    void sortDragAndTooltips();
    void indicationButtonsAndDiagnostics();

private:
    // Opens the in-place editor of a cell with two clicks, replaces its whole text and commits it
    // with Return; the caller must have the window open and the row present.
    void editCell(int row, int column, const QString &text);

    // Every message the program would have shown to the user, in order, captured through the
    // message observer instead of a dialog; slots check its size to prove that nothing was
    // reported.
    QList<ShownMessage> m_messages;
};

void TestLanSearch::init()
{
    // Cleared first so that messages from an earlier slot cannot leak into this one's checks.
    m_messages.clear();
    // Routing messages into the list keeps them from blocking on a box and lets the slots count
    // them.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    // The slots below start modules on sides 1 and 2 of this lab.
    startLab(2);
}

void TestLanSearch::cleanup()
{
    // The lab ends before the observer is removed, so anything shown while the window and
    // simulators close still goes to the list.
    endLab();
    setMessageObserver({});
}

void TestLanSearch::editCell(int row, int column, const QString &text)
{
    // The first click selects the cell.
    clickCell(row, column);
    clickCell(row, column); // the second click opens the editor
    // A QPointer is used because the editor may be deleted once it commits; the final check then
    // sees null instead of a dangling pointer.
    QPointer<QLineEdit> editor = m_page->table()->findChild<QLineEdit *>(QStringLiteral("ModuleTableEditor"));
    QVERIFY(editor);
    // QTRY waits, since the editor can become visible only after pending events are processed.
    QTRY_VERIFY(editor->isVisible());
    // Selecting all first makes insert replace the old text instead of adding to it.
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Either a deleted or a hidden editor counts as committed.
    QTRY_VERIFY(!editor || !editor->isVisible());
}

void TestLanSearch::searchFillsTableWithEveryKind()
{
    // Side 1 offers a module with master details and a QUORB module with its own version and
    // fault=twice; it still yields only one row, as the count of 3 below shows.
    QVERIFY(startModules(1,
                         {"mac=02:00:00:00:00:11 ip=10.77.0.11 desc=Salon master=4,1,10.77.0.5,00:11:22:33:44:55",
                          "kind=QUORB mac=02:00:00:00:00:12 ip=10.77.0.12 version=2-0-14 desc=Kuchnia fault=twice"},
                         {"10.77.0.11", "10.77.0.12"}));
    // Side 2 adds a QUOR2 module, one with an all-zero MAC and one with fault=oversize; of these
    // three only the QUOR2 module ends up in the table.
    QVERIFY(startModules(2,
                         {"kind=QUOR2 mac=02:00:00:00:00:21 ip=10.77.0.21 version=3-1-7-a desc=Hala",
                          "mac=00:00:00:00:00:00 ip=10.77.0.22", "mac=02:00:00:00:00:23 ip=10.77.0.23 fault=oversize"},
                         {"10.77.0.21", "10.77.0.22", "10.77.0.23"}));
    openWindow();
    // Five modules are configured, but only three become rows.
    search(3);
    // Replies arrive in any order; sorting by MAC makes the rows known.
    QTest::mouseClick(m_page->table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(m_page->table()->horizontalHeader()->sectionViewportPosition(1) + 20, 5));

    // One entry per column in column order; the first module, given no version, reports
    // 3-12-245-b, the same value seen as the old version in sortDragAndTooltips.
    const QList<QStringList> expected{
        {"1", "02:00:00:00:00:11", "10.77.0.11", "255.255.255.0", "10.77.0.1", "3-12-245-b",
         "Połączono:  IP: 10.77.0.5 MAC: 00:11:22:33:44:55   pakiety: OK", "Brak połączenia", Salon},
        {"2", "02:00:00:00:00:12", "10.77.0.12", "255.255.255.0", "10.77.0.1", "2-0-14", "", "",
         QStringLiteral("Kuchnia").leftJustified(50)},
        {"3", "02:00:00:00:00:21", "10.77.0.21", "255.255.255.0", "10.77.0.1", "3-1-7-a", "WYMAGANA AKTUALIZACJA",
         "WYMAGANA AKTUALIZACJA", QStringLiteral("Hala").leftJustified(50)},
    };
    QCOMPARE(m_page->table()->rowCount(), 3);
    for (int row = 0; row < expected.size(); ++row) {
        // ColumnCount bounds the loop, so adding a column means extending every expected row.
        for (int column = 0; column < ModuleTable::ColumnCount; ++column) {
            QVERIFY(item(row, column));
            QCOMPARE(item(row, column)->text(), expected[row][column]);
        }
    }
    // A module reporting a master link gets a green master-status cell, while config status and IP
    // keep the window colour because there is neither a conflict nor an edit.
    QCOMPARE(item(0, ModuleTable::ColumnMasterStatus)->background().color(), QColor(0, 255, 0));
    QCOMPARE(item(0, ModuleTable::ColumnConfigStatus)->background().color(), uiColour(StatusColour::Window));
    QCOMPARE(item(0, ModuleTable::ColumnIp)->background().color(), uiColour(StatusColour::Window));
    // Descriptions are left aligned, while the other cells checked here are centred horizontally.
    QCOMPARE(item(2, ModuleTable::ColumnDescription)->textAlignment() & Qt::AlignLeft, int(Qt::AlignLeft));
    QCOMPARE(item(2, ModuleTable::ColumnMac)->textAlignment() & Qt::AlignHCenter, int(Qt::AlignHCenter));

    // The zero MAC is logged and dropped; the oversized datagram leaves no trace.
    const QStringList log = windows().context().packetLog().lines();
    // The zero-MAC reply still leaves a packet-log line beginning with its sender's address.
    QVERIFY(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral(":  10.77.0.22->   51554F5233"));
    }));
    // The oversized datagram's sender appears nowhere in the log.
    QVERIFY(!log.join(u'\n').contains(QStringLiteral("10.77.0.23")));
    // Neither dropped reply raises a message to the user.
    QVERIFY(m_messages.isEmpty());
}

void TestLanSearch::conflictingAddressesBlockConnection()
{
    QVERIFY(startModules(1, {"mac=02:00:00:00:00:31 ip=10.77.0.31", "mac=02:00:00:00:00:33 ip=10.77.0.33"},
                         {"10.77.0.31", "10.77.0.33"}));
    QVERIFY(startModules(2, {"mac=02:00:00:00:00:32 ip=10.77.0.31"}, {"10.77.0.31"}));
    openWindow();
    search(3);
    // Rows arrive in any order, so the loop finds the single row without a conflict and checks
    // each IP cell's colour on the way.
    int free = -1;
    for (int row = 0; row < 3; ++row) {
        const bool conflict = item(row, ModuleTable::ColumnIp)->text() == u"10.77.0.31";
        QCOMPARE(item(row, ModuleTable::ColumnIp)->background().color(),
                 conflict ? QColor(255, 0, 0) : uiColour(StatusColour::Window));
        if (!conflict)
            free = row;
    }
    auto *warning = m_page->findChild<QLabel *>(QStringLiteral("LabelKonfliktIP"));
    auto *advice = m_page->findChild<QLabel *>(QStringLiteral("LabelZmienAdresy"));
    // Before anything is selected, connecting is offered and no conflict warning shows.
    QVERIFY(m_page->connectButton()->isVisible());
    QVERIFY(!warning->isVisible());

    // With exactly one free row, (free + 1) % 3 always lands on a conflicting one: free = 2 picks
    // row 0, free = 0 picks row 1.
    clickCell((free + 1) % 3, ModuleTable::ColumnDescription);
    QVERIFY(!m_page->connectButton()->isVisible());
    QVERIFY(warning->isVisible());
    QVERIFY(advice->isVisible());
    // Selecting a row copies its address into LabelIP and marks its number cell green.
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("LabelIP"))->text(), QStringLiteral("10.77.0.31"));
    QCOMPARE(item((free + 1) % 3, ModuleTable::ColumnNumber)->background().color(), QColor(0, 255, 0));

    // Selecting the row without a conflict brings the connect button back and hides both labels.
    clickCell(free, ModuleTable::ColumnMac);
    QVERIFY(m_page->connectButton()->isVisible());
    QVERIFY(!warning->isVisible());
    QVERIFY(!advice->isVisible());
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("LabelIP"))->text(), QStringLiteral("10.77.0.33"));
}

void TestLanSearch::editedSettingsReachModule()
{
    // The process is kept so that its output can be read after saving.
    QProcess *sim = startModules(1, {"mac=02:00:00:00:00:41 ip=10.77.0.41 desc=Stary", "mac=02:00:00:00:00:42 ip=10.77.0.42"},
                                 {"10.77.0.41", "10.77.0.42"});
    QVERIFY(sim);
    openWindow();
    search(2);
    // The two rows come in either order, so the row holding .41 is looked up.
    const int row = item(0, ModuleTable::ColumnMac)->text() == u"02:00:00:00:00:41" ? 0 : 1;
    // The row is selected before editing; the last check shows that Save stores only this module.
    clickCell(row, ModuleTable::ColumnMac);
    editCell(row, ModuleTable::ColumnIp, QStringLiteral("192.168.7.50"));
    editCell(row, ModuleTable::ColumnGateway, QStringLiteral("192.168.7.1"));
    editCell(row, ModuleTable::ColumnDescription, QStringLiteral("Łazienka"));
    // A valid edit turns the cell yellow, and its tooltip pairs the old value with the new one.
    QCOMPARE(item(row, ModuleTable::ColumnIp)->background().color(), QColor(255, 255, 0));
    QCOMPARE(item(row, ModuleTable::ColumnIp)->toolTip(),
             QStringLiteral("BYŁO: [10.77.0.41]     JEST: [192.168.7.50]"));
    // The edited description is padded to 50 characters like the received ones.
    QCOMPARE(item(row, ModuleTable::ColumnDescription)->text(), QStringLiteral("Łazienka").leftJustified(50));

    m_page->saveButton()->click();
    QVERIFY(lab().waitForOutput(sim, QStringLiteral("module 02:00:00:00:00:41 saved ip=192.168.7.50 "
                                                     "mask=255.255.255.0 gateway=192.168.7.1")));
    QVERIFY(m_messages.isEmpty());
    // Saving leaves the edit marks in place.
    QCOMPARE(item(row, ModuleTable::ColumnIp)->background().color(), QColor(255, 255, 0)); // cells keep their marks

    // A new search rebuilds the rows from the modules' replies, so the saved values are read back
    // and the edit marks disappear.
    search(2);
    // After a new search the row's position can change, so it is found by its MAC.
    const int saved = rowOf(QStringLiteral("02:00:00:00:00:41"));
    QCOMPARE(item(saved, ModuleTable::ColumnIp)->text(), QStringLiteral("192.168.7.50"));
    QCOMPARE(item(saved, ModuleTable::ColumnGateway)->text(), QStringLiteral("192.168.7.1"));
    // The module keeps code page 1250; the table shows what is outside 27..126 as "_".
    QCOMPARE(item(saved, ModuleTable::ColumnDescription)->text(), QStringLiteral("_azienka").leftJustified(50));
    // Rebuilt rows carry no edit marks.
    QCOMPARE(item(saved, ModuleTable::ColumnIp)->background().color(), uiColour(StatusColour::Window));
    // The module that was never edited is not saved.
    QVERIFY(!lab().output(sim).contains(QStringLiteral("02:00:00:00:00:42 saved")));
}

void TestLanSearch::invalidEditedAddressSendsNothing()
{
    QProcess *sim = startModules(1, {"mac=02:00:00:00:00:51 ip=10.77.0.51"}, {"10.77.0.51"});
    QVERIFY(sim);
    openWindow();
    search(1);
    // The spy counts every command leaving the endpoints, so a count of zero after Save proves
    // that nothing at all went out.
    QSignalSpy sent(&windows().context().lan().endpoints(), &LanEndpoints::commandSent);
    clickCell(0, ModuleTable::ColumnMac);
    // 300 is outside the 0..255 range of an address part, so the edited address is invalid.
    editCell(0, ModuleTable::ColumnIp, QStringLiteral("192.168.1.300"));
    // An invalid edit turns the cell red instead of yellow, and its tooltip appends the
    // invalid-address warning after the old/new pair.
    QCOMPARE(item(0, ModuleTable::ColumnIp)->background().color(), QColor(255, 0, 0));
    QCOMPARE(item(0, ModuleTable::ColumnIp)->toolTip(),
             QStringLiteral("BYŁO: [10.77.0.51]     JEST: [192.168.1.300]   NIEPRAWIDŁOWY ADRES IP URZĄDZENIA!"));
    m_page->saveButton()->click();
    // With an invalid edit, Save neither sends anything nor shows a message.
    QCOMPARE(sent.size(), 0);
    QVERIFY(m_messages.isEmpty());

    // A new search shows that the module still reports its old address.
    search(1);
    QCOMPARE(item(0, ModuleTable::ColumnIp)->text(), QStringLiteral("10.77.0.51"));
    QVERIFY(!lab().output(sim).contains(QStringLiteral("saved")));
}

void TestLanSearch::ownBroadcastIsNotTakenForReply()
{
    QVERIFY(startModules(1, {"mac=02:00:00:00:00:61 ip=10.77.0.61"}, {"10.77.0.61"}));
    openWindow();
    search(1);
    LanEndpoints &endpoints = windows().context().lan().endpoints();
    PacketLog &log = windows().context().packetLog();
    // The line count is taken first so that only lines added by the two broadcasts are checked.
    const int before = int(log.lines().size());
    // Sent with the listener open: "QUORB_..." looks like a reply with a non-zero
    // MAC, and this computer hears its own broadcast at once.
    QVERIFY(endpoints.commandSender().broadcast("QUORB_REMOTE_ENABLE_ALL_MODULES", UdpEndpoint::DiscoveryPort));
    QVERIFY(endpoints.commandSender().broadcast("QUORB_GET_INFO", UdpEndpoint::DiscoveryPort));
    // The module's answer to the second command comes after both loop-backs.
    QTRY_COMPARE(log.lines().size(), before + 2);
    // The log ends with the module's HEADER line, and the first new line comes from the module's
    // address, so the two looped-back broadcasts added no lines.
    QVERIFY(log.lines().last().startsWith(QStringLiteral("HEADER: QUOR3")));
    QVERIFY(log.lines().at(before).startsWith(QStringLiteral(":  10.77.0.61->   ")));
    // Hearing its own broadcasts does not add rows.
    QCOMPARE(m_page->table()->rowCount(), 1);
}

void TestLanSearch::sortDragAndTooltips()
{
    QVERIFY(startModules(1,
                         {"mac=02:00:00:00:00:73 ip=10.77.0.73 desc=Alfa", "mac=02:00:00:00:00:71 ip=10.77.0.71 desc=Gamma",
                          "mac=02:00:00:00:00:72 ip=10.77.0.72 desc=Beta"},
                         {"10.77.0.71", "10.77.0.72", "10.77.0.73"}));
    openWindow();
    search(3);
    ModuleTableView *table = m_page->table();
    QHeaderView *header = table->horizontalHeader();
    // Fixed column widths; the description column may grow beyond 159 pixels but not shrink below
    // it.
    QCOMPARE(header->sectionSize(ModuleTable::ColumnNumber), 40);
    QCOMPARE(header->sectionSize(ModuleTable::ColumnMac), 140);
    QCOMPARE(header->sectionSize(ModuleTable::ColumnIp), 100);
    QVERIFY(header->sectionSize(ModuleTable::ColumnDescription) >= 159);
    // Clicks 10 pixels into a header section, which sorts by that column; clicking the same
    // section again reverses the order, as the later check shows.
    auto clickHeader = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, 5));
    };
    // Texts are trimmed so that the 50-character padding does not disturb comparisons.
    auto column = [this, table](int column) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << item(row, column)->text().trimmed();
        return texts;
    };

    // selectedRow counts from 1, so view row 2 reads as 3; after sorting it reads 0 and Save only
    // warns.
    clickCell(2, ModuleTable::ColumnMac);
    QCOMPARE(windows().context().lan().selection().selectedRow(), 3);
    clickHeader(ModuleTable::ColumnDescription);
    QCOMPARE(column(ModuleTable::ColumnDescription), (QStringList{"Alfa", "Beta", "Gamma"}));
    // Numbers are assigned by position, so they stay 1, 2, 3 whatever order the rows take.
    QCOMPARE(column(ModuleTable::ColumnNumber), (QStringList{"1", "2", "3"}));
    QCOMPARE(windows().context().lan().selection().selectedRow(), 0);
    // With no row selected, Save shows exactly one warning message.
    m_page->saveButton()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].title, QStringLiteral("UWAGA !"));
    QCOMPARE(m_messages[0].icon, MessageIcon::Warning);
    clickHeader(ModuleTable::ColumnDescription);
    QCOMPARE(column(ModuleTable::ColumnDescription), (QStringList{"Gamma", "Beta", "Alfa"}));

    // Rows are dragged by their "Lp." cell, which stays in place when the grid
    // scrolls sideways; the numbers stay in place too.
    QTableView *fixed = table->fixedColumn();
    QVERIFY(fixed->isVisible());
    QCOMPARE(fixed->width(), 40);
    // Centres of the first and third cells of the fixed number column, in its own viewport.
    const QPoint from = fixed->visualRect(fixed->model()->index(0, 0)).center();
    const QPoint to = fixed->visualRect(fixed->model()->index(2, 0)).center();
    // The fixed column lies exactly over the grid's own number column, so the same point maps to
    // the same x in both.
    QCOMPARE(fixed->viewport()->mapTo(table, from).x(), table->viewport()->mapTo(table, from).x());
    // Dragging row 0 onto row 2 moves Gamma from the front of Gamma, Beta, Alfa to the end, which
    // gives Beta, Alfa, Gamma.
    QTest::mousePress(fixed->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(fixed->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(column(ModuleTable::ColumnDescription), (QStringList{"Beta", "Alfa", "Gamma"}));
    QCOMPARE(column(ModuleTable::ColumnNumber), (QStringList{"1", "2", "3"}));

    // Tooltips appear with the first edit.
    QCOMPARE(item(0, ModuleTable::ColumnMask)->toolTip(), QString());
    // Only the edited version cell is marked: it turns yellow and gains an old/new tooltip, while
    // the MAC cell keeps the window colour.
    editCell(0, ModuleTable::ColumnVersion, QStringLiteral("9-9-9"));
    QCOMPARE(item(0, ModuleTable::ColumnVersion)->background().color(), QColor(255, 255, 0));
    QCOMPARE(item(0, ModuleTable::ColumnVersion)->toolTip(), QStringLiteral("BYŁO: [3-12-245-b]     JEST: [9-9-9]"));
    QCOMPARE(item(0, ModuleTable::ColumnMac)->background().color(), uiColour(StatusColour::Window));
}

void TestLanSearch::indicationButtonsAndDiagnostics()
{
    // No modules are started here; only the window is opened.
    openWindow();
    // Frames the writer sends go to CapturingLink, which records them; it is detached again before
    // it goes out of scope.
    CapturingLink link;
    windows().context().writer().setTcpLink(&link);
    m_page->findChild<QPushButton *>(QStringLiteral("ButtonZalacz"))->click();
    m_page->findChild<QPushButton *>(QStringLiteral("ButtonWylacz"))->click();
    windows().context().writer().setTcpLink(nullptr);
    // Function 6 to address 158 (register 40159), value 1 and then 0.
    QCOMPARE(link.frames.size(), 2);
    // Only the last five bytes of each frame are compared, so what comes before them is not
    // checked.
    QCOMPARE(link.frames[0].right(5).toHex(' '), QByteArray("06 00 9e 00 01"));
    QCOMPARE(link.frames[1].right(5).toHex(' '), QByteArray("06 00 9e 00 00"));
    QVERIFY(!m_page->indicationGroup()->isVisible()); // shown only while a module is connected

    // With no module selected, the diagnostics button shows a message instead of emitting its
    // signal.
    QSignalSpy diagnostics(m_page, &ModuleSearchPage::diagnosticsRequested);
    m_page->diagnosticsButton()->click();
    QCOMPARE(diagnostics.size(), 0);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("                    Wybierz moduł z listy !                    "));

    // Keyboard: arrows pick a row, Alt+arrows move it.
    LanModules &lan = windows().context().lan();
    // Two discovery replies are handed straight to LanModules from one sender, with no lab
    // involved, giving rows A and B.
    lan.HandleDiscoveryDatagram(QStringLiteral("10.77.0.9"), DiscoveryReplies::quor3("000000000001", "0A000001", "A"));
    lan.HandleDiscoveryDatagram(QStringLiteral("10.77.0.9"), DiscoveryReplies::quor3("000000000002", "0A000002", "B"));
    ModuleTableView *table = m_page->table();
    table->setFocus();
    table->setCurrentCell(0, ModuleTable::ColumnMac);
    // From row 0, Down moves to row 1, which selectedRow reports as 2.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(lan.selection().selectedRow(), 2);
    // Alt+Up moves row 1 above row 0, so B comes first and the current row follows it to 0.
    QTest::keyClick(table, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(item(0, ModuleTable::ColumnDescription)->text().trimmed(), QStringLiteral("B"));
    QCOMPARE(table->currentRow(), 0);
}

// Builds the application and runs each private slot as a test, with init and cleanup around every
// one.
QTEST_MAIN(TestLanSearch)
#include "tst_lansearch.moc"
