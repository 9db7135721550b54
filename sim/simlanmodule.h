#pragma once

#include "registermemory.h"

// Qt
#include <QByteArray>
#include <QList>
#include <QString>
// std
#include <array>

// One simulated LAN module: what it answers to a search and what a save changes.
// Three firmware generations answer differently: QUORB (short version), QUOR2
// (long version, no link status) and QUOR3 (QUOR2 plus its link status).
struct SimLanModule
{
    enum class Kind { Quorb, Quor2, Quor3 };
    using Address = std::array<quint8, 4>;

    // A link of the module to a Modbus master or to a configurator.
    struct Peer
    {
        quint8 linkState = 0; // 4: connected
        quint8 packetsOk = 0;
        Address ip{};
        QByteArray mac = QByteArray(6, '\0');
    };

    Kind kind = Kind::Quor3;
    QByteArray mac = QByteArray(6, '\0');
    Address ip{};
    Address mask{255, 255, 255, 0};
    Address gateway{};
    QByteArray description; // stored as sent: up to 50 bytes of code page 1250
    quint8 version1 = 3;
    quint16 version2 = 12;
    quint16 version3 = 245;
    char versionLetter = 'b';
    Peer master;
    Peer configurator;

    // Holding registers written over Modbus TCP: the same memory, and the same
    // dump, as the device behind the serial relay module.
    RegisterMemory registers;

    // Recording: while forwarding, the module sends every Modbus TCP frame it
    // receives and sends to UDP port 60001 of forwardTo (the computer that
    // enabled it), each behind a running packet number.
    bool forwarding = false;
    quint32 forwardTo = 0; // IPv4, first byte in the top bits
    int feedSequence = 0;  // 0..9999
    // A steady stream of forwarded frames made up by the module itself while it
    // forwards: frames per second (0: as fast as it can), and how many in all
    // (0: no end). Negative rate: no stream.
    int streamRate = -1;
    int streamCount = 0;

    // Faults for testing the configurator.
    int repliesPerRequest = 1; // 2: the module answers every request twice
    int replySize = 0;         // > 0: the reply is padded with zeros (or cut) to this size
    enum class TcpFault { None, Refuse, Silent, CloseAfter, StopAfter, ResetAfter, ForeignId, Unsolicited };
    TcpFault tcpFault = TcpFault::None;
    // With CloseAfter, StopAfter and ResetAfter: requests served before the module
    // hangs up, neither applies nor answers any more, or restarts (the connection
    // reset, as a module that loses power does).
    int faultAfterRequests = 0;
};

// The module's discovery reply: the 76-, 84- or 115-byte datagram of its kind.
QByteArray simDiscoveryReply(const SimLanModule &module);

// Handles one datagram received on UDP port 60000: "QUORB_GET_INFO" gives the
// replies to broadcast, "QUORB_SAVE_PARAMS" for the module's MAC changes its
// address, mask, gateway and description. Anything else is ignored.
QList<QByteArray> simHandleLanDatagram(SimLanModule &module, const QByteArray &datagram);

// The recorder commands: "QUORB_REMOTE_ENABLE_" + this module's MAC text or
// "QUORB_REMOTE_ENABLE_ALL_MODULES" start forwarding to sender (IPv4),
// "QUORB_REMOTE_DISABLE_ALL_MODULES" stops it. Returns true when the datagram
// was one of them and concerned this module.
bool simHandleFeedCommand(SimLanModule &module, const QByteArray &datagram, quint32 sender);

// One forwarded frame as the module sends it: direction (0 received, 1 sent),
// a spare byte, the packet number as four decimal digits, then the frame. The
// module's packet number moves on.
QByteArray simFeedPacket(SimLanModule &module, bool sent, const QByteArray &tcpFrame);

// A text message to the recorder: "[" and the text.
QByteArray simFeedText(const QString &text);

// Frame number n of a made-up stream: function 3 requests for two registers
// (even n) and their replies (odd n), as a Modbus master polling the module.
QByteArray simStreamFrame(int n);

// True when the datagram is a save for this module (after simHandleLanDatagram
// applied it, the module shows the new settings).
bool simIsSaveFor(const SimLanModule &module, const QByteArray &datagram);
