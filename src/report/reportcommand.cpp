/*
 * Adds the menu action that writes the handover report. It asks for a save path, picks PDF or HTML
 * from the extension, copies the register image, stores the DALI page's records into that copy,
 * and fills the header from the selected LAN module and the link status. ReportDocument then
 * writes the file, and a message shows the outcome.
 */
#include "reportcommand.h"

#include "app/appcontext.h"
#include "app/filedialogs.h"
#include "app/messages.h"
#include "config/configfilecommands.h"
#include "report/reportdocument.h"

// Qt
#include <QAction>
#include <QWidget>

// The QObject parent is the window, so the command and its action are destroyed with the window.
ReportCommand::ReportCommand(AppContext &context, QWidget &window)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
{
    m_action = new QAction(QStringLiteral("&Raport przekazania"), this);
    m_action->setObjectName(QStringLiteral("actRaportPrzekazania"));
    connect(m_action, &QAction::triggered, this, &ReportCommand::saveReport);
}

void ReportCommand::saveReport()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.title = QStringLiteral("Raport przekazania");
    request.folder = ConfigFileCommands::dialogFolder();
    request.filter = QStringLiteral("Dokument PDF (*.pdf);;Strona HTML (*.html)");
    request.defaultName = QStringLiteral("raport-przekazania.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    QString path = askForFile(&m_window, request);
    if (path.isEmpty())
        return;
    // section(u'.', -1) takes the text after the last dot, and toLower makes "Raport.HTM" count as
    // HTML. Any other ending gets ".pdf" appended: "raport.txt" becomes "raport.txt.pdf". A name
    // with no dot, such as "raport", yields the whole name as its suffix and becomes "raport.pdf".
    const QString suffix = path.section(u'.', -1).toLower();
    const bool html = suffix == u"html" || suffix == u"htm";
    if (!html && suffix != u"pdf")
        path += QStringLiteral(".pdf");

    // The records as the DALI page shows them, in a copy: the report changes nothing.
    RegisterImage image = m_context.registerImage();
    // StoreDaliRecords writes into the local copy only, so the context's own image is left as it
    // was.
    m_context.daliRecords().StoreDaliRecords(image);
    HandoverHeader header;
    const ModuleSelection &selection = m_context.lan().selection();
    // The module text is set only when a module is selected, that is, when the selection's
    // description differs from NoneText.
    if (selection.description() != ModuleSelection::NoneText)
        header.module = QStringLiteral("%1 (%2, MAC %3, wersja %4)")
                            .arg(selection.description().trimmed(), selection.ip(), selection.mac(), selection.version());
    header.link = m_context.state().status().text;
    header.source = QStringLiteral("konfiguracja w programie");
    const HandoverReport report = HandoverReport::build(image, header);
    // An empty error text means the file was written.
    const QString error = html ? ReportDocument::saveHtml(report, path) : ReportDocument::savePdf(report, path);
    if (!error.isEmpty()) {
        showMessage(QStringLiteral("Nie można zapisać raportu:\n") + path + u'\n' + error, MessageIcon::Error);
        return;
    }
    showMessage(QStringLiteral("Raport zapisano:\n") + path, MessageIcon::Information);
}

#include "moc_reportcommand.cpp"
