// The DALI record table: its start state, the copies through the register
// image, free records, and how each record reads in the record list.

#include "config/registerimage.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordtable.h"

// Qt
#include <QSignalSpy>
#include <QTest>

namespace {

// Words are set in the given order through setWord, starting at word 0. Words left out keep the
// values of a default-built record.
DaliRecord makeRecord(std::initializer_list<quint16> words)
{
    DaliRecord record;
    int w = 0;
    for (quint16 word : words)
        record.setWord(w++, word);
    return record;
}

} // namespace

// Lets a DaliRecord sit in a data column of cells_data.
Q_DECLARE_METATYPE(DaliRecord)

class TestDaliRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startUpTable();
    void storeWritesEveryRegisterInLayout();
    void loadTakesFlaggedRegistersOnly();
    void clearEmptiesAndRestoresIds();
    void firstFreeRecord();
    void outOfRangeRecordNumbersThrow();
    void cells_data();
    void cells();
};

void TestDaliRecords::startUpTable()
{
    DaliRecordTable records;
    // A fresh table holds each record n as DaliRecord{n}, so record 1 is free and no record is
    // current.
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(records.record(n), DaliRecord{quint16(n)});
    QCOMPARE(records.CurrentRecord(), 0);
    QCOMPARE(records.FirstFreeRecord(), 1);
}

void TestDaliRecords::storeWritesEveryRegisterInLayout()
{
    DaliRecordTable records;
    // setRecord drops the id 77 given here but keeps the other nine words, as the register values
    // below show.
    records.setRecord(1, makeRecord({77, 2, 20303, 5, 0x81, 2, 15, 1, 80, 3}));
    records.setRecord(100, makeRecord({0, 1, 400, 0, 1, 3, 63, 2, 9, 6}));
    QCOMPARE(records.record(1).id, 1); // editing never changes the id
    RegisterImage image;
    records.StoreDaliRecords(image);

    const QList<quint16> first{1, 2, 20303, 5, 0x81, 2, 15, 1, 80, 3};
    const QList<quint16> last{100, 1, 400, 0, 1, 3, 63, 2, 9, 6};
    for (int w = 0; w < 10; ++w) {
        QCOMPARE(image.entry(43000 + w), (RegisterImage::Entry{2, first[w]}));
        QCOMPARE(image.entry(43990 + w), (RegisterImage::Entry{2, last[w]}));
    }
    // Empty records go too: all 1000 registers, and nothing around them.
    QCOMPARE(image.entry(43010), (RegisterImage::Entry{2, 2}));
    // Record 2 was never set, so its status register holds 0 next to its id 2 in 43010.
    QCOMPARE(image.entry(43011), (RegisterImage::Entry{2, 0}));
    int held = 0;
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg)
        held += image.holdsValue(reg) ? 1 : 0;
    // 100 records × 10 words give 1000 registers, 43000 to 43999. No register outside them gets a
    // value.
    QCOMPARE(held, 1000);
    QVERIFY(!image.holdsValue(42999));
    QVERIFY(!image.holdsValue(44000));
}

void TestDaliRecords::loadTakesFlaggedRegistersOnly()
{
    DaliRecordTable records;
    records.setRecord(2, makeRecord({0, 1, 400, 9}));
    QSignalSpy changed(&records, &DaliRecordTable::recordsChanged);
    RegisterImage image;
    // Only registers holding a value are taken: 43001 is record 1's status and 43013 record 2's
    // delay.
    image.set(43001, 2);  // record 1 status
    image.set(43013, 7);  // record 2 delay
    image.set(43020, 500); // record 3 id, as a file may have it
    records.LoadDaliRecords(image);

    QCOMPARE(records.record(1), makeRecord({1, 2}));
    QCOMPARE(records.record(2), makeRecord({2, 1, 400, 7})); // the other words keep what they had
    // Unlike setRecord, loading takes the id word as well, even 500, which lies outside 1 to 100.
    QCOMPARE(records.record(3).id, 500);
    QCOMPARE(records.record(4), DaliRecord{4});
    // The whole load emits recordsChanged once, not once per register.
    QCOMPARE(changed.size(), 1);
}

void TestDaliRecords::clearEmptiesAndRestoresIds()
{
    DaliRecordTable records;
    RegisterImage image;
    image.set(43020, 500);
    for (int w = 1; w < 10; ++w)
        image.set(43020 + w, 9);
    records.LoadDaliRecords(image);
    records.setCurrentRecord(3);
    // ClearDaliRecords sets each record back to DaliRecord{n}, so record 3's id 500 from the image
    // becomes 3 again.
    records.ClearDaliRecords();
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(records.record(n), DaliRecord{quint16(n)});
    QCOMPARE(records.CurrentRecord(), 3); // the selection is the list's business
}

void TestDaliRecords::firstFreeRecord()
{
    DaliRecordTable records;
    for (int n = 1; n <= 100; ++n)
        records.setStatus(n, n == 57 ? DaliRecord::Empty : (n % 2 ? DaliRecord::Locked : DaliRecord::Active));
    QCOMPARE(records.FirstFreeRecord(), 57);
    records.setStatus(57, DaliRecord::Active);
    // With no Empty record left, FirstFreeRecord returns 0.
    QCOMPARE(records.FirstFreeRecord(), 0);
    records.setStatus(100, DaliRecord::Empty);
    QCOMPARE(records.FirstFreeRecord(), 100);
}

void TestDaliRecords::outOfRangeRecordNumbersThrow()
{
    DaliRecordTable records;
    // Record numbers run from 1 to 100. Any other number, negative included, throws
    // std::out_of_range, both for reading and for setStatus.
    for (int n : {0, 101, 500, -1})
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, records.record(n));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, records.setStatus(101, DaliRecord::Active));
}

void TestDaliRecords::cells_data()
{
    QTest::addColumn<DaliRecord>("record");
    QTest::addColumn<QStringList>("cells");
    // words: id, status, inputCode, delay, converterMask, controlMode, target, functionKind, functionValue, functionValue2
    auto row = [](const char *name, std::initializer_list<quint16> words, QStringList cells) {
        QTest::newRow(name) << makeRecord(words) << cells;
    };
    // The mask shows one character per low bit: 0x05 sets bits 0 and 2, giving "1-3-----".
    row("brightness 0 %, delay 0", {1, 2, 400, 0, 0x05, 1, 0, 1, 0, 0},
        {"", "", "1", "1-3-----", "400", "jednoczesne", "-", "JASNOŚĆ", "0 %", "0 s", ""});
    // Status 1 shows "X", and mode 2 shows the target as "grupa: 15". The delay is shown in
    // seconds, as stored.
    row("locked, group, scene", {2, 1, 20303, 1000, 0, 2, 15, 2, 9, 6},
        {"X", "", "2", "--------", "20303", "grupowe", "grupa: 15", "funkcja", "[10] ustaw scenę oświetlenia", "1000 s", ""});
    row("address, every converter", {3, 2, 40110, 5, 0xFF, 3, 63, 2, 3, 0},
        {"", "", "3", "12345678", "40110", "wybrany adres", "adres: 63", "funkcja", "[03] rozjaśnianie o krok", "5 s", ""});
    row("no control", {4, 2, 100, 0, 0x80, 0, 0, 0, 0, 0},
        {"", "", "4", "-------8", "100", "brak", "-", "-", "", "0 s", ""});
    row("first extra function", {5, 2, 100, 0, 1, 1, 0, 2, 0, 0},
        {"", "", "5", "1-------", "100", "jednoczesne", "-", "funkcja", "[00] wyłącz natychmiast", "0 s", ""});
    // Value 12 has no name, so the setting shows "-" while kind 2 still shows "funkcja".
    row("function 12 from a file", {6, 2, 100, 0, 1, 1, 0, 2, 12, 0},
        {"", "", "6", "1-------", "100", "jednoczesne", "-", "funkcja", "-", "0 s", ""});
    row("scene mode", {7, 2, 100, 0, 1, 4, 5, 1, 100, 0},
        {"", "", "7", "1-------", "100", "wybrana scena", "-", "JASNOŚĆ", "100 %", "0 s", ""});
    // Mode 9 and kind 7 have no name: the mode cell stays empty and the kind shows "-" with an
    // empty setting.
    row("unknown mode and kind", {8, 2, 100, 0, 1, 9, 5, 7, 3, 0},
        {"", "", "8", "1-------", "100", "", "-", "-", "", "0 s", ""});
    // Only the low eight bits are shown, so 0xFF02 reads as bit 1 alone.
    row("mask bits above the eight modules", {9, 2, 100, 0, 0xFF02, 1, 0, 0, 0, 0},
        {"", "", "9", "-2------", "100", "jednoczesne", "-", "-", "", "0 s", ""});
    // Values from a file are shown as read, including id 500 and "65535 %".
    row("id from a file", {500, 1, 65535, 65535, 0, 2, 0, 1, 65535, 0},
        {"X", "", "500", "--------", "65535", "grupowe", "grupa: 0", "JASNOŚĆ", "65535 %", "65535 s", ""});
}

void TestDaliRecords::cells()
{
    QFETCH(DaliRecord, record);
    QFETCH(QStringList, cells);
    QCOMPARE(DaliRecordCells::rowTexts(record), cells);
}

QTEST_GUILESS_MAIN(TestDaliRecords)
#include "tst_dalirecords.moc"
