/*
 * Builds the "Rolety" page from BlindTables::assignment through PanelKit, maps each check box by
 * its tag, hides the sixth blind's group and adds a save button. The kit's ticks go to
 * BlindSelection, whose shownChanged signals set each box's visibility. The save button takes the
 * selection's assignment, puts it on its caption and writes it.
 */
#include "blindspage.h"

#include "app/appcontext.h"
#include "blindassignment.h"
#include "blindtables.h"
#include "panel/panelkit.h"

// Qt
#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

BlindsPage::BlindsPage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_kit(new PanelKit(context, this))
{
    const PanelPageTable table = BlindTables::assignment();
    QGroupBox *page = m_kit->buildPage(table, this);
    for (const PanelGrid &grid : table.grids) {
        for (const PanelCommand &entry : grid.commands)
            m_boxes.insert(entry.tag, m_kit->control(entry.objectName));
    }
    if (auto *hidden = page->findChild<QGroupBox *>(QLatin1String(BlindTables::HiddenBlindGroup)))
        hidden->hide();

    m_save = new QPushButton(BlindTables::saveCaption(), page);
    m_save->setObjectName(QLatin1String(BlindTables::SaveButton));
    m_save->setAutoDefault(false);
    // After a save the caption shows the values sent; what the button does stays told.
    m_save->setAccessibleDescription(BlindTables::saveCaption());
    m_save->setToolTip(QStringLiteral("Wysyła przypisanie wyjść 1 ... 10 do rolet (rejestry 42001 ... 42010)."));
    // The page's layout is used as a grid without a null check.
    auto *pageLayout = qobject_cast<QGridLayout *>(page->layout());
    // Using rowCount as the row puts the button below every existing row, and a column span of -1
    // stretches it to the right edge.
    pageLayout->addWidget(m_save, pageLayout->rowCount(), 0, 1, -1, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(page);
    layout->addStretch();

    connect(m_kit, &PanelKit::ticked, this, &BlindsPage::tick);
    connect(&m_selection, &BlindSelection::shownChanged, this, [this](int blind, int output, bool shown) {
        if (QAbstractButton *box = checkBox(blind, output))
            box->setVisible(shown);
    });
    connect(m_save, &QPushButton::clicked, this, &BlindsPage::SaveBlindAssignment);
}

void BlindsPage::tick(const PanelCommand &entry, bool on)
{
    // The tag decodes back to its place: 3304 gives blind 3, output 4.
    m_selection.setChecked(BlindTables::blindOfTag(entry.tag), BlindTables::outputOfTag(entry.tag), on);
}

void BlindsPage::SaveBlindAssignment()
{
    const QList<quint16> values = m_selection.assignment();
    // The caption changes before the write, so it shows the values even when the device does not
    // confirm them.
    m_save->setText(BlindAssignment::caption(values));
    // The write's result is not checked here.
    BlindAssignment::SaveBlindAssignment(m_context.writer(), m_context.registerImage(), values);
}

#include "moc_blindspage.cpp"
