#pragma once

// Qt
#include <QByteArray>
#include <QString>
#include <QTime>

// What a module forwards to port 60001 while it records: either a text message
// (first byte "[") or one Modbus TCP frame it received or sent, behind a
// direction byte, a spare byte and a four-digit packet number.
namespace FeedPacket {

constexpr qsizetype MaxDatagram = 2001;
constexpr char TextMark = '[';

enum class Kind { Ignored, Text, Frame };

// The text of a recorder line for one datagram from peer, without the arrival
// time a frame's line begins with (see recorderLine). Ignored: the datagram is
// too long to be a feed packet and leaves no line.
struct Decoded
{
    Kind kind = Kind::Ignored;
    QString text;
};
Decoded decode(const QString &peer, const QByteArray &bytes);

// "H:mm:ss.zzz   " followed by the frame's text.
QString recorderLine(const QTime &arrival, const QString &frameText);

// The parts of a frame's text, for whoever wants them alone.
int sequenceNumber(const QByteArray &bytes);
QString headerText(const QByteArray &bytes);
QString function3Text(const QByteArray &bytes);

} // namespace FeedPacket
