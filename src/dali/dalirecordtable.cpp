/*
 * Holds the 100 records in a fixed array at index number minus 1, and each access goes through
 * record or at, which throw std::out_of_range outside 1..100. Changes to the records emit
 * recordsChanged once at their end. The current record is separate state with its own signal,
 * which fires only on a real change. Records reach the register layout only through a
 * RegisterImage: storing writes every word of every record, and loading takes only the registers
 * the image holds a value for.
 */
#include "dalirecordtable.h"

#include "config/registerimage.h"

// std
#include <stdexcept>

DaliRecordTable::DaliRecordTable(QObject *parent)
    : QObject(parent)
{
    InitDaliRecords();
}

std::size_t DaliRecordTable::indexOf(int n)
{
    if (!isRecordNumber(n))
        throw std::out_of_range("DALI record number out of range: " + std::to_string(n));
    // Record 1 maps to index 0 and record 100 to index 99; 0 or 101 throw before any array access.
    return std::size_t(n - 1);
}

const DaliRecord &DaliRecordTable::record(int n) const
{
    return m_records[indexOf(n)];
}

DaliRecord &DaliRecordTable::at(int n)
{
    return m_records[indexOf(n)];
}

void DaliRecordTable::setRecord(int n, const DaliRecord &record)
{
    DaliRecord &target = at(n);
    // The target's id is saved and restored around the copy, so setRecord(7, r) with r.id 3 still
    // leaves record 7 with id 7.
    const quint16 id = target.id;
    target = record;
    target.id = id;
    Q_EMIT recordsChanged();
}

void DaliRecordTable::setStatus(int n, quint16 status)
{
    at(n).status = status;
    Q_EMIT recordsChanged();
}

void DaliRecordTable::InitDaliRecords()
{
    for (int n = 1; n <= RecordCount; ++n) {
        // Only the status and id are set; the other fields keep their values, unlike
        // ClearDaliRecords, which replaces each whole record.
        at(n).status = DaliRecord::Empty;
        at(n).id = quint16(n);
    }
    Q_EMIT recordsChanged();
}

void DaliRecordTable::ClearDaliRecords()
{
    // Also mends an id that a file had changed: a cleared table is the start-up one.
    for (int n = 1; n <= RecordCount; ++n)
        at(n) = DaliRecord{quint16(n)};
    Q_EMIT recordsChanged();
}

int DaliRecordTable::FirstFreeRecord() const
{
    for (int n = 1; n <= RecordCount; ++n) {
        if (record(n).status == DaliRecord::Empty)
            return n;
    }
    return 0;
}

void DaliRecordTable::StoreDaliRecords(RegisterImage &image) const
{
    for (int n = 1; n <= RecordCount; ++n) {
        for (int w = 0; w < DaliRecord::Words; ++w)
            image.set(registerOf(n, w), record(n).word(w));
    }
}

void DaliRecordTable::LoadDaliRecords(const RegisterImage &image)
{
    for (int n = 1; n <= RecordCount; ++n) {
        for (int w = 0; w < DaliRecord::Words; ++w) {
            const int reg = registerOf(n, w);
            // A register the image holds no value for leaves that word unchanged, so a partial
            // image updates only some words; recordsChanged is emitted all the same.
            if (image.holdsValue(reg))
                at(n).setWord(w, image.value(reg));
        }
    }
    Q_EMIT recordsChanged();
}

void DaliRecordTable::setCurrentRecord(quint16 n)
{
    // Setting the number already current emits nothing.
    if (n == m_currentRecord)
        return;
    m_currentRecord = n;
    Q_EMIT currentRecordChanged(n);
}

#include "moc_dalirecordtable.cpp"
