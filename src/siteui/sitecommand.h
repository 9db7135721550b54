#pragma once

// Qt
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class SiteWindow;

// "Plik → Otwórz obiekt…": a site folder chosen, read and shown in the site
// window, which makes its plan at once.
class SiteCommand : public QObject
{
    Q_OBJECT
public:
    explicit SiteCommand(QWidget &window);

    QAction *action() const { return m_action; }
    // The window of the folder opened last; nothing before one was opened.
    SiteWindow *siteWindow() const;
    void openSite();
    // Opens a folder without asking; false (with the message shown) when it has mistakes.
    bool openFolder(const QString &folder);

Q_SIGNALS:
    // A site window was made and its plan started (tests set its options here).
    void siteWindowOpened(SiteWindow *window);

private:
    QWidget &m_window;
    QAction *m_action = nullptr;
    QPointer<SiteWindow> m_siteWindow;
};
