#pragma once

// Qt
#include <QByteArray>

class RegisterMemory;

// What a simulated device does with the PDU of a request (function code first),
// whichever line it came on: function 6 and 16 change the memory and give the
// standard response PDU (6: the echo; 16: address and quantity); function 3 gives
// the registers' values. Anything else leaves the memory alone and gives an
// exception PDU (function | 0x80, code): 1 for another function, 2 for a register
// the device does not have (past 49999, or outside its profile), 3 for a malformed
// request.
QByteArray simApplyPdu(RegisterMemory &memory, const QByteArray &pdu);

bool simIsExceptionPdu(const QByteArray &pdu);
