#pragma once

// Qt
#include <QByteArray>
#include <QString>

#include "registerwriteservice.h"

// How received replies read in the packet log, whichever link brought them.

// "1:01 2:06 3:00 ": position, colon, byte in upper-case hex, space.
QString numberedDump(const QByteArray &bytes);

// The text a confirmed reply adds to its log line, beginning with its seven spaces.
QString confirmationText(const PendingRequest &reply);
