#pragma once

#include "app/appcontext.h"
#include "app/programwindows.h"
#include "lan/lanmodules.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletable.h"

#include "lanwindowlab.h"

// Qt
#include <QTest>
// std
#include <memory>

// The steps of the end-to-end tests on the module search page, as short calls on
// a LanWindowLab that fail the test where they go wrong. A test class takes them
// in beside QObject.
class LanWindowSteps
{
protected:
    // The lab for one test function: from its init() ...
    void startLab(int moduleNamespaces)
    {
        m_env = std::make_unique<LanWindowLab>(moduleNamespaces);
        QVERIFY2(m_env->lab().isUp(), qPrintable(m_env->lab().error()));
    }
    // ... to its cleanup(), telling what the simulated modules printed when it failed.
    void endLab()
    {
        if (m_env && QTest::currentTestFailed())
            qInfo().noquote() << "kalmo-sim said:\n" << m_env->simulatorOutput();
        m_env.reset();
        m_page = nullptr;
    }

    QProcess *startModules(int ns, const QStringList &modules, const QStringList &addresses)
    {
        return m_env->startModules(ns, modules, addresses);
    }
    void openWindow()
    {
        const bool open = m_env->openWindow();
        m_page = &m_env->page();
        QVERIFY(open);
    }
    void search(int expectedRows) { QVERIFY(m_env->search(expectedRows)); }
    void clickCell(int row, int column) { m_env->clickCell(row, column); }
    std::optional<ShownCell> item(int row, int column) const { return m_env->item(row, column); }
    int rowOf(const QString &mac) const { return m_env->rowOf(mac); }
    ProgramWindows &windows() const { return m_env->windows(); }
    NetnsLab &lab() { return m_env->lab(); }

    // Picks the module's row, as the user does before connecting.
    void selectModule(const QString &mac)
    {
        const int row = rowOf(mac);
        QVERIFY(row >= 0);
        clickCell(row, ModuleTable::ColumnMac);
        QCOMPARE(windows().context().lan().selection().mac(), mac);
    }

    std::unique_ptr<LanWindowLab> m_env;
    ModuleSearchPage *m_page = nullptr;
};
