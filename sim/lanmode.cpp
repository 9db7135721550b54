// kalmo-sim lan: LAN modules that answer the configurator's search and take new
// network settings.

#include "simlanconfig.h"
#include "simlanserver.h"
#include "simmode.h"
#include "stdincommands.h"

// Qt
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Printed for --help and followed by simLanModuleUsage(), which describes the --module keys that
// this text calls "the tcp= key below".
const char *const Help = "Usage: kalmo-sim lan [--module \"KEY=VALUE ...\"]... [--modules-file FILE] [--memory-dir DIR]\n\n"
                         "Plays LAN modules: each answers \"QUORB_GET_INFO\" on UDP port 60000 with its reply\n"
                         "broadcast to port 60000, and takes a \"QUORB_SAVE_PARAMS\" sent to its MAC.\n"
                         "A module answers from its own address when this computer has it, and then\n"
                         "serves Modbus TCP (functions 6 and 16) on port 503 of that address.\n"
                         "Commands on standard input: dump (every register written, and with --memory-dir\n"
                         "each module's registers to DIR/<MAC>.kmx, a file the configurator can load),\n"
                         "set <MAC> <register> <value> (as if the module had changed it),\n"
                         "tcp <MAC> <fault> (the module's Modbus TCP fault from the next request on,\n"
                         "as the tcp= key below, \"none\" lifts it; N counts the connection's requests), quit.\n"
                         "Every Modbus TCP request a module gets is printed as \"lan: module <MAC> RX <bytes>\".\n"
                         "Run it in a network namespace (see the README), never on a real network.\n\n";

// Returns 2 for a usage error and 1 when the server cannot start; otherwise it runs the event loop
// until quit and returns that loop's exit code.
int runLan(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QList<SimLanModule> modules;
    QString error;
    QString memoryDir;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            out << Help << simLanModuleUsage();
            return 0;
        }
        // Every option except --help takes the next argument as its value, so an unknown option,
        // or a known one at the end of the list, ends the run with 2.
        const bool takesValue = argument == u"--module" || argument == u"--modules-file" || argument == u"--memory-dir";
        if (!takesValue || i + 1 >= arguments.size()) {
            err << "kalmo-sim lan: unknown or incomplete option '" << argument << "'\n";
            return 2;
        }
        // The ++i consumes the value, so the loop's own increment moves on to the next option.
        const QString value = arguments[++i];
        if (argument == u"--memory-dir") {
            memoryDir = value;
        } else if (argument == u"--module") {
            SimLanModule module;
            if (!parseSimLanModule(value, module, error)) {
                err << "kalmo-sim lan: --module: " << error << '\n';
                return 2;
            }
            // Modules build up in the order the --module and --modules-file options are given.
            modules.append(module);
        } else {
            QFile file(value);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                err << "kalmo-sim lan: " << value << ": " << file.errorString() << '\n';
                return 2;
            }
            if (!parseSimLanModules(QString::fromUtf8(file.readAll()), modules, error)) {
                err << "kalmo-sim lan: " << value << ": " << error << '\n';
                return 2;
            }
        }
    }
    // The server is never started without at least one module.
    if (modules.isEmpty()) {
        err << "kalmo-sim lan: no modules given (--module or --modules-file)\n";
        return 2;
    }

    SimLanServer server(modules);
    // Qt::endl flushes each event line, so a process reading the pipe sees it at once.
    QObject::connect(&server, &SimLanServer::eventLine, [&out](const QString &line) {
        out << "lan: " << line << Qt::endl;
    });
    // A failed start ends the run before any command is read from standard input.
    if (!server.start(error)) {
        err << "kalmo-sim lan: " << error << '\n';
        return 1;
    }
    StdinCommands input;
    // Passing &server as the context object ties the connection's lifetime to the server; a
    // command that matches none of the branches below is ignored without output.
    QObject::connect(&input, &StdinCommands::command, &server, [&server, &out, &err, &memoryDir](const QString &command) {
        if (command == u"dump") {
            for (const QString &line : server.dump())
                out << "lan: " << line << '\n';
            QString saveError;
            // Memories are saved only when --memory-dir was given. A failed save is reported on
            // stderr, and "dump end" is still printed after it.
            if (!memoryDir.isEmpty() && !server.saveMemories(memoryDir, saveError))
                err << "kalmo-sim lan: " << saveError << Qt::endl;
            out << "lan: dump end" << Qt::endl;
        } else if (command == u"quit") {
            // quit() makes the exec() at the end return, which ends runLan.
            QCoreApplication::quit();
        } else if (command.startsWith(u"set ")) {
            // "set <MAC> <register> <value>"
            const QString mac = command.section(u' ', 1, 1, QString::SectionSkipEmpty);
            RegisterMemory *registers = server.registersOf(mac);
            // Rebuilds the command without its MAC field, e.g. "set 00:1A:2B:3C:4D:5E 40001 7"
            // becomes "set 40001 7", which simSetCommand applies to that module's registers.
            const QString rest = QStringLiteral("set ") + command.section(u' ', 2, -1, QString::SectionSkipEmpty);
            // An unknown MAC and a command that simSetCommand rejects both give an empty result,
            // so both print the same "set: no module" line.
            const std::optional<QString> done = registers ? simSetCommand(*registers, rest) : std::nullopt;
            out << "lan: " << (done ? mac + u' ' + *done : QStringLiteral("set: no module %1").arg(mac)) << Qt::endl;
        } else if (command.startsWith(u"tcp ")) {
            // "tcp <MAC> <fault>"
            const QString mac = command.section(u' ', 1, 1, QString::SectionSkipEmpty);
            // Only the third word counts as the fault; any words after it are dropped.
            const QString fault = command.section(u' ', 2, 2, QString::SectionSkipEmpty);
            QString error;
            // setTcpFault checks both the MAC and the fault name and writes its own error text.
            if (server.setTcpFault(mac, fault, error))
                out << "lan: " << mac << " tcp=" << fault << Qt::endl;
            else
                out << "lan: tcp: " << error << Qt::endl;
        }
    });
    // Printed once the server is up and standard input is connected, just before the event loop
    // starts.
    out << "lan: ready, " << modules.size() << " modules" << Qt::endl;
    return QCoreApplication::exec();
}

// Initializing this constant calls registerSimMode during static initialization, before main
// searches simModes() for the mode name.
const bool lanRegistered = registerSimMode({QStringLiteral("lan"),
                                            QStringLiteral("LAN modules answering search and save on UDP port 60000"),
                                            runLan});

} // namespace
