/*
 * Offers the menu action that opens a site folder and holds the one site window that results.
 * openSite refuses while the current window is running and otherwise asks for a folder. openFolder
 * loads that folder's manifest, replaces the previous window and starts its plan at once.
 */
#include "sitecommand.h"

#include "app/filedialogs.h"
#include "app/messages.h"
#include "config/configfilecommands.h"
#include "siteui/sitewindow.h"

// Qt
#include <QAction>
#include <QDir>

// Parented to the window, so the command and its action are deleted with it.
SiteCommand::SiteCommand(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    m_action = new QAction(QStringLiteral("Otwórz obiekt…"), this);
    m_action->setObjectName(QStringLiteral("actOtworzObiekt"));
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(m_action, &QAction::triggered, this, &SiteCommand::openSite);
}

SiteWindow *SiteCommand::siteWindow() const
{
    return m_siteWindow;
}

void SiteCommand::openSite()
{
    // Only one site can work at a time, so the running window is brought forward instead of
    // opening another.
    if (m_siteWindow && m_siteWindow->isRunning()) {
        showMessage(QStringLiteral("Obiekt %1 jest w pracy. Inny obiekt można otworzyć, gdy praca się zakończy.")
                        .arg(m_siteWindow->manifest().name),
                    MessageIcon::Information);
        m_siteWindow->show();
        m_siteWindow->raise();
        return;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Folder;
    request.title = QStringLiteral("Otwórz obiekt: folder z plikiem site.toml");
    // The dialog starts at the open site's folder, or at the configuration files' folder when no
    // site is open.
    request.folder = m_siteWindow ? m_siteWindow->manifest().folder : ConfigFileCommands::dialogFolder();
    const QString folder = askForFile(&m_window, request);
    if (!folder.isEmpty())
        openFolder(folder);
}

bool SiteCommand::openFolder(const QString &folder)
{
    QList<SiteManifestError> errors;
    const SiteManifest manifest = SiteManifest::load(folder, errors);
    // Any manifest error stops here and the old window is kept. The message shows the first error,
    // and its details list all of them.
    if (!errors.isEmpty()) {
        QStringList lines;
        for (const SiteManifestError &error : errors)
            lines << error.toText();
        showMessage(QStringLiteral("Błędy w folderze obiektu %1: nic nie wysłano.\n\n%2")
                        .arg(QDir::toNativeSeparators(folder), lines.first()),
                    MessageIcon::Error, QString(), lines.join(u'\n'));
        return false;
    }
    // deleteLater lets the old window finish its pending events before it is deleted.
    if (m_siteWindow)
        m_siteWindow->deleteLater();
    m_siteWindow = new SiteWindow(manifest, &m_window);
    Q_EMIT siteWindowOpened(m_siteWindow);
    m_siteWindow->show();
    m_siteWindow->raise();
    m_siteWindow->plan();
    return true;
}

#include "moc_sitecommand.cpp"
