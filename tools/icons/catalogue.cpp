/*
 * Builds the ordered list of 110 pictograms, each pairing a Polish description for screen readers
 * with a callable that paints it through a QPainter. An icon's place in the list is its identity.
 * The drawing tool names files ikona001 onwards and numbers the lines of opisy.txt by index + 1.
 * It also writes nothing unless exactly 110 entries come back, so inserting or removing one
 * renumbers every later icon. Many entries reuse one drawing function with different arguments, so
 * a single function can stand behind several icons.
 */
#include "pictograms.h"

namespace IconKit {

// Builds the list anew on each call. Ninety entries come from one initializer in groups of ten,
// ten numbers follow from a loop, and ten weather and general icons close it: 90 + 10 + 10 = 110.
QList<Icon> catalogue()
{
    // Decodes the description as UTF-8 so the Polish letters survive, then moves the callable into
    // the Icon. Both plain functions such as ceilingLamp and capture-free lambdas fit Draw.
    auto s = [](const char *d, Draw draw) { return Icon{QString::fromUtf8(d), std::move(draw)}; };
    // Variants come from arguments. bigArrow takes degrees: 0 up, 90 right, 180 down, 270 left.
    // garageDoor(false) is entry 20 and garageDoor(true) entry 65. powerSymbol is red at entry 40
    // and green at entry 43. sun draws with its defaults at entry 33 and with centre (32, 20) and
    // radius 10 at entry 101.
    QList<Icon> icons{
        // 1..10: lighting
        s("żarówka wyłączona", [](QPainter &p) { bulb(p, false, {32, 18}, 1.3); }),
        s("żarówka włączona", [](QPainter &p) { bulb(p, true, {32, 18}, 1.15); }),
        s("lampa sufitowa", ceilingLamp),
        s("lampa stojąca", floorLamp),
        s("lampka biurkowa", deskLamp),
        s("taśma LED", ledStrip),
        s("ściemniacz", dimmer),
        s("oczko sufitowe", downlight),
        s("żyrandol", chandelier),
        s("kinkiet zewnętrzny", lantern),
        // 11..20: blinds, curtains, gates
        s("roleta podniesiona", [](QPainter &p) { blind(p, 0.0); }),
        s("roleta opuszczona", [](QPainter &p) { blind(p, 1.0); }),
        s("roleta do połowy", [](QPainter &p) { blind(p, 0.5); }),
        s("roleta w górę", [](QPainter &p) { blindArrow(p, true); }),
        s("roleta w dół", [](QPainter &p) { blindArrow(p, false); }),
        s("roleta stop", blindStop),
        s("markiza", awning),
        s("zasłony odsłonięte", [](QPainter &p) { curtain(p, true); }),
        s("zasłony zasłonięte", [](QPainter &p) { curtain(p, false); }),
        s("brama garażowa", [](QPainter &p) { garageDoor(p, false); }),
        // 21..30: climate
        s("termometr", [](QPainter &p) { thermometer(p, 0.5, Red); }),
        s("grzejnik", radiator),
        s("ogrzewanie podłogowe", floorHeating),
        s("chłodzenie", [](QPainter &p) { snowflake(p); }),
        s("wentylator", fan),
        s("klimatyzator", airConditioner),
        s("wilgotność", humidity),
        s("temperatura w górę", [](QPainter &p) { thermometer(p, 0.8, Red, 1); }),
        s("temperatura w dół", [](QPainter &p) { thermometer(p, 0.25, Blue, -1); }),
        s("kocioł, płomień", [](QPainter &p) { flame(p); }),
        // 31..40: scenes
        s("dom", [](QPainter &p) { house(p); }),
        s("scena noc", moon),
        s("scena dzień", [](QPainter &p) { sun(p); }),
        s("scena kino", tv),
        s("scena posiłek", dining),
        s("scena sen", bed),
        s("scena wyjście z domu", leaving),
        s("scena impreza", party),
        s("scena czytanie", book),
        s("wyłącz wszystko", [](QPainter &p) { powerSymbol(p, Red); }),
        // 41..50: power
        s("gniazdo", [](QPainter &p) { socket(p, false); }),
        s("gniazdo z wtyczką", [](QPainter &p) { socket(p, true); }),
        s("zasilanie", [](QPainter &p) { powerSymbol(p, Green); }),
        s("energia", [](QPainter &p) { bolt(p); }),
        s("akumulator", [](QPainter &p) { battery(p, 3); }),
        s("panele fotowoltaiczne", solarPanel),
        s("wtyczka", plug),
        s("licznik energii", meter),
        s("przełącznik załączony", [](QPainter &p) { toggle(p, true); }),
        s("przełącznik wyłączony", [](QPainter &p) { toggle(p, false); }),
        // 51..60: security
        s("dzwonek alarmu", [](QPainter &p) { bell(p); }),
        s("syrena", siren),
        s("zamek zamknięty", [](QPainter &p) { lock(p, true); }),
        s("zamek otwarty", [](QPainter &p) { lock(p, false); }),
        s("ochrona uzbrojona", shield),
        s("kamera", camera),
        s("czujnik ruchu", motionSensor),
        s("czujnik dymu", smokeDetector),
        s("zalanie", waterLeak),
        s("klucz", key),
        // 61..70: doors and outside
        s("drzwi zamknięte", [](QPainter &p) { door(p, false); }),
        s("drzwi otwarte", [](QPainter &p) { door(p, true); }),
        s("furtka", gate),
        s("okno", windowSash),
        s("garaż z samochodem", [](QPainter &p) { garageDoor(p, true); }),
        s("przycisk dzwonka", doorbell),
        s("domofon", intercom),
        s("skrzynka na listy", mailbox),
        s("podlewanie", sprinkler),
        s("kran", tap),
        // 71..80: media
        s("głośnik", [](QPainter &p) { speaker(p, 3); }),
        s("wyciszenie", [](QPainter &p) { speaker(p, 0, true); }),
        s("radio", radio),
        s("odtwarzaj", [](QPainter &p) { mediaButton(p, QStringLiteral("play")); }),
        s("pauza", [](QPainter &p) { mediaButton(p, QStringLiteral("pause")); }),
        s("stop", [](QPainter &p) { mediaButton(p, QStringLiteral("stop")); }),
        s("następny", [](QPainter &p) { mediaButton(p, QStringLiteral("next")); }),
        s("poprzedni", [](QPainter &p) { mediaButton(p, QStringLiteral("previous")); }),
        s("sieć Wi-Fi", wifi),
        s("zegar", [](QPainter &p) { clock(p); }),
        // 81..90: controls
        s("strzałka w górę", [](QPainter &p) { bigArrow(p, 0); }),
        s("strzałka w dół", [](QPainter &p) { bigArrow(p, 180); }),
        s("strzałka w lewo", [](QPainter &p) { bigArrow(p, 270); }),
        s("strzałka w prawo", [](QPainter &p) { bigArrow(p, 90); }),
        s("plus", [](QPainter &p) { sign(p, QStringLiteral("plus")); }),
        s("minus", [](QPainter &p) { sign(p, QStringLiteral("minus")); }),
        s("zatwierdź", [](QPainter &p) { sign(p, QStringLiteral("ok")); }),
        s("anuluj", [](QPainter &p) { sign(p, QStringLiteral("cancel")); }),
        s("napis ON", [](QPainter &p) { wordKey(p, QStringLiteral("ON"), Green); }),
        s("napis OFF", [](QPainter &p) { wordKey(p, QStringLiteral("OFF"), Grey); }),
    };
    // 91..100: numbers
    for (int n = 1; n <= 10; ++n)
        icons.append({QStringLiteral("numer %1").arg(n), [n](QPainter &p) { number(p, n); }});
    // 101..110: weather and general
    icons += QList<Icon>{
        s("słońce", [](QPainter &p) { sun(p, QPointF(32, 20), 10); }),
        s("pochmurno", [](QPainter &p) { cloud(p); }),
        s("deszcz", rain),
        s("wiatr", wind),
        s("słońce z chmurą", sunCloud),
        s("kalendarz", calendar),
        s("ulubione", star),
        s("serce", heart),
        s("ustawienia", gear),
        s("informacja", info),
    };
    // The number loop captures n by value, so each closure keeps its own digit: entry 91 draws 1
    // and entry 100 draws 10. Any entry added above them shifts these and every weather icon after
    // them.
    return icons;
}

} // namespace IconKit
