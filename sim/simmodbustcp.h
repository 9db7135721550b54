#pragma once

#include "simlanmodule.h"

// Qt
#include <QByteArray>
// std
#include <optional>

// Takes one whole Modbus TCP frame off the front of what a connection received.
// Nothing while the frame is incomplete; bytes that cannot start a frame are
// thrown away (the buffer is emptied).
std::optional<QByteArray> simTakeModbusTcpFrame(QByteArray &buffer);

// Applies a Modbus TCP request to the module's registers and gives the response:
// function 6 is echoed, function 16 answered with its address and quantity,
// anything else with exception 1 (illegal function), a write past register
// 49999 with exception 2 (illegal data address), a malformed one with exception 3.
QByteArray simModbusTcpReply(SimLanModule &module, const QByteArray &request);

// Faults: a response for a request nobody made, in the request's transaction (a
// write to the registers right after the requested ones, or a function 6 echo
// with the value one higher); and a response moved to another transaction.
QByteArray simUnaskedResponse(const QByteArray &request);
QByteArray simWithForeignTransaction(QByteArray response);
