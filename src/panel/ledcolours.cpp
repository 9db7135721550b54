/*
 * Supplies the fixed table of LED colours, pairing each code with its name, panel fill and hint
 * word, as one list shared by every caller.
 */
#include "ledcolours.h"

namespace LedColours {

const QList<LedColour> &all()
{
    // Built once, on the first call. Codes run 1..7 in order, so code c sits at index c - 1.
    static const QList<LedColour> colours{
        {1, QStringLiteral("czerwony"), {255, 0, 0}, QStringLiteral("czerwonym")},
        {2, QStringLiteral("zielony"), {0, 128, 0}, QStringLiteral("zielonym")},
        {3, QStringLiteral("niebieski"), {0, 0, 255}, QStringLiteral("niebieskim")},
        {4, QStringLiteral("żółty"), {255, 255, 0}, QStringLiteral("żółtym")},
        {5, QStringLiteral("biały"), {255, 255, 255}, QStringLiteral("białym")},
        {6, QStringLiteral("błękitny"), {0, 255, 255}, QStringLiteral("błękitnym")},
        {7, QStringLiteral("fioletowy"), {255, 0, 255}, QStringLiteral("fioletowym")},
    };
    return colours;
}

} // namespace LedColours
