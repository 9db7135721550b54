/*
 * Joins a TcpClientEndpoint to the register write service and the packet log. The endpoint's
 * connected and closed signals become status texts and state changes. Received bytes are gathered,
 * split into Modbus TCP frames and passed on as replies. The link registers itself with the write
 * service when built and, when destroyed, withdraws only if it is still the registered link. Every
 * response is announced through traffic, which the constructor routes into the packet log as a
 * text line.
 */
#include "tcplink.h"

#include "base/packetlog.h"
#include "link/modbusframes.h"
#include "link/modbusreply.h"
#include "link/modbustcpreader.h"
#include "link/registerwriteservice.h"

// Qt
#include <QLoggingCategory>

// Info messages are on by default for this category.
Q_LOGGING_CATEGORY(lcTcp, "kalmo.link.tcp", QtInfoMsg)

TcpLink::TcpLink(PacketLog &log, RegisterWriteService &writer, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_writer(writer)
{
    connect(&m_endpoint, &TcpClientEndpoint::connected, this, &TcpLink::connectedEvent);
    connect(&m_endpoint, &TcpClientEndpoint::closed, this, &TcpLink::closedEvent);
    connect(&m_endpoint, &TcpClientEndpoint::dataReceived, this, &TcpLink::HandleTcpReceive);
    connect(this, &TcpLink::traffic, &m_log,
            [this](const TrafficRecord &record) { m_log.AppendLogLine(trafficLogLine(record)); });
    m_writer.setTcpLink(this);
}

TcpLink::~TcpLink()
{
    if (m_writer.tcpLink() == this)
        m_writer.setTcpLink(nullptr);
    m_endpoint.disconnect(this);
}

bool TcpLink::sendFrame(const QByteArray &frame)
{
    return m_endpoint.send(frame);
}

void TcpLink::connectTo(const QString &address, const QString &description)
{
    m_description = description;
    // Without this, bytes left over from an earlier connection would be put in front of the new
    // connection's first frame.
    m_readBuffer.clear();
    m_endpoint.connectTo(address, ModbusPort);
    setStatus({QStringLiteral("Próba połączenia modbusTCP ... ") + address + QStringLiteral(" : ")
                   + QString::number(ModbusPort) + QStringLiteral("    ") + m_description,
               StatusColour::Yellow, m_status.bold});
    Q_EMIT stateChanged(state());
}

void TcpLink::closeLater()
{
    m_endpoint.closeLater();
}

void TcpLink::connectedEvent(int)
{
    setStatus({QStringLiteral("Połączenie modbusTCP: ") + m_endpoint.remoteAddress() + u':'
                   + QString::number(m_endpoint.remotePort()) + QStringLiteral("    ") + m_description,
               StatusColour::Lime, true});
    Q_EMIT stateChanged(state());
}

void TcpLink::closedEvent(int error)
{
    qCInfo(lcTcp) << "connection closed, error" << error;
    // The pending request is told that the connection went, but only while one is waiting.
    if (m_writer.busy())
        m_writer.noteObservation(LinkObservation::ConnectionLost);
    m_readBuffer.clear();
    setStatus({QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false});
    Q_EMIT stateChanged(state());
}

void TcpLink::setStatus(const StatusField &status)
{
    m_status = status;
    Q_EMIT statusChanged(status);
}

void TcpLink::HandleTcpReceive(const QByteArray &bytes)
{
    m_readBuffer.append(bytes);
    // split returns the whole frames, the count of bytes thrown away as not Modbus TCP, and the
    // incomplete tail to keep.
    const ModbusTcpSplit split = ModbusTcpReader::split(m_readBuffer);
    if (split.dropped > 0)
        qCInfo(lcTcp) << "dropped" << split.dropped << "bytes that are not Modbus TCP";
    // What stays is less than one frame (at most 259 bytes) whatever a module sends.
    m_readBuffer = split.rest;
    for (const QByteArray &frame : split.frames) {
        const std::optional<ModbusReply> reply = ModbusReplies::fromTcpFrame(frame);
        if (!reply)
            continue; // another function: nothing this program asked for
        // Every request goes out in the one transaction: a response in another
        // answers nothing the program asked, however well its fields fit.
        const bool ownTransaction = quint16(quint8(frame[0]) << 8 | quint8(frame[1])) == ModbusFrames::TransactionId;
        // Logged like a serial reply: every response, with the confirmation text
        // when it answers the request on the wire.
        Q_EMIT traffic(TrafficRecord::response(TrafficLink::Tcp, frame, *reply, ownTransaction && m_writer.answers(*reply, this)));
        // Only a response in the program's own transaction reaches the writer as a reply; any
        // other response, while a request is pending, is noted as traffic from another request.
        if (ownTransaction)
            m_writer.HandleReply(*reply, this);
        else if (m_writer.busy())
            m_writer.noteObservation(LinkObservation::OtherRequest);
    }
}

#include "moc_tcplink.cpp"
