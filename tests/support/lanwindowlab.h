#pragma once

#include "netnslab.h"

// Qt
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
// std
#include <memory>

class ModuleSearchPage;
class ProgramWindows;
class QProcess;
class QTableWidgetItem;

// The program's windows in the LAN mode inside a namespace lab, with simulated
// modules to find: what the end-to-end tests of the module search page share.
class LanWindowLab
{
public:
    explicit LanWindowLab(int moduleNamespaces = 1);
    ~LanWindowLab();

    NetnsLab &lab() { return m_lab; }

    // Starts kalmo-sim lan with these module lines in module namespace ns, which is
    // given the modules' addresses first; nothing when it does not get ready.
    QProcess *startModules(int ns, const QStringList &modules, const QStringList &addresses);
    // What every simulator printed, for the report of a failed test.
    QString simulatorOutput();
    // A module's memory as its simulator writes it to a file on "dump" (the
    // configurator's file format); "(no dump)" when it does not.
    QByteArray memory(QProcess *simulator, const QString &mac);

    // The windows, shown on the page "Wyszukiwanie urządzeń IP" in the LAN mode.
    bool openWindow();
    ProgramWindows &windows() { return *m_windows; }
    ModuleSearchPage &page() { return *m_page; }

    // Presses the search button; true once the table has the rows.
    bool search(int expectedRows);
    void clickCell(int row, int column);
    QTableWidgetItem *item(int row, int column) const;
    int rowOf(const QString &mac) const; // -1 when no row shows it

private:
    NetnsLab m_lab;
    QTemporaryDir m_memoryDir;
    QList<QProcess *> m_simulators;
    std::unique_ptr<ProgramWindows> m_windows;
    ModuleSearchPage *m_page = nullptr;
};
