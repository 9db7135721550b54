#pragma once

// Qt
#include <QByteArray>

class RegisterMemory;

// What a simulated device does with the PDU of a request (function code first),
// whichever line it came on: function 6 and 16 change the memory and give the
// standard response PDU (6: the echo; 16: address and quantity). Anything else
// leaves the memory alone and gives an exception PDU (function | 0x80, code):
// 1 for another function, 2 for a write past register 49999, 3 for a malformed
// request. Over Modbus TCP the exception is sent; on the serial bus it is not.
QByteArray simApplyWritePdu(RegisterMemory &memory, const QByteArray &pdu);

bool simIsExceptionPdu(const QByteArray &pdu);
