/*
 * Builds and drives one header group box from a HeaderTable. PanelKit first lays out the content
 * radio buttons in a grid. build then reads each button's grid position to place line edits beside
 * the contents that carry a user text, widens the other buttons across both columns and appends
 * the send button. A click on that button runs send, which writes the first checked content value
 * to its register; if a link is open and the content has a text, it pauses and has sendText write
 * the edits' text. The edits are kept in m_edits by object name, which is how sendText finds them.
 */
#include "headergroup.h"

#include "app/appcontext.h"
#include "base/pumpedpause.h"
#include "panelkit.h"
#include "paneltext.h"
#include "settingwidgets.h"
#include "textkeyfilter.h"

// Qt
#include <QAbstractButton>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The panel needs a moment after the content before it takes the text.
constexpr int PauseBeforeTextMs = 95;
// Under the caption of its radio button, past the indicator.
constexpr int IndentBelowChoice = 22;
// Caption width in pixels above which wrapCaption breaks the caption into two lines.
constexpr int MaxChoiceWidth = 270;

void wrapCaption(QAbstractButton *radio)
{
    const QString caption = radio->text();
    const QFontMetrics metrics = radio->fontMetrics();
    if (metrics.horizontalAdvance(caption) <= MaxChoiceWidth)
        return;
    QString wrapped = caption;
    // Walks the spaces from the right and breaks at the last one whose left part fits. Only one
    // break is made, so the second line can still be wider. A caption with no fitting space keeps
    // its text but still gets the accessible name.
    for (qsizetype space = wrapped.lastIndexOf(u' '); space > 0; space = wrapped.lastIndexOf(u' ', space - 1)) {
        if (metrics.horizontalAdvance(wrapped.left(space)) <= MaxChoiceWidth) {
            wrapped[space] = u'\n';
            break;
        }
    }
    radio->setText(wrapped);
    // Screen readers say the caption as one line.
    radio->setAccessibleName(caption);
}

} // namespace

HeaderGroup::HeaderGroup(AppContext &context, PanelKit &kit, HeaderTables::HeaderTable table,
                         TextKeyFilter &keyFilter, EditPlacement placement, QWidget *parent)
    : QObject(parent)
    , m_context(context)
    , m_kit(kit)
    , m_table(std::move(table))
{
    // Runs at once, so group() and sendButton() are set when the constructor returns.
    build(keyFilter, placement, parent);
}

void HeaderGroup::build(TextKeyFilter &keyFilter, EditPlacement placement, QWidget *parent)
{
    m_group = m_kit.buildGrid(m_table.choices, parent);
    auto *layout = qobject_cast<QGridLayout *>(m_group->layout());
    for (const HeaderTables::HeaderText &text : std::as_const(m_table.texts)) {
        // Each text's content must be one of the choice values; the assert checks this only in
        // debug builds.
        const auto choice = std::find_if(m_table.choices.commands.cbegin(), m_table.choices.commands.cend(),
                                         [&text](const PanelCommand &c) { return c.value == text.content; });
        Q_ASSERT(choice != m_table.choices.commands.cend());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The edits are anchored at the row of the radio button for that content.
        layout->getItemPosition(layout->indexOf(m_kit.control(choice->objectName)), &row, &column, &rowSpan,
                                &columnSpan);
        const int lineLength = PanelRegisterMap::entry(text.field).lineLength();
        for (int i = 0; i < text.edits.size(); ++i) {
            const HeaderTables::HeaderEdit &entry = text.edits[i];
            auto *edit = new QLineEdit(m_group);
            edit->setObjectName(entry.objectName);
            edit->setMaxLength(lineLength);
            edit->setToolTip(entry.hint);
            edit->setAccessibleName(entry.accessibleName);
            edit->setAccessibleDescription(entry.hint);
            // Room for the longest text the field takes.
            edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * lineLength * 4 / 5 + 14);
            keyFilter.watch(edit);
            // Beside its choice, or under it and indented; the lower line of a
            // two-line text under the upper one.
            if (placement == EditPlacement::BelowChoice) {
                // Inserting a row for each edit pushes the rows below down, so edit i lands i + 1
                // rows under its choice and spans columns 0 and 1.
                SettingWidgets::insertRow(layout, row + i + 1);
                auto *indented = new QHBoxLayout;
                indented->setContentsMargins(IndentBelowChoice, 0, 0, 0);
                indented->addWidget(edit);
                indented->addStretch();
                layout->addLayout(indented, row + i + 1, 0, 1, 2);
            } else {
                // The first edit shares the choice's row in column 1; each later edit gets a newly
                // inserted row below it.
                if (i > 0)
                    SettingWidgets::insertRow(layout, row + i);
                layout->addWidget(edit, row + i, 1);
            }
            m_edits.insert(entry.objectName, edit);
        }
    }
    // Contents without a text have the width of the group to themselves; a
    // long caption goes on two lines rather than widening the page.
    for (const PanelCommand &choice : std::as_const(m_table.choices.commands)) {
        // Choices with a text keep to column 0, because their edit may sit in column 1.
        if (HeaderTables::textFor(m_table, choice.value))
            continue;
        QAbstractButton *radio = m_kit.control(choice.objectName);
        wrapCaption(radio);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(radio), &row, &column, &rowSpan, &columnSpan);
        // Removing the button and adding it again is how its column span is changed to two.
        layout->removeWidget(radio);
        layout->addWidget(radio, row, 0, 1, 2);
    }
    m_send = new QPushButton(QStringLiteral("Prześlij"), m_group);
    m_send->setObjectName(m_table.sendName);
    // Drops the caption's last character and lowercases the rest: "Nagłówek górny:" gives
    // "Prześlij nagłówek górny".
    m_send->setAccessibleName(QStringLiteral("Prześlij ") + m_table.choices.caption.chopped(1).toLower());
    m_send->setAutoDefault(false);
    // The button goes in a new row after all the others; a column span of -1 reaches the last
    // column, and the button is right-aligned.
    layout->addWidget(m_send, layout->rowCount(), 0, 1, -1, Qt::AlignRight);
    // Column 0 takes the spare width, so the edits in column 1 keep their fixed width.
    layout->setColumnStretch(0, 1);
    connect(m_send, &QPushButton::clicked, this, &HeaderGroup::send);
}

// Sends only the first checked choice in table order, and does nothing when none is checked.
void HeaderGroup::send()
{
    RegisterWriteService &writer = m_context.writer();
    // The content and its text go out once each: the TCP link never confirms.
    SkipConfirmationScope skip(writer);
    for (const PanelCommand &choice : std::as_const(m_table.choices.commands)) {
        QAbstractButton *radio = m_kit.control(choice.objectName);
        if (!radio || !radio->isChecked())
            continue;
        // The content value is narrowed to 16 bits for the register write.
        writer.WriteRegister(PanelRegisterMap::registerOf(choice.field), quint16(choice.value));
        // Without a link the refusal has been shown once: the text would only
        // repeat it.
        if (!writer.anyLinkOpen())
            return;
        if (const HeaderTables::HeaderText *text = HeaderTables::textFor(m_table, choice.value)) {
            PumpedPause(PauseBeforeTextMs);
            sendText(*text);
        }
        return;
    }
}

// A two-line field needs two edits, upper then lower, each limited to the line length. Any other
// field writes the first edit's text with the field width, starting at the field's first register.
void HeaderGroup::sendText(const HeaderTables::HeaderText &text)
{
    RegisterWriteService &writer = m_context.writer();
    const PanelRegisterMap::Entry &field = PanelRegisterMap::entry(text.field);
    if (field.encoding == PanelRegisterMap::Encoding::TwoLineText) {
        PanelText::WriteTwoLineText(writer, field.firstRegister(), m_edits.value(text.edits[0].objectName)->text(),
                                    m_edits.value(text.edits[1].objectName)->text(), field.lineLength());
    } else {
        PanelText::WriteTextRegisters(writer, m_edits.value(text.edits[0].objectName)->text(), field.width,
                                      field.firstRegister());
    }
}

#include "moc_headergroup.cpp"
