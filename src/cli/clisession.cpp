/*
 * Owns one write service with a serial and a TCP link that share one packet log, and opens
 * whichever link the command line names. The service is bound to the serial link at construction
 * and detached in the destructor after the port is closed, while its user messages are forwarded
 * to the progress stream. open sets the confirmation timeout before opening, so it holds for every
 * write of the command.
 */
#include "clisession.h"

#include "base/eventwait.h"
#include "cli/cliprogress.h"

// Qt
#include <QFileInfo>

CliSession::CliSession(CliProgress &progress, QObject *parent)
    : QObject(parent)
    , m_progress(progress)
{
    m_writer.setSerialLink(&m_serial);
    connect(&m_writer, &RegisterWriteService::userMessage, this, [this](const QString &text, const QString &details) {
        m_progress.note(details.isEmpty() ? text.trimmed() : text.trimmed() + u'\n' + details);
    });
}

CliSession::~CliSession()
{
    if (m_serial.isPortOpen())
        m_serial.close();
    m_writer.setSerialLink(nullptr);
}

bool CliSession::open(const CliLink &link, int timeoutMs)
{
    m_writer.setConfirmationTimeout(timeoutMs);
    return link.isSerial() ? openSerial(link) : openTcp(link);
}

bool CliSession::openSerial(const CliLink &link)
{
    if (!QFileInfo::exists(link.port)) {
        m_progress.note(QStringLiteral("Port %1 nie istnieje.").arg(link.port));
        return false;
    }
    m_serial.port().setPortName(link.port);
    SerialSettings settings = m_serial.port().settings();
    settings.baudRate = link.baud;
    m_serial.port().setSettings(settings);
    if (!m_serial.setPortOpen(true)) {
        m_progress.note(QStringLiteral("Nie można otworzyć portu %1 (zajęty albo brak uprawnień: grupa dialout).")
                            .arg(link.port));
        return false;
    }
    return true;
}

bool CliSession::openTcp(const CliLink &link)
{
    EventWait wait;
    // Any state other than Connecting wakes the wait, so success and failure both end it early;
    // ConnectTimeoutMs only caps it.
    connect(&m_tcp, &TcpLink::stateChanged, &wait, [&wait](TcpLinkState state) {
        if (state != TcpLinkState::Connecting)
            wait.wake();
    });
    m_tcp.connectTo(link.module, QStringLiteral("kalmo"));
    // The wait runs only while still connecting, since a state settled inside connectTo has
    // already emitted its signal.
    if (m_tcp.state() == TcpLinkState::Connecting)
        wait.run(ConnectTimeoutMs);
    if (m_tcp.state() != TcpLinkState::Connected) {
        m_progress.note(QStringLiteral("Brak połączenia Modbus TCP z modułem %1:%2.").arg(link.module).arg(TcpLink::ModbusPort));
        m_tcp.closeLater();
        return false;
    }
    return true;
}

#include "moc_clisession.cpp"
