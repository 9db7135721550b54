/*
 * A widget holding one page built from its table by its own PanelKit, placed at the top with the
 * spare space stretched below it.
 */
#include "paneltablepage.h"

#include "panelkit.h"

// Qt
#include <QGroupBox>
#include <QVBoxLayout>

PanelTablePage::PanelTablePage(AppContext &context, const PanelPageTable &table, QWidget *parent)
    : QWidget(parent)
    , m_kit(new PanelKit(context, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_kit->buildPage(table, this));
    layout->addStretch();
}

#include "moc_paneltablepage.cpp"
