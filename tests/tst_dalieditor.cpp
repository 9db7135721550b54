// The DALI record editor in the real window: its three steps, the record
// commands under the list, what the list shows for the records it builds, the
// input grid's captions, the shared panel button number, and one installer's
// whole day: records built here, saved, loaded and sent to kalmo-sim.

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/kalmoapplication.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "dali/dalieditorrules.h"
#include "dali/dalipage.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordeditor.h"
#include "dali/dalirecordlist.h"
#include "dali/dalirecordtable.h"
#include "link/manualcompage.h"
#include "link/portselector.h"

#include "capturinglink.h"
#include "daliwindowsteps.h"
#include "kalmosimprocess.h"
#include "sentrequest.h"

// Qt
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using DaliWindowSteps::shown;

namespace {

using Words = QList<int>; // words 1..9 of a record: status, input, delay, modules, mode, target, kind, value, value 2

// Collects words 1 up to DaliRecord::Words - 1 and leaves out word 0, so comparisons against a
// Words literal never depend on word 0; tests that care about the record number check `id`
// separately.
Words wordsOf(const DaliRecord &record)
{
    Words words;
    for (int w = 1; w < DaliRecord::Words; ++w)
        words << record.word(w);
    return words;
}

// Writes the list into words 1 and up. QList::value returns 0 past the end, so a short list leaves
// the remaining words at zero and Words{} gives a record whose words 1 and up are all zero. Word 0
// keeps whatever a default DaliRecord holds.
DaliRecord recordOf(const Words &words)
{
    DaliRecord record;
    for (int w = 1; w < DaliRecord::Words; ++w)
        record.setWord(w, quint16(words.value(w - 1)));
    return record;
}

// Builds the object name of an input-grid radio button from its tag, padded to two digits: tag 4
// gives "RadioButtonWejscie04" and tag 50 gives "RadioButtonWejscie50".
QString gridRadio(int tag)
{
    return QStringLiteral("RadioButtonWejscie%1").arg(tag, 2, 10, QLatin1Char('0'));
}

// The memory file lines (register:value, CR LF, ascending) of the whole table.
QByteArray tableLines(const DaliRecordTable &records)
{
    // Emits one "register:value" line for every word of every record, word 0 included, in
    // record-then-word order through DaliRecordTable::registerOf. Unused records are written too,
    // so the result covers all RecordCount records and can be compared byte for byte with what
    // kalmo-sim reports.
    QByteArray lines;
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        for (int w = 0; w < DaliRecord::Words; ++w)
            lines += QByteArray::number(DaliRecordTable::registerOf(n, w)) + ':'
                   + QByteArray::number(records.record(n).word(w)) + "\r\n";
    }
    return lines;
}

} // namespace

// Qt Test runs `init` before and `cleanup` after every slot below, so each test starts with
// freshly built windows, an empty message log and an empty record table.
class TestDaliEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startUp();
    void storeEditorRefuses_data();
    void storeEditorRefuses();
    void storedRecords_data();
    void storedRecords();
    void sequentialControlClearsInput();
    void relabelInputGrid_data();
    void relabelInputGrid();
    void targetListsRefill();
    void selectingRowLoadsRecord_data();
    void selectingRowLoadsRecord();
    void lockToggling();
    void deleteThenChangeRevivesRecord();
    void inputChoiceIsNextButtonsPageTarget_data();
    void inputChoiceIsNextButtonsPageTarget();
    void recordsBuiltHereReachDevice();

private:
    // The main window that every DaliWindowSteps action and `shown` lookup searches by object
    // name.
    QWidget *window() { return &m_windows->form1(); }
    // The table the DALI page and its list show. Tests write it directly with setRecord, and the
    // list follows, as storeEditorRefuses checks through rowCount.
    DaliRecordTable &records() { return m_windows->context().daliRecords(); }
    // Runs each named step in order. A failing QVERIFY2 inside this helper returns only from the
    // helper, but the test is still marked failed, with the step text in the message.
    void act(const QStringList &steps);
    void press(const QString &button) { act({button}); }
    QString row(int n) const; // the list row of record n, cells joined by "|"
    // Clicks record n's row with the real mouse, so the list's own selection handling loads the
    // record into the editor.
    void clickRow(int n);
    // Fills records 1..count with fixed active content, as written out where it is defined.
    void fill(int count);

    // Recreated in every `init` and destroyed in `cleanup`, so nothing carries over between tests.
    std::unique_ptr<ProgramWindows> m_windows;
    // Both pointers point into widgets owned by m_windows and are valid only until `cleanup`
    // resets it.
    DaliPage *m_page = nullptr;
    DaliRecordList *m_list = nullptr;
    // The text of every message the program shows. Tests compare the whole list, so any message
    // they did not expect also fails them.
    QStringList m_messages;
};

void TestDaliEditor::init()
{
    m_messages.clear();
    // Installed before the windows are built, so messages raised while they are being set up are
    // caught as well. The lambda captures `this` and is removed in `cleanup`.
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message.text); });
    m_windows = std::make_unique<ProgramWindows>();
    // The window must be shown and exposed before anything else, because clicks, visibility checks
    // and the widths measured in relabelInputGrid all need real geometry.
    m_windows->form1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form1()));
    // Switches to the DALI tab so its controls count as visible to the click steps and to
    // isVisible.
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageDali);
    // qobject_cast yields null if that tab's page is not a DaliPage, and the dereference on the
    // next line would then crash the test.
    m_page = qobject_cast<DaliPage *>(m_windows->form1().page(MainWindow::PageDali));
    m_list = m_page->recordList();
}

void TestDaliEditor::cleanup()
{
    // The windows are destroyed first, so anything shown during teardown still reaches this test's
    // observer. The file-dialog answerer is set only by recordsBuiltHereReachDevice, but it is
    // cleared after every test.
    m_windows.reset();
    setMessageObserver({});
    setFileDialogAnswerer({});
}

void TestDaliEditor::act(const QStringList &steps)
{
    for (const QString &step : steps)
        QVERIFY2(DaliWindowSteps::act(window(), step), qPrintable(QStringLiteral("cannot do: ") + step));
}

QString TestDaliEditor::row(int n) const
{
    // A negative row means the record is not in the list, for example when it is unused or
    // deleted, as deleteThenChangeRevivesRecord expects after a delete.
    const int r = m_list->rowOfRecord(n);
    if (r < 0)
        return QStringLiteral("(not listed)");
    QStringList cells;
    // Joins every column's text, so a locked record's row begins "X||" and an active one's begins
    // "||", as lockToggling checks.
    for (int c = 0; c < m_list->columnCount(); ++c)
        cells << m_list->item(r, c)->text();
    return cells.join(u'|');
}

void TestDaliEditor::clickRow(int n)
{
    // The list must be on screen before QTest::mouseClick, and scrollToItem brings the row's id
    // cell inside the viewport. visualRect is in viewport coordinates, which is why the click goes
    // to viewport(). If the record is not listed, QVERIFY ends only this helper.
    DaliWindowSteps::bringIntoView(m_list);
    const int r = m_list->rowOfRecord(n);
    QVERIFY(r >= 0);
    m_list->scrollToItem(m_list->item(r, DaliRecordCells::ColumnId));
    const QRect cell = m_list->visualRect(m_list->model()->index(r, DaliRecordCells::ColumnId));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
}

// Records 1..count in use, each with its own input, all devices at full brightness.
void TestDaliEditor::fill(int count)
{
    // Record n gets input 100 × (1 + (n−1) mod 10), delay n, all eight modules (255), mode 1,
    // target 0, kind 1 and value 100. For example, n = 3 gives {Active, 300, 3, 255, 1, 0, 1, 100,
    // 0}, and the inputs repeat every ten records: n = 11 has input 100 again.
    for (int n = 1; n <= count; ++n)
        records().setRecord(n, recordOf({DaliRecord::Active, 100 * (1 + (n - 1) % 10), n, 255, 1, 0, 1, 100, 0}));
}

void TestDaliEditor::startUp()
{
    // GroupBox92 is the input grid: ten rows and five columns of radio buttons.
    auto *grid = window()->findChild<QGroupBox *>(QStringLiteral("GroupBox92"));
    QCOMPARE(grid->title(), QStringLiteral(" Wybór przycisku do konfiguracji: "));
    // 50 inputs and the hidden one that clears the choice, one group, told apart by tag.
    QList<int> tags;
    // `group` is null on the first pass, so the first radio's group becomes the one that every
    // later radio must share.
    QButtonGroup *group = nullptr;
    for (auto *radio : grid->findChildren<QRadioButton *>()) {
        tags << radio->property("tag").toInt();
        QVERIFY(!group || radio->group() == group);
        group = radio->group();
        // At start, only column A (tags 1..10) is on show. The clearing button (tag 0) and columns
        // B..E (tags 11..50) are hidden.
        QCOMPARE(radio->isHidden(), tags.last() == 0 || tags.last() > 10);
        QVERIFY(!radio->isChecked());
    }
    // After sorting, the tags must be exactly 0..50, which proves there are 51 buttons with no tag
    // repeated or skipped.
    std::sort(tags.begin(), tags.end());
    QList<int> expectedTags(51);
    std::iota(expectedTags.begin(), expectedTags.end(), 0);
    QCOMPARE(tags, expectedTags);
    QCOMPARE(grid->findChild<QRadioButton *>(QStringLiteral("RadioButton110"))->property("tag").toInt(), 0);

    // Each line reads "objectName: what shown() reports". Checkable controls show "[x]" or "[ ] "
    // and their caption, group boxes show "hidden" or "shown", and other controls get " (hidden)"
    // appended while hidden.
    const QStringList expected{
        "Label63: Przycisk 1", "Label72: Przycisk 10", "RadioButtonWejscie01: [ ] ",
        "CheckBox26: [ ] Sterowanie sekwencyjne A -> B -> C -> D -> E",
        "RadioButton105: [x] bez rozróżniania magistral (tylko 10 przycisków)",
        "RadioButton109: [ ] wejścia modulu przekaźnikowego (31..40)", "SpinEdit8: 0",
        "Label77: Przypisanie przycisku lub wejścia", "Label78: Wybór adresu konwertera który ma wykonać funkcję",
        "Label79: Szczegóły funkcji sterującej oświetleniem", "Label93: 0", "CheckBox2: [x] Moduł 1",
        "CheckBox9: [x] Moduł 8", "RadioButton62: [x] Brak sterowania",
        "RadioButton57: [ ] Sterowanie adresami urządzeń A0...A63", "GroupBox96: hidden", "GroupBox97: hidden",
        "RadioButton59: [ ] Bezpośrednie sterowanie jasnością", "RadioButton61: [ ] Funkcje dodatkowe",
        "GroupBox99: hidden", "GroupBox98: hidden", "ScrollBar5: 100", "Label752: Poziom jasności: 100%",
        "ComboBox100: wybierz czas (hidden)", "ComboBox3: wybierz funkcję", "Label92: Parametr: (hidden)",
        "ComboBox101: wybierz zakres zmiany (hidden)", "Label96: Poziom jasności: 100%"};
    // The actual lines are built from the expected names, so a single QCOMPARE reports every
    // control that differs.
    QStringList seen;
    for (const QString &line : expected) {
        const QString name = line.section(QStringLiteral(": "), 0, 0);
        seen << name + QStringLiteral(": ") + shown(window(), name);
    }
    QCOMPARE(seen, expected);

    auto *delay = window()->findChild<QSpinBox *>(QStringLiteral("SpinEdit8"));
    QCOMPARE(delay->maximum(), 1000);
    QCOMPARE(delay->minimum(), 0);
    // ComboBox3 has 11 entries, and entry 0 is the "wybierz funkcję" placeholder. The stored tests
    // show that entry i is saved as value i − 1: entry 1 stores 0 and entry 10 stores 9.
    QCOMPARE(window()->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->count(), 11);
    QCOMPARE(window()->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->itemText(4),
             QStringLiteral("[03] rozjaśnianie o ustalony krok"));
    QCOMPARE(window()->findChild<QComboBox *>(QStringLiteral("ComboBox100"))->count(), 17);
    QCOMPARE(window()->findChild<QComboBox *>(QStringLiteral("ComboBox101"))->itemText(12),
             QStringLiteral("zmiana o 1  poziom"));
    // The editor opens on its first step, and editorSteps() is the editor widget itself.
    QCOMPARE(m_page->editorSteps()->currentIndex(), 0);
    QCOMPARE(m_page->editorSteps(), m_page->editor());
}

void TestDaliEditor::storeEditorRefuses_data()
{
    // inUse is the number of records filled first, steps are applied to the editor, command is the
    // button pressed, and message is the single message expected.
    QTest::addColumn<int>("inUse");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");

    // BitBtn101 adds a new record, and Button111 changes the selected one.
    const QString add = QStringLiteral("BitBtn101");
    // The missing input is reported even when the table is full, so the input check comes before
    // the free-record check.
    QTest::newRow("no input, even with a full table") << 100 << QStringList{"RadioButton56"} << add
                                                      << "Brak zaznaczonego wejścia !";
    // Turning on sequential control after picking input 3 clears the choice, so the add sees no
    // input.
    QTest::newRow("input cleared by sequential control")
        << 0 << QStringList{"RadioButtonWejscie03", "CheckBox26"} << add << "Brak zaznaczonego wejścia !";
    // Group mode (RadioButton56) with neither brightness nor an extra function chosen.
    QTest::newRow("groups without a function") << 0 << QStringList{"RadioButtonWejscie03", "RadioButton56"} << add
                                               << "Zaznacz funkcję DALI do wykonania !";
    QTest::newRow("all devices without a function") << 100 << QStringList{"RadioButtonWejscie03", "RadioButton60"}
                                                    << add << "Zaznacz funkcję DALI do wykonania !";
    // The extra-function kind is chosen, but the list stays on its placeholder.
    QTest::newRow("extra function not chosen")
        << 0 << QStringList{"RadioButtonWejscie03", "RadioButton60", "RadioButton61"} << add
        << "Wybierz z listy funkcje dodatkową DALI !";
    // Returning ComboBox3 to index 0 counts the same as never choosing a function.
    QTest::newRow("extra function chosen and taken back")
        << 0 << QStringList{"RadioButtonWejscie03", "RadioButton57", "RadioButton61", "ComboBox3=4", "ComboBox3=0"}
        << add << "Wybierz z listy funkcje dodatkową DALI !";
    // With input 3 and the default "Brak sterowania", which needs no function, the only obstacle
    // left is the full table of 100 records. The editor reports it with the "no record selected"
    // message.
    QTest::newRow("full table with valid settings") << 100 << QStringList{"RadioButtonWejscie03"} << add
                                                    << "Nie został zaznaczony rekord na liście !";
    // Three records exist, but none was clicked, so a change has no target.
    QTest::newRow("change with no record selected")
        << 3 << QStringList{"RadioButtonWejscie03", "RadioButton60", "RadioButton59"} << "Button111"
        << "Nie został zaznaczony rekord na liście !";
}

void TestDaliEditor::storeEditorRefuses()
{
    QFETCH(int, inUse);
    QFETCH(QStringList, steps);
    QFETCH(QString, command);
    QFETCH(QString, message);
    // Every record is snapshotted before and after, so a refusal must leave all 100 records and
    // the list's row count exactly as they were.
    fill(inUse);
    QList<Words> before;
    for (int n = 1; n <= 100; ++n)
        before << wordsOf(records().record(n));

    act(steps);
    press(command);

    QCOMPARE(m_messages, QStringList{message});
    QList<Words> after;
    for (int n = 1; n <= 100; ++n)
        after << wordsOf(records().record(n));
    QCOMPARE(after, before);
    QCOMPARE(m_list->rowCount(), inUse);
}

void TestDaliEditor::storedRecords_data()
{
    // steps build the editor state; words are the stored words 1..9; listed is the list row of
    // record 1, cells joined by "|".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("listed");

    // Input 4 without bus distinction is stored as 400. "No control" stores mode, target, kind and
    // values as 0, and modules keep all eight bits (255).
    QTest::newRow("no control") << QStringList{"RadioButtonWejscie04"} << Words{2, 400, 0, 255, 0, 0, 0, 0, 0}
                                << "||1|12345678|400|brak|-|-||0 s|";
    // The input word is bus × 10000 + row × 100 + column, with column 0 outside sequential
    // control. Bus 2, row 3 gives 20300. Unticking modules 2 and 8 clears bits 1 and 7: 255 − 2 −
    // 128 = 125, listed as "1-34567-".
    QTest::newRow("group 5 at 40 %, after 12 s, without modules 2 and 8")
        << QStringList{"RadioButton107", "RadioButtonWejscie03", "CheckBox3", "CheckBox9", "SpinEdit8=12",
                       "RadioButton56", "ComboBox2=5", "RadioButton59", "ScrollBar5=40"}
        << Words{2, 20300, 12, 125, 2, 5, 1, 40, 0} << "||1|1-34567-|20300|grupowe|grupa: 5|JASNOŚĆ|40 %|12 s|";
    // Tag 23 with sequential control on is row 3, column C (3), so bus 2 gives 20303. ComboBox3
    // index 1 is stored as value 0.
    QTest::newRow("step C on bus 2, switching off at once")
        << QStringList{"RadioButton107", "CheckBox26", "RadioButtonWejscie23", "RadioButton60", "RadioButton61",
                       "ComboBox3=1"}
        << Words{2, 20303, 0, 255, 1, 0, 2, 0, 0}
        << "||1|12345678|20303|jednoczesne|-|funkcja|[00] wyłącz natychmiast|0 s|";
    // Address mode is stored as mode 3 with target 63. ComboBox3 index 10 is stored as value 9,
    // and ComboBox101 index 6 goes into value 2 unchanged.
    QTest::newRow("scene 5 on address 63")
        << QStringList{"RadioButtonWejscie01", "RadioButton57", "ComboBox2=63", "RadioButton61", "ComboBox3=10",
                       "ComboBox101=6"}
        << Words{2, 100, 0, 255, 3, 63, 2, 9, 6}
        << "||1|12345678|100|wybrany adres|adres: 63|funkcja|[10] ustaw scenę oświetlenia|0 s|";
    QTest::newRow("scene function, no scene chosen")
        << QStringList{"RadioButtonWejscie01", "RadioButton60", "RadioButton61", "ComboBox3=10"}
        << Words{2, 100, 0, 255, 1, 0, 2, 9, 0}
        << "||1|12345678|100|jednoczesne|-|funkcja|[10] ustaw scenę oświetlenia|0 s|";
    // The combo reads "[03] rozjaśnianie o ustalony krok", but the list shows its own shorter
    // wording.
    QTest::newRow("a step function, worded as the list words it")
        << QStringList{"RadioButtonWejscie06", "RadioButton56", "RadioButton61", "ComboBox3=4"}
        << Words{2, 600, 0, 255, 2, 0, 2, 3, 0} << "||1|12345678|600|grupowe|grupa: 0|funkcja|[03] rozjaśnianie o krok|0 s|";
    // Relay inputs count as 4 in the ten-thousands. Tag 50 is row 10, column E (5): 40000 + 1000 +
    // 5 = 41005. With every module unticked the mask is 0, listed as "--------".
    QTest::newRow("relay input 10, step E, after 1000 s, no modules")
        << QStringList{"RadioButton109", "CheckBox26", "RadioButtonWejscie50", "SpinEdit8=1000", "CheckBox2",
                       "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9",
                       "RadioButton60", "RadioButton59", "ScrollBar5=0"}
        << Words{2, 41005, 1000, 0, 1, 0, 1, 0, 0} << "||1|--------|41005|jednoczesne|-|JASNOŚĆ|0 %|1000 s|";
    // Going back to "Brak sterowania" drops the chosen group and brightness, so mode, target, kind
    // and both values are stored as 0.
    QTest::newRow("function chosen, then no control")
        << QStringList{"RadioButtonWejscie02", "RadioButton56", "ComboBox2=3", "RadioButton59", "RadioButton62"}
        << Words{2, 200, 0, 255, 0, 0, 0, 0, 0} << "||1|12345678|200|brak|-|-||0 s|";
}

// "Dodaj nowy wpis" twice: the editor keeps its settings, so the first two free
// records get the same words.
void TestDaliEditor::storedRecords()
{
    QFETCH(QStringList, steps);
    QFETCH(Words, words);
    QFETCH(QString, listed);
    act(steps);

    // No record is selected, so each add takes the next free number: first 1, then 2.
    press(QStringLiteral("BitBtn101"));
    press(QStringLiteral("BitBtn101"));

    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
    QCOMPARE(wordsOf(records().record(1)), words);
    QCOMPARE(wordsOf(records().record(2)), words);
    QCOMPARE(records().record(2).id, 2);
    QCOMPARE(m_list->rowCount(), 2);
    QCOMPARE(row(1), listed);
    // Adding does not select the new record, so CurrentRecord stays 0.
    QCOMPARE(records().CurrentRecord(), 0);
}

void TestDaliEditor::sequentialControlClearsInput()
{
    auto *clear = window()->findChild<QRadioButton *>(QStringLiteral("RadioButton110"));
    auto *editor = m_page->editor();
    // Tag 4 is row 4 of column A and is visible without sequential control.
    act({gridRadio(4)});
    QCOMPARE(editor->state().inputTag, 4);

    // Turning sequential control on clears the choice by checking the hidden tag-0 button, and it
    // shows columns B..E, so tag 50 becomes visible.
    act({"CheckBox26"});
    QCOMPARE(editor->state().inputTag, 0);
    QVERIFY(clear->isChecked());
    QVERIFY(clear->isHidden());
    QVERIFY(window()->findChild<QRadioButton *>(gridRadio(50))->isVisible());

    // Tag 23 is in column C, which exists only under sequential control. Turning sequential
    // control off clears the choice again and hides that column.
    act({gridRadio(23)});
    QCOMPARE(editor->state().inputTag, 23);
    act({"CheckBox26"});
    QCOMPARE(editor->state().inputTag, 0);
    QVERIFY(clear->isChecked());
    QVERIFY(window()->findChild<QRadioButton *>(gridRadio(23))->isHidden());

    press(QStringLiteral("BitBtn101"));
    QCOMPARE(m_messages, QStringList{"Brak zaznaczonego wejścia !"});
}

void TestDaliEditor::relabelInputGrid_data()
{
    // rowWord is the word on the ten row labels, captions are the texts of tags 1, 10, 11, 41 and
    // 50, and wide tells whether column A buttons are at least 229 pixels wide.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("rowWord");
    QTest::addColumn<QStringList>("captions"); // tags 1, 10, 11, 41, 50
    QTest::addColumn<bool>("wide");

    const QString button = QStringLiteral("Przycisk");
    const QString input = QStringLiteral("Wejście");
    // Without bus distinction or sequential control, column A buttons have no caption. The hidden
    // columns keep their bus-1 captions, from "1B" to "10E".
    QTest::newRow("no bus distinction") << QStringList{} << button << QStringList{"", "", "1B", "1E", "10E"} << false;
    // With a bus chosen, column A names the panel button it stands for: bus 1 row 1 is button 1,
    // bus 2 row 1 is button 11, and relay row 10 is button 40.
    QTest::newRow("bus 1") << QStringList{"RadioButton106"} << button
                           << QStringList{"    (funkcja przycisku nr: 1)", "    (funkcja przycisku nr: 10)", "1B", "1E", "10E"}
                           << true;
    QTest::newRow("bus 2") << QStringList{"RadioButton107"} << button
                           << QStringList{"    (funkcja przycisku nr: 11)", "    (funkcja przycisku nr: 20)", "1B", "1E", "10E"}
                           << true;
    QTest::newRow("relay inputs") << QStringList{"RadioButton109"} << input
                                  << QStringList{"    (funkcja przycisku nr: 31)", "    (funkcja przycisku nr: 40)", "1B",
                                                 "1E", "10E"}
                                  << true;
    QTest::newRow("sequential, no bus distinction") << QStringList{"CheckBox26"} << button
                                                    << QStringList{"1A", "10A", "1B", "1E", "10E"} << false;
    // Under sequential control, captions are the button number plus a column letter: bus 3 row 1
    // column A is "21A", and column E row 10 is "30E". The outcome does not depend on whether the
    // bus or sequential control is set first.
    QTest::newRow("sequential, bus 3") << QStringList{"CheckBox26", "RadioButton108"} << button
                                       << QStringList{"21A", "30A", "21B", "21E", "30E"} << false;
    QTest::newRow("bus 3, then sequential") << QStringList{"RadioButton108", "CheckBox26"} << button
                                            << QStringList{"21A", "30A", "21B", "21E", "30E"} << false;
    QTest::newRow("sequential relay inputs") << QStringList{"RadioButton109", "CheckBox26"} << input
                                             << QStringList{"31A", "40A", "31B", "31E", "40E"} << false;
    // Switched off again: column A is wide once more; the hidden columns keep their captions.
    QTest::newRow("sequential relay inputs, then off")
        << QStringList{"RadioButton109", "CheckBox26", "CheckBox26"} << input
        << QStringList{"    (funkcja przycisku nr: 31)", "    (funkcja przycisku nr: 40)", "31B", "31E", "40E"} << true;
    // Going back to no distinction clears column A's captions and brings the hidden columns back
    // to their bus-1 numbers.
    QTest::newRow("bus 2 back to no distinction")
        << QStringList{"RadioButton107", "RadioButton105"} << button << QStringList{"", "", "1B", "1E", "10E"} << false;
}

void TestDaliEditor::relabelInputGrid()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, rowWord);
    QFETCH(QStringList, captions);
    QFETCH(bool, wide);
    act(steps);
    // Read from the checkbox after the steps, because some rows toggle sequential control twice.
    const bool sequential = window()->findChild<QCheckBox *>(QStringLiteral("CheckBox26"))->isChecked();

    QStringList rowLabels, expectedRows;
    for (int r = 1; r <= 10; ++r) {
        // Label63..Label72 are the row labels of rows 1..10.
        rowLabels << window()->findChild<QLabel *>(QStringLiteral("Label%1").arg(62 + r))->text();
        expectedRows << rowWord + QStringLiteral(" %1").arg(r);
    }
    QCOMPARE(rowLabels, expectedRows);

    QStringList seen;
    for (int tag : {1, 10, 11, 41, 50})
        seen << window()->findChild<QRadioButton *>(gridRadio(tag))->text();
    QCOMPARE(seen, captions);

    // Every radio button on show is as wide as its caption needs, the columns
    // line up, and the rows of a column stand one under another.
    auto *grid = window()->findChild<QGroupBox *>(QStringLiteral("GroupBox92"));
    QList<int> columnLefts;
    for (int tag = 1; tag <= 50; ++tag) {
        auto *radio = window()->findChild<QRadioButton *>(gridRadio(tag));
        // isVisibleTo(grid) checks the grid's own show and hide state. Columns B..E are on show
        // only under sequential control.
        QCOMPARE(radio->isVisibleTo(grid), tag <= 10 || sequential);
        if (!radio->isVisibleTo(grid))
            continue;
        // A button narrower than its size hint would clip its caption, and 37 pixels is the least
        // width any shown button may have.
        QVERIFY2(radio->width() >= radio->sizeHint().width(), qPrintable(radio->text()));
        QVERIFY(radio->width() >= 37);
        if (tag <= 10)
            QCOMPARE(radio->width() >= 229, wide);
        // Tags 1, 11, 21, 31 and 41 start columns A..E and record each column's left edge. Every
        // other tag must share the left edge of its column.
        if ((tag - 1) % 10 == 0)
            columnLefts << radio->x();
        else
            QCOMPARE(radio->x(), columnLefts.last());
        // The first button of the same row is tag (tag − 1) mod 10 + 1; for example, tag 27 lines
        // up with tag 7.
        QCOMPARE(radio->y(), window()->findChild<QRadioButton *>(gridRadio((tag - 1) % 10 + 1))->y());
    }
    QVERIFY(std::is_sorted(columnLefts.begin(), columnLefts.end()));
    // The first button's accessible name begins with its row label, such as "Przycisk 1" or
    // "Wejście 1".
    QCOMPARE(grid->findChild<QRadioButton *>(gridRadio(1))->accessibleName().startsWith(rowWord + " 1"), true);
}

void TestDaliEditor::targetListsRefill()
{
    auto *list = window()->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    auto *picker = window()->findChild<QGroupBox *>(QStringLiteral("GroupBox96"));
    const auto entries = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    // Group mode fills ComboBox2 with 16 entries, G0..G15, and shows the target picker under a
    // group title.
    act({"RadioButton56"});
    QCOMPARE(entries().size(), 16);
    QCOMPARE(entries().last(), QStringLiteral("Grupa G15"));
    QCOMPARE(picker->title(), QStringLiteral(" Wybór grupy urządzeń: "));
    QVERIFY(picker->isVisible());
    // Switching to address mode refills the list with A0..A63 and resets the choice to index 0,
    // even after group 9 was chosen.
    act({"ComboBox2=9", "RadioButton57"});
    QCOMPARE(entries().size(), 64);
    QCOMPARE(entries().first(), QStringLiteral("Adres A0"));
    QCOMPARE(entries().last(), QStringLiteral("Adres A63"));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(picker->title(), QStringLiteral(" Wybór adresu urządzenia: "));
    // All-devices mode needs no target, so the picker hides while GroupBox97 stays on show. "Brak
    // sterowania" hides both.
    act({"RadioButton60"});
    QVERIFY(picker->isHidden());
    QVERIFY(!window()->findChild<QGroupBox *>(QStringLiteral("GroupBox97"))->isHidden());
    // Going back to groups after addresses refills the list with 16 entries again, starting from
    // G0.
    act({"RadioButton56"});
    QCOMPARE(entries().size(), 16);
    QCOMPARE(list->currentText(), QStringLiteral("Grupa G0"));
    act({"RadioButton62"});
    QVERIFY(picker->isHidden());
    QVERIFY(window()->findChild<QGroupBox *>(QStringLiteral("GroupBox97"))->isHidden());
}

void TestDaliEditor::selectingRowLoadsRecord_data()
{
    // storedBack holds the words expected after "Zmień aktualny wpis". An empty list means the
    // change is refused, with the message in refusal.
    QTest::addColumn<Words>("words");
    QTest::addColumn<QStringList>("expected"); // "control: what it shows"
    QTest::addColumn<Words>("storedBack");     // after "Zmień aktualny wpis"; none: refused with
    QTest::addColumn<QString>("refusal");      // this message

    // Input 30105 is bus 3, row 1, column E, so the grid switches to bus 3 and sequential control
    // and checks tag 41 ("21E"). The row label still reads "Przycisk".
    QTest::newRow("bus 3, sequential, input in column E")
        << Words{2, 30105, 0, 255, 0, 0, 0, 0, 0}
        << QStringList{"RadioButton108: [x] magistrala 3 (przyciski 21..30)",
                       "CheckBox26: [x] Sterowanie sekwencyjne A -> B -> C -> D -> E", "RadioButtonWejscie41: [x] 21E",
                       "Label63: Przycisk 1", "RadioButton62: [x] Brak sterowania", "GroupBox97: hidden"}
        << Words{2, 30105, 0, 255, 0, 0, 0, 0, 0} << QString();
    // Modules mask 5 ticks modules 1 and 3 (bits 0 and 2). Value 2 = 3 with kind 1 sets
    // ComboBox100 to "czas 1s" even while it is hidden. Storing it back turns status 1 into 2.
    QTest::newRow("group brightness on bus 2")
        << Words{1, 20300, 99, 5, 2, 7, 1, 35, 3}
        << QStringList{"RadioButton107: [x] magistrala 2 (przyciski 11..20)",
                       "CheckBox26: [ ] Sterowanie sekwencyjne A -> B -> C -> D -> E",
                       "RadioButtonWejscie03: [x]     (funkcja przycisku nr: 13)", "SpinEdit8: 99",
                       "CheckBox2: [x] Moduł 1", "CheckBox3: [ ] Moduł 2", "CheckBox4: [x] Moduł 3",
                       "CheckBox9: [ ] Moduł 8", "RadioButton56: [x] Sterowanie grupami G0...G15",
                       "ComboBox2: Grupa G7", "GroupBox97: shown", "RadioButton59: [x] Bezpośrednie sterowanie jasnością",
                       "GroupBox99: shown", "GroupBox98: hidden", "Label752: Poziom jasności: 35%",
                       "ComboBox100: czas 1s (hidden)"}
        << Words{2, 20300, 99, 5, 2, 7, 1, 35, 3} << QString();
    // 40400 is relay row 4 with no column, so the row labels read "Wejście" and tag 4 stands for
    // panel button 34. Value 2 = 6 shows as "scena 5".
    QTest::newRow("scene 5 on an address, relay input")
        << Words{2, 40400, 0, 255, 3, 40, 2, 9, 6}
        << QStringList{"RadioButton109: [x] wejścia modulu przekaźnikowego (31..40)", "Label66: Wejście 4",
                       "RadioButtonWejscie04: [x]     (funkcja przycisku nr: 34)", "ComboBox2: Adres A40",
                       "RadioButton61: [x] Funkcje dodatkowe", "GroupBox98: shown", "GroupBox99: hidden",
                       "ComboBox3: [10] ustaw scenę oświetlenia", "Label92: Parametr:", "ComboBox101: scena 5"}
        << Words{2, 40400, 0, 255, 3, 40, 2, 9, 6} << QString();
    // Function value 7 keeps ComboBox101 and its label hidden, yet value 2 = 4 is still selected
    // in it and stored back.
    QTest::newRow("a function with a hidden second value")
        << Words{2, 100, 0, 255, 1, 0, 2, 7, 4}
        << QStringList{"ComboBox3: [07] ściemniaj i wyłącz", "Label92: Parametr: (hidden)",
                       "ComboBox101: zmiana o 25 poziomów (hidden)"}
        << Words{2, 100, 0, 255, 1, 0, 2, 7, 4} << QString();
    // Mode 1 with kind 0 loads with neither brightness nor a function chosen, so storing it back
    // is refused.
    QTest::newRow("no function in a mode with control")
        << Words{2, 100, 0, 255, 1, 0, 0, 0, 0}
        << QStringList{"RadioButton60: [x] Jednoczesne sterowanie wszystkimi urządzeniami",
                       "RadioButton59: [ ] Bezpośrednie sterowanie jasnością", "RadioButton61: [ ] Funkcje dodatkowe",
                       "GroupBox99: hidden", "GroupBox98: hidden"}
        << Words{} << "Zaznacz funkcję DALI do wykonania !";
    // Group 20 lies past G15, so the list falls back to G0, and storing it back writes target 0.
    QTest::newRow("target beyond the list, from a file")
        << Words{2, 100, 0, 255, 2, 20, 1, 100, 0} << QStringList{"ComboBox2: Grupa G0"}
        << Words{2, 100, 0, 255, 2, 0, 1, 100, 0} << QString();
    // Function value 12 and value 2 = 30 match no list entry, so both combos show their
    // placeholders, and the change is refused for the missing function.
    QTest::newRow("function and scene beyond the lists, from a file")
        << Words{2, 100, 0, 255, 1, 0, 2, 12, 30}
        << QStringList{"RadioButton61: [x] Funkcje dodatkowe", "ComboBox3: wybierz funkcję",
                       "ComboBox101: wybierz zakres zmiany (hidden)"}
        << Words{} << "Wybierz z listy funkcje dodatkową DALI !";
}

void TestDaliEditor::selectingRowLoadsRecord()
{
    QFETCH(Words, words);
    QFETCH(QStringList, expected);
    // Records 1..3 plus record 7 give four list rows. Record 7 comes last, so only the fourth row
    // carries the ">" marker.
    fill(3);
    records().setRecord(7, recordOf(words));
    // Another record first, so every control the record sets has to change.
    clickRow(2);
    // Clicking record 2 first makes the editor leave record 2's state, so every control checked
    // below must have changed when record 7 loads.
    clickRow(7);

    QCOMPARE(records().CurrentRecord(), 7);
    QStringList markers;
    for (int r = 0; r < m_list->rowCount(); ++r)
        markers << m_list->item(r, DaliRecordCells::ColumnMarker)->text();
    QCOMPARE(markers, (QStringList{"", "", "", ">"}));
    QStringList seen;
    for (const QString &line : expected) {
        const QString name = line.section(QStringLiteral(": "), 0, 0);
        seen << name + QStringLiteral(": ") + shown(window(), name);
    }
    QCOMPARE(seen, expected);
    // Once a record is loaded, the step captions carry "[7]" and Label93 shows the record's
    // number.
    QCOMPARE(shown(window(), QStringLiteral("Label77")), QStringLiteral("[7]   Przypisanie przycisku lub wejścia"));
    QCOMPARE(shown(window(), QStringLiteral("Label78")),
             QStringLiteral("[7]   Wybór adresu konwertera, który ma wykonać funkcję"));
    QCOMPARE(shown(window(), QStringLiteral("Label79")), QStringLiteral("[7]   Szczegóły funkcji sterującej oświetleniem"));
    QCOMPARE(shown(window(), QStringLiteral("Label93")), QStringLiteral("7"));

    // Stored back as loaded, the record keeps its words (a locked one becomes
    // active); a record the editor could not have made is refused.
    QFETCH(Words, storedBack);
    // The words before pressing are kept so that a refusal can be shown to leave record 7
    // untouched.
    QFETCH(QString, refusal);
    const Words before = wordsOf(records().record(7));
    press(QStringLiteral("Button111"));
    if (storedBack.isEmpty()) {
        QCOMPARE(m_messages, QStringList{refusal});
        QCOMPARE(wordsOf(records().record(7)), before);
    } else {
        QCOMPARE(wordsOf(records().record(7)), storedBack);
        QVERIFY(m_messages.isEmpty());
    }
}

void TestDaliEditor::lockToggling()
{
    // With no record selected, both the lock toggle (Button113) and delete (BitBtn102) refuse with
    // the same message.
    press(QStringLiteral("Button113"));
    press(QStringLiteral("BitBtn102"));
    QCOMPARE(m_messages, (QStringList{"Nie został zaznaczony rekord na liście !", "Nie został zaznaczony rekord na liście !"}));
    m_messages.clear();

    fill(2);
    const Words content = wordsOf(records().record(2));
    clickRow(2);
    // Locking rebuilds the list, so no row stays selected, but CurrentRecord stays 2. Later
    // presses therefore act on record 2 without another click.
    press(QStringLiteral("Button113"));
    QCOMPARE(records().record(2).status, DaliRecord::Locked);
    QVERIFY(row(2).startsWith(QStringLiteral("X||2|")));
    QVERIFY(m_list->selectionModel()->selectedRows().isEmpty()); // the list was rebuilt
    QCOMPARE(records().CurrentRecord(), 2);

    press(QStringLiteral("Button113"));
    QCOMPARE(records().record(2).status, DaliRecord::Active);
    QVERIFY(row(2).startsWith(QStringLiteral("||2|")));

    // Storing into a locked record unlocks it.
    press(QStringLiteral("Button113"));
    // The editor still holds record 2's content from the click, so storing it writes the same
    // words, status Active included. The lock is lifted, and no message appears.
    press(QStringLiteral("Button111"));
    QCOMPARE(wordsOf(records().record(2)), content);
    QVERIFY(row(2).startsWith(QStringLiteral("||2|")));
    QVERIFY(m_messages.isEmpty());
}

void TestDaliEditor::deleteThenChangeRevivesRecord()
{
    fill(3);
    // Modules mask 3 is modules 1 and 2, which is listed later as "12------".
    records().setRecord(3, recordOf({2, 20300, 7, 3, 2, 4, 1, 60, 0}));
    clickRow(3);
    // Delete removes the row but keeps record 3 as current, and it zeroes only the status word.
    press(QStringLiteral("BitBtn102"));
    QCOMPARE(m_list->rowCount(), 2);
    QCOMPARE(row(3), QStringLiteral("(not listed)"));
    QCOMPARE(records().CurrentRecord(), 3);
    QCOMPARE(wordsOf(records().record(3)), (Words{0, 20300, 7, 3, 2, 4, 1, 60, 0})); // only the status changed

    // "Zmień aktualny wpis" brings it back with the editor's content.
    act({"SpinEdit8=9"});
    // The editor still holds record 3's loaded settings, so changing only the delay revives the
    // record with status 2 and delay 9.
    press(QStringLiteral("Button111"));
    QCOMPARE(wordsOf(records().record(3)), (Words{2, 20300, 9, 3, 2, 4, 1, 60, 0}));
    QCOMPARE(row(3), QStringLiteral("||3|12------|20300|grupowe|grupa: 4|JASNOŚĆ|60 %|9 s|"));

    // Deleted again, "Zablokuj / Odblokuj" brings it back locked with its former content.
    press(QStringLiteral("BitBtn102"));
    // A deleted, current record toggled with Button113 comes back with status 1 and its earlier
    // content.
    press(QStringLiteral("Button113"));
    QCOMPARE(wordsOf(records().record(3)), (Words{1, 20300, 9, 3, 2, 4, 1, 60, 0}));
    QVERIFY(row(3).startsWith(QStringLiteral("X||3|")));
    QVERIFY(m_messages.isEmpty());

    // The freed number is the next new record's.
    press(QStringLiteral("BitBtn102"));
    // After the third delete, records 1 and 2 are still in use, so the add takes number 3. The
    // editor keeps bus 2, delay 9 and modules 3 from the loaded record, and tag 5 becomes input
    // 20500.
    act({gridRadio(5), "RadioButton62"});
    press(QStringLiteral("BitBtn101"));
    QCOMPARE(wordsOf(records().record(3)), (Words{2, 20500, 9, 3, 0, 0, 0, 0, 0}));
}

void TestDaliEditor::inputChoiceIsNextButtonsPageTarget_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("button");
    // Only the grid row counts: tag 27 is row 7 under column C, and tag 50 is relay row 10 under
    // column E.
    QTest::newRow("row 4") << QStringList{gridRadio(4)} << 4;
    QTest::newRow("row 7 in column C") << QStringList{"CheckBox26", gridRadio(27)} << 7;
    QTest::newRow("relay input 10 in column E") << QStringList{"RadioButton109", "CheckBox26", gridRadio(50)} << 10;
}

void TestDaliEditor::inputChoiceIsNextButtonsPageTarget()
{
    QFETCH(QStringList, steps);
    QFETCH(int, button);
    // CapturingLink stores each RTU frame written instead of sending it, so the request can be
    // decoded afterwards.
    CapturingLink link;
    m_windows->context().writer().setSerialLink(&link);
    act({"RadioButton15"}); // "Przycisk nr 2" on the buttons page

    act(steps);
    act({"Button17"}); // the press text's "Prześlij"

    // The link is detached before checking, so the writer no longer refers to the local
    // CapturingLink once the test slot returns.
    m_windows->context().writer().setSerialLink(nullptr);
    QCOMPARE(link.frames.size(), 1);
    // Exactly one write, whose first register is 40190 + 20 × the grid row: row 4 gives 40270, row
    // 7 gives 40330, and row 10 gives 40390. The buttons page's own choice of button 2 is not
    // used.
    QCOMPARE(SentRequest::fromRtu(link.frames.first()).firstRegister, 40190 + 20 * button);
    // The buttons page still shows its own choice.
    QVERIFY(window()->findChild<QRadioButton *>(QStringLiteral("RadioButton15"))->isChecked());
}

// Records built in the editor are saved, read back from the file and sent to a
// device, which then holds the table word for word.
void TestDaliEditor::recordsBuiltHereReachDevice()
{
    // Record 1: bus 1, tag 2 gives 10200; delay 5; all devices at 60 % brightness.
    act({"RadioButton106", gridRadio(2), "SpinEdit8=5", "RadioButton60", "RadioButton59", "ScrollBar5=60"});
    press(QStringLiteral("BitBtn101"));
    // Record 2 keeps delay 5 from before. Relay tag 33 under sequential control is row 3, column
    // D, giving 40304. Unticking modules 2..7 leaves 1 + 128 = 129. Group G15, and ComboBox3 index
    // 8 gives value 7.
    act({"RadioButton109", "CheckBox26", gridRadio(33), "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
         "CheckBox7", "CheckBox8", "RadioButton56", "ComboBox2=15", "RadioButton61", "ComboBox3=8"});
    press(QStringLiteral("BitBtn101"));
    // Sequential control is toggled back off, so tag 10 with no bus distinction gives 1000. The
    // kind stays "function" from the previous record, so ComboBox3 index 10 gives 9 and
    // ComboBox101 index 16 gives 16.
    act({"RadioButton105", "CheckBox26", gridRadio(10), "RadioButton57", "ComboBox2=63", "ComboBox3=10",
         "ComboBox101=16"});
    press(QStringLiteral("BitBtn101"));
    // Record 2 is clicked, then locked, which changes its status to 1.
    clickRow(2);
    press(QStringLiteral("Button113"));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(wordsOf(records().record(1)), (Words{2, 10200, 5, 255, 1, 0, 1, 60, 0}));
    QCOMPARE(wordsOf(records().record(2)), (Words{1, 40304, 5, 129, 2, 15, 2, 7, 0}));
    QCOMPARE(wordsOf(records().record(3)), (Words{2, 1000, 5, 129, 3, 63, 2, 9, 16}));
    // Whole records are kept here, not just words 1..9, so the reload is compared through
    // operator== on every field.
    QList<DaliRecord> built;
    for (int n = 1; n <= 100; ++n)
        built << records().record(n);

    // The temporary folder and its file are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("obiekt.kmx"));
    // Both the save and the open dialog get the same path, so the program reads back exactly the
    // file it wrote.
    setFileDialogAnswerer([path](const FileDialogRequest &) { return path; });
    m_windows->form1().saveConfigAction()->trigger();
    // After clearing, the list must be empty, so three rows after loading can only come from the
    // file.
    records().ClearDaliRecords();
    QCOMPARE(m_list->rowCount(), 0);
    m_windows->form1().loadConfigAction()->trigger();
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(records().record(n), built[n - 1]);
    QCOMPARE(m_list->rowCount(), 3);

    KalmoSimProcess sim;
    // kalmo-sim is started as a serial device. Its port name is typed into the port selector and
    // checkBox1 opens the link.
    QVERIFY(sim.startSerial({}));
    auto *com = m_windows->form1().findChild<ManualComPage *>();
    m_windows->form1().pageControl()->setCurrentIndex(MainWindow::PageLinkMode);
    com->portSelector()->lineEdit()->selectAll();
    QTest::keyClicks(com->portSelector()->lineEdit(), sim.port());
    DaliWindowSteps::click(com->checkBox1());
    QVERIFY(m_windows->context().serialLink().isPortOpen());

    // The check after the upload has its own test; here the device's memory speaks.
    m_windows->context().state().setVerifyAfterUpload(false);
    // BitBtn100 sends the table. The gauge hides when the upload ends, and the wait allows up to
    // 60 seconds.
    press(QStringLiteral("BitBtn100"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_windows->form1().gauge()->isVisible(), 60000);

    QVERIFY(m_messages.isEmpty());
    const QByteArray memory = sim.memory();
    // The device must hold every register of all records, unused ones included, in exactly the
    // lines tableLines builds.
    QCOMPARE(memory, tableLines(records()));
    // Registers 43010..43014 are record 2's words 0..4: word 0 holds 2, then status 1 (locked),
    // input 40304, delay 5 and modules 129. The leading CR LF makes 43010 the start of a whole
    // line.
    QVERIFY(memory.contains("\r\n43010:2\r\n43011:1\r\n43012:40304\r\n43013:5\r\n43014:129\r\n"));
}

// The program's own application object, so escaped errors are handled as in the program.
KALMO_TEST_MAIN_APP(TestDaliEditor, KalmoApplication)

#include "tst_dalieditor.moc"
