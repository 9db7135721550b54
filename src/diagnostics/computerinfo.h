#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QString>

// Facts about this computer that the support report carries.
struct ComputerInfo
{
    static inline const QString NoNetworkText = QStringLiteral("brak karty sieciowej");

    QString localIp;       // first IPv4 address the host name resolves to
    QString adapterMac;    // "00-1A-2B-3C-4D-5E"
    QString computerName;  // at most 15 characters
    QString userName;      // at most 252 characters
    QString processorId;   // empty when the system does not tell
    QString processorName;

    // Asks the system; may wait for the host name to resolve, so it is gathered
    // away from the window's thread.
    static ComputerInfo gather();
};

namespace ComputerFacts {

// The hardware address of the first adapter, in the system's order, whose
// address is not all zeros, as six upper-case pairs joined by "-"; all zeros
// when none has one.
QString firstAdapterMac(const QList<QByteArray> &hardwareAddresses);

// Identifier and name of processor 0 from the text of /proc/cpuinfo, in the
// form Windows gives them ("Intel64 Family 6 Model 158 Stepping 10" and the
// model name); empty texts for what the file does not say.
struct Processor
{
    QString identifier;
    QString name;
};
Processor processorFromCpuInfo(const QString &cpuInfo);

} // namespace ComputerFacts
