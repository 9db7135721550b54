#include "buttonspagetable.h"

namespace ButtonsPageTable {

using PanelRegisterMap::Field;

QList<PanelCommand> iconFieldStates()
{
    return {
        {"Button30", QStringLiteral("Przycisk zablokowany"), Field::IconFieldState, 0},
        {"Button31", QStringLiteral("Przycisk wyłączony"), Field::IconFieldState, 1},
        {"Button32", QStringLiteral("Przycisk załączony"), Field::IconFieldState, 2},
        {"Button33", QStringLiteral("Przycisk wyłączony - awaria"), Field::IconFieldState, 11},
        {"Button34", QStringLiteral("Przycisk załączony - awaria"), Field::IconFieldState, 12},
        {"Button35", QStringLiteral("Przycisk wyłączony - błąd"), Field::IconFieldState, 21},
        {"Button36", QStringLiteral("Przycisk załączony - błąd"), Field::IconFieldState, 22},
    };
}

QList<PanelCommand> buttonCount()
{
    return {
        {"BitBtn20", QStringLiteral("10 przycisków ( 2 ekrany )"), Field::ButtonCount, 1},
        {"BitBtn21", QStringLiteral("6 przycisków ( 1 ekran )"), Field::ButtonCount, 0},
    };
}

QList<PanelCommand> buttonNumbering()
{
    return {
        {"BitBtn90", QStringLiteral("Wyłącz numerację"), Field::ButtonNumbering, 0},
        {"BitBtn91", QStringLiteral("Załącz numerację"), Field::ButtonNumbering, 1},
    };
}

QList<PanelCommand> buttonBacklight()
{
    return {
        {"BitBtn95", QStringLiteral("Podświetlenie uruchomione zawsze"), Field::ButtonBacklight, 1},
        {"BitBtn96", QStringLiteral("Podświetlenie wyłączone"), Field::ButtonBacklight, 0},
        {"BitBtn97", QStringLiteral("Podświetlenie uruchamiane z wygaszaczem"), Field::ButtonBacklight, 2},
    };
}

} // namespace ButtonsPageTable
