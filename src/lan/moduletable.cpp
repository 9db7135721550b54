/*
 * Stores module rows as entries with stable ids and keeps three indexes in step with each edit: a
 * count per MAC text, a group per address text listing the rows that share it and which of them
 * are not red, and the set of red rows alone at their address. Cell edits funnel through
 * changeCell, which updates the indexes before announcing the one cell. Moves and sorts change
 * only positions, so m_positions maps each id to its current row and is renumbered over the moved
 * span, leaving the id sets untouched.
 */
#include "moduletable.h"

// std
#include <algorithm>

namespace {
// Both arrays are indexed by Column and sized ColumnCount, so a new column needs an entry in each.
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
    ModuleCell cell = m_rows[row].cells[std::size_t(column)];
    // The stored text of column 0 is ignored and the number follows the position, so row 4 shows 5
    // after any move or sort.
    if (column == ColumnNumber)
        cell.text = QString::number(row + 1);
    return cell;
}

int ModuleTable::findRow(int column, const QString &text) const
{
    // A MAC missing from the count hash is answered at once; a listed one still needs the linear
    // walk to find its row.
    if (column == ColumnMac && !hasMac(text))
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (this->text(row, column) == text)
            return row;
    }
    return -1;
}

int ModuleTable::rowsWithAddress(const QString &ip) const
{
    const auto group = m_addresses.constFind(ip);
    return group == m_addresses.cend() ? 0 : int(group->rows.size());
}

QList<int> ModuleTable::unmarkedRowsWithAddress(const QString &ip) const
{
    const auto group = m_addresses.constFind(ip);
    return group == m_addresses.cend() ? QList<int>() : positions(group->unmarked);
}

QList<int> ModuleTable::loneMarkedRows() const
{
    return positions(m_loneMarked);
}

QList<int> ModuleTable::positions(const QSet<RowId> &ids) const
{
    QList<int> rows;
    rows.reserve(ids.size());
    // Ids are turned into current positions at call time and then sorted, so callers get ascending
    // rows.
    for (RowId id : ids)
        rows.append(m_positions.value(id, -1));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ModuleTable::setShowsTooltips(bool show)
{
    if (m_showTooltips == show)
        return;
    m_showTooltips = show;
    // Every row is announced because the tooltip setting concerns all cells; an empty table
    // announces nothing.
    announceRows(0, rowCount() - 1);
}

void ModuleTable::clear()
{
    m_rows.clear();
    m_positions.clear();
    m_macs.clear();
    m_addresses.clear();
    m_loneMarked.clear();
    // Sort memory is reset so the next sort of any column is ascending; m_nextId keeps rising, so
    // ids are never reused across clears.
    m_lastSortColumn = -1;
    Q_EMIT cleared();
}

int ModuleTable::appendRow(const Row &cells)
{
    const int row = rowCount();
    m_rows.append(Entry{m_nextId++, cells});
    // The new row's position is the old row count, e.g. 3 when the table held 3 rows.
    m_positions.insert(m_rows.last().id, row);
    m_macs[cells[ColumnMac].text] += 1;
    indexAddress(row);
    Q_EMIT rowsAppended(row, row);
    return row;
}

void ModuleTable::changeCell(int row, int column, const ModuleCell &cell)
{
    ModuleCell &old = m_rows[row].cells[std::size_t(column)];
    // An identical cell changes nothing: no index update and no signal.
    if (old.text == cell.text && old.colour == cell.colour && old.bold == cell.bold && old.tooltip == cell.tooltip)
        return;
    if (column == ColumnMac && old.text != cell.text) {
        // A count reaching zero is removed so hasMac turns false once no row shows that MAC.
        if (--m_macs[old.text] == 0)
            m_macs.remove(old.text);
        m_macs[cell.text] += 1;
    }
    // The address index depends on the IP text and on whether it is red, so only those changes
    // reindex. Unindexing must read the old text before the overwrite and indexing the new one
    // after it.
    const bool address = column == ColumnIp && (old.text != cell.text || old.colour != cell.colour);
    if (address)
        unindexAddress(row);
    old = cell;
    if (address)
        indexAddress(row);
    Q_EMIT cellsChanged(row, row, column, column);
}

void ModuleTable::unindexAddress(int row)
{
    const Entry &entry = m_rows[row];
    const auto group = m_addresses.find(entry.cells[ColumnIp].text);
    if (group == m_addresses.end())
        return;
    group->rows.remove(entry.id);
    group->unmarked.remove(entry.id);
    m_loneMarked.remove(entry.id);
    // E.g. red rows A and B share an address; B's address changes, so A is left alone and still
    // red and joins m_loneMarked.
    if (group->rows.isEmpty()) {
        m_addresses.erase(group);
    } else if (group->rows.size() == 1) {
        // The one left keeps a red mark that has no partner any more.
        const RowId other = *group->rows.cbegin();
        if (!group->unmarked.contains(other))
            m_loneMarked.insert(other);
    }
}

void ModuleTable::indexAddress(int row)
{
    const Entry &entry = m_rows[row];
    const ModuleCell &cell = entry.cells[ColumnIp];
    // operator[] creates an empty group when the address is new.
    AddressGroup &group = m_addresses[cell.text];
    // A sole member gaining a partner is no longer lone, marked or not.
    if (group.rows.size() == 1)
        m_loneMarked.remove(*group.rows.cbegin());
    group.rows.insert(entry.id);
    // A red newcomer is lone only as the group's sole member; joining others it already has a
    // partner.
    if (cell.colour != StatusColour::Red)
        group.unmarked.insert(entry.id);
    else if (group.rows.size() == 1)
        m_loneMarked.insert(entry.id);
}

void ModuleTable::setCell(int row, int column, const ModuleCell &cell)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    changeCell(row, column, cell);
}

void ModuleTable::setText(int row, int column, const QString &text)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    ModuleCell cell = m_rows[row].cells[std::size_t(column)];
    cell.text = text;
    changeCell(row, column, cell);
}

void ModuleTable::setColour(int row, int column, StatusColour colour)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    ModuleCell cell = m_rows[row].cells[std::size_t(column)];
    cell.colour = colour;
    changeCell(row, column, cell);
}

void ModuleTable::setBold(int row, bool bold)
{
    if (!hasRow(row))
        return;
    bool changed = false;
    for (ModuleCell &cell : m_rows[row].cells) {
        // Bold is not indexed, so it bypasses changeCell; the row is announced once, and only if
        // some cell's font actually changed.
        changed = changed || cell.bold != bold;
        cell.bold = bold;
    }
    if (changed)
        announceRows(row, row);
}

void ModuleTable::setTooltip(int row, int column, const QString &tooltip)
{
    if (!hasRow(row) || column < 0 || column >= ColumnCount)
        return;
    ModuleCell cell = m_rows[row].cells[std::size_t(column)];
    cell.tooltip = tooltip;
    changeCell(row, column, cell);
}

void ModuleTable::moveRow(int from, int to)
{
    if (!hasRow(from) || !hasRow(to) || from == to)
        return;
    m_rows.move(from, to);
    // Only the span between the two positions shifts, e.g. moving row 5 to 2 renumbers and
    // announces rows 2 to 5.
    renumber(std::min(from, to), std::max(from, to));
    announceRows(std::min(from, to), std::max(from, to));
}

void ModuleTable::sortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // A new column sorts ascending; sorting the same column again flips the previous direction.
    const bool ascending = column == m_lastSortColumn ? !m_lastSortAscending : true;
    // Column 0 follows position, so nothing moves, yet the direction is still recorded and all
    // rows announced.
    if (column != ColumnNumber) {
        const auto key = std::size_t(column);
        // stable_sort keeps rows whose texts are equal, compared without case, in their previous
        // order.
        std::stable_sort(m_rows.begin(), m_rows.end(), [key, ascending](const Entry &a, const Entry &b) {
            const int order = QString::compare(a.cells[key].text, b.cells[key].text, Qt::CaseInsensitive);
            return ascending ? order < 0 : order > 0;
        });
        renumber(0, rowCount() - 1);
    }
    m_lastSortColumn = column;
    m_lastSortAscending = ascending;
    announceRows(0, rowCount() - 1);
}

void ModuleTable::renumber(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_positions.insert(m_rows[row].id, row);
}

void ModuleTable::announceRows(int first, int last)
{
    // Skips the empty range passed for an empty table, e.g. first 0 and last -1.
    if (first <= last)
        Q_EMIT cellsChanged(first, last, 0, ColumnCount - 1);
}

#include "moc_moduletable.cpp"
