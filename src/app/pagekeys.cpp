/*
 * Binds six window-wide shortcuts that step a tab control forward or back to the next visible and
 * enabled tab.
 */
#include "pagekeys.h"

// Qt
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

void turn(QTabWidget *pages, int step)
{
    const int count = pages->count();
    // Tries every other tab once and the current tab last; with no tabs, or none usable, nothing
    // changes.
    for (int i = 1; i <= count; ++i) {
        // The double modulo keeps negative steps in range: from tab 0 with step -1 and 15 tabs,
        // (-1 % 15 + 15) % 15 gives 14.
        const int index = ((pages->currentIndex() + step * i) % count + count) % count;
        if (pages->isTabVisible(index) && pages->isTabEnabled(index)) {
            pages->setCurrentIndex(index);
            pages->tabBar()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void PageKeys::install(QTabWidget *pages)
{
    const QList<std::pair<QKeySequence, int>> keys{
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &[key, step] : keys) {
        // The shortcuts are children of the window, so the tab control must already sit in that
        // window when install runs.
        auto *shortcut = new QShortcut(key, pages->window());
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, pages, [pages, step = step] { turn(pages, step); });
    }
}
