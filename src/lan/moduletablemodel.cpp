/*
 * Presents the module table to Qt views without copying its cells: data() reads text, colour,
 * boldness and tooltip from the table on every call. Three slots connected in the constructor turn
 * the table's append, change and clear announcements into row inserts, dataChanged and row
 * removals. m_rows counts only rows already announced, so rowCount() and data() never reach rows
 * the view has not yet been told of.
 */
#include "moduletablemodel.h"

#include "app/uicolours.h"
#include "lan/moduletable.h"

// Qt
#include <QBrush>

ModuleTableModel::ModuleTableModel(const ModuleTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_rows(table.rowCount())
{
    // m_rows starts from the table's current count, and these connections keep it in step with
    // every later append and clear.
    connect(&table, &ModuleTable::rowsAppended, this, &ModuleTableModel::rowsAppended);
    connect(&table, &ModuleTable::cellsChanged, this, &ModuleTableModel::cellsChanged);
    connect(&table, &ModuleTable::cleared, this, &ModuleTableModel::cleared);
}

int ModuleTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ModuleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ModuleTable::ColumnCount;
}

QVariant ModuleTableModel::data(const QModelIndex &index, int role) const
{
    // A row at or past m_rows may already exist in the table but is not yet announced, so it
    // answers with an empty variant.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.text(index.row(), column);
    case Qt::BackgroundRole:
        return QBrush(uiColour(m_table.cell(index.row(), column).colour));
    case Qt::ForegroundRole: {
        // Text on a signal colour stays black whatever the desktop's theme.
        const StatusColour colour = m_table.cell(index.row(), column).colour;
        // Any other colour leaves the foreground to the style, returning an empty variant.
        if (colour == StatusColour::Yellow || colour == StatusColour::Lime || colour == StatusColour::Red)
            return QBrush(Qt::black);
        return {};
    }
    case Qt::FontRole: {
        // Bold is applied to a copy of the base font, so bold is the only difference from the
        // grid's font. Until setBaseFont is called, the base is a default QFont.
        QFont font = m_font;
        font.setBold(m_table.cell(index.row(), column).bold);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(ModuleTable::isLeftAligned(column) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (m_table.showsTooltips())
            return m_table.cell(index.row(), column).tooltip;
        return {};
    default:
        return {};
    }
}

QVariant ModuleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ModuleTable::caption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModuleTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (ModuleTable::isEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void ModuleTableModel::rowsAppended(int first, int last)
{
    beginInsertRows({}, first, last);
    // The count comes from the last row rather than from adding the span, so first must follow the
    // last row announced. For example, first 10 and last 14 give 15 rows.
    m_rows = last + 1;
    endInsertRows();
}

void ModuleTableModel::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    // A change made to a row before the grid heard of it arrives with the row.
    lastRow = std::min(lastRow, m_rows - 1);
    if (firstRow <= lastRow)
        Q_EMIT dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
}

void ModuleTableModel::cleared()
{
    // Rows removed rather than a reset: a reset would also forget the widths
    // the user gave the columns.
    if (m_rows == 0)
        return;
    // The removal covers every announced row, 0 to m_rows - 1, in one step.
    beginRemoveRows({}, 0, m_rows - 1);
    m_rows = 0;
    endRemoveRows();
}

#include "moc_moduletablemodel.cpp"
