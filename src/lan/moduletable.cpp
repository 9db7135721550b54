#include "moduletable.h"

// std
#include <algorithm>

namespace {
const char *const Captions[ModuleTable::ColumnCount] = {
    "Lp.", "MAC", "Adres IP", "Maska", "Brama", "Wersja", "Status Modbus", "Status Konfigurator", "Opis",
};
constexpr int Widths[ModuleTable::ColumnCount] = {40, 140, 100, 100, 100, 100, 100, 100, 159};
} // namespace

ModuleTable::ModuleTable(QObject *parent)
    : QObject(parent)
{
}

QString ModuleTable::caption(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(Captions[column]) : QString();
}

int ModuleTable::width(int column)
{
    return column >= 0 && column < ColumnCount ? Widths[column] : 0;
}

bool ModuleTable::isEditable(int column)
{
    return column == ColumnIp || column == ColumnMask || column == ColumnGateway || column == ColumnVersion
        || column == ColumnDescription;
}

ModuleCell ModuleTable::cell(int row, int column) const
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return {};
    ModuleCell cell = m_rows[row][std::size_t(column)];
    if (column == ColumnNumber)
        cell.text = QString::number(row + 1);
    return cell;
}

int ModuleTable::findRow(int column, const QString &text) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (this->text(row, column) == text)
            return row;
    }
    return -1;
}

void ModuleTable::setShowsTooltips(bool show)
{
    if (m_showTooltips == show)
        return;
    m_showTooltips = show;
    Q_EMIT changed();
}

void ModuleTable::clear()
{
    m_rows.clear();
    m_lastSortColumn = -1;
    Q_EMIT changed();
}

int ModuleTable::appendRow()
{
    m_rows.append(Row{});
    Q_EMIT changed();
    return rowCount() - 1;
}

void ModuleTable::setCell(int row, int column, const ModuleCell &cell)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    m_rows[row][std::size_t(column)] = cell;
    Q_EMIT changed();
}

void ModuleTable::setText(int row, int column, const QString &text)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    m_rows[row][std::size_t(column)].text = text;
    Q_EMIT changed();
}

void ModuleTable::setColour(int row, int column, StatusColour colour)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    m_rows[row][std::size_t(column)].colour = colour;
    Q_EMIT changed();
}

void ModuleTable::setBold(int row, bool bold)
{
    if (!hasRow(row))
        return;
    for (ModuleCell &cell : m_rows[row])
        cell.bold = bold;
    Q_EMIT changed();
}

void ModuleTable::setTooltip(int row, int column, const QString &tooltip)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    m_rows[row][std::size_t(column)].tooltip = tooltip;
    Q_EMIT changed();
}

void ModuleTable::moveRow(int from, int to)
{
    if (!hasRow(from) || !hasRow(to) || from == to)
        return;
    m_rows.move(from, to);
    Q_EMIT changed();
}

void ModuleTable::sortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    const bool ascending = column == m_lastSortColumn ? !m_lastSortAscending : true;
    if (column != ColumnNumber) {
        const auto key = std::size_t(column);
        std::stable_sort(m_rows.begin(), m_rows.end(), [key, ascending](const Row &a, const Row &b) {
            const int order = QString::compare(a[key].text, b[key].text, Qt::CaseInsensitive);
            return ascending ? order < 0 : order > 0;
        });
    }
    m_lastSortColumn = column;
    m_lastSortAscending = ascending;
    Q_EMIT changed();
}
