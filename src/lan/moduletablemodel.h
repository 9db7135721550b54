#pragma once

// Qt
#include <QAbstractTableModel>
#include <QFont>

class ModuleTable;

// The module table as the grid reads it. It passes on exactly what the table
// announces, appended rows as row inserts and changed cells as data changes of
// those cells alone, so a flood of replies costs the grid only the rows it
// brings, never a pass over every row.
class ModuleTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModuleTableModel(const ModuleTable &table, QObject *parent = nullptr);

    // The grid's own font; bold cells are drawn in its bold variant.
    void setBaseFont(const QFont &font) { m_font = font; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void rowsAppended(int first, int last);
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void cleared();

    const ModuleTable &m_table;
    // The rows the grid has been told of; the table may briefly hold more.
    int m_rows = 0;
    QFont m_font;
};
