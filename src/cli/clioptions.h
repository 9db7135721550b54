#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>
// std
#include <optional>

// The link a device command goes over: a serial port through the relay module,
// or Modbus TCP to a module's address.
struct CliLink
{
    QString port;       // serial port path; empty for Modbus TCP
    qint32 baud = 115200;
    QString module;     // module address in dotted decimal
    bool isSerial() const { return !port.isEmpty(); }
};

// One command line, checked: everything a command needs, or why it cannot run.
struct CliCommand
{
    QString name;         // a command of CliCommandTable
    QString help;         // set for --help: the text to print, nothing else runs
    QString error;        // set when the arguments are wrong
    bool verbose = false; // -v: the link's log on standard error too
    CliLink link;
    int timeoutMs = 800;  // one attempt's wait for the device's confirmation
    // discover
    bool json = false;
    QString interfaceName;
    int waitMs = 1500;
    // set-ip
    QString mac;
    QString ip, mask, gateway;
    std::optional<QString> description;
    // upload, verify, report, read
    QString file;
    QString output;
    bool daliOnly = false;
    bool verify = false;
    // site
    QString siteAction; // plan, apply, report
    int jobs = 8;
    bool onlyFailed = false;
    // write
    int firstRegister = 0;
    QList<quint16> values;
};

namespace CliOptions {
// The command names, for the general help.
QStringList commandNames();
// Parses the arguments after the program name. Never exits and never prints.
CliCommand parse(const QStringList &arguments);
// The general usage text.
QString usage();
} // namespace CliOptions
