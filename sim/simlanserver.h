#pragma once

#include "simlanmodule.h"

// Qt
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>

class QTcpServer;
class QTimer;
class QTcpSocket;
class QUdpSocket;

// Plays a set of LAN modules on this computer's network: one listener on UDP
// port 60000 hears the commands, and each module answers from its own address
// when this computer has it (several modules can thus share one network
// namespace, each with its own address), else from any address. A module with
// an address of its own also serves Modbus TCP on port 503 of that address.
class SimLanServer : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DiscoveryPort = 60000;
    static constexpr quint16 ModbusPort = 503;
    static constexpr quint16 FeedPort = 60001;

    explicit SimLanServer(QList<SimLanModule> modules, QObject *parent = nullptr);
    ~SimLanServer() override;

    bool start(QString &error);
    const QList<SimLanModule> &modules() const { return m_modules; }
    // The registers of the module with this MAC ("00:1A:2B:3C:4D:5E"), if any.
    RegisterMemory *registersOf(const QString &mac);
    SimLanModule *moduleOf(const QString &mac);
    // Sets a module's Modbus TCP fault as the tcp= key does ("none" lifts it, as if
    // the installer had fixed its cabling) and opens its Modbus port if it has
    // none yet; false with the reason when the MAC or the fault is unknown.
    bool setTcpFault(const QString &mac, const QString &fault, QString &error);
    // Every register each module holds, one line per register.
    QStringList dump() const;
    // Writes each module's registers to folder/<MAC>.kmx as "register:value" lines,
    // the configurator's own file format; false with error when a file cannot be written.
    bool saveMemories(const QString &folder, QString &error) const;

Q_SIGNALS:
    // One line for the console about what a module did.
    void eventLine(const QString &line);

private:
    void readCommands();
    bool isOwn(const QHostAddress &sender, quint16 port) const;
    void answer(int index, const QList<QByteArray> &replies);
    bool listenModbus(int index, const QHostAddress &address, QString &error);
    // After a save: the module answers and serves from its new address at once.
    void moveTo(int index);
    void serveConnection(int index, QTcpSocket *socket);
    static void resetConnection(QTcpSocket *socket);
    // Sends a frame the module received or sent to its recorder, if it forwards.
    void forward(int index, bool sent, const QByteArray &frame);
    void startStream(int index);
    void streamTick(int index);

    QList<SimLanModule> m_modules;
    QUdpSocket *m_listener = nullptr;
    QList<QUdpSocket *> m_senders; // one per module
    QList<QTcpServer *> m_servers; // one per module; null while it serves none
    QSet<quint32> m_localAddresses; // this computer's, as the modules started or moved
    struct Stream
    {
        QTimer *timer = nullptr;
        int sent = 0;
        qint64 startedMs = 0;
    };
    QList<Stream> m_streams; // one per module
};
