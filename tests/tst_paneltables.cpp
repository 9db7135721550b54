// Every table the panel and roller-blind pages are built from, held against the
// register map: each control writes a register the map has, a value the field
// takes, and no two controls of one grid write the same value to the same
// register.

#include "blinds/blindtables.h"
#include "panel/headertables.h"
#include "panel/ledcolours.h"
#include "panel/panelregistermap.h"
#include "panel/paneltables.h"
#include "panel/sensordescriptiontables.h"
#include "panel/sensorpagetables.h"
#include "panel/settingspagetables.h"

// Qt
#include <QSet>
#include <QTest>
// std
#include <tuple>

using PanelRegisterMap::Field;

namespace {

// Joins page, grid and control names for failure messages, so a failing check names the control in
// the tables.
QString where(const PanelTables::NamedGrid &grid, const PanelCommand &command)
{
    return QStringLiteral("%1 / %2 / %3").arg(grid.page, grid.grid.objectName, command.objectName);
}

// The panel's grids and the blind pages' grids.
QList<PanelTables::NamedGrid> allGrids()
{
    // The blind grids are added under fixed page names, so where() tells the two blind pages
    // apart.
    QList<PanelTables::NamedGrid> grids = PanelTables::allGrids();
    for (const PanelGrid &grid : BlindTables::assignment().allGrids())
        grids.append({QStringLiteral("Rolety"), grid});
    for (const PanelGrid &grid : BlindTables::outputs().allGrids())
        grids.append({QStringLiteral("Rolety2"), grid});
    return grids;
}

// The indexes an entry can write to: its own, or every one when the page picks it.
QList<int> indexesOf(const PanelCommand &command)
{
    // Index 0 on an indexed field means the page picks the index at run time, so every index from
    // firstIndex to lastIndex inclusive is checked, e.g. firstIndex 1 and lastIndex 3 give {1, 2,
    // 3}; any other index, or a field without indexes, stands for itself.
    const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(command.field);
    if (command.index != 0 || !entry.indexed())
        return {command.index};
    QList<int> all;
    for (int i = entry.firstIndex; i <= entry.lastIndex; ++i)
        all.append(i);
    return all;
}

} // namespace

// Each slot checks one rule of the page tables against PanelRegisterMap.
class TestPanelTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyEntryFitsTheRegisterMap();
    void noTwoEntriesOfAGridWriteTheSame();
    void objectNamesAreUnique();
    void numberFieldsAndScrollBarsStayInTheirRegisters();
    void headerTextsGoToTextFields();
    void sensorGridsCoverEverySensorAndValue_data();
    void sensorGridsCoverEverySensorAndValue();
    void ledHintsAndColours();
    void restartCodeIsWhatTheWireCarries();
    void blindCheckBoxesCarryTheirPlace();
    void blindOutputButtons_data();
    void blindOutputButtons();
    void sensorDescriptionsFitTheMap();
    void textPaletteEntries();
};

void TestPanelTables::everyEntryFitsTheRegisterMap()
{
    const QList<PanelTables::NamedGrid> grids = allGrids();
    // A lower bound on the count keeps a nearly empty list of grids from passing every later
    // check.
    QVERIFY(grids.size() > 30);
    for (const PanelTables::NamedGrid &grid : grids) {
        QVERIFY2(!grid.grid.commands.isEmpty(), qPrintable(grid.grid.objectName));
        for (const PanelCommand &command : grid.grid.commands) {
            const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(command.field);
            // Every control in these grids must write a field with Code encoding; text fields are
            // checked in headerTextsGoToTextFields.
            QVERIFY2(entry.encoding == PanelRegisterMap::Encoding::Code, qPrintable(where(grid, command)));
            for (int index : indexesOf(command)) {
                QVERIFY2(PanelRegisterMap::validIndex(command.field, index), qPrintable(where(grid, command)));
                if (command.source == PanelCommand::Value::Run) {
                    // A run covers index .. index + length - 1, each one a register of the field.
                    QVERIFY2(PanelRegisterMap::validIndex(command.field, index + int(command.run.size()) - 1),
                             qPrintable(where(grid, command)));
                }
            }
            // Every value a control can send must be one the field accepts, and a control with no
            // values fails.
            const QList<int> values = command.possibleValues();
            QVERIFY2(!values.isEmpty(), qPrintable(where(grid, command)));
            for (int value : values)
                QVERIFY2(entry.accepts(value), qPrintable(where(grid, command) + QStringLiteral(" value %1").arg(value)));
        }
        // A choice grid starts with one of its own choices.
        if (grid.grid.style == PanelControlStyle::Choice) {
            // chosenAtStart must equal the value of a Fixed control of the grid, so the page
            // starts with one of its own choices selected.
            const auto &commands = grid.grid.commands;
            QVERIFY2(std::any_of(commands.begin(), commands.end(),
                                 [&](const PanelCommand &c) {
                                     return c.source == PanelCommand::Value::Fixed && c.value == grid.grid.chosenAtStart;
                                 }),
                     qPrintable(grid.grid.objectName));
        }
    }
}

void TestPanelTables::noTwoEntriesOfAGridWriteTheSame()
{
    for (const PanelTables::NamedGrid &grid : allGrids()) {
        // Keys are "register=value" and are gathered for each grid separately, so two different
        // grids may write the same pair.
        QSet<QString> written;
        for (const PanelCommand &command : grid.grid.commands) {
            // The button that writes a grid's choice writes what the choices hold.
            if (command.source == PanelCommand::Value::Chosen && grid.grid.style == PanelControlStyle::Choice)
                continue;
            for (int index : indexesOf(command)) {
                // What each register receives: a run puts word k into the k-th register from index.
                QList<QPair<int, int>> writes;
                // For a run {5, 6} at index 3, the writes are (register of index 3, 5) and
                // (register of index 4, 6).
                if (command.source == PanelCommand::Value::Run) {
                    for (int k = 0; k < command.run.size(); ++k)
                        writes.append({PanelRegisterMap::registerOf(command.field, index + k), command.run[k]});
                } else {
                    // Every other control sends each of its possible values to the single register
                    // of the index.
                    for (int value : command.possibleValues())
                        writes.append({PanelRegisterMap::registerOf(command.field, index), value});
                }
                for (const auto &[reg, value] : writes) {
                    // The pair is joined into one string, e.g. "40071=3", so QSet can hold it.
                    const QString key = QStringLiteral("%1=%2").arg(reg).arg(value);
                    QVERIFY2(!written.contains(key), qPrintable(where(grid, command) + QStringLiteral(" writes ") + key
                                                                + QStringLiteral(" again")));
                    written.insert(key);
                }
            }
        }
    }
}

void TestPanelTables::objectNamesAreUnique()
{
    // Names are gathered over every table at once, so a name must be unique across the whole form,
    // not only within its grid.
    QSet<QString> names;
    auto add = [&names](const QString &name) {
        // An empty object name counts as a failure as well.
        QVERIFY2(!name.isEmpty(), "a control without a name");
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    };
    for (const PanelTables::NamedGrid &grid : allGrids()) {
        add(grid.grid.objectName);
        for (const PanelCommand &command : grid.grid.commands)
            add(command.objectName);
    }
    for (const SettingsPageTables::SpinSetting &spin : SettingsPageTables::allSpins())
        add(spin.objectName);
    for (const SensorDescriptionTables::SensorGroup &sensor : SensorDescriptionTables::sensors()) {
        // Each sensor group adds five names: the group, upperName, lowerName and its texts and
        // colours buttons.
        for (const QString &name : {sensor.groupName, sensor.upperName, sensor.lowerName, sensor.texts.objectName,
                                    sensor.colours.objectName})
            add(name);
    }
    // The blind page's save button is not a grid control, so its name is added on its own.
    add(QLatin1String(BlindTables::SaveButton));
    for (const HeaderTables::HeaderTable &header : {HeaderTables::top(), HeaderTables::bottom()}) {
        // Each header table adds its send button and every edit of every one of its texts.
        add(header.sendName);
        for (const HeaderTables::HeaderText &text : header.texts) {
            for (const HeaderTables::HeaderEdit &edit : text.edits)
                add(edit.objectName);
        }
    }
}

void TestPanelTables::numberFieldsAndScrollBarsStayInTheirRegisters()
{
    for (const SettingsPageTables::SpinSetting &spin : SettingsPageTables::allSpins()) {
        const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(spin.field);
        // start must lie within [minimum, maximum], and maxDigits must equal the digit count of
        // maximum, e.g. 3 for 255.
        QVERIFY2(spin.minimum <= spin.start && spin.start <= spin.maximum, qPrintable(spin.objectName));
        // Every integer of the range is tried, since a field could accept a range with gaps.
        for (int value = spin.minimum; value <= spin.maximum; ++value)
            QVERIFY2(entry.accepts(value), qPrintable(spin.objectName + QStringLiteral(" %1").arg(value)));
        // Every value of the range can be typed, and no more digits than the largest needs.
        QCOMPARE(QString::number(spin.maximum).size(), spin.maxDigits);
    }
    for (const SettingsPageTables::ScrollSetting &scroll : SettingsPageTables::allScrolls()) {
        const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(scroll.save.field);
        // Scroll bars are checked only at their two bounds and at the value they save.
        QVERIFY(entry.accepts(scroll.minimum) && entry.accepts(scroll.maximum));
        QVERIFY(scroll.minimum <= scroll.save.value && scroll.save.value <= scroll.maximum);
    }
}

void TestPanelTables::headerTextsGoToTextFields()
{
    // The choice values that have a text field: 7 and 8 for the top header, 7, 8 and 9 for the
    // bottom one.
    const QList<QPair<HeaderTables::HeaderTable, QList<int>>> headers{
        {HeaderTables::top(), {7, 8}},
        {HeaderTables::bottom(), {7, 8, 9}},
    };
    for (const auto &[header, withText] : headers) {
        QList<int> found;
        for (const PanelCommand &choice : header.choices.commands) {
            // textFor returns null for choices without a text; those choices are skipped.
            if (const HeaderTables::HeaderText *text = HeaderTables::textFor(header, choice.value)) {
                found.append(choice.value);
                // section(u' ', -1) takes the last word of the label, e.g. 40465 from "Rejestry:
                // 40445 ... 40465", so a text's last register must not pass the label's upper end.
                const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(text->field);
                const bool twoLines = entry.encoding == PanelRegisterMap::Encoding::TwoLineText;
                QVERIFY(twoLines || entry.encoding == PanelRegisterMap::Encoding::Text);
                // TwoLineText fields take two edits and Text fields take one.
                QCOMPARE(text->edits.size(), twoLines ? 2 : 1);
                // The text lies inside the registers the group's label names.
                QVERIFY(int(entry.lastRegister()) <= header.choices.registerLabel.section(u' ', -1).toInt());
            }
        }
        // found follows the order of the choices in the table, so the order must match too.
        QCOMPARE(found, withText);
    }
    QCOMPARE(HeaderTables::top().choices.registerLabel, QStringLiteral("Rejestry: 40445 ... 40465"));
    QCOMPARE(HeaderTables::bottom().choices.registerLabel, QStringLiteral("Rejestry: 40470 ... 40517"));
}

void TestPanelTables::sensorGridsCoverEverySensorAndValue_data()
{
    QTest::addColumn<PanelPageTable>("table");
    QTest::addColumn<int>("firstRegister");
    QTest::addColumn<QList<int>>("values");
    // Sensitivity takes 1 to 9; blinking takes 0, 1 to 7 and 11 to 17; test takes the blinking
    // values plus 21 to 27.
    QList<int> levels;
    for (int v = 1; v <= 9; ++v)
        levels.append(v);
    QList<int> blinking{0};
    QList<int> test{0};
    for (int c = 1; c <= 7; ++c) {
        blinking << c << 10 + c;
        test << c << 10 + c << 20 + c;
    }
    // Each table has one grid per sensor, and sensor s writes register firstRegister + s - 1, e.g.
    // sensitivity for sensor 3 goes to 40073.
    QTest::newRow("sensitivity") << SensorPageTables::sensitivity() << 40071 << levels;
    QTest::newRow("LED after a press") << SensorPageTables::ledBlinking() << 40101 << blinking;
    QTest::newRow("LED test") << SensorPageTables::ledTest() << 40121 << test;
}

void TestPanelTables::sensorGridsCoverEverySensorAndValue()
{
    QFETCH(PanelPageTable, table);
    QFETCH(int, firstRegister);
    QFETCH(QList<int>, values);
    // Six grids, one per sensor, in sensor order.
    QCOMPARE(table.grids.size(), 6);
    for (int s = 1; s <= 6; ++s) {
        const PanelGrid &grid = table.grids[s - 1];
        QCOMPARE(grid.caption, QStringLiteral("Sensor %1:").arg(s));
        QList<int> written;
        for (const PanelCommand &command : grid.commands) {
            QCOMPARE(int(PanelRegisterMap::registerOf(command.field, command.index)), firstRegister + s - 1);
            written.append(command.value);
        }
        // Sorting both sides leaves the button order free but still fails on a missing, extra or
        // repeated value.
        std::sort(written.begin(), written.end());
        std::sort(values.begin(), values.end());
        QCOMPARE(written, values);
    }
}

void TestPanelTables::ledHintsAndColours()
{
    const PanelPageTable blinking = SensorPageTables::ledBlinking();
    // grids[2] is sensor 3, and grids[5] below is sensor 6.
    const PanelGrid &sensor3 = blinking.grids[2];
    // find returns a copy of the first control in the grid with the given value.
    auto find = [](const PanelGrid &grid, int value) {
        return *std::find_if(grid.commands.begin(), grid.commands.end(), [value](const PanelCommand &c) { return c.value == value; });
    };
    QCOMPARE(find(sensor3, 14).hint, QStringLiteral("Po naciśnięciu sensora dioda mruga w kolorze żółtym."));
    QCOMPARE(find(sensor3, 14).colour, (PanelColour{255, 255, 0}));
    QCOMPARE(find(sensor3, 2).hint, QStringLiteral("Po naciśnięciu sensora dioda świeci w kolorze zielonym."));
    QCOMPARE(find(sensor3, 2).colour, (PanelColour{0, 128, 0}));
    // Value 0 has the caption OFF instead of a colour name.
    QCOMPARE(find(sensor3, 0).caption, QStringLiteral("OFF"));
    QCOMPARE(find(sensor3, 0).hint, QStringLiteral("Po naciśnięciu sensora dioda nie świeci."));

    const PanelPageTable testTable = SensorPageTables::ledTest();
    const PanelGrid &test6 = testTable.grids[5];
    QCOMPARE(find(test6, 27).hint, QStringLiteral("Dioda mruga szybko w kolorze fioletowym."));
    QCOMPARE(find(test6, 27).colour, (PanelColour{255, 0, 255}));
    QCOMPARE(find(test6, 16).hint, QStringLiteral("Dioda mruga wolno w kolorze błękitnym."));
    QCOMPARE(find(test6, 5).hint, QStringLiteral("Dioda świeci na stałe w kolorze białym."));
    QCOMPARE(find(test6, 0).hint, QStringLiteral("Wyłączenie diody."));
    QCOMPARE(find(test6, 1).colour, (PanelColour{255, 0, 0}));
    QCOMPARE(find(test6, 3).colour, (PanelColour{0, 0, 255}));
    QCOMPARE(find(test6, 6).colour, (PanelColour{0, 255, 255}));
}

void TestPanelTables::restartCodeIsWhatTheWireCarries()
{
    // 86670 written to a 16-bit register.
    QCOMPARE(int(PanelRegisterMap::RestartCode), 21134);
    // 86670 exceeds 65535, so only 86670 - 65536 = 21134, that is 0x528E, reaches the register,
    // and RestartCode holds this value.
    QCOMPARE(int(PanelRegisterMap::RestartCode), 0x528E);
    QVERIFY(PanelRegisterMap::entry(Field::Restart).accepts(21134));
    // A nearby value, 0x5214, is refused, so the field does not take just any 16-bit word.
    QVERIFY(!PanelRegisterMap::entry(Field::Restart).accepts(0x5214));
}

void TestPanelTables::blindCheckBoxesCarryTheirPlace()
{
    const PanelPageTable page = BlindTables::assignment();
    // The captions keep their leading and trailing spaces exactly as given.
    QCOMPARE(page.caption, QStringLiteral(" Konfiguracja wyjść przypisanych do rolet:"));
    QCOMPARE(page.registerLabel, QStringLiteral("Rejestry: 42001 ... 42010"));
    QVERIFY(!page.registerLabelShown);
    QCOMPARE(page.grids.size(), 6);
    // Group, caption and first check box of each blind, as the form names them.
    const QList<std::tuple<QString, int>> names{
        {QStringLiteral("GroupBox102"), 27}, {QStringLiteral("GroupBox101"), 37}, {QStringLiteral("GroupBox103"), 47},
        {QStringLiteral("GroupBox105"), 67}, {QStringLiteral("GroupBox106"), 77}, {QStringLiteral("GroupBox104"), 57},
    };
    // The names list runs in blind order, not in form order: blind 4 is GroupBox105 and blind 6 is
    // GroupBox104, and the ten check boxes of each blind are numbered on from the given first box.
    for (int blind = 1; blind <= 6; ++blind) {
        const PanelGrid &grid = page.grids[blind - 1];
        const auto &[groupName, firstBox] = names[blind - 1];
        QCOMPARE(grid.objectName, groupName);
        QCOMPARE(grid.style, PanelControlStyle::Tick);
        QCOMPARE(grid.caption, QStringLiteral("Roleta %1: ").arg(blind));
        QCOMPARE(grid.registerLabel, QStringLiteral("Wskaż wyjścia, które będę obsługiwać roletę nr %1:").arg(blind));
        QCOMPARE(grid.commands.size(), 10);
        for (int output = 1; output <= 10; ++output) {
            const PanelCommand &box = grid.commands[output - 1];
            QCOMPARE(box.objectName, QStringLiteral("CheckBox%1").arg(firstBox + output - 1));
            QCOMPARE(box.caption, QStringLiteral("wyjście %1").arg(output));
            // The tag packs blind and output, e.g. blind 2 and output 10 give 3210, and blindOfTag
            // and outputOfTag must split it back.
            QCOMPARE(box.tag, 3000 + 100 * blind + output);
            QCOMPARE(BlindTables::blindOfTag(box.tag), blind);
            QCOMPARE(BlindTables::outputOfTag(box.tag), output);
            // The tick stands for the blind's number in the output's register.
            QCOMPARE(int(PanelRegisterMap::registerOf(box.field, box.index)), 42000 + output);
            // A tick writes the blind number into register 42000 + output, so all six grids share
            // the same ten registers.
            QCOMPARE(box.value, blind);
        }
    }
    // The sixth blind's group is the one named as the hidden group.
    QCOMPARE(QLatin1String(BlindTables::HiddenBlindGroup), std::get<0>(names[5]));
}

void TestPanelTables::blindOutputButtons_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QStringList>("buttons"); // "Roleta 1" .. "Roleta 6", then "OFF"
    // numbered gives seven consecutive names from first, e.g. 44 gives Button44 to Button50.
    auto numbered = [](int first) {
        QStringList names;
        for (int i = 0; i < 7; ++i)
            names << QStringLiteral("Button%1").arg(first + i);
        return names;
    };
    // Outputs 1 and 9 break the run: output 1 takes Button38 to Button43 and Button98 for OFF, and
    // output 9 takes Button93 to Button97, then Button99 and Button100.
    QTest::newRow("output 1") << 1 << (numbered(38).mid(0, 6) << QStringLiteral("Button98"));
    QTest::newRow("output 2") << 2 << numbered(44);
    QTest::newRow("output 5") << 5 << numbered(65);
    QTest::newRow("output 8") << 8 << numbered(86);
    QTest::newRow("output 9") << 9
                              << (numbered(93).mid(0, 5) << QStringLiteral("Button99") << QStringLiteral("Button100"));
    QTest::newRow("output 10") << 10 << numbered(101);
}

void TestPanelTables::blindOutputButtons()
{
    QFETCH(int, output);
    QFETCH(QStringList, buttons);
    const PanelPageTable page = BlindTables::outputs();
    QCOMPARE(page.caption, QStringLiteral(" Konfiguracja wyjść przypisanych do rolet: "));
    QCOMPARE(page.grids.size(), 10);
    const PanelGrid &grid = page.grids[output - 1];
    QCOMPARE(grid.caption, QStringLiteral(" Wyjście %1: ").arg(output));
    QCOMPARE(grid.commands.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const PanelCommand &button = grid.commands[i];
        // The first six buttons pick blinds 1 to 6 and the seventh, OFF, writes 0; each button's
        // tag equals its value.
        const int value = i < 6 ? i + 1 : 0;
        QCOMPARE(button.objectName, buttons[i]);
        QCOMPARE(button.caption, i < 6 ? QStringLiteral("Roleta %1").arg(value) : QStringLiteral("OFF"));
        QCOMPARE(button.tag, value);
        QCOMPARE(button.value, value);
        QCOMPARE(button.source, PanelCommand::Value::Fixed);
        // As with the check boxes, each output's buttons write register 42000 + output.
        QCOMPARE(int(PanelRegisterMap::registerOf(button.field, button.index)), 42000 + output);
    }
}

void TestPanelTables::sensorDescriptionsFitTheMap()
{
    const QList<SensorDescriptionTables::SensorGroup> sensors = SensorDescriptionTables::sensors();
    QCOMPARE(sensors.size(), 6);
    // The numbers of the texts and colours buttons do not follow sensor order, so they are listed
    // per sensor.
    const QStringList textButtons{"Button12", "Button18", "Button19", "Button20", "Button21", "Button22"};
    const QStringList colourButtons{"Button24", "Button23", "Button25", "Button26", "Button27", "Button28"};
    for (int s = 1; s <= 6; ++s) {
        const SensorDescriptionTables::SensorGroup &sensor = sensors[s - 1];
        QCOMPARE(sensor.caption, QStringLiteral("Sensor %1:").arg(s));
        QCOMPARE(sensor.upperStart, QStringLiteral("Nacisnieto"));
        QCOMPARE(sensor.lowerStart, QStringLiteral("sensor %1").arg(s));
        QCOMPARE(sensor.texts.objectName, textButtons[s - 1]);
        QCOMPARE(sensor.texts.caption, QStringLiteral("Napisy"));
        // The texts registers step by 20 for each sensor, e.g. 40210 for sensor 1 and 40230 for
        // sensor 2.
        QCOMPARE(int(PanelRegisterMap::registerOf(sensor.texts.field, sensor.texts.index)), 40190 + 20 * s);
        QCOMPARE(sensor.colours.objectName, colourButtons[s - 1]);
        QCOMPARE(sensor.colours.caption, QStringLiteral("Kolory"));
        QCOMPARE(sensor.colours.tag, s);
        // The colours button uses its tag, equal to s, as the index, which gives register 40330
        // for sensor 1.
        QCOMPARE(int(PanelRegisterMap::registerOf(sensor.colours.field, sensor.colours.tag)), 40329 + s);
        // The free colour registers step by 3, 40340 for sensor 1 and 40343 for sensor 2, matching
        // the field width of 3 checked in textPaletteEntries.
        QCOMPARE(int(PanelRegisterMap::registerOf(Field::SensorTextFreeColour, s)), 40337 + 3 * s);
    }
}

void TestPanelTables::textPaletteEntries()
{
    const QList<SensorDescriptionTables::PaletteEntry> &palette = SensorDescriptionTables::palette();
    // Entries 1 to 18 are named colours whose value equals their position counted from 1; entry 19
    // is the free RGB colour.
    QCOMPARE(palette.size(), 19);
    const PanelRegisterMap::Entry &field = PanelRegisterMap::entry(Field::SensorTextPaletteColour);
    for (int entry = 1; entry <= 18; ++entry) {
        QCOMPARE(palette[entry - 1].value, entry);
        // Each text starts with a space, its number, a colon and a space.
        QVERIFY(palette[entry - 1].text.startsWith(QStringLiteral(" %1: ").arg(entry)));
        QVERIFY(field.accepts(palette[entry - 1].value));
        QVERIFY(!palette[entry - 1].isFreeColour());
    }
    QCOMPARE(palette[6].text, QStringLiteral(" 7: GREENYELLOW"));
    QCOMPARE(palette[6].colour, (PanelColour{173, 255, 47}));
    QCOMPARE(palette[7].text, QStringLiteral(" 8: LIGHT_YELLOW"));
    QCOMPARE(palette[14].colour, (PanelColour{192, 192, 192}));
    QCOMPARE(palette[18].text, QStringLiteral(" 19: Paleta kolorów RGB"));
    QVERIFY(palette[18].isFreeColour());
    QCOMPARE(SensorDescriptionTables::FreeColourEntry, 19);
    QCOMPARE(PanelRegisterMap::entry(Field::SensorTextFreeColour).width, 3);
}

// QTEST_MAIN, unlike the QTEST_GUILESS_MAIN of the other tests, creates a full application object
// for this test.
QTEST_MAIN(TestPanelTables)
#include "tst_paneltables.moc"
