/*
 * Describes the command grids of the buttons page as data. Every grid holds push-button commands,
 * each writing a fixed value to one register field. A grid's register label comes from its first
 * command's field. The icon-field states also take the blink offset the page stores.
 */
#include "buttonspagetable.h"

namespace ButtonsPageTable {

using PanelRegisterMap::Field;

namespace {

// An icon-field state command writes stateCode with the blink offset added (PlusBlinkOffset),
// rather than the bare code.
PanelCommand state(const char *objectName, const QString &caption, int stateCode)
{
    PanelCommand command{objectName, caption, Field::IconFieldState, stateCode};
    command.source = PanelCommand::Value::PlusBlinkOffset;
    return command;
}

// The label is read from the first command, so a grid must have at least one command. Every grid
// here is a push-button grid.
PanelGrid grid(const char *objectName, const QString &caption, QList<PanelCommand> commands)
{
    return {objectName, caption, PanelRegisterMap::registerLabel(commands.first().field),
            PanelControlStyle::PushButton, 1, std::move(commands), {}};
}

} // namespace

// State codes by caption: 0 blocked, 1 and 2 off and on, 11 and 12 off and on with a fault, 21 and
// 22 off and on with an error.
PanelGrid iconFieldStates()
{
    return grid("GroupBoxPoleIkony", QStringLiteral("Sterowanie polem ikony:"),
                {
                    state("Button30", QStringLiteral("Przycisk zablokowany"), 0),
                    state("Button31", QStringLiteral("Przycisk wyłączony"), 1),
                    state("Button32", QStringLiteral("Przycisk załączony"), 2),
                    state("Button33", QStringLiteral("Przycisk wyłączony - awaria"), 11),
                    state("Button34", QStringLiteral("Przycisk załączony - awaria"), 12),
                    state("Button35", QStringLiteral("Przycisk wyłączony - błąd"), 21),
                    state("Button36", QStringLiteral("Przycisk załączony - błąd"), 22),
                });
}

// The values do not follow the display order: the first button (10 buttons) writes 1 and the
// second (6 buttons) writes 0.
PanelGrid buttonCount()
{
    return grid("GroupBoxIloscPrzyciskow", QStringLiteral("Konfiguracja ilości przycisków ( ekranów ):"),
                {
                    {"BitBtn20", QStringLiteral("10 przycisków ( 2 ekrany )"), Field::ButtonCount, 1},
                    {"BitBtn21", QStringLiteral("6 przycisków ( 1 ekran )"), Field::ButtonCount, 0},
                });
}

PanelGrid buttonNumbering()
{
    return grid("GroupBoxNumeracja", QStringLiteral("Numeracja przycisków:"),
                {
                    {"BitBtn90", QStringLiteral("Wyłącz numerację"), Field::ButtonNumbering, 0},
                    {"BitBtn91", QStringLiteral("Załącz numerację"), Field::ButtonNumbering, 1},
                });
}

// The backlight values are 1 always on, 0 off, and 2 started with the screen saver.
PanelGrid buttonBacklight()
{
    return grid("GroupBoxPodswietlenie", QStringLiteral("Podświetlenie przycisków:"),
                {
                    {"BitBtn95", QStringLiteral("Podświetlenie uruchomione zawsze"), Field::ButtonBacklight, 1},
                    {"BitBtn96", QStringLiteral("Podświetlenie wyłączone"), Field::ButtonBacklight, 0},
                    {"BitBtn97", QStringLiteral("Podświetlenie uruchamiane z wygaszaczem"), Field::ButtonBacklight, 2},
                });
}

// Gathers all four grids into one list.
QList<PanelGrid> all()
{
    return {iconFieldStates(), buttonCount(), buttonNumbering(), buttonBacklight()};
}

} // namespace ButtonsPageTable
