/*
 * Builds the first record-editor step: a grid of input radio buttons with row labels, a
 * sequential-control checkbox, a delay spin box and a group of bus radio buttons. The grid's
 * captions, visibility, widths and row labels come from DaliInputGrid::RelabelInputGrid for the
 * checked bus and the sequential state. The step runs it again whenever a bus is checked or
 * sequential control toggles. The input choice is kept in m_inputs under each button's tag, with a
 * hidden member at ClearTag. Choosing any other tag emits inputRowChosen with that tag's row, and
 * the getters and setters expose the choices to the record editor.
 */
#include "daliinputstep.h"

#include "dalichoicewidgets.h"
#include "dalieditortables.h"
#include "daliinputgrid.h"

// Qt
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

DaliInputStep::DaliInputStep(QWidget *parent)
    : QWidget(parent)
{
    m_heading = DaliChoiceWidgets::heading("Label77", QStringLiteral("Przypisanie przycisku lub wejścia"), this);

    // The build helpers create m_inputGroup, m_inputs, m_rowLabels, m_buses and m_delay. They must
    // run before the connections and the relabelling below, which use those members.
    QGroupBox *grid = buildInputGrid();
    m_sequential = new QCheckBox(QStringLiteral("Sterowanie sekwencyjne A -> B -> C -> D -> E"), this);
    m_sequential->setObjectName(QStringLiteral("CheckBox26"));
    QGroupBox *delay = buildDelay();
    QGroupBox *buses = buildBuses();

    // The grid with its sequential switch and, beside it, the delay; the bus
    // below, where its long captions have the editor's whole width.
    auto *left = new QVBoxLayout;
    left->addWidget(grid);
    left->addWidget(m_sequential);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    // Stretch factor 1 gives the delay box the spare width beside the grid, and AlignTop keeps it
    // level with the grid's top.
    top->addWidget(delay, 1, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(top);
    layout->addWidget(buses);
    layout->addStretch(1);

    connect(m_sequential, &QCheckBox::toggled, this, &DaliInputStep::sequentialToggled);
    // An exclusive group reports both the button going off and the one coming on. Filtering on on
    // relabels once per change, using the sequential state the checkbox has at that moment.
    connect(m_buses, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RelabelInputGrid(sequential());
    });
    // Checking the hidden clear button is filtered out, so clearing the choice never reports a
    // row.
    connect(m_inputs, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (on && tag != DaliInputGrid::ClearTag)
            Q_EMIT inputRowChosen(DaliInputGrid::rowOf(tag));
    });

    // Every step caption is in place before the first relabelling hides them.
    // The step is widest with all five columns on show: it keeps that width, so
    // the record list beside it does not jump when sequential control changes.
    RelabelInputGrid(true);
    setMinimumWidth(sizeHint().width());
    // Checking a bus button fires the idToggled handler above, which relabels for the still
    // unchecked sequential state. This relies on the bus table giving a button with id 0.
    m_buses->button(0)->setChecked(true);
    // Leaves the grid in the non-sequential layout that matches the unchecked checkbox.
    RelabelInputGrid(false);
}

QGroupBox *DaliInputStep::buildInputGrid()
{
    m_inputGroup = new QGroupBox(QStringLiteral(" Wybór przycisku do konfiguracji: "), this);
    m_inputGroup->setObjectName(QStringLiteral("GroupBox92"));
    m_inputs = new QButtonGroup(m_inputGroup);
    auto *layout = new QGridLayout(m_inputGroup);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);

    // Row labels sit in grid column 0, one per row. m_rowLabels is indexed by row - 1, which
    // RelabelInputGrid also relies on.
    for (int row = 1; row <= DaliInputGrid::Rows; ++row) {
        auto *label = new QLabel(m_inputGroup);
        label->setObjectName(DaliInputGrid::rowLabelName(row));
        layout->addWidget(label, row - 1, 0);
        m_rowLabels.append(label);
    }
    // Buttons are made column by column, and input column c goes into grid column 1 + c, right of
    // the labels.
    for (int column = 0; column < DaliInputGrid::Columns; ++column) {
        for (int row = 1; row <= DaliInputGrid::Rows; ++row) {
            const int tag = DaliInputGrid::tagOf(row, column);
            auto *radio = new QRadioButton(m_inputGroup);
            radio->setObjectName(DaliInputGrid::objectName(tag));
            radio->setProperty("tag", tag);
            // A fixed size policy keeps each button at the width RelabelInputGrid sets, so the
            // layout does not stretch or squeeze them.
            radio->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The button id is the tag, so checkedId(), button(tag) and idToggled all speak in
            // tags.
            m_inputs->addButton(radio, tag);
            layout->addWidget(radio, row - 1, 1 + column);
            // The row label's buddy is the row's first-column button, so the label's mnemonic
            // moves focus into that row.
            if (column == 0)
                m_rowLabels[row - 1]->setBuddy(radio);
        }
    }
    // Checked to clear the choice; never shown.
    auto *clear = new QRadioButton(QStringLiteral("wyczyść wybór"), m_inputGroup);
    clear->setObjectName(DaliInputGrid::objectName(DaliInputGrid::ClearTag));
    clear->setProperty("tag", DaliInputGrid::ClearTag);
    clear->hide();
    // An exclusive QButtonGroup does not let its checked button be unchecked directly. The choice
    // is cleared by checking this hidden member instead.
    m_inputs->addButton(clear, DaliInputGrid::ClearTag);
    // The stretch column after the last button column takes any extra width, keeping the buttons
    // packed beside their labels.
    layout->setColumnStretch(1 + DaliInputGrid::Columns, 1);
    return m_inputGroup;
}

QGroupBox *DaliInputStep::buildBuses()
{
    auto *group = new QGroupBox(QStringLiteral(" Rozróżnianie magistrali sensorów:"), this);
    group->setObjectName(QStringLiteral("GroupBoxMagistrale"));
    m_buses = new QButtonGroup(group);
    auto *layout = new QVBoxLayout(group);
    for (QRadioButton *radio : DaliChoiceWidgets::radioButtons(DaliEditorTables::buses(), m_buses, group))
        layout->addWidget(radio);
    return group;
}

QGroupBox *DaliInputStep::buildDelay()
{
    auto *group = new QGroupBox(QStringLiteral(" Opóźnienie zadziałania: "), this);
    group->setObjectName(QStringLiteral("GroupBoxOpoznienie"));
    m_delay = new QSpinBox(group);
    m_delay->setObjectName(QStringLiteral("SpinEdit8"));
    // The range matches the caption built below, and QSpinBox clamps values set outside it,
    // including through setDelay.
    m_delay->setRange(0, 1000);
    m_delay->setValue(0);
    m_delay->setAccessibleName(QStringLiteral("Opóźnienie zadziałania w sekundach"));
    auto *unit = new QLabel(QStringLiteral("s"), group);
    unit->setBuddy(m_delay);
    auto *range = new QLabel(QStringLiteral("0 ... 1000 sekund"), group);
    range->setObjectName(QStringLiteral("LabelZakresOpoznienia"));
    // Screen readers get the same range text that sighted users see beside the box.
    m_delay->setAccessibleDescription(range->text());
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_delay);
    layout->addWidget(unit);
    layout->addSpacing(12);
    layout->addWidget(range);
    layout->addStretch();
    return group;
}

QRadioButton *DaliInputStep::inputRadio(int tag) const
{
    // Returns null for a tag with no button. RelabelInputGrid dereferences the result for tags
    // 1..Inputs, so each of those tags must have a button.
    return qobject_cast<QRadioButton *>(m_inputs->button(tag));
}

int DaliInputStep::inputTag() const
{
    // QButtonGroup gives -1 when no button is checked; the max turns that into 0.
    return std::max(m_inputs->checkedId(), 0);
}

void DaliInputStep::checkInput(int tag)
{
    // A tag with no button is ignored and leaves the current choice as it is.
    if (QAbstractButton *radio = m_inputs->button(tag))
        radio->setChecked(true);
}

bool DaliInputStep::sequential() const
{
    return m_sequential->isChecked();
}

void DaliInputStep::setSequential(bool on)
{
    m_sequential->setChecked(on);
}

int DaliInputStep::bus() const
{
    // Gives -1 before any bus is checked, as during the constructor's first relabelling.
    return m_buses->checkedId();
}

void DaliInputStep::checkBus(int bus)
{
    if (QAbstractButton *radio = m_buses->button(bus))
        radio->setChecked(true);
}

int DaliInputStep::delay() const
{
    return m_delay->value();
}

void DaliInputStep::setDelay(int seconds)
{
    m_delay->setValue(seconds);
}

void DaliInputStep::sequentialToggled(bool on)
{
    // Another set of inputs is on show: the old choice would mean another input.
    checkInput(DaliInputGrid::ClearTag);
    // The choice is cleared before relabelling, so no radio stays checked while its meaning
    // changes.
    RelabelInputGrid(on);
}

void DaliInputStep::RelabelInputGrid(bool sequential)
{
    // Captions change in a batch; the grid is drawn once, when all are in place.
    m_inputGroup->setUpdatesEnabled(false);
    // When the caption source gives no caption for a radio, it keeps its earlier text, such as a
    // step caption from the constructor's all-columns pass.
    const DaliInputGrid::Labels labels = DaliInputGrid::RelabelInputGrid(bus(), sequential);
    for (int row = 1; row <= DaliInputGrid::Rows; ++row)
        m_rowLabels[row - 1]->setText(labels.rowLabels[row - 1]);

    for (int tag = 1; tag <= DaliInputGrid::Inputs; ++tag) {
        QRadioButton *radio = inputRadio(tag);
        const DaliInputGrid::RadioLabel &label = labels.radios[std::size_t(tag)];
        if (label.caption)
            radio->setText(*label.caption);
        // The accessible name pairs the row's label with the radio's current text, whether that
        // text is new or kept.
        radio->setAccessibleName(DaliInputGrid::accessibleName(labels.rowLabels[DaliInputGrid::rowOf(tag) - 1],
                                                               radio->text()));
        radio->setVisible(label.visible);
    }
    // The narrow width fits a step caption at the style's font; the wide one a
    // whole "(funkcja przycisku nr: ...)" caption.
    int narrow = DaliInputGrid::NarrowWidth;
    for (int tag = 1; tag <= DaliInputGrid::Inputs; ++tag) {
        const DaliInputGrid::RadioLabel &label = labels.radios[std::size_t(tag)];
        if (label.visible && label.width != DaliInputGrid::WideWidth)
            narrow = std::max(narrow, inputRadio(tag)->sizeHint().width());
    }
    for (int tag = 1; tag <= DaliInputGrid::Inputs; ++tag) {
        QRadioButton *radio = inputRadio(tag);
        const std::optional<int> width = labels.radios[std::size_t(tag)].width;
        // A wide radio gets at least WideWidth and more if its own text needs it. A radio with no
        // width, or any other width, gets the shared narrow width.
        const int wanted = width == DaliInputGrid::WideWidth ? std::max(*width, radio->sizeHint().width()) : narrow;
        // A first-column radio with no width given is not touched and keeps whatever width it
        // already has. Every other radio is fixed to the width just worked out.
        if (width || DaliInputGrid::columnOf(tag) > 0)
            radio->setFixedWidth(wanted);
    }
    // Turning updates back on repaints the group once, with all captions and widths in place.
    m_inputGroup->setUpdatesEnabled(true);
}

#include "moc_daliinputstep.cpp"
