/*
 * Runs the simulated modules on the network. One UDP listener on the discovery port receives every
 * search, save and recorder command. Each module has its own UDP sender and, when its address
 * belongs to this computer, a Modbus TCP server. m_senders, m_servers and m_streams run parallel
 * to m_modules by index, so every handler works with a module index. start must succeed before
 * datagrams are handled; after that, readCommands offers each datagram to every module, and a save
 * may move a module with moveTo.
 */
#include "simlanserver.h"
#include "simlanconfig.h"

#include "simmodbustcp.h"

// Qt
#include <QDir>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {
QHostAddress hostAddress(const SimLanModule::Address &a)
{
    return QHostAddress(quint32(a[0]) << 24 | quint32(a[1]) << 16 | quint32(a[2]) << 8 | a[3]);
}

QString macText(const QByteArray &mac)
{
    return QString::fromLatin1(mac.toHex(':').toUpper());
}
} // namespace

SimLanServer::SimLanServer(QList<SimLanModule> modules, QObject *parent)
    : QObject(parent)
    , m_modules(std::move(modules))
{
}

SimLanServer::~SimLanServer() = default;

bool SimLanServer::start(QString &error)
{
    m_listener = new QUdpSocket(this);
    // Shared, so a configurator on this computer can listen on the same port.
    if (!m_listener->bind(QHostAddress::AnyIPv4, DiscoveryPort,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        error = QStringLiteral("UDP port %1: %2").arg(DiscoveryPort).arg(m_listener->errorString());
        return false;
    }
    connect(m_listener, &QUdpSocket::readyRead, this, &SimLanServer::readCommands);

    // The computer's addresses are cached here for isOwn; moveTo adds to them later.
    const QList<QHostAddress> local = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : local)
        m_localAddresses.insert(address.toIPv4Address());
    for (const SimLanModule &module : std::as_const(m_modules)) {
        auto *sender = new QUdpSocket(this);
        const QHostAddress own = hostAddress(module.ip);
        // A module whose address this computer lacks still answers, from any address.
        const QHostAddress from = local.contains(own) ? own : QHostAddress(QHostAddress::AnyIPv4);
        // Port 0 lets the system choose a port; the bound address decides where the module's
        // broadcast replies come from.
        if (!sender->bind(from, 0)) {
            error = QStringLiteral("module %1: %2").arg(macText(module.mac), sender->errorString());
            return false;
        }
        m_senders.append(sender);
        // Keeps m_servers at the same index as m_senders before listenModbus may fill the slot.
        m_servers.append(nullptr);
        Q_EMIT eventLine(QStringLiteral("module %1 at %2 answers from %3")
                         .arg(macText(module.mac), own.toString(), from.toString()));
        // Only a module whose address this computer has can listen for Modbus TCP; the others only
        // answer searches.
        if (from == own && !listenModbus(int(m_senders.size()) - 1, own, error))
            return false;
        m_streams.append(Stream{});
    }
    // Modules given feed-to= start forwarding and streaming once every module is set up.
    for (int i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].forwarding) {
            Q_EMIT eventLine(QStringLiteral("module %1 forwards to %2")
                             .arg(macText(m_modules[i].mac), QHostAddress(m_modules[i].forwardTo).toString()));
            startStream(i);
        }
    }
    return true;
}

void SimLanServer::forward(int index, bool sent, const QByteArray &frame)
{
    SimLanModule &module = m_modules[index];
    // Nothing is sent unless recording is on. The feed leaves from the module's own sender to the
    // recorder's feed port.
    if (!module.forwarding)
        return;
    m_senders[index]->writeDatagram(simFeedPacket(module, sent, frame), QHostAddress(module.forwardTo), FeedPort);
}

void SimLanServer::startStream(int index)
{
    // A negative rate means no stream. Each start counts frames and time afresh, so a recorder
    // that enables again gets the stream from frame 0.
    if (m_modules[index].streamRate < 0)
        return;
    Stream &stream = m_streams[index];
    // The timer is created once per module and reused across enables.
    if (!stream.timer) {
        stream.timer = new QTimer(this);
        connect(stream.timer, &QTimer::timeout, this, [this, index] { streamTick(index); });
    }
    stream.sent = 0;
    stream.startedMs = QDateTime::currentMSecsSinceEpoch();
    // As fast as it can: a batch every turn of the loop, so stdin is still heard.
    stream.timer->start(m_modules[index].streamRate == 0 ? 0 : 10);
}

void SimLanServer::streamTick(int index)
{
    const SimLanModule &module = m_modules[index];
    Stream &stream = m_streams[index];
    // If forwarding has stopped, the stream ends; only startStream starts it again.
    if (!module.forwarding) {
        stream.timer->stop();
        return;
    }
    // With a rate, the frames due follow elapsed time: rate 100 and 250 ms since start gives 25,
    // so a late tick catches up in one batch. Rate 0 sends 64 more on each tick.
    const int due = module.streamRate == 0
        ? stream.sent + 64
        : int((QDateTime::currentMSecsSinceEpoch() - stream.startedMs) * module.streamRate / 1000);
    // A count caps the total: with 500, no more than 500 frames are ever sent.
    const int last = module.streamCount > 0 ? std::min(due, module.streamCount) : due;
    for (; stream.sent < last; ++stream.sent)
        forward(index, stream.sent % 2 == 1, simStreamFrame(stream.sent));
    if (module.streamCount > 0 && stream.sent >= module.streamCount) {
        stream.timer->stop();
        Q_EMIT eventLine(QStringLiteral("module %1 stream done: %2 frames").arg(macText(module.mac)).arg(stream.sent));
    }
}

bool SimLanServer::listenModbus(int index, const QHostAddress &address, QString &error)
{
    const SimLanModule &module = m_modules[index];
    // Refuse leaves this index without a server, so connections to the port fail; setTcpFault can
    // open one later.
    if (module.tcpFault == SimLanModule::TcpFault::Refuse) {
        Q_EMIT eventLine(QStringLiteral("module %1 refuses Modbus TCP").arg(macText(module.mac)));
        return true;
    }
    auto *server = new QTcpServer(this);
    if (!server->listen(address, ModbusPort)) {
        error = QStringLiteral("module %1: TCP port %2: %3").arg(macText(module.mac)).arg(ModbusPort).arg(server->errorString());
        // Deleted on failure so that m_servers[index] stays null.
        delete server;
        return false;
    }
    m_servers[index] = server;
    connect(server, &QTcpServer::newConnection, this, [this, server, index] {
        // Drains every pending connection, since one signal may stand for several.
        while (QTcpSocket *socket = server->nextPendingConnection())
            serveConnection(index, socket);
    });
    Q_EMIT eventLine(QStringLiteral("module %1 serves Modbus TCP on %2:%3")
                     .arg(macText(module.mac), address.toString())
                     .arg(ModbusPort));
    return true;
}

void SimLanServer::serveConnection(int index, QTcpSocket *socket)
{
    const QString mac = macText(m_modules[index].mac);
    Q_EMIT eventLine(QStringLiteral("module %1 connected to %2").arg(mac, socket->peerAddress().toString()));
    // While the configurator is connected the module's discovery reply says so; a
    // link given on the command line stays as given.
    const SimLanModule::Peer before = m_modules[index].configurator;
    // Marks the link as connected, with the peer's IP and a zero MAC, unless it was already 4. The
    // copy in before is put back on disconnect.
    if (before.linkState != 4) {
        const quint32 peer = socket->peerAddress().toIPv4Address();
        m_modules[index].configurator = {4, 1, {quint8(peer >> 24), quint8(peer >> 16), quint8(peer >> 8), quint8(peer)},
                                         QByteArray(6, '\0')};
    }
    // The buffer and request count belong to this connection and are shared by its handlers.
    // Partial frames wait in the buffer until simTakeModbusTcpFrame finds a whole one.
    auto buffer = std::make_shared<QByteArray>();
    auto requests = std::make_shared<int>(0);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, mac, index, before] {
        Q_EMIT eventLine(QStringLiteral("module %1 connection closed").arg(mac));
        m_modules[index].configurator = before;
        socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, index, buffer, requests] {
        buffer->append(socket->readAll());
        SimLanModule &module = m_modules[index];
        const QString mac = macText(module.mac);
        while (const std::optional<QByteArray> request = simTakeModbusTcpFrame(*buffer)) {
            ++*requests;
            Q_EMIT eventLine(QStringLiteral("module %1 RX %2").arg(mac, QString::fromLatin1(request->toHex(' ').toUpper())));
            forward(index, false, *request);
            // Counted per connection. With reset-after:3, three requests are answered, and the
            // fourth is forwarded to the recorder and then resets the connection without a reply.
            if (module.tcpFault == SimLanModule::TcpFault::ResetAfter && *requests > module.faultAfterRequests) {
                Q_EMIT eventLine(QStringLiteral("module %1 restarts").arg(mac));
                resetConnection(socket);
                return;
            }
            // With stop-after:3, each request after the third is read and forwarded but gets no
            // reply.
            const bool stopped =
                module.tcpFault == SimLanModule::TcpFault::StopAfter && *requests > module.faultAfterRequests;
            if (stopped)
                continue;
            // The reply is built before the Silent check, so a silent module still passes every
            // request through simModbusTcpReply.
            QByteArray reply = simModbusTcpReply(module, *request);
            if (module.tcpFault == SimLanModule::TcpFault::Silent)
                continue;
            // The unasked response goes out before the real reply and is not forwarded to the
            // recorder.
            if (module.tcpFault == SimLanModule::TcpFault::Unsolicited) {
                const QByteArray never = simUnaskedResponse(*request);
                socket->write(never);
                Q_EMIT eventLine(QStringLiteral("module %1 TX %2 (never asked for)")
                                 .arg(mac, QString::fromLatin1(never.toHex(' ').toUpper())));
            }
            if (module.tcpFault == SimLanModule::TcpFault::ForeignId)
                reply = simWithForeignTransaction(reply);
            socket->write(reply);
            forward(index, true, reply);
            Q_EMIT eventLine(QStringLiteral("module %1 TX %2").arg(mac, QString::fromLatin1(reply.toHex(' ').toUpper())));
            // Uses >= where the others use >: close-after:3 answers the third request, then
            // disconnects. The return leaves any further buffered requests unhandled.
            if (module.tcpFault == SimLanModule::TcpFault::CloseAfter && *requests >= module.faultAfterRequests) {
                Q_EMIT eventLine(QStringLiteral("module %1 hangs up").arg(mac));
                socket->disconnectFromHost();
                return;
            }
        }
    });
}

// A restart as the computer sees it: the connection reset (RST), not closed in order.
void SimLanServer::resetConnection(QTcpSocket *socket)
{
#ifdef Q_OS_UNIX
    // SO_LINGER on with a zero timeout makes the close send a reset instead of an orderly close.
    // On other systems only abort() is used.
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
#endif
    socket->abort();
}

QStringList SimLanServer::dump() const
{
    QStringList lines;
    for (const SimLanModule &module : m_modules) {
        // Lists only the written registers, module by module, in register order.
        for (int reg = RegisterMemory::FirstRegister; reg <= RegisterMemory::LastRegister; ++reg) {
            if (module.registers.isWritten(reg))
                lines << QStringLiteral("module %1 register %2 = %3").arg(macText(module.mac)).arg(reg).arg(module.registers.value(reg));
        }
    }
    return lines;
}

// Recognises module replies coming back to the shared listener: the sender port is one of the
// modules' sender ports, and the sender address is one of this computer's.
bool SimLanServer::isOwn(const QHostAddress &sender, quint16 port) const
{
    // Every module's reply comes back to the listener: the question is asked for
    // each, so the computer's addresses are looked up once, not per datagram.
    for (const QUdpSocket *socket : m_senders) {
        if (socket->localPort() == port)
            return m_localAddresses.contains(sender.toIPv4Address());
    }
    return false;
}

void SimLanServer::readCommands()
{
    while (m_listener->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listener->receiveDatagram();
        // The modules' own broadcast replies are dropped before any module sees them.
        if (!datagram.isValid() || isOwn(datagram.senderAddress(), quint16(datagram.senderPort())))
            continue;
        const QByteArray bytes = datagram.data();
        const quint32 sender = datagram.senderAddress().toIPv4Address();
        // Each datagram goes to every module. A search is therefore answered by all of them, while
        // saves and enable commands act only on the module whose MAC they name.
        for (int i = 0; i < m_modules.size(); ++i) {
            SimLanModule &module = m_modules[i];
            const bool wasForwarding = module.forwarding;
            if (simHandleFeedCommand(module, bytes, sender)) {
                if (module.forwarding && !wasForwarding) {
                    Q_EMIT eventLine(QStringLiteral("module %1 forwards to %2")
                                     .arg(macText(module.mac), QHostAddress(sender).toString()));
                    m_senders[i]->writeDatagram(simFeedText(QStringLiteral("Rejestracja wlaczona: ") + macText(module.mac)),
                                                QHostAddress(sender), FeedPort);
                    startStream(i);
                } else if (!module.forwarding && wasForwarding) {
                    Q_EMIT eventLine(QStringLiteral("module %1 stops forwarding").arg(macText(module.mac)));
                }
                // A recorder command is not also treated as a search or save by this module.
                continue;
            }
            // Checked before the datagram is applied, so moveTo can then rebind to the address the
            // save just set.
            const bool save = simIsSaveFor(module, bytes);
            const QList<QByteArray> replies = simHandleLanDatagram(module, bytes);
            if (save) {
                moveTo(i);
                Q_EMIT eventLine(QStringLiteral("module %1 saved ip=%2 mask=%3 gateway=%4 desc=\"%5\"")
                                 .arg(macText(module.mac), hostAddress(module.ip).toString(),
                                      hostAddress(module.mask).toString(), hostAddress(module.gateway).toString(),
                                      QString::fromLatin1(module.description).trimmed()));
            }
            answer(i, replies);
        }
    }
}

// Rebinds after a save: a local new address gets its own sender address and Modbus server, while
// any other address answers from AnyIPv4 with no server. If the sender is already bound as it
// should be, nothing changes.
void SimLanServer::moveTo(int index)
{
    const SimLanModule &module = m_modules[index];
    const QHostAddress own = hostAddress(module.ip);
    const bool local = QNetworkInterface::allAddresses().contains(own);
    // Addresses are only ever added, so replies from the new address count as own in isOwn.
    if (local)
        m_localAddresses.insert(own.toIPv4Address());
    QUdpSocket *sender = m_senders[index];
    if (sender->localAddress() == (local ? own : QHostAddress(QHostAddress::AnyIPv4)))
        return;
    // Connections already made stay; new ones reach the module only at its new address.
    if (QTcpServer *old = m_servers[index]) {
        old->close();
        old->deleteLater();
        m_servers[index] = nullptr;
    }
    sender->close();
    if (!sender->bind(local ? own : QHostAddress(QHostAddress::AnyIPv4), 0))
        Q_EMIT eventLine(QStringLiteral("module %1 cannot answer from %2: %3")
                         .arg(macText(module.mac), own.toString(), sender->errorString()));
    QString error;
    if (local && !listenModbus(index, own, error))
        Q_EMIT eventLine(error);
}

bool SimLanServer::setTcpFault(const QString &mac, const QString &fault, QString &error)
{
    for (int i = 0; i < m_modules.size(); ++i) {
        // The MAC is matched as colon-separated text, ignoring case.
        if (macText(m_modules[i].mac).compare(mac, Qt::CaseInsensitive) != 0)
            continue;
        if (!parseSimTcpFault(fault, m_modules[i])) {
            error = QStringLiteral("unknown fault '%1'").arg(fault);
            return false;
        }
        const QHostAddress own = hostAddress(m_modules[i].ip);
        QString listenError;
        // A module started with tcp=refuse, or whose address was not local, has no server. If its
        // address is now local, one is opened so the new fault can take effect.
        if (!m_servers[i] && QNetworkInterface::allAddresses().contains(own) && !listenModbus(i, own, listenError))
            Q_EMIT eventLine(listenError);
        return true;
    }
    error = QStringLiteral("no module %1").arg(mac);
    return false;
}

void SimLanServer::answer(int index, const QList<QByteArray> &replies)
{
    for (const QByteArray &reply : replies) {
        // Replies are broadcast to the discovery port, which is why the listener hears them and
        // isOwn filters them out.
        const qint64 sent = m_senders[index]->writeDatagram(reply, QHostAddress::Broadcast, DiscoveryPort);
        Q_EMIT eventLine(sent == reply.size()
                         ? QStringLiteral("module %1 answered (%2 bytes)").arg(macText(m_modules[index].mac)).arg(reply.size())
                         : QStringLiteral("module %1 could not answer: %2")
                               .arg(macText(m_modules[index].mac), m_senders[index]->errorString()));
    }
}

bool SimLanServer::saveMemories(const QString &folder, QString &error) const
{
    for (const SimLanModule &module : m_modules) {
        // One file per module, named by its MAC without separators, e.g. 001A2B3C4D5E.kmx. The
        // first failure stops the loop and names the file.
        const QString path = QDir(folder).filePath(QString::fromLatin1(module.mac.toHex().toUpper()) + QStringLiteral(".kmx"));
        QString fileError;
        if (!module.registers.saveTo(path, &fileError)) {
            error = path + QStringLiteral(": ") + fileError;
            return false;
        }
    }
    return true;
}

RegisterMemory *SimLanServer::registersOf(const QString &mac)
{
    // Null when no module has that MAC.
    SimLanModule *module = moduleOf(mac);
    return module ? &module->registers : nullptr;
}

SimLanModule *SimLanServer::moduleOf(const QString &mac)
{
    // The comparison ignores case, so 00:1a:2b:3c:4d:5e matches a module with MAC
    // 00:1A:2B:3C:4D:5E.
    for (SimLanModule &module : m_modules) {
        if (macText(module.mac).compare(mac, Qt::CaseInsensitive) == 0)
            return &module;
    }
    return nullptr;
}

#include "moc_simlanserver.cpp"
