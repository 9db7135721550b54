/*
 * Sets Qt's logging filter rules; with verbose on, the raw frame category stays off.
 */
#include "clilogging.h"

// Qt
#include <QLoggingCategory>

void CliLogging::setVerbose(bool verbose)
{
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("kalmo.*=true\nkalmo.link.lowlevel.debug=false")
                                             : QStringLiteral("kalmo.*=false"));
}
