#include "fuzzinput.h"

// Qt
#include <QCoreApplication>
#include <QLoggingCategory>

void fuzzStartApplication(int *argc, char ***argv)
{
    // The decoders' info lines would bury the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    static QCoreApplication app(*argc, *argv);
}
