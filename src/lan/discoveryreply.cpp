/*
 * Decodes the UDP answers that modules send to the discovery command and turns their link state
 * into table cells. HeaderText picks the generation from the first five bytes.
 * DecodeDiscoveryReply then reads fixed offsets through ReplyBytes, which returns zero past the
 * datagram's end, so a short reply still yields a full DiscoveryReply. MasterStatusCell and
 * ConfigStatusCell read only the decoded reply, giving an empty cell for QUORB and an update
 * notice for QUOR2.
 */
#include "discoveryreply.h"

#include "lan/mactext.h"

namespace {

const QString NotConnected = QStringLiteral("Brak połączenia");
const QString NeedsUpdate = QStringLiteral("WYMAGANA AKTUALIZACJA");
const QString PacketsOk = QStringLiteral("  pakiety: OK");
const QString Blocked = QStringLiteral(" BLOKADA (połączony Konfigurator)");

bool printable(quint8 byte)
{
    // ESC through tilde; the same test ends the header and chooses underscores in the description.
    return byte >= 27 && byte <= 126;
}

// A reply read with zeros past its end, as the modules' shorter generations need.
class ReplyBytes
{
public:
    explicit ReplyBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    quint8 at(qsizetype offset) const { return offset < m_bytes.size() ? quint8(m_bytes[offset]) : 0; }
    // Big-endian: bytes 0x01 0x2C at the offset give 300.
    quint16 word(qsizetype offset) const { return quint16(at(offset) << 8 | at(offset + 1)); }
    IPv4Bytes ip(qsizetype offset) const { return {at(offset), at(offset + 1), at(offset + 2), at(offset + 3)}; }
    QByteArray mac(qsizetype offset) const
    {
        QByteArray mac(6, '\0');
        for (qsizetype i = 0; i < 6; ++i)
            mac[i] = char(at(offset + i));
        return mac;
    }

private:
    // Only a reference is held, so the datagram must outlive the reader; here both live within one
    // call.
    const QByteArray &m_bytes;
};

QString peerText(const DiscoveryReply::Peer &peer)
{
    // The label, the IP and the MAC are each followed by a space, so a doubled space follows the
    // label.
    return QStringLiteral("Połączono: ") + u' ' + QStringLiteral("IP: ") + IPv4Text(peer.ip) + u' '
        + QStringLiteral("MAC: ") + MacText(peer.mac) + u' ';
}

} // namespace

QString HeaderText(const QByteArray &datagram)
{
    QString header;
    // A datagram shorter than five bytes gives a shorter header, and the broadcast command
    // "QUORB_GET_INFO" itself yields "QUORB".
    for (qsizetype i = 0; i < std::min<qsizetype>(datagram.size(), 5); ++i) {
        const quint8 byte = quint8(datagram[i]);
        if (!printable(byte))
            break;
        header.append(QChar(byte));
    }
    return header;
}

QString DiscoveryHexDump(const QByteArray &datagram)
{
    // At most 150 bytes, so the text is at most 300 characters.
    return QString::fromLatin1(datagram.left(150).toHex().toUpper());
}

std::optional<DiscoveryReply> DecodeDiscoveryReply(const QByteArray &datagram)
{
    const QString header = HeaderText(datagram);
    DiscoveryReply reply;
    if (header == u"QUORB")
        reply.kind = DiscoveryReply::Kind::Quorb;
    else if (header == u"QUOR2")
        reply.kind = DiscoveryReply::Kind::Quor2;
    else if (header == u"QUOR3")
        reply.kind = DiscoveryReply::Kind::Quor3;
    else
        return std::nullopt;

    const ReplyBytes bytes(datagram);
    reply.ip = bytes.ip(5);
    reply.mask = bytes.ip(9);
    reply.gateway = bytes.ip(13);
    reply.mac = bytes.mac(17);
    if (reply.kind == DiscoveryReply::Kind::Quorb) {
        // For example, bytes 1, 2 and 3 at offsets 23..25 give "1-2-3".
        reply.versionText = QStringLiteral("%1-%2-%3").arg(bytes.at(23)).arg(bytes.at(24)).arg(bytes.at(25));
    } else {
        // A letter of code 0 means the firmware has none; a NUL character would cut
        // the text short in the grid and in the exported list.
        const quint8 letter = bytes.at(76);
        const QString letterText = letter == 0 ? QString() : QString(QChar(letter));
        // Example: byte 23 = 2, bytes 82..83 = 00 05, bytes 77..78 = 01 2C and letter 'A' give
        // "2-5-300-A"; with letter 0 the text ends in a dash.
        reply.versionText = QStringLiteral("%1-%2-%3-%4")
                                .arg(bytes.at(23))
                                .arg(bytes.word(82))
                                .arg(bytes.word(77))
                                .arg(letterText);
    }
    // Bytes 26..75 give exactly 50 characters; any unprintable byte, including zeros read past the
    // end, shows as an underscore.
    for (qsizetype i = 26; i < 76; ++i) {
        const quint8 byte = bytes.at(i);
        reply.descriptionText.append(printable(byte) ? QChar(byte) : QChar(u'_'));
    }
    if (reply.kind == DiscoveryReply::Kind::Quor3) {
        // A peer is connected when byte 93 (or 104) equals 4, and its packet flag is byte 91 (or
        // 92). For QUORB and QUOR2 both peers keep their defaults and count as not connected.
        reply.master = {bytes.at(93) == 4, bytes.at(91) != 0, bytes.ip(94), bytes.mac(98)};
        reply.configurator = {bytes.at(104) == 4, bytes.at(92) != 0, bytes.ip(105), bytes.mac(109)};
    }
    return reply;
}

StatusCell MasterStatusCell(const DiscoveryReply &reply)
{
    switch (reply.kind) {
    case DiscoveryReply::Kind::Quorb: return {};
    case DiscoveryReply::Kind::Quor2: return {NeedsUpdate, StatusColour::Window};
    case DiscoveryReply::Kind::Quor3: break;
    }
    const DiscoveryReply::Peer &master = reply.master;
    const bool configurator = reply.configurator.connected;
    if (!master.connected)
        return {NotConnected, StatusColour::Window};
    // A connected configurator overrides the master's packet state: the text says it is blocked
    // and the cell is yellow even when packets are flowing.
    const QString tail = configurator ? Blocked : master.packetsOk ? PacketsOk : QString();
    const bool good = master.packetsOk && !configurator;
    return {peerText(master) + tail, good ? StatusColour::Lime : StatusColour::Yellow};
}

QString NotConnectedStatusText()
{
    return NotConnected;
}

StatusCell ConfigStatusCell(const DiscoveryReply &reply)
{
    switch (reply.kind) {
    case DiscoveryReply::Kind::Quorb: return {};
    case DiscoveryReply::Kind::Quor2: return {NeedsUpdate, StatusColour::Window};
    case DiscoveryReply::Kind::Quor3: break;
    }
    const DiscoveryReply::Peer &config = reply.configurator;
    if (!config.connected)
        return {NotConnected, StatusColour::Window};
    return {peerText(config) + (config.packetsOk ? PacketsOk : QString()),
            config.packetsOk ? StatusColour::Lime : StatusColour::Yellow};
}
