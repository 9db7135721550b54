#pragma once

#include "base/statuscolour.h"

// Qt
#include <QList>
#include <QObject>
#include <QString>
#include <QHash>
#include <QSet>
// std
#include <array>

// One cell of the module table: what it shows and how.
struct ModuleCell
{
    QString text;
    StatusColour colour = StatusColour::Window;
    bool bold = false;
    QString tooltip;
};

// The grid of modules found by the latest search. It holds the rows in the
// order the user sees them; the view only mirrors it. Column 0 ("Lp.") shows
// the row position and is kept by the table itself.
// Replies may arrive by the thousand, so the MAC and address columns are
// indexed: whether a MAC is listed, which rows share an address and which red
// address marks no longer have a partner are answered without a walk over the
// table. Every change announces exactly the cells it touched.
class ModuleTable : public QObject
{
    Q_OBJECT
public:
    enum Column {
        ColumnNumber = 0,
        ColumnMac,
        ColumnIp,
        ColumnMask,
        ColumnGateway,
        ColumnVersion,
        ColumnMasterStatus,
        ColumnConfigStatus,
        ColumnDescription,
        ColumnCount
    };
    using Row = std::array<ModuleCell, ColumnCount>;

    explicit ModuleTable(QObject *parent = nullptr);

    static QString caption(int column);
    static bool isEditable(int column);
    // The column's width in pixels as the grid starts (the description stretches
    // beyond it), and whether its texts sit at the left rather than centred.
    static int width(int column);
    static bool isLeftAligned(int column) { return column == ColumnDescription; }

    int rowCount() const { return int(m_rows.size()); }
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    // Cells of rows that do not exist read as empty.
    ModuleCell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    int findRow(int column, const QString &text) const; // -1 when no row has it

public: // the indexes of the MAC and address columns
    bool hasMac(const QString &mac) const { return m_macs.contains(mac); }
    int rowsWithAddress(const QString &ip) const;
    // Rows with this address whose address cell is not red.
    QList<int> unmarkedRowsWithAddress(const QString &ip) const;
    // Rows whose address cell is red though no other row has their address.
    QList<int> loneMarkedRows() const;

    // Tooltips are shown once the user has edited a cell.
    bool showsTooltips() const { return m_showTooltips; }
    void setShowsTooltips(bool show);

public: // changes, each announced by the signals below
    void clear();
    // Adds a row at the end, filled at once (its cells announced with it);
    // returns the new row's index.
    int appendRow(const Row &cells = {});
    void setCell(int row, int column, const ModuleCell &cell);
    void setText(int row, int column, const QString &text);
    void setColour(int row, int column, StatusColour colour);
    void setBold(int row, bool bold);
    void setTooltip(int row, int column, const QString &tooltip);
    void moveRow(int from, int to);
    // Alphabetical by the column's text; a repeated sort of the same column turns
    // the order round.
    void sortByColumn(int column);

Q_SIGNALS:
    void rowsAppended(int first, int last);
    // Texts, colours, fonts or tooltips of these cells changed, or other rows
    // now stand in these positions.
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void cleared();

private:
    using RowId = quint32;
    struct Entry
    {
        RowId id = 0;
        Row cells;
    };
    struct AddressGroup
    {
        QSet<RowId> rows;
        QSet<RowId> unmarked; // the address cell is not red
    };
    void changeCell(int row, int column, const ModuleCell &cell);
    void indexAddress(int row);
    void unindexAddress(int row);
    void renumber(int first, int last);
    void announceRows(int first, int last);
    QList<int> positions(const QSet<RowId> &ids) const;

    QList<Entry> m_rows;
    RowId m_nextId = 0;
    QHash<RowId, int> m_positions;
    QHash<QString, int> m_macs; // MAC text -> rows showing it
    QHash<QString, AddressGroup> m_addresses;
    QSet<RowId> m_loneMarked;
    bool m_showTooltips = false;
    int m_lastSortColumn = -1;
    bool m_lastSortAscending = false;
};
