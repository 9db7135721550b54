#pragma once

// Qt
#include <QString>
// std
#include <array>

using IPv4Bytes = std::array<quint8, 4>;

struct ParsedIPv4
{
    IPv4Bytes bytes{};
    bool valid = false;
};

// Reads a dotted address as an installer types it: four decimal numbers 0..255,
// leading zeros allowed (010.001.002.003), one trailing dot tolerated.
ParsedIPv4 ParseIPv4(const QString &text);

// The four bytes as unpadded decimal numbers joined by dots.
QString IPv4Text(const IPv4Bytes &bytes);
