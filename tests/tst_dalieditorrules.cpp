// The record editor's rules without a window: the input code of every input on
// every bus, how a record's code is shown again, and what a record can hold that
// the editor cannot show.

#include "dali/dalieditorrules.h"
#include "dali/daliinputgrid.h"

// Qt
#include <QTest>

// Each slot calls the static rules of DaliEditorRules on a plain DaliRecord or DaliEditorState, so
// no window is built.
class TestDaliEditorRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyInputCodeLoadsBackAsItsInput();
    void inputCodes_data();
    void inputCodes();
    void codesOutsideTheGrid_data();
    void codesOutsideTheGrid();
    void storeChecksInOrder_data();
    void storeChecksInOrder();
};

void TestDaliEditorRules::everyInputCodeLoadsBackAsItsInput()
{
    QSet<int> codes;
    for (int bus = 0; bus <= 4; ++bus) {
        for (bool sequential : {false, true}) {
            // Plain inputs take tags 1 to Rows and sequential ones 1 to Inputs, on every bus from
            // 0 to 4. Each code must load back to the same bus, mode and tag.
            const int lastTag = sequential ? DaliInputGrid::Inputs : DaliInputGrid::Rows;
            for (int tag = 1; tag <= lastTag; ++tag) {
                DaliRecord record;
                record.inputCode = DaliEditorRules::inputCode(bus, tag, sequential);
                const DaliEditorLoad load = DaliEditorRules::loadOf(record);
                QCOMPARE(load.bus, bus);
                QCOMPARE(load.sequential, sequential);
                QCOMPARE(load.inputTag, tag);
                codes.insert(record.inputCode);
            }
        }
    }
    // The set reaches 5 × (Rows + Inputs) entries only when every code is distinct, so the two
    // ranges must sum to 10 + 50.
    QCOMPARE(codes.size(), 5 * (10 + 50)); // no two inputs share a code
}

void TestDaliEditorRules::inputCodes_data()
{
    QTest::addColumn<int>("bus");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<int>("code");
    // The expected codes fit bus × 10000 + row × 100 + step. A sequential tag t gives row (t − 1)
    // % 10 + 1 and step (t − 1) / 10 + 1: tag 23 is row 3, step 3, so on bus 2 it gives 20303. A
    // plain tag has step 0.
    QTest::newRow("bus 0, button 4") << 0 << 4 << false << 400;
    QTest::newRow("bus 2, tag 23, step C") << 2 << 23 << true << 20303;
    QTest::newRow("bus 2, tag 3") << 2 << 3 << false << 20300;
    QTest::newRow("bus 3, tag 41, step E") << 3 << 41 << true << 30105;
    QTest::newRow("relay input 10, step E") << 4 << 50 << true << 41005;
    // With bus −1 the code gets no bus part, so tag 7 gives 700, the same code as bus 0.
    QTest::newRow("no bus checked") << -1 << 7 << false << 700;
}

void TestDaliEditorRules::inputCodes()
{
    QFETCH(int, bus);
    QFETCH(int, tag);
    QFETCH(bool, sequential);
    QFETCH(int, code);
    QCOMPARE(DaliEditorRules::inputCode(bus, tag, sequential), code);
}

void TestDaliEditorRules::codesOutsideTheGrid_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("bus"); // -1: the bus stays as it was
    QTest::addColumn<bool>("sequential");
    // A non-zero step part still marks the load sequential, as 10106 and 65535 show. A bus part of
    // 5 or more leaves the bus unset.
    QTest::newRow("row 0") << 20000 << 2 << false;
    QTest::newRow("row 11") << 1100 << 0 << false;
    QTest::newRow("step 6") << 10106 << 1 << true;
    QTest::newRow("bus 5") << 50100 << -1 << false;
    QTest::newRow("65535") << 65535 << -1 << true;
}

// Such a code only comes from a file. The editor shows no input for it, so
// "Zmień aktualny wpis" cannot store it back as another input's code.
void TestDaliEditorRules::codesOutsideTheGrid()
{
    QFETCH(int, code);
    QFETCH(int, bus);
    QFETCH(bool, sequential);
    DaliRecord record;
    record.inputCode = quint16(code);
    // loadOf reports tag 0 for such a code. An unset bus comes back as an empty optional, which
    // value_or turns into −1.
    const DaliEditorLoad load = DaliEditorRules::loadOf(record);
    QCOMPARE(load.inputTag, 0);
    QCOMPARE(load.bus.value_or(-1), bus);
    QCOMPARE(load.sequential, sequential);
}

void TestDaliEditorRules::storeChecksInOrder_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("functionItem");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("message");
    // The rows fix the order of the checks. Tag 0 gives NoInput although everything else is
    // missing too. Next comes the kind for a mode that needs one, then the item for kind 2, and
    // last record number 0.
    QTest::newRow("nothing at all") << 0 << 2 << 0 << 0 << 0 << DaliEditorRules::NoInput;
    QTest::newRow("no function") << 5 << 2 << 0 << 0 << 0 << DaliEditorRules::NoFunction;
    QTest::newRow("no extra function") << 5 << 1 << 2 << 0 << 0 << DaliEditorRules::NoExtraFunction;
    QTest::newRow("no record") << 5 << 1 << 2 << 3 << 0 << DaliEditorRules::NoRecord;
    // Control mode 0 needs no function, so kind 0, or kind 2 with no item, passes once a record is
    // given.
    QTest::newRow("no control needs no function") << 5 << 0 << 0 << 0 << 7 << QString();
    QTest::newRow("no control, extra left unchosen") << 5 << 0 << 2 << 0 << 7 << QString();
    QTest::newRow("brightness") << 50 << 3 << 1 << 0 << 100 << QString();
}

void TestDaliEditorRules::storeChecksInOrder()
{
    QFETCH(int, tag);
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(int, functionItem);
    QFETCH(int, record);
    QFETCH(QString, message);
    DaliEditorState editor;
    editor.inputTag = tag;
    editor.controlMode = mode;
    editor.functionKind = kind;
    editor.functionItem = functionItem;
    // An empty optional means the state may be stored, and value_or turns it into the empty string
    // these rows expect.
    QCOMPARE(DaliEditorRules::storeCheck(editor, record).value_or(QString()), message);
}

QTEST_APPLESS_MAIN(TestDaliEditorRules)
#include "tst_dalieditorrules.moc"
