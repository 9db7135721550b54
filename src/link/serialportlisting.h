#pragma once

// Qt
#include <QString>
#include <QStringList>

#include "base/statuscolour.h"

// The entries of the port list, "name (friendly name)", and what the status bar
// says about an open port, as pure functions of texts.
namespace SerialPortListing {

// The friendly name Windows gives a USB serial adapter; the lime "OK" needs it.
inline const QString UsbFriendlyName = QStringLiteral("USB Serial Port");

struct PortFacts
{
    QString name;        // COM3 on Windows, ttyUSB0 on Linux
    QString description; // the system's description, may be empty
    bool usb = false;    // the port reports a USB vendor id
};

// "COM1 (Port komunikacyjny)". On Linux a USB adapter is named as on Windows, so
// the state "OK" is reachable there too; a port without a description gets the
// name Windows gives a built-in port.
QString entryText(const PortFacts &port);

// The entries of the ports present, in the order the system lists them.
QStringList presentEntries();

// The port an entry or a typed text names: the part before " (", or the whole
// trimmed text for a path typed by hand (/dev/pts/3).
QString portNameOf(const QString &selectorText);

// The status of an open port: lime and bold "OK" when its entry is a USB serial
// port, yellow "???" otherwise (a port not in the list included). devicePath is
// where a typed link (/dev/serial/by-id/...) leads, when it is one.
struct OpenStatus
{
    StatusField status;
    StatusColour lampColour = StatusColour::Yellow;
};
OpenStatus openStatus(const QString &portName, const QStringList &entries, const QString &devicePath = QString());

} // namespace SerialPortListing
