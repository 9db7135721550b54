#pragma once

// Qt
#include <QTableWidget>

class DaliRecordTable;

// "ListView1": the records in use, one row each in record order, rebuilt from the
// table whenever it changes. Each row keeps the number of the record it shows,
// so a selection always addresses the table by that number, whatever id a file
// put into the record.
class DaliRecordList : public QTableWidget
{
    Q_OBJECT
public:
    explicit DaliRecordList(DaliRecordTable &records, QWidget *parent = nullptr);

public: // the list
    void RefreshRecordList();
    // ">" on the row of record n, nothing on every other row.
    void MarkCurrentRow(int n);
    // A row's selection changed (selected or not): that row's record becomes current.
    void ListView1SelectItem(int row);

    // The record a row shows; 0 for a row that does not exist.
    int recordNumberAt(int row) const;
    // The row that shows record n; -1 when it is not listed.
    int rowOfRecord(int n) const;

Q_SIGNALS:
    // A row was selected: the editor loads record n.
    void recordSelected(int n);

private:
    void setUpColumns();
    void selectionStateChanged(const QItemSelection &selected, const QItemSelection &deselected);

    DaliRecordTable &m_records;
    bool m_rebuilding = false;
};
