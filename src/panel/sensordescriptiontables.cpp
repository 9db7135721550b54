/*
 * Describes the six sensor groups of the descriptions page and the text palette as plain data.
 * Each group gets its widget names, captions, start texts and two PanelCommand entries. The
 * palette lists eighteen named colours, then a last entry with value 0 and an empty colour that
 * stands for the free RGB colour.
 */
#include "sensordescriptiontables.h"

namespace SensorDescriptionTables {

using PanelRegisterMap::Field;

QList<SensorGroup> sensors()
{
    // The form's names: "Napisy" of sensor 1 is Button12, the others follow
    // from Button18; "Kolory" of sensor 1 is Button24, of sensor 2 Button23.
    const QList<int> textButtons{12, 18, 19, 20, 21, 22};
    // Both lists are indexed by sensor - 1, so sensor 2 takes Button18 and Button23.
    const QList<int> colourButtons{24, 23, 25, 26, 27, 28};
    QList<SensorGroup> groups;
    for (int s = 1; s <= Sensors; ++s) {
        PanelCommand texts{QStringLiteral("Button%1").arg(textButtons[s - 1]), QStringLiteral("Napisy"),
                           Field::PressText, 0, s,
                           QStringLiteral("Wysyła oba napisy sensora %1 (rejestry %2 ... %3).")
                               .arg(s)
                               .arg(PanelRegisterMap::entry(Field::PressText).firstRegister(s))
                               .arg(PanelRegisterMap::entry(Field::PressText).lastRegister(s))};
        // "Napisy" runs as Value::Run. "Kolory" is Value::Chosen and carries the sensor as its
        // tag, so the page's one shared "Kolory" handler knows which sensor to write.
        texts.source = PanelCommand::Value::Run;
        PanelCommand colours{QStringLiteral("Button%1").arg(colourButtons[s - 1]), QStringLiteral("Kolory"),
                             Field::SensorTextPaletteColour, 1, s,
                             QStringLiteral("Wysyła kolor napisów sensora %1 wybrany w palecie.").arg(s)};
        colours.source = PanelCommand::Value::Chosen;
        colours.tag = s;
        // The fields start as "Nacisnieto" on top and "sensor N" below, e.g. "sensor 3" for sensor
        // 3.
        groups.append({s, QStringLiteral("GroupBoxOpisSensor%1").arg(s), QStringLiteral("Sensor %1:").arg(s),
                       QStringLiteral("EditNapisGorny%1").arg(s), QStringLiteral("EditNapisDolny%1").arg(s),
                       QStringLiteral("Nacisnieto"), QStringLiteral("sensor %1").arg(s), texts, colours});
    }
    return groups;
}

const QList<PaletteEntry> &palette()
{
    // Built on the first call and kept from then on, so callers may hold the returned reference.
    // Order matters: the 19th entry is the free-colour one, matching FreeColourEntry 19. Its empty
    // colour {} is what isFreeColour() tests.
    static const QList<PaletteEntry> entries{
        {QStringLiteral(" 1: RED"), 1, {255, 0, 0}},
        {QStringLiteral(" 2: GREEN"), 2, {0, 255, 0}},
        {QStringLiteral(" 3: BLUE"), 3, {0, 0, 255}},
        {QStringLiteral(" 4: YELLOW"), 4, {255, 255, 0}},
        {QStringLiteral(" 5: WHITE"), 5, {255, 255, 255}},
        {QStringLiteral(" 6: ORANGE"), 6, {255, 165, 0}},
        {QStringLiteral(" 7: GREENYELLOW"), 7, {173, 255, 47}},
        {QStringLiteral(" 8: LIGHT_YELLOW"), 8, {255, 255, 128}},
        {QStringLiteral(" 9: NAVY"), 9, {0, 0, 128}},
        {QStringLiteral(" 10: DARKGREEN"), 10, {0, 128, 0}},
        {QStringLiteral(" 11: DARKCYAN"), 11, {0, 128, 128}},
        {QStringLiteral(" 12: MAROON"), 12, {128, 0, 0}},
        {QStringLiteral(" 13: PURPLE"), 13, {128, 0, 128}},
        {QStringLiteral(" 14: OLIVE"), 14, {128, 128, 0}},
        {QStringLiteral(" 15: LIGHTGREY"), 15, {192, 192, 192}},
        {QStringLiteral(" 16: DARKGREY"), 16, {128, 128, 128}},
        {QStringLiteral(" 17: CYAN"), 17, {0, 255, 255}},
        {QStringLiteral(" 18: MAGENTA"), 18, {255, 0, 255}},
        {QStringLiteral(" 19: Paleta kolorów RGB"), 0, {}},
    };
    return entries;
}

} // namespace SensorDescriptionTables
