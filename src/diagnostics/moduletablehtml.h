#pragma once

#include "base/statuscolour.h"

// Qt
#include <QList>
#include <QString>
// std
#include <functional>

class ModuleTable;

// The module list as one HTML document: a header row with each shown column's
// caption, then every module row with its cells' colours, the columns' widths
// and alignments. Cell texts come from the modules over the network, so they
// are escaped: a description holding markup reads as text in the browser.
// Characters code page 1250 lacks are written as character references, so the
// document survives being stored in that code page, which it declares.
namespace ModuleTableHtml {

struct Column
{
    int column = 0; // ModuleTable::Column
    int width = 0;  // in pixels, as the grid shows it
};

// Every column with its starting width.
QList<Column> defaultColumns();
// Where the window finds the columns as the grid shows them now.
using ColumnSource = std::function<QList<Column>()>;

// rgb gives a status colour as 0xRRGGBB; the window colour is whatever the
// desktop uses, so the caller resolves it.
QString document(const ModuleTable &table, const QList<Column> &columns,
                 const std::function<quint32(StatusColour)> &rgb);

// "#RRGGBB".
QString colourText(quint32 rgb);
// Markup characters as entities, characters outside code page 1250 as "&#N;".
QString escaped(const QString &text);

} // namespace ModuleTableHtml

// Writes the module list to fileName in code page 1250; false with the reason in
// error when the file cannot be written.
bool ExportTableHtml(const QString &fileName, const ModuleTable &table,
                     const QList<ModuleTableHtml::Column> &columns,
                     const std::function<quint32(StatusColour)> &rgb, QString *error);
