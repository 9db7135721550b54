/*
 * Builds the port-list entries from the ports the system reports, splits an entry back into its
 * port name, and picks the status text and lamp colour for an open port by looking that name up
 * among the entries. The lime "OK" depends only on the entry's friendly part being exactly
 * UsbFriendlyName, so openStatus relies on the text entryText wrote.
 */
#include "serialportlisting.h"

// Qt
#include <QSerialPortInfo>

namespace SerialPortListing {

QString entryText(const PortFacts &port)
{
    QString friendly = port.description.trimmed();
#ifndef Q_OS_WIN
    if (port.usb)
        friendly = UsbFriendlyName;
#endif
    if (friendly.isEmpty())
        friendly = QStringLiteral("Port komunikacyjny");
    return port.name + QStringLiteral(" (") + friendly + QLatin1Char(')');
}

QStringList presentEntries()
{
    QStringList entries;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        entries.append(entryText({info.portName(), info.description(), info.hasVendorIdentifier()}));
    return entries;
}

QString portNameOf(const QString &selectorText)
{
    const QString text = selectorText.trimmed();
    // bracket > 0 keeps a text that starts with " (" whole; "COM3 (USB Serial Port)" gives "COM3",
    // while "/dev/pts/3" has no bracket and comes back as it is.
    const qsizetype bracket = text.indexOf(QStringLiteral(" ("));
    if (bracket > 0 && text.endsWith(QLatin1Char(')')))
        return text.left(bracket);
    return text;
}

OpenStatus openStatus(const QString &portName, const QStringList &entries, const QString &devicePath)
{
    // The entry must name this very port: "COM1" is not the entry "COM10 (...)".
    // A path typed by hand matches the entry of the device it points at.
    QString shortName = devicePath.isEmpty() ? portName : devicePath;
    // A hand-typed "/dev/ttyUSB0" becomes "ttyUSB0", the form the entries carry, so it can still
    // match.
    if (shortName.startsWith(QStringLiteral("/dev/")))
        shortName = shortName.mid(5);
    bool usb = false;
    for (const QString &entry : entries) {
        const QString entryName = portNameOf(entry);
        if (entryName == portName || entryName == shortName) {
            usb = entry.contains(QStringLiteral("(") + UsbFriendlyName + QStringLiteral(")"));
            break;
        }
    }
    const QString prefix = QStringLiteral("Połączenie RS232 / ") + portName;
    if (usb)
        return {{prefix + QStringLiteral(" :  OK"), StatusColour::Lime, true}, StatusColour::Lime};
    return {{prefix + QStringLiteral(" :  ???"), StatusColour::Yellow, false}, StatusColour::Yellow};
}

} // namespace SerialPortListing
