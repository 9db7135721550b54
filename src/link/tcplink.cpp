#include "tcplink.h"

#include "app/packetlog.h"
#include "app/programstate.h"
#include "lan/ipv4text.h"
#include "lan/lanmodules.h"
#include "link/registerwriteservice.h"
#include "link/replylogtext.h"

// Qt
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTcp, "kalmo.link.tcp", QtInfoMsg)

namespace {
const QString ConnectedCaption = QStringLiteral("Rozłącz połączenie");
const QString ClosedCaption = QStringLiteral("Połącz z wybranym modułem");
constexpr qsizetype HeaderSize = 6; // transaction, protocol, length
} // namespace

TcpLink::TcpLink(ProgramState &state, PacketLog &log, RegisterWriteService &writer, LanModules &lan, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_log(log)
    , m_writer(writer)
    , m_lan(lan)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(SearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, &m_lan, &LanModules::SearchModules);
    connect(&m_endpoint, &TcpClientEndpoint::connected, this, &TcpLink::connectedEvent);
    connect(&m_endpoint, &TcpClientEndpoint::closed, this, &TcpLink::closedEvent);
    connect(&m_endpoint, &TcpClientEndpoint::dataReceived, this, &TcpLink::HandleTcpReceive);
    // The COM mode and a Modbus TCP connection do not go together.
    connect(&m_state, &ProgramState::linkModeChanged, this, [this](LinkMode mode) {
        if (mode == LinkMode::Com && this->state() != TcpLinkState::Closed)
            m_endpoint.closeLater();
    });
    m_writer.setTcpLink(this);
    m_lan.setTcpLinkStateSource([this] { return this->state(); });
}

TcpLink::~TcpLink()
{
    m_lan.setTcpLinkStateSource({});
    if (m_writer.tcpLink() == this)
        m_writer.setTcpLink(nullptr);
    m_endpoint.disconnect(this);
}

void TcpLink::sendFrame(const QByteArray &frame)
{
    m_endpoint.send(frame);
}

void TcpLink::connectOrDisconnect()
{
    const ModuleSelection &selection = m_lan.selection();
    if (selection.description() == ModuleSelection::NoneText) {
        Q_EMIT message(LanModules::ChooseModuleText);
        return;
    }
    if (state() == TcpLinkState::Closed) {
        const ParsedIPv4 address = ParseIPv4(selection.ip());
        if (!address.valid || address.bytes == IPv4Bytes{}) {
            Q_EMIT message(QStringLiteral("Nieprawidłowy adres IP !"));
        } else {
            const QString remote = IPv4Text(address.bytes);
            m_description = selection.description();
            m_readBuffer.clear();
            m_endpoint.connectTo(remote, ModbusPort);
            setView(ConnectedCaption, m_connectedShown);
            m_state.setStatus({QStringLiteral("Próba połączenia modbusTCP ... ") + remote + QStringLiteral(" : ")
                                   + QString::number(ModbusPort) + QStringLiteral("    ") + m_description,
                               StatusColour::Yellow, m_state.status().bold});
        }
    } else {
        m_endpoint.closeLater();
    }
    m_searchTimer.start();
}

void TcpLink::connectedEvent(int)
{
    setView(ConnectedCaption, true);
    m_state.setStatus({QStringLiteral("Połączenie modbusTCP: ") + m_endpoint.remoteAddress() + u':'
                           + QString::number(m_endpoint.remotePort()) + QStringLiteral("    ") + m_description,
                       StatusColour::Lime, true});
}

void TcpLink::closedEvent(int error)
{
    qCInfo(lcTcp) << "connection closed, error" << error;
    m_readBuffer.clear();
    setView(ClosedCaption, false);
    m_state.setStatus({QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false});
}

void TcpLink::setView(const QString &caption, bool connectedShown)
{
    m_caption = caption;
    m_connectedShown = connectedShown;
    Q_EMIT viewChanged();
}

void TcpLink::HandleTcpReceive(const QByteArray &bytes)
{
    m_readBuffer.append(bytes);
    while (m_readBuffer.size() >= HeaderSize) {
        const int length = quint8(m_readBuffer[4]) << 8 | quint8(m_readBuffer[5]);
        // Unit and function at least, and no more than a Modbus frame can hold:
        // anything else is not Modbus TCP and cannot be resynchronised.
        if (m_readBuffer[2] != 0 || m_readBuffer[3] != 0 || length < 2 || length > 254) {
            qCInfo(lcTcp).noquote() << "dropped" << m_readBuffer.size() << "bytes that are not Modbus TCP:"
                                    << m_readBuffer.left(16).toHex(' ');
            m_readBuffer.clear();
            return;
        }
        if (m_readBuffer.size() < HeaderSize + length)
            break;
        const QByteArray frame = m_readBuffer.left(HeaderSize + length);
        m_readBuffer.remove(0, HeaderSize + length);
        auto byte = [&frame](qsizetype i) { return i < frame.size() ? quint8(frame[i]) : quint8(0); };
        const quint8 function = byte(7);
        if (function != 6 && function != 16)
            continue; // an exception or another function: nothing to confirm
        if (frame.size() != 12)
            continue; // not the response to a write
        // Logged like a serial reply: every response, with the confirmation text
        // when it answers the pending request.
        const PendingRequest reply{byte(6), function, quint16(byte(8) << 8 | byte(9)), quint16(byte(10) << 8 | byte(11))};
        const bool confirmed = m_writer.ConfirmIfMatches(reply);
        m_log.AppendLogLine(QStringLiteral("RX [TCP] <== ") + numberedDump(frame)
                            + (confirmed ? confirmationText(reply) : QString()));
    }
    // Whole frames are taken off and bytes that cannot start one are dropped, so
    // what stays is less than one frame (at most 259 bytes) whatever a module sends.
}
