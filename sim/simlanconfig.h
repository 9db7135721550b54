#pragma once

#include "simlanmodule.h"

// Qt
#include <QList>
#include <QString>

// Reads a module from one line of "key=value" words, as given to --module and
// as written in a modules file (quotes keep spaces in a value):
//   mac=00:1A:2B:3C:4D:5E ip=10.77.0.11 mask=255.255.255.0 gateway=10.77.0.1
//   kind=QUOR3 version=3-12-245-b desc="Salon parter"
//   master=4,1,10.77.0.5,00:11:22:33:44:55 config=0 fault=twice
// Returns false with a message in error for a line it cannot read.
bool parseSimLanModule(const QString &line, SimLanModule &module, QString &error);
// The value of a module's "tcp=" key (none, refuse, silent, close-after:N, ...);
// false when it is none of them.
bool parseSimTcpFault(const QString &value, SimLanModule &module);

// Every module of a modules file: one per line, "#" starts a comment.
bool parseSimLanModules(const QString &text, QList<SimLanModule> &modules, QString &error);

QString simLanModuleUsage();
