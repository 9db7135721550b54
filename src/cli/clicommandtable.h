#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>

// What an option's value or a command's operand is: the parser takes text, the
// shell completion offers the matching words (ports, files, directories).
enum class CliValue {
    None,       // a switch, or a command without operands
    Text,       // anything the user types
    SerialPort, // a serial device path
    KmxFile,    // a configuration file to read
    OutputFile, // a file to write
    Directory,
    Interface,  // a network interface name
};

struct CliOptionEntry
{
    QString name;      // long name without dashes
    QString shortName; // one letter or empty
    CliValue value = CliValue::None;
};

// One command of the table: its help and which options it takes. Every command
// takes the common options (help and verbose) besides its own.
struct CliCommandEntry
{
    QString name;    // may be two words ("x y") for a command with sub-commands
    QString synopsis;
    QString text;
    QStringList options; // long names from CliCommandTable::options()
    CliValue operand = CliValue::None;
    bool usesLink = false; // takes the link options and their help
};

namespace CliCommandTable {
const QList<CliCommandEntry> &commands();
// Every option any command takes, once.
const QList<CliOptionEntry> &options();
// The options every command takes.
const QStringList &commonOptions();
// The options of the device link: --port or --module with their tuning.
const QStringList &linkOptions();
const CliCommandEntry *findCommand(const QString &name);
const CliOptionEntry *findOption(const QString &name);
// The options one command takes, common and link options included.
QStringList optionsOf(const CliCommandEntry &command);
} // namespace CliCommandTable
