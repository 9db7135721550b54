#pragma once

// Qt
#include <QString>
#include <QStringList>
// std
#include <functional>

// A mode of kalmo-sim ("serial", "lan", ...): a name, a one-line summary for the
// general help, and its entry point taking the arguments after the mode name.
struct SimMode
{
    QString name;
    QString summary;
    std::function<int(const QStringList &arguments)> run;
};

// Modes register themselves from their own source file:
//     static const bool registered = registerSimMode({...});
bool registerSimMode(SimMode mode);
const QList<SimMode> &simModes();
