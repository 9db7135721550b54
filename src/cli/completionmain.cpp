// Writes the bash completion of kalmo: the functions made from the command
// table, then the rest of the script from completion.bash. The build runs it,
// the package installs what it writes.
#include "cli/clicompletion.h"

// Qt
#include <QFile>
#include <QSaveFile>
// std
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: kalmo-bash-completion completion.bash OUTPUT\n", stderr);
        return 2;
    }
    QFile engine(QString::fromLocal8Bit(argv[1]));
    if (!engine.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(engine.errorString()));
        return 1;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    file.write(CliCompletion::bashTable().toUtf8() + '\n' + engine.readAll());
    return file.commit() ? 0 : 1;
}
