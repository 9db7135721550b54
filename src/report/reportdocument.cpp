/*
 * Renders a HandoverReport as one HTML page: the title, each section as a heading with a bulleted
 * list, and a signature line at the end. The page is written as UTF-8 HTML, or printed by
 * QTextDocument into an A4 PDF. Both paths end in saveBytes, which writes through QSaveFile, so an
 * existing file at the path is replaced only on a successful commit.
 */
#include "reportdocument.h"

// Qt
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// QSaveFile writes to a temporary file and moves it over the path on commit. Open and commit
// failures return the file's error text, and a failed write surfaces as a commit failure.
QString saveBytes(const QByteArray &bytes, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(bytes);
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace

QString ReportDocument::html(const HandoverReport &report)
{
    // Every inserted text goes through escaped(), so markup characters in titles or lines appear
    // literally instead of being interpreted as HTML.
    QString text = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                                  "<title>%1</title>"
                                  "<style>body{font-family:'DejaVu Sans',sans-serif;font-size:10pt;}"
                                  "h1{font-size:16pt;}h2{font-size:12pt;margin-top:14pt;}"
                                  "li{margin-bottom:2pt;}</style></head><body>\n")
                       .arg(escaped(HandoverReport::Title));
    text += QStringLiteral("<h1>%1</h1>\n").arg(escaped(HandoverReport::Title));
    for (const HandoverSection &section : report.sections) {
        text += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(escaped(section.title));
        for (const QString &line : section.lines)
            text += QStringLiteral("<li>%1</li>\n").arg(escaped(line));
        text += QStringLiteral("</ul>\n");
    }
    text += QStringLiteral("<p>Przekazał: ....................................... "
                           "Odebrał: .......................................</p>\n</body></html>\n");
    return text;
}

QString ReportDocument::savePdf(const HandoverReport &report, const QString &path)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(HandoverReport::Title);
        writer.setCreator(QStringLiteral("KALMO X Konfigurator"));
        // QMarginsF takes left, top, right and bottom, so the page gets 18 mm at the sides and 16
        // mm at the top and bottom.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html(report));
        document.print(&writer);
    }
    // If printing produced no bytes, an error is returned and no empty file is written.
    if (bytes.isEmpty())
        return QStringLiteral("nie powstał dokument PDF");
    return saveBytes(bytes, path);
}

QString ReportDocument::saveHtml(const HandoverReport &report, const QString &path)
{
    // The page declares charset utf-8, which matches the toUtf8 encoding used here.
    return saveBytes(html(report).toUtf8(), path);
}
