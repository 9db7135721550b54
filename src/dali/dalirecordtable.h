#pragma once

#include "dalirecord.h"

// Qt
#include <QObject>
// std
#include <array>

class RegisterImage;

// The 100 DALI control records, numbered 1..100, as the device holds them in
// registers 43000..43999. Record n keeps id n unless a file says otherwise; its
// number, not its id, is what addresses the table.
class DaliRecordTable : public QObject
{
    Q_OBJECT
public:
    static constexpr int RecordCount = 100;
    static constexpr int FirstRegister = 43000;
    static constexpr int RegisterCount = RecordCount * DaliRecord::Words;

    explicit DaliRecordTable(QObject *parent = nullptr);

    static bool isRecordNumber(int n) { return n >= 1 && n <= RecordCount; }
    // Register of word w of record n.
    static int registerOf(int n, int w) { return FirstRegister + DaliRecord::Words * (n - 1) + w; }

public: // the records
    // n must be a record number (1..100); anything else throws.
    const DaliRecord &record(int n) const;
    // Writes record n, keeping its id; the list is rebuilt.
    void setRecord(int n, const DaliRecord &record);
    // Changes only the status of record n; the list is rebuilt.
    void setStatus(int n, quint16 status);

    void InitDaliRecords();
    void ClearDaliRecords();
    // Returns the lowest free record number, 0 when all 100 are in use.
    int FirstFreeRecord() const;

public: // copies through the register image
    void StoreDaliRecords(RegisterImage &image) const;
    void LoadDaliRecords(const RegisterImage &image);

public: // the record last selected in the list, 0 = none
    quint16 CurrentRecord() const { return m_currentRecord; }
    void setCurrentRecord(quint16 n);

Q_SIGNALS:
    // The records changed as a whole; the list rebuilds itself from them.
    void recordsChanged();
    void currentRecordChanged(quint16 n);

private:
    static std::size_t indexOf(int n);
    DaliRecord &at(int n);

    std::array<DaliRecord, RecordCount> m_records{};
    quint16 m_currentRecord = 0;
};
