/*
 * Turns a captured datagram into one line of recorder text. decode rejects datagrams larger than
 * MaxDatagram and shows those that start with TextMark as printable text. Every other datagram is
 * treated as a frame: a sequence number from bytes 2..5, a direction from byte 0, the hex of the
 * frame from offset 6 up to offset 250, then the Modbus TCP header fields and, for function 3, the
 * request or reply fields. Every read goes through byteAt, so a short datagram reads as zeros past
 * its end instead of failing. recorderLine prefixes the line with the arrival time.
 */
#include "feedpacket.h"

namespace FeedPacket {

namespace {
// The hex part of a line shows the Modbus TCP frame from its header on, up to
// this offset of the datagram.
constexpr qsizetype HexFrom = 6;
constexpr qsizetype HexEnd = 250;
// A register address is shown both as sent and plus this base, so address 0 also reads as 40001.
constexpr int FirstRegister = 40001;

// Bytes beyond the end of a short datagram read as zero.
int byteAt(const QByteArray &bytes, qsizetype at)
{
    return at < bytes.size() ? uchar(bytes[at]) : 0;
}

int wordAt(const QByteArray &bytes, qsizetype at)
{
    // The high byte comes first: bytes 0x01 0x2C give 300.
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

QString hexOf(const QByteArray &bytes, qsizetype from, qsizetype count)
{
    QByteArray part(count, '\0');
    for (qsizetype i = 0; i < count; ++i)
        part[i] = char(byteAt(bytes, from + i));
    return QString::fromLatin1(part.toHex().toUpper());
}

bool isAllowedFunction(int function)
{
    // Any function other than 3, 6 or 16 gets the warning appended by headerText.
    return function == 3 || function == 6 || function == 16;
}

bool isRequest(const QByteArray &bytes)
{
    // A zero first byte marks a request, shown as RX; any other value is shown as TX.
    return byteAt(bytes, 0) == 0;
}

// Bytes a module sends as text are shown as they are when printable, else as "_".
QString printable(const QByteArray &bytes)
{
    QString text(bytes.size(), u'_');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        // Only bytes 27..126 are shown as themselves; every other byte stays "_".
        if (byte >= 27 && byte <= 126)
            text[i] = QChar(byte);
    }
    return text;
}
} // namespace

int sequenceNumber(const QByteArray &bytes)
{
    // Each of bytes 2..5 counts as a decimal digit: bytes 1, 2, 3, 4 give 1234. A byte above 9
    // carries over, so 0, 0, 1, 12 give 22.
    return byteAt(bytes, 2) * 1000 + byteAt(bytes, 3) * 100 + byteAt(bytes, 4) * 10 + byteAt(bytes, 5);
}

QString headerText(const QByteArray &bytes)
{
    // The header fields start at offset 6: transaction id at 6..7, protocol id at 8..9, length at
    // 10..11, unit id at 12 and function code at 13.
    const int function = byteAt(bytes, 13);
    QString text = QStringLiteral("  ID transakcji: ") + hexOf(bytes, 6, 2) + QStringLiteral("  ID protokołu: ")
        + hexOf(bytes, 8, 2) + QStringLiteral("  ilość danych: ") + QString::number(wordAt(bytes, 10))
        + QStringLiteral("  Unit ID: ") + hexOf(bytes, 12, 1) + QStringLiteral("  Funkcja: ") + hexOf(bytes, 13, 1);
    if (!isAllowedFunction(function))
        text += QStringLiteral("NIEDOZWOLONA !   ");
    return text;
}

QString function3Text(const QByteArray &bytes)
{
    if (byteAt(bytes, 13) != 3)
        return {};
    if (isRequest(bytes)) {
        const int address = wordAt(bytes, 14);
        return QStringLiteral(" (ŻĄDANIE STANU REJESTRÓW) Adres startowy = ") + QString::number(address) + QStringLiteral(" (")
            + QString::number(address + FirstRegister) + QStringLiteral(")  ")
            + QStringLiteral(" ilość żądanych rejestrów = ") + QString::number(wordAt(bytes, 16));
    }
    // The reply's byte count at offset 14 is halved; value i is read from offset 13 + 2i, so the
    // first value sits at 15..16.
    const int count = byteAt(bytes, 14) / 2;
    QString text = QStringLiteral(" (PRZESŁANIE STANU REJESTRÓW) ilość przesyłanych rejestrów = ") + QString::number(count)
        + QStringLiteral(" wartości rejestrów: ");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("   ") + QString::number(wordAt(bytes, 13 + 2 * i));
    return text;
}

Decoded decode(const QString &peer, const QByteArray &bytes)
{
    // An oversized datagram gives an empty Decoded.
    if (bytes.size() > MaxDatagram)
        return {};
    if (byteAt(bytes, 0) == uchar(TextMark))
        return {Kind::Text, QStringLiteral(":  ") + peer + QStringLiteral("->   ") + printable(bytes)};

    const QString direction = isRequest(bytes) ? QStringLiteral("RX   ->") + peer + QStringLiteral("     :")
                                               : QStringLiteral("TX     ") + peer + QStringLiteral("->   :");
    // A 20-byte datagram shows 14 bytes from offset 6; a datagram of 6 bytes or fewer shows none.
    const qsizetype hexCount = std::max<qsizetype>(0, std::min(bytes.size(), HexEnd) - HexFrom);
    QString text;
    text.reserve(64 + 2 * hexCount + 200);
    text += u'[';
    text += QString::number(sequenceNumber(bytes));
    text += QStringLiteral("]   ");
    text += direction;
    text += hexOf(bytes, HexFrom, hexCount);
    text += QStringLiteral("       ");
    text += headerText(bytes);
    text += function3Text(bytes);
    return {Kind::Frame, text};
}

QString recorderLine(const QTime &arrival, const QString &frameText)
{
    return arrival.toString(QStringLiteral("H:mm:ss.zzz")) + QStringLiteral("   ") + frameText;
}

} // namespace FeedPacket
