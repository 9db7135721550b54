// Every table the panel pages are built from, held against the register map:
// each control writes a register the map has, a value the field takes, and no
// two controls of one grid write the same value to the same register.

#include "panel/headertables.h"
#include "panel/ledcolours.h"
#include "panel/panelregistermap.h"
#include "panel/paneltables.h"
#include "panel/sensorpagetables.h"
#include "panel/settingspagetables.h"

// Qt
#include <QSet>
#include <QTest>

using PanelRegisterMap::Field;

namespace {

QString where(const PanelTables::NamedGrid &grid, const PanelCommand &command)
{
    return QStringLiteral("%1 / %2 / %3").arg(grid.page, grid.grid.objectName, command.objectName);
}

// The indexes an entry can write to: its own, or every one when the page picks it.
QList<int> indexesOf(const PanelCommand &command)
{
    const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(command.field);
    if (command.index != 0 || !entry.indexed())
        return {command.index};
    QList<int> all;
    for (int i = entry.firstIndex; i <= entry.lastIndex; ++i)
        all.append(i);
    return all;
}

} // namespace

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
};

void TestPanelTables::everyEntryFitsTheRegisterMap()
{
    const QList<PanelTables::NamedGrid> grids = PanelTables::allGrids();
    QVERIFY(grids.size() > 30);
    for (const PanelTables::NamedGrid &grid : grids) {
        QVERIFY2(!grid.grid.commands.isEmpty(), qPrintable(grid.grid.objectName));
        for (const PanelCommand &command : grid.grid.commands) {
            const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(command.field);
            QVERIFY2(entry.encoding == PanelRegisterMap::Encoding::Code, qPrintable(where(grid, command)));
            for (int index : indexesOf(command)) {
                QVERIFY2(PanelRegisterMap::validIndex(command.field, index), qPrintable(where(grid, command)));
                if (command.source == PanelCommand::Value::Run) {
                    // A run covers index .. index + length - 1, each one a register of the field.
                    QVERIFY2(PanelRegisterMap::validIndex(command.field, index + int(command.run.size()) - 1),
                             qPrintable(where(grid, command)));
                }
            }
            const QList<int> values = command.possibleValues();
            QVERIFY2(!values.isEmpty(), qPrintable(where(grid, command)));
            for (int value : values)
                QVERIFY2(entry.accepts(value), qPrintable(where(grid, command) + QStringLiteral(" value %1").arg(value)));
        }
        // A choice grid starts with one of its own choices.
        if (grid.grid.style == PanelControlStyle::Choice) {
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
    for (const PanelTables::NamedGrid &grid : PanelTables::allGrids()) {
        QSet<QString> written;
        for (const PanelCommand &command : grid.grid.commands) {
            // The button that writes a grid's choice writes what the choices hold.
            if (command.source == PanelCommand::Value::Chosen && grid.grid.style == PanelControlStyle::Choice)
                continue;
            for (int index : indexesOf(command)) {
                // What each register receives: a run puts word k into the k-th register from index.
                QList<QPair<int, int>> writes;
                if (command.source == PanelCommand::Value::Run) {
                    for (int k = 0; k < command.run.size(); ++k)
                        writes.append({PanelRegisterMap::registerOf(command.field, index + k), command.run[k]});
                } else {
                    for (int value : command.possibleValues())
                        writes.append({PanelRegisterMap::registerOf(command.field, index), value});
                }
                for (const auto &[reg, value] : writes) {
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
    QSet<QString> names;
    auto add = [&names](const QString &name) {
        QVERIFY2(!name.isEmpty(), "a control without a name");
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    };
    for (const PanelTables::NamedGrid &grid : PanelTables::allGrids()) {
        add(grid.grid.objectName);
        for (const PanelCommand &command : grid.grid.commands)
            add(command.objectName);
    }
    for (const SettingsPageTables::SpinSetting &spin : SettingsPageTables::allSpins())
        add(spin.objectName);
    for (const HeaderTables::HeaderTable &header : {HeaderTables::top(), HeaderTables::bottom()}) {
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
        QVERIFY2(spin.minimum <= spin.start && spin.start <= spin.maximum, qPrintable(spin.objectName));
        for (int value = spin.minimum; value <= spin.maximum; ++value)
            QVERIFY2(entry.accepts(value), qPrintable(spin.objectName + QStringLiteral(" %1").arg(value)));
        // Every value of the range can be typed, and no more digits than the largest needs.
        QCOMPARE(QString::number(spin.maximum).size(), spin.maxDigits);
    }
    for (const SettingsPageTables::ScrollSetting &scroll : SettingsPageTables::allScrolls()) {
        const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(scroll.save.field);
        QVERIFY(entry.accepts(scroll.minimum) && entry.accepts(scroll.maximum));
        QVERIFY(scroll.minimum <= scroll.save.value && scroll.save.value <= scroll.maximum);
    }
}

void TestPanelTables::headerTextsGoToTextFields()
{
    const QList<QPair<HeaderTables::HeaderTable, QList<int>>> headers{
        {HeaderTables::top(), {7, 8}},
        {HeaderTables::bottom(), {7, 8, 9}},
    };
    for (const auto &[header, withText] : headers) {
        QList<int> found;
        for (const PanelCommand &choice : header.choices.commands) {
            if (const HeaderTables::HeaderText *text = HeaderTables::textFor(header, choice.value)) {
                found.append(choice.value);
                const PanelRegisterMap::Entry &entry = PanelRegisterMap::entry(text->field);
                const bool twoLines = entry.encoding == PanelRegisterMap::Encoding::TwoLineText;
                QVERIFY(twoLines || entry.encoding == PanelRegisterMap::Encoding::Text);
                QCOMPARE(text->edits.size(), twoLines ? 2 : 1);
                // The text lies inside the registers the group's label names.
                QVERIFY(int(entry.lastRegister()) <= header.choices.registerLabel.section(u' ', -1).toInt());
            }
        }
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
    QList<int> levels;
    for (int v = 1; v <= 9; ++v)
        levels.append(v);
    QList<int> blinking{0};
    QList<int> test{0};
    for (int c = 1; c <= 7; ++c) {
        blinking << c << 10 + c;
        test << c << 10 + c << 20 + c;
    }
    QTest::newRow("sensitivity") << SensorPageTables::sensitivity() << 40071 << levels;
    QTest::newRow("LED after a press") << SensorPageTables::ledBlinking() << 40101 << blinking;
    QTest::newRow("LED test") << SensorPageTables::ledTest() << 40121 << test;
}

void TestPanelTables::sensorGridsCoverEverySensorAndValue()
{
    QFETCH(PanelPageTable, table);
    QFETCH(int, firstRegister);
    QFETCH(QList<int>, values);
    QCOMPARE(table.grids.size(), 6);
    for (int s = 1; s <= 6; ++s) {
        const PanelGrid &grid = table.grids[s - 1];
        QCOMPARE(grid.caption, QStringLiteral("Sensor %1:").arg(s));
        QList<int> written;
        for (const PanelCommand &command : grid.commands) {
            QCOMPARE(int(PanelRegisterMap::registerOf(command.field, command.index)), firstRegister + s - 1);
            written.append(command.value);
        }
        std::sort(written.begin(), written.end());
        std::sort(values.begin(), values.end());
        QCOMPARE(written, values);
    }
}

void TestPanelTables::ledHintsAndColours()
{
    const PanelPageTable blinking = SensorPageTables::ledBlinking();
    const PanelGrid &sensor3 = blinking.grids[2];
    auto find = [](const PanelGrid &grid, int value) {
        return *std::find_if(grid.commands.begin(), grid.commands.end(), [value](const PanelCommand &c) { return c.value == value; });
    };
    QCOMPARE(find(sensor3, 14).hint, QStringLiteral("Po naciśnięciu sensora dioda mruga w kolorze żółtym."));
    QCOMPARE(find(sensor3, 14).colour, (PanelColour{255, 255, 0}));
    QCOMPARE(find(sensor3, 2).hint, QStringLiteral("Po naciśnięciu sensora dioda świeci w kolorze zielonym."));
    QCOMPARE(find(sensor3, 2).colour, (PanelColour{0, 128, 0}));
    QCOMPARE(find(sensor3, 0).caption, QStringLiteral("OFF"));
    QCOMPARE(find(sensor3, 0).hint, QStringLiteral("Po naciśnięciu sensora dioda nie świeci."));

    const PanelGrid &test6 = SensorPageTables::ledTest().grids[5];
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
    QCOMPARE(int(PanelRegisterMap::RestartCode), 0x528E);
    QVERIFY(PanelRegisterMap::entry(Field::Restart).accepts(21134));
    QVERIFY(!PanelRegisterMap::entry(Field::Restart).accepts(0x5214));
}

QTEST_MAIN(TestPanelTables)
#include "tst_paneltables.moc"
