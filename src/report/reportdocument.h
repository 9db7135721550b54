#pragma once

#include "report/handoverreport.h"

// Qt
#include <QString>

class QTextDocument;

// The handover report as a printable document: one HTML text that becomes the
// PDF (Qt's own writer, A4) and the HTML file alike. Needs a Gui application.
namespace ReportDocument {
QString html(const HandoverReport &report);
// Each returns an empty text on success, else what went wrong. The file is
// replaced only when complete.
QString savePdf(const HandoverReport &report, const QString &path);
QString saveHtml(const HandoverReport &report, const QString &path);
} // namespace ReportDocument
