#pragma once

#include "base/statuscolour.h"

// Qt
#include <QList>
#include <QObject>
#include <QString>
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

    // Tooltips are shown once the user has edited a cell.
    bool showsTooltips() const { return m_showTooltips; }
    void setShowsTooltips(bool show);

public: // changes, each announced by changed()
    void clear();
    int appendRow(); // returns the new row's index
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
    void changed();

private:
    QList<Row> m_rows;
    bool m_showTooltips = false;
    int m_lastSortColumn = -1;
    bool m_lastSortAscending = false;
};
