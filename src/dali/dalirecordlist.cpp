/*
 * Shows the table's records that are not Empty as read-only rows and turns the user's row
 * selection into the table's current record. The constructor builds the columns from
 * DaliRecordCells, connects the selection model and the table's recordsChanged signal, then fills
 * the list once. Each refresh drops every row and rebuilds from records 1..100, storing each
 * record's number in its id cell; recordNumberAt and rowOfRecord read that number back. While a
 * refresh runs, m_rebuilding makes selection changes be ignored, so the current record survives
 * it.
 */
#include "dalirecordlist.h"

#include "dalirecordcells.h"
#include "dalirecordtable.h"

// Qt
#include <QHeaderView>

namespace {
// The number is stored and not derived from the row, because Empty records leave gaps: with only
// records 1 and 5 in use, row 1 shows record 5.
constexpr int RecordNumberRole = Qt::UserRole;
} // namespace

DaliRecordList::DaliRecordList(DaliRecordTable &records, QWidget *parent)
    : QTableWidget(parent)
    , m_records(records)
{
    setObjectName(QStringLiteral("ListView1"));
    setAccessibleName(QStringLiteral("Lista zaprogramowanych rekordów"));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    // The selection stays visible when the list loses the focus to the editor.
    QPalette colours = palette();
    // The active highlight colours are copied into the inactive group, so an unfocused list looks
    // the same as a focused one.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    setUpColumns();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DaliRecordList::selectionStateChanged);
    connect(&m_records, &DaliRecordTable::recordsChanged, this, &DaliRecordList::RefreshRecordList);
    RefreshRecordList();
}

void DaliRecordList::setUpColumns()
{
    const auto &columns = DaliRecordCells::columns();
    // There is one column per entry of DaliRecordCells::columns(), with the caption and width
    // taken from that entry.
    setColumnCount(int(columns.size()));
    // The marker columns are narrower than the style's smallest section.
    horizontalHeader()->setMinimumSectionSize(16);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < int(columns.size()); ++c) {
        auto *header = new QTableWidgetItem(columns[std::size_t(c)].caption);
        header->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(c, header);
        setColumnWidth(c, columns[std::size_t(c)].width);
    }
}

void DaliRecordList::RefreshRecordList()
{
    // Emptying the list is not a user's deselection: the current record stays.
    m_rebuilding = true;
    clearSelection();
    setRowCount(0);
    // All record numbers are walked in ascending order and Empty ones are skipped, so the rows
    // keep record order with the gaps left out.
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        const DaliRecord &record = m_records.record(n);
        if (record.status == DaliRecord::Empty)
            continue;
        const int row = rowCount();
        insertRow(row);
        const QStringList cells = DaliRecordCells::rowTexts(record);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // Without ItemIsEditable a cell cannot be edited, in addition to the NoEditTriggers
            // set in the constructor.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Only the id column carries the number; recordNumberAt reads it from this column
            // alone.
            if (c == DaliRecordCells::ColumnId)
                item->setData(RecordNumberRole, n);
            setItem(row, c, item);
        }
    }
    m_rebuilding = false;
}

void DaliRecordList::MarkCurrentRow(int n)
{
    // Every row is rewritten, so the marker of the previous current row is cleared; when n is not
    // listed, for example 0, no row keeps a marker.
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem *marker = item(row, DaliRecordCells::ColumnMarker))
            marker->setText(recordNumberAt(row) == n ? DaliRecordCells::CurrentRowMarker : QString());
    }
}

void DaliRecordList::ListView1SelectItem(int row)
{
    // The current record is reset to 0 first, so a row without a valid number leaves no current
    // record; for a valid n, recordSelected goes out before the table's current record becomes n.
    m_records.setCurrentRecord(0);
    const int n = recordNumberAt(row);
    if (!DaliRecordTable::isRecordNumber(n))
        return;
    Q_EMIT recordSelected(n);
    m_records.setCurrentRecord(quint16(n));
    MarkCurrentRow(n);
}

int DaliRecordList::recordNumberAt(int row) const
{
    const QTableWidgetItem *id = item(row, DaliRecordCells::ColumnId);
    // A row with no id item, such as one past the end, gives 0, which isRecordNumber rejects.
    return id ? id->data(RecordNumberRole).toInt() : 0;
}

int DaliRecordList::rowOfRecord(int n) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (recordNumberAt(row) == n)
            return row;
    }
    return -1;
}

void DaliRecordList::selectionStateChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (m_rebuilding)
        return;
    // The row that lost the selection first, then the one that gained it, so
    // the newly selected record ends as the current one.
    for (const QItemSelection *change : {&deselected, &selected}) {
        // With whole-row selection, indexes() holds one index per cell, so the rows are
        // deduplicated to handle each row only once.
        QList<int> rows;
        for (const QModelIndex &index : change->indexes()) {
            if (!rows.contains(index.row()))
                rows.append(index.row());
        }
        for (int row : std::as_const(rows))
            ListView1SelectItem(row);
    }
}

#include "moc_dalirecordlist.cpp"
