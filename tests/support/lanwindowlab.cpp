/*
 * Runs the program's windows against kalmo-sim modules inside a NetnsLab. startModules gives a
 * module namespace its addresses and launches the simulator there, and openWindow builds
 * ProgramWindows in the LAN mode on the search page. search, clickCell, item and rowOf then work
 * on the page's grid, so they need openWindow to have succeeded first. Every simulator writes its
 * memory dumps into one temporary folder, one file per MAC.
 */
#include "lanwindowlab.h"

#include "app/appcontext.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletable.h"
#include "lan/moduletableview.h"

// Qt
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#ifndef KALMO_SIM_PATH
#error "KALMO_SIM_PATH must name the kalmo-sim executable"
#endif

LanWindowLab::LanWindowLab(int moduleNamespaces)
    : m_lab(moduleNamespaces)
{
}

LanWindowLab::~LanWindowLab()
{
    // The window's sockets live in the lab's network: they go first.
    m_windows.reset();
}

QProcess *LanWindowLab::startModules(int ns, const QStringList &modules, const QStringList &addresses)
{
    // If any address cannot be added, no simulator is started.
    for (const QString &address : addresses) {
        if (!m_lab.addAddress(m_lab.moduleNamespace(ns), address))
            return nullptr;
    }
    QStringList arguments{QStringLiteral("lan"), QStringLiteral("--memory-dir"), m_memoryDir.path()};
    for (const QString &module : modules)
        arguments << QStringLiteral("--module") << module;
    // The lab owns the process and kills and deletes it; m_simulators only keeps the pointer so
    // its output can be reported, even when it never gets ready.
    QProcess *simulator = m_lab.start(m_lab.moduleNamespace(ns), QStringLiteral(KALMO_SIM_PATH), arguments);
    m_simulators.append(simulator);
    return m_lab.waitForOutput(simulator, QStringLiteral("lan: ready")) ? simulator : nullptr;
}

QString LanWindowLab::simulatorOutput()
{
    QString all;
    for (QProcess *simulator : std::as_const(m_simulators))
        all += m_lab.output(simulator) + u'\n';
    return all;
}

QByteArray LanWindowLab::memory(QProcess *simulator, const QString &mac)
{
    const QString done = QStringLiteral("lan: dump end");
    // Earlier dumps left their own end markers, so the wait needs one more marker than now: with
    // two already printed, it waits for a third.
    const qsizetype before = m_lab.output(simulator).count(done);
    simulator->write("dump\n");
    const bool dumped = QTest::qWaitFor([&] { return m_lab.output(simulator).count(done) > before; }, 5000);
    // The file is named after the MAC without colons and in capitals, so "aa:bb:cc:dd:ee:ff" reads
    // AABBCCDDEEFF.kmx.
    QFile file(m_memoryDir.filePath(QString(mac).remove(u':').toUpper() + QStringLiteral(".kmx")));
    return dumped && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no dump)");
}

bool LanWindowLab::openWindow()
{
    m_windows = std::make_unique<ProgramWindows>();
    MainWindow &form = m_windows->form1();
    m_windows->context().state().setLinkMode(LinkMode::Lan);
    form.pageControl()->setCurrentIndex(MainWindow::PageModuleSearch);
    form.show();
    // m_page stays null if the page is not a ModuleSearchPage, and the method then returns false.
    m_page = qobject_cast<ModuleSearchPage *>(form.page(MainWindow::PageModuleSearch));
    return QTest::qWaitForWindowExposed(&form) && m_page;
}

bool LanWindowLab::search(int expectedRows)
{
    m_page->searchButton()->click();
    // Every module answers all three copies of the command; let the late copies in too.
    const auto &log = m_windows->context().packetLog();
    // Rows alone are not enough; the packet log must also reach 1 + 6 lines per row, so 2 rows
    // wait for 13 lines, each wait up to 5 s.
    return QTest::qWaitFor([&] { return m_page->table()->rowCount() == expectedRows; }, 5000)
        && QTest::qWaitFor([&] { return log.lines().size() >= 1 + 2 * 3 * expectedRows; }, 5000);
}

void LanWindowLab::clickCell(int row, int column)
{
    ModuleTableView *table = m_page->table();
    const QRect rect = table->visualRect(table->model()->index(row, column));
    // The cell's centre, in viewport coordinates, is where a user's click would land.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

std::optional<ShownCell> LanWindowLab::item(int row, int column) const
{
    const QModelIndex index = m_page->table()->model()->index(row, column);
    // A row or column outside the model gives an invalid index.
    if (!index.isValid())
        return std::nullopt;
    // The persistent index reads the model at each call, so a cell read later shows the grid's
    // current data.
    return ShownCell(index);
}

int LanWindowLab::rowOf(const QString &mac) const
{
    const QAbstractItemModel *model = m_page->table()->model();
    // Only the MAC column is searched, from row 0, and only the first exact, case-sensitive match
    // counts.
    const QModelIndexList found = model->match(model->index(0, ModuleTable::ColumnMac), Qt::DisplayRole, mac, 1,
                                               Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
}
