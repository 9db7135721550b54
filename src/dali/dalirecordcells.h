#pragma once

#include "dalirecord.h"

// Qt
#include <QString>
#include <QStringList>
// std
#include <array>

// How a record reads in the record list: the columns and the text of every cell.
namespace DaliRecordCells {

enum Column {
    ColumnLocked = 0,
    ColumnMarker = 1,
    ColumnId = 2,
    ColumnConverters = 3,
    ColumnInput = 4,
    ColumnControl = 5,
    ColumnParameters = 6,
    ColumnFunction = 7,
    ColumnFunctionSettings = 8,
    ColumnDelay = 9,
    ColumnRemarks = 10,
    ColumnCount
};

struct ListColumn
{
    QString caption;
    int width;
};

const std::array<ListColumn, ColumnCount> &columns();

inline const QString CurrentRowMarker = QStringLiteral(">");

// The extra function's text for index 0..9, empty for any other index.
QString extraFunctionText(int index);

QString convertersText(quint16 converterMask);
QString controlText(quint16 controlMode);
QString parametersText(quint16 controlMode, quint16 target);
QString functionText(quint16 functionKind);
QString functionSettingsText(quint16 functionKind, quint16 functionValue);

// Every cell of the record's row, column 0 first; the marker column is empty.
QStringList rowTexts(const DaliRecord &record);

} // namespace DaliRecordCells
