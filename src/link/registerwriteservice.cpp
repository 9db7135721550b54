#include "registerwriteservice.h"

#include "app/eventwait.h"
#include "app/packetlog.h"
#include "devicelink.h"
#include "modbusframes.h"

// Qt
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLink, "kalmo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkLowLevel, "kalmo.link.lowlevel", QtInfoMsg)

namespace {
const QString NoLinkMessage = QStringLiteral("Brak połączenia z modułem !");
const QString NoConfirmationMessage = QStringLiteral("Brak potwierdzenia danych z modułu !");
} // namespace

RegisterWriteService::RegisterWriteService(PacketLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{
    m_lampTimer.setSingleShot(true);
    m_lampTimer.setInterval(LampMs);
    connect(&m_lampTimer, &QTimer::timeout, this, &RegisterWriteService::lampTimerFired);
}

RegisterWriteService::~RegisterWriteService()
{
    for (EventWait *wait : std::as_const(m_waits))
        wait->wake();
}

bool RegisterWriteService::anyLinkOpen() const
{
    return (m_tcpLink && m_tcpLink->isLinkOpen()) || (m_serialLink && m_serialLink->isLinkOpen());
}

bool RegisterWriteService::refuseWithoutLink()
{
    if (anyLinkOpen())
        return false;
    Q_EMIT userMessage(NoLinkMessage);
    return true;
}

void RegisterWriteService::send(const QByteArray &tcpFrame, const PendingRequest &pending, const QString &fields)
{
    // Looked up again for each link: a message box shown inside a wait may have
    // let the user close one of them.
    if (m_tcpLink && m_tcpLink->isLinkOpen())
        m_tcpLink->sendFrame(tcpFrame);
    if (m_serialLink && m_serialLink->isLinkOpen())
        m_serialLink->sendFrame(ModbusFrames::rtuFromTcp(tcpFrame));
    qCDebug(lcLinkLowLevel).noquote() << "TX" << tcpFrame.toHex(' ');
    Q_EMIT requestSent(tcpFrame);
    m_pending = pending;
    m_log.AppendLogLine(QStringLiteral("TX ==> ") + ModbusFrames::hexDump(tcpFrame) + fields);
    lightTxLamp();
}

void RegisterWriteService::WriteRegister(quint16 reg, quint16 value)
{
    if (refuseWithoutLink())
        return;
    const quint16 address = ModbusFrames::addressOf(reg);
    const QByteArray frame = ModbusFrames::tcpWriteSingle(address, value);
    send(frame, {ModbusFrames::UnitAddress, 6, address, value},
         QStringLiteral(" funkcja: 6     adres rejestru: %1 [%2]     dane: %3")
             .arg(int(address) + ModbusFrames::FirstRegister)
             .arg(address)
             .arg(value));
}

void RegisterWriteService::SendWriteMultiple(quint16 firstRegister, quint16 count)
{
    if (refuseWithoutLink())
        return;
    count = std::min<quint16>(count, BufferWords);
    const quint16 address = ModbusFrames::addressOf(firstRegister);
    const QByteArray frame = ModbusFrames::tcpWriteMultiple(address, std::span(m_buffer).subspan(1, count));
    send(frame, {ModbusFrames::UnitAddress, 16, address, count},
         QStringLiteral(" funkcja: 16     adres bazowy rejestru: %1 [%2]     iloscdane: %3")
             .arg(int(address) + ModbusFrames::FirstRegister)
             .arg(address)
             .arg(count));
}

bool RegisterWriteService::WriteRegisters(quint16 firstRegister, quint16 count)
{
    SendWriteMultiple(firstRegister, count);
    if (m_skipConfirmation)
        return true;
    bool ok = WaitForConfirmation();
    for (int sent = 1; !ok && sent < Attempts; ++sent) {
        qCInfo(lcLink) << "no confirmation, repeating run at" << firstRegister << "attempt" << sent + 1;
        SendWriteMultiple(firstRegister, count);
        ok = WaitForConfirmation();
    }
    if (!ok)
        Q_EMIT userMessage(NoConfirmationMessage);
    return ok;
}

bool RegisterWriteService::WaitForConfirmation()
{
    m_confirmed = false;
    EventWait wait;
    m_waits.append(&wait);
    wait.run(ConfirmationTimeoutMs);
    m_waits.removeOne(&wait);
    return m_confirmed;
}

bool RegisterWriteService::ConfirmIfMatches(const PendingRequest &reply)
{
    if (!(reply == m_pending))
        return false;
    m_confirmed = true;
    // One flag serves every wait in progress, as a command started inside a wait
    // replaces the pending request: wake them all.
    for (EventWait *wait : std::as_const(m_waits))
        wait->wake();
    return true;
}

void RegisterWriteService::clearWriteBuffer(int count)
{
    std::fill_n(m_buffer.begin() + 1, std::clamp(count, 0, BufferWords), quint16(0));
}

void RegisterWriteService::lightTxLamp()
{
    m_txLamp = true;
    m_lampTimer.start();
    Q_EMIT lampsChanged();
}

void RegisterWriteService::lampTimerFired()
{
    m_txLamp = false;
    m_rxLamp = false;
    m_lampTimer.stop();
    Q_EMIT lampsChanged();
}
