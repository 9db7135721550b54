// kalmo-sim serial: the relay module with a device behind it, on a serial line.

#include "exitsignals.h"
#include "ptymaster.h"
#include "registermemory.h"
#include "serialrelay.h"
#include "simmode.h"
#include "stdincommands.h"

// Qt
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSerialPort>
#include <QTextStream>
// std
#include <optional>

namespace {

// Printed in full for --help on standard output, and after every command-line error on standard
// error.
const char *const HelpText =
    "Usage: kalmo-sim serial [options]\n"
    "\n"
    "Plays the relay module (moduł przekaźnikowy) with a device behind it at Modbus\n"
    "unit 1. Function 6 and 16 writes with a correct CRC change the registers\n"
    "40001..49999 and are answered with the standard 8-byte reply; anything else\n"
    "gets no answer. Without --device a pseudo-terminal is created and its path is\n"
    "printed as \"Port: /dev/pts/N\": type that path into the configurator's port list.\n"
    "\n"
    "Line:\n"
    "  --device <path>        serve this serial port instead of a pseudo-terminal\n"
    "  --link <path>          also make <path> a symbolic link to the pseudo-terminal\n"
    "  --baud <rate>          baud rate, 115200 by default\n"
    "  --no-wire              answer at once instead of taking each frame's wire time\n"
    "                         (10 bits a byte at the baud rate)\n"
    "\n"
    "Memory:\n"
    "  --memory-file <path>   write the written registers there, one \"register:value\"\n"
    "                         line each (the .kmx format), on exit, when \"dump\" is\n"
    "                         typed on standard input, and on SIGUSR1\n"
    "\n"
    "Device:\n"
    "  --profile <names>      the registers the device has: all (default), panel\n"
    "                         (40001..40999), relay (42001..42010), dali (43000..43999),\n"
    "                         or several joined by commas; others get exception 2\n"
    "  --load <file>          start with the registers of a .kmx file\n"
    "\n"
    "Faults:\n"
    "  --silent               apply requests but send no reply\n"
    "  --bad-crc              reply with a wrong CRC\n"
    "  --split <n>            reply in two chunks, the first n bytes long\n"
    "  --split-pause <ms>     pause between the two chunks, 20 by default\n"
    "  --stray-byte           send one 00 byte after each reply\n"
    "  --delay <ms>           wait this long more before replying\n"
    "  --stop-after <n>       after n requests neither apply nor answer any more\n"
    "  --ignore-register <r>  neither apply nor answer writes that start at register r\n"
    "  --reply-unit <n>       answer as unit n instead of 1\n"
    "\n"
    "Other:\n"
    "  --quiet                do not print the traffic\n"
    "  -h, --help             show this help\n"
    "\n"
    "Standard input takes the commands \"dump\", \"set <register> <value>\" (as if the\n"
    "device had changed it itself), \"quit\" (Ctrl+C also quits), and faults switched\n"
    "while running, each from the next request on:\n"
    "  fault silent|bad-crc|stray-byte on|off\n"
    "  fault split|delay|reply-unit <n>        as the options above; 0 turns it off\n"
    "  fault exception <code>                  refuse every request with this\n"
    "                                          exception code, applying nothing\n"
    "  fault ignore-register <r>               as --ignore-register; 0 turns it off\n"
    "  fault off                               every fault off\n"
    "  reset                                   the module restarts: replies not yet\n"
    "                                          sent are lost, the registers stay\n"
    "\n"
    "Every request cut from the line is printed as \"RX <bytes>\" and what went back\n"
    "as \"TX <bytes>\" or \"TX (no reply)\"; bytes that made no request as \"DROPPED\".\n";

// Upper-case hex with one space between bytes: bytes 0x01 and 0xab become "01 AB".
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Everything parseOptions reads from the command line; the defaults here are what runSerial uses
// for options not given.
struct Options
{
    QString device;
    QString link;
    // Besides the port setting, this gives SerialRelay the time each byte takes on the emulated
    // wire.
    qint32 baudRate = 115200;
    // Cleared by --no-wire; SerialRelay then schedules replies with no transmission time.
    bool wire = true;
    QString memoryFile;
    bool quiet = false;
    QString profile;
    QString load;
    // Only the starting faults: SerialRelay keeps its own copy, and fault commands typed later
    // change that copy, not this one.
    SerialFaults faults;
};

// Parses the options; returns an exit code when the program should stop at once.
std::optional<int> parseOptions(const QStringList &arguments, Options &options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    // Lets a single-dash word such as -silent count as --silent instead of a bundle of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> valued{
        {QStringLiteral("device"), QString(), QStringLiteral("path")},
        {QStringLiteral("link"), QString(), QStringLiteral("path")},
        {QStringLiteral("baud"), QString(), QStringLiteral("rate")},
        {QStringLiteral("memory-file"), QString(), QStringLiteral("path")},
        {QStringLiteral("split"), QString(), QStringLiteral("n")},
        {QStringLiteral("split-pause"), QString(), QStringLiteral("ms")},
        {QStringLiteral("delay"), QString(), QStringLiteral("ms")},
        {QStringLiteral("stop-after"), QString(), QStringLiteral("n")},
        {QStringLiteral("ignore-register"), QString(), QStringLiteral("r")},
        {QStringLiteral("reply-unit"), QString(), QStringLiteral("n")},
        {QStringLiteral("profile"), QString(), QStringLiteral("names")},
        {QStringLiteral("load"), QString(), QStringLiteral("file")},
    };
    parser.addOptions(valued);
    for (const char *flag : {"no-wire", "silent", "bad-crc", "stray-byte", "quiet"})
        parser.addOption(QCommandLineOption(QLatin1String(flag)));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));

    // QCommandLineParser takes the first element as the program name, so a name is put in front of
    // the mode's own arguments.
    if (!parser.parse(QStringList{QStringLiteral("kalmo-sim serial")} + arguments)) {
        err << "kalmo-sim serial: " << parser.errorText() << "\n\n" << HelpText;
        // Exit code 2 is used for every usage error, 1 for files, links or ports that fail, and 0
        // after help.
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << HelpText;
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "kalmo-sim serial: unexpected argument '" << parser.positionalArguments().first() << "'\n\n"
            << HelpText;
        return 2;
    }

    bool allNumbers = true;
    // Reads one numeric option: absent or empty text gives the fallback. Text that is not a whole
    // number, or is below minimum, is reported and clears allNumbers, so every bad option is
    // listed before parseOptions returns 2.
    auto number = [&](const char *name, int fallback, int minimum) {
        const QString text = parser.value(QLatin1String(name));
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < minimum) {
            err << "kalmo-sim serial: --" << name << " needs a whole number of at least " << minimum << ", not '"
                << text << "'\n";
            allNumbers = false;
        }
        // A rejected value is still returned, but it never takes effect because parsing then ends
        // with code 2.
        return value;
    };
    options.device = parser.value(QStringLiteral("device"));
    options.link = parser.value(QStringLiteral("link"));
    // The minimum of 50 keeps the divisor for the per-byte wire time positive.
    options.baudRate = number("baud", 115200, 50);
    options.wire = !parser.isSet(QStringLiteral("no-wire"));
    options.memoryFile = parser.value(QStringLiteral("memory-file"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    options.faults.silent = parser.isSet(QStringLiteral("silent"));
    options.faults.badCrc = parser.isSet(QStringLiteral("bad-crc"));
    options.faults.strayByte = parser.isSet(QStringLiteral("stray-byte"));
    // Minimum 1: --split 0 is rejected, and leaving the option out keeps the reply whole.
    options.faults.splitAt = number("split", 0, 1);
    options.faults.splitPauseMs = number("split-pause", 20, 0);
    options.faults.delayMs = number("delay", 0, 0);
    // The fallback -1 means no limit; --stop-after 0 lets no request reach the device at all.
    options.faults.stopAfter = number("stop-after", -1, 0);
    // Here only a register from 40001 on is accepted, while the fault command also takes 0 to turn
    // it off.
    options.faults.ignoredRegister = number("ignore-register", 0, 40001);
    options.faults.replyUnit = number("reply-unit", 0, 0);
    options.profile = parser.value(QStringLiteral("profile"));
    options.load = parser.value(QStringLiteral("load"));
    if (!allNumbers)
        return 2;
    // The link points at the pseudo-terminal's slave path, which exists only when no --device is
    // given.
    if (!options.device.isEmpty() && !options.link.isEmpty()) {
        err << "kalmo-sim serial: --link goes with a pseudo-terminal, not with --device\n";
        return 2;
    }
    return std::nullopt;
}

// Runs the serial mode to its end and returns the process exit code. It sets up the memory, the
// relay and one of two line endpoints, connects printing and commands, and runs the event loop.
// Afterwards it dumps the memory and removes the link.
int runSerial(const QStringList &arguments)
{
    Options options;
    // A value means stop at once: help was printed (0) or a usage error was reported (2).
    if (const std::optional<int> exitCode = parseOptions(arguments, options))
        return *exitCode;

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Flushing after each line keeps the printed traffic in step with what happens, also when
    // standard output is a pipe.
    auto say = [&out](const QString &line) {
        out << line << '\n';
        out.flush();
    };

    RegisterMemory memory;
    // Without --profile the held ranges stay unset, which the memory's own rule treats as every
    // register from 40001 to 49999.
    if (!options.profile.isEmpty()) {
        const std::optional<QList<RegisterMemory::Range>> ranges = RegisterMemory::profileRanges(options.profile);
        if (!ranges) {
            err << "kalmo-sim serial: unknown --profile '" << options.profile << "' (all, panel, relay, dali)\n";
            return 2;
        }
        memory.setHeldRanges(*ranges);
    }
    // A file that cannot be read ends the program with 1 before any port or pseudo-terminal is
    // opened.
    if (!options.load.isEmpty()) {
        QString error;
        if (!memory.loadFrom(options.load, &error)) {
            err << "kalmo-sim serial: cannot read " << options.load << ": " << error << '\n';
            return 1;
        }
    }
    // The relay copies options.faults but shares the memory by reference, so set commands and
    // dumps see what the device has written.
    SerialRelay relay(memory, options.faults, options.baudRate, options.wire);

    // Both endpoints are declared here so the chosen one lives as long as the event loop. The
    // connections and sender lambdas capture it by reference.
    PtyMaster pty;
    QSerialPort port;
    QString portPath;
    if (options.device.isEmpty()) {
        QString error;
        if (!pty.open(&error)) {
            err << "kalmo-sim serial: cannot create a pseudo-terminal: " << error << '\n';
            return 1;
        }
        // The slave path is what the configurator opens; the relay reads and writes the master
        // side.
        portPath = pty.slavePath();
        QObject::connect(&pty, &PtyMaster::received, &relay, &SerialRelay::receive);
        // Replies leave through the same endpoint the requests came in on.
        relay.setSender([&pty](const QByteArray &bytes) { pty.write(bytes); });
        if (!options.link.isEmpty()) {
            // Any file already at the link path is removed first, since QFile::link does not
            // replace an existing file.
            QFile::remove(options.link);
            if (!QFile::link(portPath, options.link)) {
                err << "kalmo-sim serial: cannot create the link " << options.link << '\n';
                return 1;
            }
        }
    } else {
        port.setPortName(options.device);
        port.setBaudRate(options.baudRate);
        // Eight data bits, no parity and one stop bit, plus the start bit, make up the 10 bits a
        // byte used for the wire time.
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::OneStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        if (!port.open(QIODevice::ReadWrite)) {
            err << "kalmo-sim serial: cannot open " << options.device << ": " << port.errorString() << '\n';
            return 1;
        }
        portPath = options.device;
        // Each readyRead hands over all bytes buffered so far; the frame splitter joins frames
        // that arrive across several reads.
        QObject::connect(&port, &QSerialPort::readyRead, &relay, [&] { relay.receive(port.readAll()); });
        relay.setSender([&port](const QByteArray &bytes) { port.write(bytes); });
    }

    // Saves the memory to --memory-file and reports how many registers are written. The dump
    // command, the dump signal and the exit path all share it.
    auto dump = [&] {
        if (options.memoryFile.isEmpty()) {
            say(QStringLiteral("No memory file: start with --memory-file <path>"));
            return;
        }
        QString error;
        if (memory.saveTo(options.memoryFile, &error))
            say(QStringLiteral("Memory written to %1 (%2 registers)").arg(options.memoryFile).arg(memory.writtenCount()));
        else
            err << "kalmo-sim serial: cannot write " << options.memoryFile << ": " << error << '\n';
    };

    // With --quiet neither traffic nor dropped bytes are printed; answers to typed commands still
    // are.
    if (!options.quiet) {
        // The relay is the context object, so these printing connections end when the relay is
        // destroyed.
        QObject::connect(&relay, &SerialRelay::requestHandled, &relay,
                         [&say](const QByteArray &request, const QByteArray &reply) {
                             say(QStringLiteral("RX ") + hex(request));
                             say(reply.isEmpty() ? QStringLiteral("TX (no reply)") : QStringLiteral("TX ") + hex(reply));
                         });
        QObject::connect(&relay, &SerialRelay::bytesDropped, &relay,
                         [&say](const QByteArray &bytes) { say(QStringLiteral("DROPPED ") + hex(bytes)); });
    }

    // A quit request from ExitSignals ends the event loop, and a dump request saves the memory.
    ExitSignals signals_;
    QObject::connect(&signals_, &ExitSignals::quitRequested, qApp, &QCoreApplication::quit);
    QObject::connect(&signals_, &ExitSignals::dumpRequested, qApp, dump);

    StdinCommands input;
    // Commands are tried in order: dump, quit and reset first, then simSetCommand, then
    // applyFaultCommand. Each of the last two returns nothing for a command not its own, so the
    // unknown-command line appears only when all decline. Fault commands act on the relay's own
    // faults, so they take effect from the next request.
    QObject::connect(&input, &StdinCommands::command, qApp, [&](const QString &command) {
        if (command == u"dump")
            dump();
        else if (command == u"quit")
            QCoreApplication::quit();
        else if (command == u"reset")
            say(QStringLiteral("reset: %1 replies lost").arg(relay.reset()));
        else if (const std::optional<QString> done = simSetCommand(memory, command))
            say(*done);
        else if (const std::optional<QString> switched = applyFaultCommand(relay.faults(), command))
            say(*switched);
        else
            say(QStringLiteral("Unknown command '%1' (dump, set <register> <value>, fault, reset, quit)").arg(command));
    });

    // The Port line comes before the event loop starts, so the path to open is known before any
    // traffic.
    say(QStringLiteral("Port: ") + portPath);
    say(QStringLiteral("Relay module at unit 1, %1 Bd, wire emulation %2. Commands: dump, set, fault, reset, quit.")
            .arg(options.baudRate)
            .arg(options.wire ? QStringLiteral("on") : QStringLiteral("off")));

    // Runs until quit, typed on standard input or requested through ExitSignals.
    const int code = QCoreApplication::exec();
    // A final dump on exit, but only when a memory file was named, so the written registers are
    // kept.
    if (!options.memoryFile.isEmpty())
        dump();
    // Removes the symbolic link, so none is left pointing at the closed pseudo-terminal.
    if (!options.link.isEmpty())
        QFile::remove(options.link);
    return code;
}

// Setting this namespace-scope constant calls registerSimMode before main runs, offering the mode
// under the name serial; the value itself is never read.
const bool serialRegistered = registerSimMode({QStringLiteral("serial"),
                                               QStringLiteral("the relay module on a serial port or a pseudo-terminal"),
                                               runSerial});

} // namespace
