/*
 * Turns panel page tables into Qt widgets and sends their clicks to the register writer. buildPage
 * lays out notes and grids in an outer group, and buildGrid fills one group box per grid.
 * buildControl makes each radio button, check box or push button and records it in m_controls.
 * Push buttons call write, which finds the register through PanelRegisterMap and writes a fixed,
 * blink-offset, chosen or run value; when the entry leaves the index at 0, write takes it from the
 * page's index source. Radio buttons of Choice grids only store their value for later Chosen
 * writes, and check boxes only emit ticked.
 */
#include "panelkit.h"

#include "app/appcontext.h"
#include "app/choicebutton.h"
#include "panelwidgets.h"

// Qt
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using PanelRegisterMap::Field;

namespace {

// Size of an uncaptioned colour panel. A captioned one is 2 * 34 + 6 = 74 pixels wide and spans
// two grid columns.
constexpr int PanelWidth = 34;
constexpr int PanelHeight = 24;

QString rgb(const PanelColour &colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue);
}

// Steady colours are flat; blinking ones are striped with dark bands, the fast
// ones twice as densely.
QString panelStyle(const PanelCommand &entry)
{
    const QString frame = QStringLiteral("border: 1px solid #505050; border-radius: 2px;");
    const QString focus = QStringLiteral("QPushButton:focus { border: 2px solid #1565c0; }"
                                         "QPushButton:hover { border: 1px solid #000000; }"
                                         "QPushButton:pressed { border: 2px inset #000000; }");
    // An entry without a colour (red -1) becomes a dark button with bold white text.
    if (!entry.colour.isValid())
        return QStringLiteral("QPushButton { background: #303030; color: white; font-weight: bold; %1 }").arg(frame)
            + focus;
    // LED values 11..17 blink and 21..27 blink fast. For example, 14 gives 2 coloured bands, 24
    // gives 4, and values up to 10 are steady.
    const int bands = entry.value > 20 ? 4 : entry.value > 10 ? 2 : 0;
    if (bands == 0)
        return QStringLiteral("QPushButton { background: %1; %2 }").arg(rgb(entry.colour), frame) + focus;
    QString stops;
    // Each band has a coloured half and a dark half, so 2 bands make 4 stripes of width 0.25.
    const double step = 1.0 / (2 * bands);
    for (int band = 0; band < 2 * bands; ++band) {
        const QString colour = band % 2 == 0 ? rgb(entry.colour) : QStringLiteral("rgb(60, 60, 60)");
        // Each stripe ends 0.001 before the next one starts, which gives hard edges instead of a
        // blend. For example, stripe 1 of 4 runs from 0.25 to 0.499 in dark grey.
        stops += QStringLiteral(", stop:%1 %3, stop:%2 %3").arg(band * step).arg((band + 1) * step - 0.001).arg(colour);
    }
    // Drops the leading ", " left by the first stop.
    stops.remove(0, 2);
    return QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, %1); %2 }")
               .arg(stops, frame)
        + focus;
}

} // namespace

PanelKit::PanelKit(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void PanelKit::setChoiceSource(Field field, std::function<std::optional<int>()> source)
{
    m_choiceSources.insert(field, std::move(source));
}

// A source set with setChoiceSource wins over the value a Choice grid stored. With neither,
// nothing is chosen and Chosen entries write nothing.
std::optional<int> PanelKit::chosen(Field field) const
{
    if (const auto source = m_choiceSources.constFind(field); source != m_choiceSources.constEnd())
        return (*source)();
    if (const auto choice = m_choices.constFind(field); choice != m_choices.constEnd())
        return *choice;
    return std::nullopt;
}

// Stores and announces the value even when it equals the stored one.
void PanelKit::choose(Field field, int value)
{
    m_choices.insert(field, value);
    Q_EMIT choiceMade(field, value);
}

QAbstractButton *PanelKit::buildControl(const PanelGrid &grid, const PanelCommand &entry, QWidget *parent)
{
    QAbstractButton *button = nullptr;
    // Only Fixed entries of a Choice grid become radio buttons. The grid's Chosen entries fall
    // through to push buttons that write the chosen value.
    const bool isChoice = grid.style == PanelControlStyle::Choice && entry.source == PanelCommand::Value::Fixed;
    if (isChoice) {
        auto *radio = new QRadioButton(entry.caption, parent);
        const Field field = entry.field;
        const int value = entry.value;
        ChoiceButton::onChosen(radio, this, [this, field, value] { choose(field, value); });
        button = radio;
    } else if (grid.style == PanelControlStyle::Tick) {
        auto *box = new QCheckBox(entry.caption, parent);
        // Toggled, so a screen reader's toggle action counts as a click.
        connect(box, &QCheckBox::toggled, this, [this, entry](bool on) { Q_EMIT ticked(entry, on); });
        button = box;
    } else {
        auto *push = new QPushButton(entry.caption, parent);
        if (grid.style == PanelControlStyle::ColourPanel) {
            // A captioned panel is made wide enough for its text, and buildGrid reads this width
            // to decide on a two-column span.
            push->setFixedSize(entry.caption.isEmpty() ? QSize(PanelWidth, PanelHeight) : QSize(2 * PanelWidth + 6, PanelHeight));
            push->setStyleSheet(panelStyle(entry));
        } else if (grid.style == PanelControlStyle::LevelButton) {
            push->setFixedSize(28, 26);
        }
        // Keeps the button from acting as a dialog's default when it has focus, so Enter does not
        // press it.
        push->setAutoDefault(false);
        // The entry is captured by copy. Passing the entry's own index lets write use the page's
        // selected button when that index is 0.
        connect(push, &QPushButton::clicked, this, [this, entry] { write(entry, entry.index); });
        button = push;
    }
    button->setObjectName(entry.objectName);
    if (entry.tag >= 0)
        button->setProperty("Tag", entry.tag);
    if (!entry.hint.isEmpty()) {
        button->setToolTip(entry.hint);
        button->setAccessibleDescription(entry.hint);
    }
    // A panel shows only its colour and a level button only its number: say
    // which sensor and what they do.
    if (grid.style == PanelControlStyle::ColourPanel)
        button->setAccessibleName(grid.caption + QLatin1Char(' ') + (entry.caption.isEmpty() ? entry.hint : entry.caption));
    else if (grid.style == PanelControlStyle::LevelButton)
        button->setAccessibleName(grid.caption + QStringLiteral(" czułość ") + entry.caption);
    // Every control is kept for lookups by control() and controls(); the widgets themselves belong
    // to their parent.
    m_controls.append(button);
    return button;
}

QGroupBox *PanelKit::buildGrid(const PanelGrid &grid, QWidget *parent)
{
    auto *group = PanelWidgets::registerGroup(grid.objectName.toLatin1().constData(), grid.caption, grid.registerLabel,
                                              parent);
    auto *layout = qobject_cast<QGridLayout *>(group->layout());
    // Controls start below whatever rows registerGroup already placed in the layout.
    const int firstRow = layout->rowCount();
    const bool captionedRows = !grid.rowCaptions.isEmpty();
    // Column 0 is kept for row captions when the grid has any.
    const int firstColumn = captionedRows ? 1 : 0;
    // A button group, exclusive by default, makes the radio buttons of a Choice grid exclude one
    // another. The group box owns it.
    auto *exclusive = grid.style == PanelControlStyle::Choice ? new QButtonGroup(group) : nullptr;
    int row = firstRow;
    int column = 0;
    for (const PanelCommand &entry : grid.commands) {
        QAbstractButton *button = buildControl(grid, entry, group);
        const bool isChoice = exclusive && entry.source == PanelCommand::Value::Fixed;
        if (isChoice) {
            exclusive->addButton(button);
            // The start choice is checked and stored straight into m_choices without choose, so no
            // choiceMade is emitted.
            if (entry.value == grid.chosenAtStart) {
                button->setChecked(true);
                m_choices.insert(entry.field, entry.value);
            }
        } else if (exclusive) {
            // The button that writes the choice closes the grid, on a row of its own.
            if (column != 0)
                ++row;
            layout->addWidget(button, row, 0, 1, -1, Qt::AlignRight);
            ++row;
            column = 0;
            continue;
        }
        // Captioned rows: a new row starts after columns controls or with the
        // last control (which stands alone, as "OFF" does).
        if (captionedRows && row - firstRow < grid.rowCaptions.size() && column == 0
            && !grid.rowCaptions[row - firstRow].isEmpty()) {
            auto *caption = new QLabel(grid.rowCaptions[row - firstRow], group);
            // Rows are numbered from 1 in the object name, so the first row gets the grid's name
            // plus Wiersz1.
            caption->setObjectName(grid.objectName + QStringLiteral("Wiersz%1").arg(row - firstRow + 1));
            layout->addWidget(caption, row, 0);
        }
        // Only captioned colour panels exceed 2 * PanelWidth (74 against 68 pixels), so only they
        // take two columns.
        const bool wide = grid.style == PanelControlStyle::ColourPanel && button->width() > 2 * PanelWidth;
        layout->addWidget(button, row, firstColumn + column, 1, wide ? 2 : 1);
        // With 3 columns, controls 0..2 fill the first row and control 3 starts the next.
        if (++column == grid.columns) {
            column = 0;
            ++row;
        }
    }
    // Small controls get tight spacing. A stretching empty column after the last one keeps them
    // packed to the left.
    if (grid.style == PanelControlStyle::LevelButton || grid.style == PanelControlStyle::ColourPanel) {
        layout->setHorizontalSpacing(4);
        layout->setColumnStretch(layout->columnCount(), 1);
    }
    return group;
}

QGroupBox *PanelKit::buildPage(const PanelPageTable &table, QWidget *parent)
{
    auto *page = PanelWidgets::registerGroup(table.objectName.toLatin1().constData(), table.caption,
                                             table.registerLabel, parent);
    auto *layout = qobject_cast<QGridLayout *>(page->layout());
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(8);
    // The label is found by the page's object name plus Rejestry and is hidden only if present.
    if (!table.registerLabelShown) {
        if (auto *registers = page->findChild<QLabel *>(table.objectName + QStringLiteral("Rejestry")))
            registers->hide();
    }
    int row = layout->rowCount();
    for (const QString &note : table.notes) {
        auto *label = table.notesStandOut ? PanelWidgets::registerLabel(note, page) : new QLabel(note, page);
        // The number in the note's name is its layout row, not a count from 1.
        label->setObjectName(table.objectName + QStringLiteral("Opis%1").arg(row));
        if (table.notesStandOut)
            label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, row++, 0, 1, -1);
    }
    for (const PanelGrid &grid : table.leading)
        layout->addWidget(buildGrid(grid, page), row++, 0, 1, table.gridColumns);
    for (int i = 0; i < table.grids.size(); ++i)
        layout->addWidget(buildGrid(table.grids[i], page), row + i / table.gridColumns, i % table.gridColumns);
    // Rounds up: 7 grids in 3 columns take 3 rows, and no grids take no rows.
    row += (int(table.grids.size()) + table.gridColumns - 1) / table.gridColumns;
    if (!table.below.isEmpty()) {
        // The below grids share one row, aligned to the bottom, with a stretch after them pushing
        // them left.
        auto *below = new QHBoxLayout;
        for (const PanelGrid &grid : table.below)
            below->addWidget(buildGrid(grid, page), 0, Qt::AlignBottom);
        below->addStretch();
        layout->addLayout(below, row, 0, 1, table.gridColumns);
    }
    return page;
}

void PanelKit::write(const PanelCommand &entry, int index)
{
    const PanelRegisterMap::Entry &field = PanelRegisterMap::entry(entry.field);
    // An index of 0 on an indexed field means the page decides, if it has set an index source.
    if (index == 0 && field.indexed() && m_indexSource)
        index = m_indexSource();
    // An out-of-range index writes nothing, for example 0 left on an indexed field with no index
    // source. This also keeps registerOf's assertion from firing.
    if (!PanelRegisterMap::validIndex(entry.field, index))
        return;
    const quint16 reg = PanelRegisterMap::registerOf(entry.field, index);
    RegisterWriteService &writer = m_context.writer();
    switch (entry.source) {
    case PanelCommand::Value::Fixed:
        writer.WriteRegister(reg, quint16(entry.value));
        break;
    case PanelCommand::Value::PlusBlinkOffset:
        // The page's current blink offset is added to the state code; state 0 is written as 0.
        writer.WriteRegister(reg, PanelRegisterMap::iconFieldStateValue(entry.value, m_context.state().blinkOffset()));
        break;
    case PanelCommand::Value::Chosen:
        // A value the field does not take never leaves the program.
        if (const std::optional<int> value = chosen(entry.field); value && field.accepts(*value))
            writer.WriteRegister(reg, quint16(*value));
        break;
    case PanelCommand::Value::Run:
        // Run values go into the write buffer from slot 1 upward. WriteRegisters is then given the
        // first register and the number of values.
        for (int k = 0; k < entry.run.size(); ++k)
            writer.WriteBuffer(k + 1) = quint16(entry.run[k]);
        writer.WriteRegisters(reg, quint16(entry.run.size()));
        break;
    }
}

QAbstractButton *PanelKit::control(const QString &objectName) const
{
    // Linear search: the first control with that name is returned, or null when none matches.
    for (QAbstractButton *button : m_controls) {
        if (button->objectName() == objectName)
            return button;
    }
    return nullptr;
}

#include "moc_panelkit.cpp"
