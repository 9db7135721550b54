#pragma once

#include "netnslab.h"

// Qt
#include <QBrush>
#include <QFont>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
// std
#include <memory>
#include <optional>

class ModuleSearchPage;
class ProgramWindows;
class QProcess;

// One cell of the module grid as the grid shows it: text, background, font,
// alignment and tooltip, read from what the grid draws.
class ShownCell
{
public:
    explicit ShownCell(const QModelIndex &index)
        : m_index(index)
    {
    }
    QString text() const { return m_index.data(Qt::DisplayRole).toString(); }
    QBrush background() const { return m_index.data(Qt::BackgroundRole).value<QBrush>(); }
    QFont font() const { return m_index.data(Qt::FontRole).value<QFont>(); }
    int textAlignment() const { return m_index.data(Qt::TextAlignmentRole).toInt(); }
    QString toolTip() const { return m_index.data(Qt::ToolTipRole).toString(); }
    // Lets "item(r, c)->text()" read like a call on a grid item.
    const ShownCell *operator->() const { return this; }

private:
    QPersistentModelIndex m_index;
};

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
    // Nothing when the grid has no such cell.
    std::optional<ShownCell> item(int row, int column) const;
    int rowOf(const QString &mac) const; // -1 when no row shows it

private:
    NetnsLab m_lab;
    QTemporaryDir m_memoryDir;
    QList<QProcess *> m_simulators;
    std::unique_ptr<ProgramWindows> m_windows;
    ModuleSearchPage *m_page = nullptr;
};
