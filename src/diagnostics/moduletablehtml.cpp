/*
 * Builds the module list as an HTML page and writes it to disk in code page 1250. document first
 * emits a header row from each Column's caption and width, then one row per table row, asking the
 * caller's rgb function for each cell's colour and passing every text through escaped.
 * ExportTableHtml only hands the finished string to the code-page writer, which reports any
 * failure through error.
 */
#include "moduletablehtml.h"

#include "diagnostics/cp1250text.h"
#include "lan/moduletable.h"

namespace ModuleTableHtml {

QList<Column> defaultColumns()
{
    QList<Column> columns;
    for (int column = 0; column < ModuleTable::ColumnCount; ++column)
        columns.append({column, ModuleTable::width(column)});
    return columns;
}

QString colourText(quint32 rgb)
{
    // Masks to the low 24 bits and pads to six upper-case hex digits, so 0x1A2B3 becomes "#01A2B3"
    // and any byte above them is dropped.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        case u'\'': out += QStringLiteral("&#39;"); continue;
        default: break;
        }
        // A surrogate pair becomes one reference to its full code point, e.g. U+1F600 as
        // "&#128512;"; a lone surrogate falls to the last branch and is written as a reference to
        // its own code unit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else if (Cp1250Text::canEncode(c) && (c.unicode() >= 0x20 || c == u'\t')) {
            out += c;
        } else {
            out += QStringLiteral("&#%1;").arg(c.unicode());
        }
    }
    return out;
}

QString document(const ModuleTable &table, const QList<Column> &columns,
                 const std::function<quint32(StatusColour)> &rgb)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
                           "<title>Lista modułów</title>\r\n</head>\r\n<body>\r\n"
                           "<table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                           "style=\"width:100%; border-collapse:collapse\">\r\n<tr>");
    for (const Column &column : columns) {
        html += QStringLiteral("<th bgcolor=\"#FFFFFF\" width=\"%1\" align=\"center\">"
                               "<font face=\"Arial, Helvetica, sans-serif\" size=\"2\"><b>%2</b></font></th>")
                    .arg(column.width)
                    .arg(escaped(ModuleTable::caption(column.column)));
    }
    html += QStringLiteral("</tr>\r\n");
    // Rows follow the table's own order, and each row uses only the caller's column list, so a
    // column left out of that list is left out of the header and every row alike.
    for (int row = 0; row < table.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (const Column &column : columns) {
            const ModuleCell cell = table.cell(row, column.column);
            // The cell text is substituted last, so a percent sign inside it cannot be taken for
            // one of the earlier placeholders.
            html += QStringLiteral("<td bgcolor=\"%1\" align=\"%2\" width=\"%3\">%4</td>")
                        .arg(colourText(rgb(cell.colour)),
                             ModuleTable::isLeftAligned(column.column) ? QStringLiteral("left") : QStringLiteral("center"))
                        .arg(column.width)
                        .arg(escaped(cell.text));
        }
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return html;
}

} // namespace ModuleTableHtml

bool ExportTableHtml(const QString &fileName, const ModuleTable &table,
                     const QList<ModuleTableHtml::Column> &columns,
                     const std::function<quint32(StatusColour)> &rgb, QString *error)
{
    return Cp1250Text::writeFile(fileName, ModuleTableHtml::document(table, columns, rgb), error);
}
