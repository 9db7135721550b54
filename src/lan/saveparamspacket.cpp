/*
 * Builds the save-parameters datagram from a fixed ASCII prefix, the MAC cut or zero-padded to 6
 * bytes, three 4-byte addresses and a 50-byte description. FitDescription applies the same 50-unit
 * rule to text before it is encoded.
 */
#include "saveparamspacket.h"

// Qt
#include <QStringEncoder>

namespace {
constexpr qsizetype DescriptionBytes = 50;

void appendAddress(QByteArray &packet, const IPv4Bytes &address)
{
    for (quint8 byte : address)
        packet.append(char(byte));
}
} // namespace

QString FitDescription(const QString &text)
{
    // For example, a 60-character text keeps its first 50 characters, and "Salon" gets 45 spaces
    // added.
    return text.left(DescriptionBytes).leftJustified(DescriptionBytes, u' ');
}

QByteArray SaveParamsPacket(const QByteArray &mac, const IPv4Bytes &ip, const IPv4Bytes &mask,
                            const IPv4Bytes &gateway, const QString &description)
{
    QByteArray packet("QUORB_SAVE_PARAMS");
    packet.append(mac.left(6).leftJustified(6, '\0'));
    appendAddress(packet, ip);
    appendAddress(packet, mask);
    appendAddress(packet, gateway);
    QStringEncoder cp1250("windows-1250");
    // Characters the code page lacks come out as 0x1A, as the modules have always had them.
    const QByteArray text = cp1250.isValid() ? QByteArray(cp1250.encode(description)) : description.toLatin1();
    // Fitting happens after encoding, so the 50 counts bytes, not characters.
    packet.append(text.left(DescriptionBytes).leftJustified(DescriptionBytes, ' '));
    return packet;
}
