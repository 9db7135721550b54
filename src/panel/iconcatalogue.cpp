/*
 * Maps picker pages and cells to icon numbers, and builds the icons' resource names and the
 * picker's captions.
 */
#include "iconcatalogue.h"

namespace IconCatalogue {

int iconNumber(int page, int cell)
{
    if (page < 1 || page > PageCount || cell < 1 || cell > CellsPerPage)
        return 0;
    // Page 6, cell 10 gives 5 * 20 + 10 = 110; cell 11 gives 111, which is past IconCount, so 0.
    const int icon = (page - 1) * CellsPerPage + cell;
    return icon <= IconCount ? icon : 0;
}

QString resourceName(int icon)
{
    return QStringLiteral("ikona%1").arg(icon, 3, 10, QLatin1Char('0'));
}

QString cellHint(int page, int cell)
{
    return QStringLiteral("Identyfikator ikony: %1").arg((page - 1) * CellsPerPage + cell);
}

QString pageCaption(int page)
{
    const int first = (page - 1) * CellsPerPage + 1;
    return QStringLiteral("%1...%2").arg(first).arg(std::min(page * CellsPerPage, IconCount));
}

} // namespace IconCatalogue
