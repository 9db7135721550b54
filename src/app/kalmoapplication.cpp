/*
 * Sets the application's name, version, organization and icon. Any exception that escapes event
 * delivery is caught and its text shown as an error message.
 */
#include "kalmoapplication.h"

#include "app/messages.h"
#include "app/programinfo.h"

// Qt
#include <QIcon>

KalmoApplication::KalmoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ProgramInfo::ApplicationTitle);
    setApplicationDisplayName(ProgramInfo::ApplicationTitle);
    setApplicationVersion(ProgramInfo::ProgramVersion);
    setOrganizationName(QStringLiteral("KALMO"));
    setWindowIcon(QIcon(QStringLiteral(":/kalmo.svg")));
}

bool KalmoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportEscapedError(error.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no text, so a fixed one is shown
        // instead.
        reportEscapedError("Nieznany błąd");
    }
    // After a caught exception the event counts as not handled.
    return false;
}

void reportEscapedError(const char *what)
{
    showMessage(QString::fromUtf8(what), MessageIcon::Error);
}

#include "moc_kalmoapplication.cpp"
