/*
 * Turns a DaliRecord into the cell texts of the record list and holds the list's column captions
 * and widths. Each helper maps one numeric field to text, falling back to a dash or empty text for
 * values it has no entry for. rowTexts calls them in column order and leaves the marker and
 * remarks cells empty.
 */
#include "dalirecordcells.h"

const std::array<DaliRecordCells::ListColumn, DaliRecordCells::ColumnCount> &DaliRecordCells::columns()
{
    // Entries follow the Column enum, so the two narrow captionless entries are the lock and
    // marker columns. The function-local static table is built once, on first use.
    static const std::array<ListColumn, ColumnCount> table{{
        {QString(), 20},
        {QString(), 20},
        {QStringLiteral("ID"), 40},
        {QStringLiteral("Konwertery"), 68},
        {QStringLiteral("Wyjście"), 60},
        {QStringLiteral("Sterowanie"), 90},
        {QStringLiteral("Parametry"), 70},
        {QStringLiteral("Funkcja"), 70},
        {QStringLiteral("Ustawienia funkcji"), 160},
        {QStringLiteral("Opóźnienie"), 70},
        {QStringLiteral("Uwagi"), 160},
    }};
    return table;
}

QString DaliRecordCells::extraFunctionText(int index)
{
    // The bracketed number is the command's number in the DALI command set.
    static const QStringList texts{
        QStringLiteral("[00] wyłącz natychmiast"),
        QStringLiteral("[01] rozjaśnianie z zadaną prędkością"),
        QStringLiteral("[02] ściemnianie z zadaną prędkością"),
        QStringLiteral("[03] rozjaśnianie o krok"),
        QStringLiteral("[04] ściemnianie o krok"),
        QStringLiteral("[05] ustaw poziom maksymalny "),
        QStringLiteral("[06] ustaw poziom minimalny "),
        QStringLiteral("[07] ściemniaj i wyłącz"),
        QStringLiteral("[08] załącz i rozjaśniaj "),
        QStringLiteral("[10] ustaw scenę oświetlenia"),
    };
    // value() gives an empty string for any index outside the list, negative ones included.
    return texts.value(index);
}

QString DaliRecordCells::convertersText(quint16 converterMask)
{
    QString text;
    // One character per converter 1..8, and bits above the eighth are ignored. For example, mask 5
    // (bits 0 and 2) reads "1-3-----".
    for (int k = 1; k <= 8; ++k)
        text += (converterMask & (1u << (k - 1))) ? QChar(u'0' + k) : QChar(u'-');
    return text;
}

QString DaliRecordCells::controlText(quint16 controlMode)
{
    static const QStringList texts{QStringLiteral("brak"), QStringLiteral("jednoczesne"), QStringLiteral("grupowe"),
                                   QStringLiteral("wybrany adres"), QStringLiteral("wybrana scena")};
    // Modes 0..4 have text; any larger mode gives an empty cell.
    return texts.value(controlMode);
}

QString DaliRecordCells::parametersText(quint16 controlMode, quint16 target)
{
    switch (controlMode) {
    // For example, mode 2 with target 5 reads "grupa: 5".
    case 2: return QStringLiteral("grupa: ") + QString::number(target);
    case 3: return QStringLiteral("adres: ") + QString::number(target);
    default: return QStringLiteral("-"); // no target, or a mode the program does not know
    }
}

QString DaliRecordCells::functionText(quint16 functionKind)
{
    switch (functionKind) {
    case 1: return QStringLiteral("JASNOŚĆ");
    case 2: return QStringLiteral("funkcja");
    default: return QStringLiteral("-");
    }
}

QString DaliRecordCells::functionSettingsText(quint16 functionKind, quint16 functionValue)
{
    switch (functionKind) {
    case 1: return QString::number(functionValue) + QStringLiteral(" %");
    // An extra-function value above 9 shows a dash; 0..9 index the texts above, for example 5
    // gives the "[05]" entry.
    case 2: return functionValue <= 9 ? extraFunctionText(functionValue) : QStringLiteral("-");
    default: return {};
    }
}

QStringList DaliRecordCells::rowTexts(const DaliRecord &record)
{
    // Starts with ColumnCount empty strings, so cells this function never sets, the marker and
    // remarks, stay empty.
    QStringList cells(ColumnCount);
    // Only a locked record shows X; empty and active records leave the cell blank.
    cells[ColumnLocked] = record.status == DaliRecord::Locked ? QStringLiteral("X") : QString();
    cells[ColumnId] = QString::number(record.id);
    cells[ColumnConverters] = convertersText(record.converterMask);
    cells[ColumnInput] = QString::number(record.inputCode);
    cells[ColumnControl] = controlText(record.controlMode);
    cells[ColumnParameters] = parametersText(record.controlMode, record.target);
    cells[ColumnFunction] = functionText(record.functionKind);
    cells[ColumnFunctionSettings] = functionSettingsText(record.functionKind, record.functionValue);
    // A zero delay still shows, as "0 s".
    cells[ColumnDelay] = QString::number(record.delay) + QStringLiteral(" s");
    return cells;
}
