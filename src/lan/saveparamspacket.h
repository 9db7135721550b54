#pragma once

#include "lan/ipv4text.h"

// Qt
#include <QByteArray>
#include <QString>

// A description as the modules store it: cut to 50 characters or filled with
// spaces at the end up to 50.
QString FitDescription(const QString &text);

// "QUORB_SAVE_PARAMS", the target's MAC, the new address, mask and gateway and
// the description in code page 1250 fitted to 50 bytes: 85 bytes in all.
QByteArray SaveParamsPacket(const QByteArray &mac, const IPv4Bytes &ip, const IPv4Bytes &mask,
                            const IPv4Bytes &gateway, const QString &description);
