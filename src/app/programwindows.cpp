/*
 * Creates the context and every program window in order and routes the services' messages to
 * showMessage. It also links the module search page to the packet recorder, and the recorder to
 * the support mail window. Destruction drops the windows before the context they refer to.
 */
#include "programwindows.h"

#include "app/accessiblefactories.h"
#include "app/appcontext.h"
#include "app/messages.h"
#include "app/aboutbox.h"
#include "app/devicecommands.h"
#include "app/mainwindow.h"
#include "config/configfilecommands.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/supportmailwindow.h"
#include "lan/modulesearchpage.h"
#include "lan/moduletableview.h"

ProgramWindows::ProgramWindows()
    : m_context(std::make_unique<AppContext>())
{
    installAccessibleFactories();
    // Messages of the core services become modal boxes of the program.
    QObject::connect(&m_context->writer(), &RegisterWriteService::userMessage,
                     [](const QString &text, const QString &details) {
                         // The text and details are passed on; with the empty title, showMessage
                         // falls back to the program title.
                         showMessage(text, MessageIcon::None, QString(), details);
                     });
    LanModules &lan = m_context->lan();
    QObject::connect(&lan, &LanModules::message, [](const QString &text) { showMessage(text); });
    QObject::connect(&lan, &LanModules::warning, [](const QString &title, const QString &text) {
        showMessage(text, MessageIcon::Warning, title);
    });
    QObject::connect(&lan, &LanModules::error, [](const QString &text) { showMessage(text, MessageIcon::Error); });
    QObject::connect(&m_context->moduleConnection(), &ModuleConnection::message, [](const QString &text) { showMessage(text); });
    QObject::connect(&lan.endpoints(), &LanEndpoints::listenFailed,
                     [](const QString &text) { showMessage(text, MessageIcon::Error); });

    m_form1 = std::make_unique<MainWindow>(*m_context);
    new ConfigFileCommands(*m_context, *m_form1); // a child of the window
    m_deviceCommands = new DeviceCommands(*m_context, *m_form1); // likewise
    m_aboutBox = std::make_unique<AboutBox>(m_form1.get());
    m_form1->setAboutBox(m_aboutBox.get());
    m_recorder = std::make_unique<PacketRecorderWindow>(*m_context, m_form1.get());
    m_supportMail = std::make_unique<SupportMailWindow>(*m_context, m_form1.get());

    auto *search = qobject_cast<ModuleSearchPage *>(m_form1->page(MainWindow::PageModuleSearch));
    // A diagnostics request on the search page opens the recorder modally.
    QObject::connect(search, &ModuleSearchPage::diagnosticsRequested, m_recorder.get(), &QDialog::exec);
    // The module list is written with the columns as wide as the grid shows them.
    ModuleTableView *grid = search->table();
    // The lambda reads the grid each time it is called, so both windows get the columns and widths
    // shown at that moment, not those at start-up.
    const ModuleTableHtml::ColumnSource columns = [grid] {
        QList<ModuleTableHtml::Column> shown;
        for (int column = 0; column < ModuleTable::ColumnCount; ++column) {
            if (!grid->isColumnHidden(column))
                shown.append({column, grid->columnWidth(column)});
        }
        return shown;
    };
    // Both windows share one source, so both write the same column set.
    m_recorder->setColumnSource(columns);
    m_supportMail->setColumnSource(columns);
    QObject::connect(m_recorder.get(), &PacketRecorderWindow::supportMailRequested, m_supportMail.get(),
                     &QDialog::exec);
}

ProgramWindows::~ProgramWindows()
{
    // Windows first: they hold references into the context.
    m_supportMail.reset();
    m_recorder.reset();
    m_aboutBox.reset();
    m_form1.reset();
}
