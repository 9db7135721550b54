// kalmo-sim: plays the KALMO device family without hardware.
//     kalmo-sim <mode> [options]     kalmo-sim <mode> --help

#include "simmode.h"

// Qt
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalmo-sim"));
    const QStringList arguments = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);

    // value(1) gives an empty string when no mode is named, and that case falls through to the
    // help text below.
    const QString modeName = arguments.value(1);
    // The first mode whose name matches runs with the arguments after the mode name, and its
    // return value becomes the exit code.
    for (const SimMode &mode : simModes()) {
        if (mode.name == modeName)
            return mode.run(arguments.mid(2));
    }

    const bool askedForHelp = modeName.isEmpty() || modeName == u"--help" || modeName == u"-h";
    // Asking for help, or naming no mode, prints the list to stdout and exits 0. An unknown mode
    // prints an error and the list to stderr and exits 2.
    QTextStream &stream = askedForHelp ? out : err;
    if (!askedForHelp)
        stream << "kalmo-sim: unknown mode '" << modeName << "'\n\n";
    stream << "kalmo-sim plays the KALMO device family in software, for training, demos and tests.\n\n"
           << "Usage: kalmo-sim <mode> [options]\n"
           << "       kalmo-sim <mode> --help\n\nModes:\n";
    for (const SimMode &mode : simModes())
        stream << "  " << mode.name.leftJustified(10) << mode.summary << '\n';
    stream.flush();
    return askedForHelp ? 0 : 2;
}
