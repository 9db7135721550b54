#pragma once

#include "base/statuscolour.h"
#include "lan/ipv4text.h"

// Qt
#include <QByteArray>
#include <QString>
// std
#include <optional>

// A module's answer to "QUORB_GET_INFO", decoded. Three generations answer:
// QUORB (version 1-2-3 in bytes 23..25), QUOR2 (longer version, no link status)
// and QUOR3 (QUOR2 plus the state of its Modbus master and configurator links).
struct DiscoveryReply
{
    static constexpr qsizetype MaxDatagram = 2001;

    enum class Kind { Quorb, Quor2, Quor3 };

    struct Peer
    {
        bool connected = false; // link state 4
        bool packetsOk = false;
        IPv4Bytes ip{};
        QByteArray mac; // 6 bytes
    };

    Kind kind = Kind::Quorb;
    IPv4Bytes ip{};
    IPv4Bytes mask{};
    IPv4Bytes gateway{};
    QByteArray mac; // 6 bytes
    QString versionText;
    QString descriptionText; // always 50 characters
    Peer master;
    Peer configurator;
};

// The characters of the datagram from the start, up to five, stopping at the
// first byte outside 27..126.
QString HeaderText(const QByteArray &datagram);

// The first 150 bytes as upper-case hex without separators.
QString DiscoveryHexDump(const QByteArray &datagram);

// Decodes a reply whose header is exactly QUORB, QUOR2 or QUOR3; bytes beyond the
// end of a short datagram read as zero. Nothing for other headers.
std::optional<DiscoveryReply> DecodeDiscoveryReply(const QByteArray &datagram);

// What the table shows in "Status Modbus" and "Status Konfigurator".
struct StatusCell
{
    QString text;
    StatusColour colour = StatusColour::Window;

    bool operator==(const StatusCell &) const = default;
};
StatusCell MasterStatusCell(const DiscoveryReply &reply);
StatusCell ConfigStatusCell(const DiscoveryReply &reply);
// Their text while nobody holds the module's slot.
QString NotConnectedStatusText();
