/*
 * Models the UDP side of one simulated module as plain functions over a SimLanModule.
 * simHandleLanDatagram answers searches with simDiscoveryReply and applies saves addressed to the
 * module's MAC. simHandleFeedCommand turns recording on or off, and simFeedPacket, simFeedText and
 * simStreamFrame build what a recording module sends. The functions keep no state of their own;
 * the only running counter is feedSequence in the module passed in.
 */
#include "simlanmodule.h"

namespace {
const QByteArray GetInfo = QByteArrayLiteral("QUORB_GET_INFO");
const QByteArray SaveParams = QByteArrayLiteral("QUORB_SAVE_PARAMS");
const QByteArray EnablePrefix = QByteArrayLiteral("QUORB_REMOTE_ENABLE_");
const QByteArray EnableAll = QByteArrayLiteral("QUORB_REMOTE_ENABLE_ALL_MODULES");
const QByteArray DisableAll = QByteArrayLiteral("QUORB_REMOTE_DISABLE_ALL_MODULES");
// A save's full length: the 17-byte command, the MAC at 17, IP at 23, mask at 27, gateway at 31,
// and 50 description bytes at 35, ending at 85.
constexpr qsizetype SavePacketSize = 85;

// Writes bytes at a fixed offset of a reply whose size is already set.
void put(QByteArray &reply, qsizetype offset, const QByteArray &bytes)
{
    // The reply must already hold offset + bytes.size() bytes; put never grows it.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        reply[offset + i] = bytes[i];
}

QByteArray bytesOf(const SimLanModule::Address &address)
{
    return QByteArray(reinterpret_cast<const char *>(address.data()), 4);
}

// Big-endian: 245 becomes 00 F5.
QByteArray word(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

SimLanModule::Address addressAt(const QByteArray &bytes, qsizetype offset)
{
    return {quint8(bytes[offset]), quint8(bytes[offset + 1]), quint8(bytes[offset + 2]), quint8(bytes[offset + 3])};
}

void putPeer(QByteArray &reply, qsizetype stateOffset, const SimLanModule::Peer &peer)
{
    reply[stateOffset] = char(peer.linkState);
    put(reply, stateOffset + 1, bytesOf(peer.ip));
    put(reply, stateOffset + 5, peer.mac.left(6));
}
} // namespace

// The common part is the 5-byte kind name, IP at 5, mask at 9, gateway at 13, MAC at 17..22, major
// version at 23, and description at 26..75, which ends the 76-byte QUORB reply. The tables are
// indexed by Kind, so the enum order must match them.
QByteArray simDiscoveryReply(const SimLanModule &module)
{
    static const char *const magic[] = {"QUORB", "QUOR2", "QUOR3"};
    const qsizetype sizes[] = {76, 84, 115};
    const auto kind = std::size_t(module.kind);
    QByteArray reply(sizes[kind], '\0');
    put(reply, 0, QByteArray(magic[kind]));
    put(reply, 5, bytesOf(module.ip));
    put(reply, 9, bytesOf(module.mask));
    put(reply, 13, bytesOf(module.gateway));
    put(reply, 17, module.mac.left(6));
    reply[23] = char(module.version1);
    put(reply, 26, module.description.left(50));
    if (module.kind == SimLanModule::Kind::Quorb) {
        // QUORB keeps only the low byte of each 16-bit version.
        reply[24] = char(module.version2);
        reply[25] = char(module.version3);
    } else {
        // QUOR2 and QUOR3 add the letter at 76 and build and minor as 16-bit words at 77 and 82,
        // ending at 84 bytes.
        reply[76] = module.versionLetter;
        put(reply, 77, word(module.version3));
        put(reply, 82, word(module.version2));
    }
    if (module.kind == SimLanModule::Kind::Quor3) {
        // QUOR3 adds two packet counts and two 11-byte links (state, IP, MAC) at 93 and 104,
        // ending at 115 bytes.
        reply[91] = char(module.master.packetsOk);
        reply[92] = char(module.configurator.packetsOk);
        putPeer(reply, 93, module.master);
        putPeer(reply, 104, module.configurator);
    }
    // fault=oversize gives 2002 bytes, zero-padded; a smaller size cuts the layout short.
    if (module.replySize > 0)
        reply = reply.left(module.replySize).leftJustified(module.replySize, '\0');
    return reply;
}

bool simIsSaveFor(const SimLanModule &module, const QByteArray &datagram)
{
    return datagram.size() >= SavePacketSize && datagram.startsWith(SaveParams)
        && datagram.mid(SaveParams.size(), 6) == module.mac.left(6);
}

QList<QByteArray> simHandleLanDatagram(SimLanModule &module, const QByteArray &datagram)
{
    // Only an exact match counts as a search. A negative repliesPerRequest gives no reply, and 2
    // sends the same datagram twice.
    if (datagram == GetInfo)
        return QList<QByteArray>(std::max(0, module.repliesPerRequest), simDiscoveryReply(module));
    // A save produces no reply; the caller reads the new settings from the module.
    if (simIsSaveFor(module, datagram)) {
        module.ip = addressAt(datagram, 23);
        module.mask = addressAt(datagram, 27);
        module.gateway = addressAt(datagram, 31);
        module.description = datagram.mid(35, 50);
    }
    return {};
}

bool simHandleFeedCommand(SimLanModule &module, const QByteArray &datagram, quint32 sender)
{
    // Disable is accepted by every module, whether it was forwarding or not.
    if (datagram == DisableAll) {
        module.forwarding = false;
        return true;
    }
    // The expected text has the form QUORB_REMOTE_ENABLE_00:1A:2B:3C:4D:5E. Because the datagram
    // is upper-cased before comparing, a lower-case MAC matches too.
    const QByteArray mine = EnablePrefix + module.mac.left(6).toHex(':').toUpper();
    if (datagram == EnableAll || datagram.toUpper() == mine) {
        module.forwarding = true;
        module.forwardTo = sender;
        return true;
    }
    return false;
}

QByteArray simFeedPacket(SimLanModule &module, bool sent, const QByteArray &tcpFrame)
{
    // The digits are raw values 0..9, not ASCII: packet 1234 gives bytes 1, 2, 3, 4, and after
    // 9999 the number wraps to 0.
    const int number = module.feedSequence;
    module.feedSequence = (number + 1) % 10000;
    QByteArray packet(6, '\0');
    packet[0] = char(sent ? 1 : 0);
    packet[2] = char(number / 1000);
    packet[3] = char(number / 100 % 10);
    packet[4] = char(number / 10 % 10);
    packet[5] = char(number % 10);
    return packet + tcpFrame;
}

QByteArray simFeedText(const QString &text)
{
    return '[' + text.toLatin1();
}

QByteArray simStreamFrame(int n)
{
    // Each pair of frames shares its transaction and address. n = 6 is a request for two registers
    // at 3 with transaction 3, and n = 7 is its 4-byte reply carrying the values 3 and 4.
    // Addresses wrap at 1000.
    const quint16 transaction = quint16(n / 2);
    const quint16 address = quint16((n / 2) % 1000);
    QByteArray frame;
    frame += char(transaction >> 8);
    frame += char(transaction & 0xFF);
    frame += QByteArray(2, '\0');
    if (n % 2 == 0) {
        frame += QByteArray::fromHex("00060103");
        frame += word(address);
        frame += word(2);
    } else {
        frame += QByteArray::fromHex("0007010304");
        frame += word(address);
        frame += word(quint16(address + 1));
    }
    return frame;
}
