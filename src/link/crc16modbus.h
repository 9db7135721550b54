#pragma once

// Qt
#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS: reflected polynomial 0xA001, start 0xFFFF, no final inversion,
// table-driven. At most 255 bytes are taken, as the relay module does.
quint16 Crc16Modbus(const uchar *bytes, int length);
quint16 Crc16Modbus(const QByteArray &bytes);
