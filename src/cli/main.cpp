#include "cli/cliexit.h"
#include "cli/clicommands.h"
#include "cli/clilogging.h"
#include "cli/clioptions.h"
#include "cli/clioutput.h"
#include "cli/cliprogress.h"
#include "app/programinfo.h"

// Qt
#include <QCoreApplication>
#include <QGuiApplication>
// std
#include <cstdio>
#include <memory>
// POSIX
#include <unistd.h>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CliCommand command = CliOptions::parse(arguments);
    // Before any command runs, so every command, present and future, is quiet
    // unless asked.
    CliLogging::setVerbose(command.verbose);
    // The log's lines would tear a bar redrawn in place: with -v progress comes
    // as plain lines on a terminal too.
    CliProgress progress(stderr, !command.verbose && isatty(fileno(stderr)) != 0);
    if (!command.help.isEmpty()) {
        printLine(command.help.trimmed());
        return CliExit::Success;
    }
    if (!command.error.isEmpty()) {
        progress.note(command.error.trimmed());
        return CliExit::BadInput;
    }

    // Only the report draws (fonts for the PDF); it needs no display either.
    std::unique_ptr<QCoreApplication> app;
    if (command.name == u"report" || command.siteAction == u"report") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    app->setApplicationName(QStringLiteral("kalmo"));
    return CliCommands::run(command, progress);
}
