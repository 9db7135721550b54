// The record list and the upload button on the "DALI" page, driven through the
// program's own windows: what the list shows, the current-row marker, selection,
// and the upload as the user starts it.

#include "app/appcontext.h"
#include "app/kalmoapplication.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "dali/dalipage.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordlist.h"
#include "dali/dalirecordtable.h"

#include "capturinglink.h"
#include "registerdevice.h"

// Qt
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Each test builds the whole program through ProgramWindows, opens the DALI page and works the
// record list with real mouse clicks, while collecting every message the program shows.
class TestDaliPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startUp();
    void listShowsRecordsInUse();
    void selectingRowMarksItAndMakesItCurrent();
    void rebuildKeepsCurrentRecordDropsMarker();
    void idOutsideTableNeverAddressesIt_data();
    void idOutsideTableNeverAddressesIt();
    void uploadButtonSendsTableWithGauge();

private:
    // The table lives in the program's shared context, so a change made here reaches the list the
    // window shows.
    DaliRecordTable &records() { return m_windows->context().daliRecords(); }
    // Cell texts of every row, one line per row.
    QStringList rows() const;
    void clickRow(int row);
    void setActive(std::initializer_list<int> numbers);

    std::unique_ptr<ProgramWindows> m_windows;
    DaliPage *m_page = nullptr;
    DaliRecordList *m_list = nullptr;
    // Filled by the observer set in init; most tests expect it to stay empty.
    QList<ShownMessage> m_messages;
};

void TestDaliPage::init()
{
    m_messages.clear();
    // The observer is set before the windows exist, so messages shown while they are built are
    // caught too.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    m_windows = std::make_unique<ProgramWindows>();
    MainWindow &form = m_windows->form1();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.pageControl()->setCurrentIndex(MainWindow::PageDali);
    m_page = qobject_cast<DaliPage *>(form.page(MainWindow::PageDali));
    m_list = form.findChild<DaliRecordList *>(QStringLiteral("ListView1"));
    QVERIFY(m_list);
    // The list found by its object name must be the very widget the page hands out.
    QCOMPARE(m_list, m_page->recordList());
}

void TestDaliPage::cleanup()
{
    // The windows go while the observer still collects. The observer captures this test object, so
    // it is cleared before the next init sets a new one.
    m_windows.reset();
    setMessageObserver({});
}

QStringList TestDaliPage::rows() const
{
    QStringList lines;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < m_list->columnCount(); ++c)
            cells << m_list->item(row, c)->text();
        // Cells are joined with '|', so empty cells leave bars side by side: "||1|…" means the
        // first two columns are empty.
        lines << cells.join(u'|');
    }
    return lines;
}

void TestDaliPage::clickRow(int row)
{
    // The click lands in the middle of the row's input cell on the viewport, so selection and
    // recordSelected run as they do for a user's click.
    const QRect cell = m_list->visualRect(m_list->model()->index(row, DaliRecordCells::ColumnInput));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestDaliPage::setActive(std::initializer_list<int> numbers)
{
    for (int n : numbers) {
        DaliRecord record;
        record.status = DaliRecord::Active;
        // Record n gets input code 100 × n, mask 1 and control mode 1, which the list shows as
        // "100 × n", "1-------" and "jednoczesne".
        record.inputCode = quint16(100 * n);
        record.converterMask = 1;
        record.controlMode = 1;
        records().setRecord(n, record);
    }
}

void TestDaliPage::startUp()
{
    QStringList captions;
    QList<int> widths;
    for (int c = 0; c < m_list->columnCount(); ++c) {
        captions << m_list->horizontalHeaderItem(c)->text();
        widths << m_list->columnWidth(c);
        QCOMPARE(m_list->horizontalHeaderItem(c)->textAlignment(), int(Qt::AlignCenter));
    }
    // There are eleven columns, the first two without captions, and the widths below follow the
    // same order.
    QCOMPARE(captions, (QStringList{"", "", "ID", "Konwertery", "Wyjście", "Sterowanie", "Parametry", "Funkcja",
                                    "Ustawienia funkcji", "Opóźnienie", "Uwagi"}));
    QCOMPARE(widths, (QList<int>{20, 20, 40, 68, 60, 90, 70, 70, 160, 70, 160}));
    QCOMPARE(m_list->rowCount(), 0);
    QCOMPARE(m_list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(m_list->editTriggers(), QAbstractItemView::NoEditTriggers);

    QCOMPARE(records().CurrentRecord(), 0);
    // At start no register from 40000 to 49999 holds a value, yet each of the 100 records already
    // carries its own number as id.
    for (int reg = 40000; reg <= 49999; ++reg)
        QVERIFY(!m_windows->context().registerImage().holdsValue(reg));
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(records().record(n), DaliRecord{quint16(n)});

    QPushButton *upload = m_page->findChild<QPushButton *>(QStringLiteral("BitBtn100"));
    QVERIFY(upload && upload->isVisible());
    QCOMPARE(upload->text(), QStringLiteral("Prześlij rekordy do urządzenia ..."));
    QCOMPARE(m_page->editorSteps()->count(), 3);
    auto *heading = m_page->findChild<QLabel *>(QStringLiteral("LabelListaRekordow"));
    QCOMPARE(heading->text(), QStringLiteral("Lista zaprogramowanych rekordów"));
    QCOMPARE(heading->buddy(), m_list);
}

void TestDaliPage::listShowsRecordsInUse()
{
    // The records are set out of order, yet the rows come in record number order. Record 3, once
    // Locked, shows "X" in its first cell.
    setActive({5, 1, 2, 3, 4});
    records().setStatus(3, DaliRecord::Locked);
    QCOMPARE(rows(), (QStringList{"||1|1-------|100|jednoczesne|-|-||0 s|", "||2|1-------|200|jednoczesne|-|-||0 s|",
                                  "X||3|1-------|300|jednoczesne|-|-||0 s|", "||4|1-------|400|jednoczesne|-|-||0 s|",
                                  "||5|1-------|500|jednoczesne|-|-||0 s|"}));
    // An emptied record leaves the list, so record 3 moves up to the second row.
    records().setStatus(2, DaliRecord::Empty);
    QCOMPARE(m_list->rowCount(), 4);
    QCOMPARE(m_list->item(1, DaliRecordCells::ColumnId)->text(), QStringLiteral("3"));
    QCOMPARE(m_list->item(1, DaliRecordCells::ColumnId)->textAlignment(), int(Qt::AlignCenter));
}

void TestDaliPage::selectingRowMarksItAndMakesItCurrent()
{
    setActive({1, 2, 3, 4, 5});
    records().setStatus(2, DaliRecord::Empty);
    QSignalSpy selected(m_list, &DaliRecordList::recordSelected);

    clickRow(1); // record 3 now stands in the second row
    QCOMPARE(records().CurrentRecord(), 3);
    QCOMPARE(selected.size(), 1);
    // The signal carries the record number 3, not the row index 1.
    QCOMPARE(selected.first().first().toInt(), 3);
    QStringList markers;
    for (int row = 0; row < m_list->rowCount(); ++row)
        markers << m_list->item(row, DaliRecordCells::ColumnMarker)->text();
    // Only the current row shows ">" in the marker column.
    QCOMPARE(markers, (QStringList{"", ">", "", ""}));

    // Row 3 now holds record 5. The marker moves there, so the list still has a single ">".
    clickRow(3);
    QCOMPARE(records().CurrentRecord(), 5);
    QCOMPARE(m_list->item(1, DaliRecordCells::ColumnMarker)->text(), QString());
    QCOMPARE(m_list->item(3, DaliRecordCells::ColumnMarker)->text(), QStringLiteral(">"));
}

void TestDaliPage::rebuildKeepsCurrentRecordDropsMarker()
{
    setActive({1, 2});
    clickRow(1);
    QCOMPARE(records().CurrentRecord(), 2);
    // Deleting the current record rebuilds the list; it stays the current one.
    records().setStatus(2, DaliRecord::Empty);
    QCOMPARE(records().CurrentRecord(), 2);
    QCOMPARE(m_list->rowCount(), 1);
    // After the rebuild no row is marked or selected, although CurrentRecord still names record 2.
    QCOMPARE(m_list->item(0, DaliRecordCells::ColumnMarker)->text(), QString());
    QVERIFY(m_list->selectionModel()->selectedRows().isEmpty());
}

void TestDaliPage::idOutsideTableNeverAddressesIt_data()
{
    // Ids 0 and 101 lie outside 1 to 100, 7 belongs to another record, and 65535 is the largest
    // word.
    QTest::addColumn<int>("id");
    QTest::newRow("0") << 0;
    QTest::newRow("101") << 101;
    QTest::newRow("another record's") << 7;
    QTest::newRow("65535") << 65535;
}

void TestDaliPage::idOutsideTableNeverAddressesIt()
{
    QFETCH(int, id);
    RegisterImage &image = m_windows->context().registerImage();
    // Only record 100 is given values: id in word 0, Active in word 1 and delay 42 in word 3. The
    // list therefore has a single row.
    image.set(DaliRecordTable::registerOf(100, 0), quint16(id));
    image.set(DaliRecordTable::registerOf(100, 1), DaliRecord::Active);
    image.set(DaliRecordTable::registerOf(100, 3), 42);
    records().LoadDaliRecords(image);
    QCOMPARE(m_list->item(0, DaliRecordCells::ColumnId)->text(), QString::number(id)); // shown as read

    clickRow(0);
    // Whatever id it read, the row makes its own table slot current, and no message is shown.
    QCOMPARE(records().CurrentRecord(), 100); // the row's own record
    QCOMPARE(m_list->item(0, DaliRecordCells::ColumnMarker)->text(), QStringLiteral(">"));
    QCOMPARE(records().record(100).delay, 42);
    QVERIFY(m_messages.isEmpty());
}

void TestDaliPage::uploadButtonSendsTableWithGauge()
{
    CapturingLink serial;
    RegisterDevice device;
    RegisterWriteService &writer = m_windows->context().writer();
    QProgressBar *gauge = m_windows->form1().gauge();
    QList<int> gaugeWhileSending;
    // For each frame sent, the gauge value is recorded, or −1 when the gauge is hidden. The
    // device's reply is then confirmed through a zero-delay timer, from the event loop rather than
    // from inside the send.
    serial.responder = [&](const QByteArray &frame) {
        gaugeWhileSending << (gauge->isVisible() ? gauge->value() : -1);
        if (const std::optional<PendingRequest> reply = device.receive(frame, false))
            QTimer::singleShot(0, &writer, [&writer, reply] { writer.ConfirmIfMatches(*reply); });
    };
    writer.setSerialLink(&serial);
    setActive({1});

    // This device only takes writes: no check after the upload.
    m_windows->context().state().setVerifyAfterUpload(false);
    m_page->uploadButton()->click();
    // The upload runs on while the window stays usable; the gauge hides at its end.
    QVERIFY(m_windows->context().daliUpload().isRunning());
    QTRY_VERIFY(!m_windows->context().daliUpload().isRunning());

    // The link lives on this function's stack, so it is detached before the function returns.
    writer.setSerialLink(nullptr);
    // The table goes out as 20 runs. The gauge shows k while run k is on the wire, against a
    // maximum of 20.
    QCOMPARE(device.runs.size(), 20);
    QList<int> expected;
    for (int run = 1; run <= 20; ++run)
        expected << run;
    QCOMPARE(gaugeWhileSending, expected);
    QCOMPARE(gauge->maximum(), 20);
    QVERIFY(!gauge->isVisible());
    // Register 43000 + 10 × (n − 1) + w holds word w of record n. So 43001 is record 1's status,
    // 43002 its input code 100, and 43010 the id 2 of record 2, which was never set.
    QCOMPARE(device.memory.value(43001), DaliRecord::Active);
    QCOMPARE(device.memory.value(43002), 100);
    QCOMPARE(device.memory.value(43010), 2);
    QVERIFY(m_messages.isEmpty());
}

// The program's own application object, so escaped errors are handled as in the program.
KALMO_TEST_MAIN_APP(TestDaliPage, KalmoApplication)

#include "tst_dalipage.moc"
