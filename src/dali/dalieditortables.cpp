/*
 * Holds the choices of the editor and the direct-control page as data tables and builds the
 * drop-down texts. Each Choice pairs a form name with its caption and value. The pages read back
 * the value, not the position in the table: directModes lists group, address and all in that
 * order. The function lists are built from DaliRecordCells' extra-function texts, so item i of a
 * list is extra function i-1.
 */
#include "dalieditortables.h"

#include "dalirecordcells.h"

// std
#include <array>

namespace DaliEditorTables {

namespace {

// Appends the numbers 0..count-1 to the prefix, e.g. prefix "Grupa G" and 16 give "Grupa G0" to
// "Grupa G15".
QStringList numbered(const QString &prefix, int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(prefix + QString::number(i));
    return entries;
}

// Module k takes the k-th form name and the value k; only the eight names differ between the two
// pages.
QList<Choice> modules(const std::array<const char *, 8> &objectNames)
{
    QList<Choice> choices;
    for (int k = 1; k <= 8; ++k)
        choices.append({objectNames[std::size_t(k - 1)], QStringLiteral("Moduł %1").arg(k), k});
    return choices;
}

} // namespace

QList<Choice> buses()
{
    return {
        {"RadioButton105", QStringLiteral("bez rozróżniania magistral (tylko 10 przycisków)"), 0},
        {"RadioButton106", QStringLiteral("magistrala 1 (przyciski 1..10)"), 1},
        {"RadioButton107", QStringLiteral("magistrala 2 (przyciski 11..20)"), 2},
        {"RadioButton108", QStringLiteral("magistrala 3 (przyciski 21..30)"), 3},
        {"RadioButton109", QStringLiteral("wejścia modulu przekaźnikowego (31..40)"), 4},
    };
}

QList<Choice> editorModules()
{
    return modules({"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7", "CheckBox8",
                    "CheckBox9"});
}

QList<Choice> directModules()
{
    return modules({"CheckBox89", "CheckBox90", "CheckBox91", "CheckBox92", "CheckBox93", "CheckBox94", "CheckBox88",
                    "CheckBox95"});
}

QList<Choice> editorModes()
{
    return {
        {"RadioButton62", QStringLiteral("Brak sterowania"), ModeNone},
        {"RadioButton60", QStringLiteral("Jednoczesne sterowanie wszystkimi urządzeniami"), ModeAll},
        {"RadioButton56", QStringLiteral("Sterowanie grupami G0...G15"), ModeGroup},
        {"RadioButton57", QStringLiteral("Sterowanie adresami urządzeń A0...A63"), ModeAddress},
    };
}

QList<Choice> directModes()
{
    return {
        {"RadioButton103", QStringLiteral("Sterowanie grupami G0...G15"), ModeGroup},
        {"RadioButton104", QStringLiteral("Sterowanie adresami urządzeń A0...A63"), ModeAddress},
        {"RadioButton111", QStringLiteral("Jednoczesne sterowanie wszystkimi urządzeniami"), ModeAll},
    };
}

QList<Choice> editorKinds()
{
    return {
        {"RadioButton59", QStringLiteral("Bezpośrednie sterowanie jasnością"), KindBrightness},
        {"RadioButton61", QStringLiteral("Funkcje dodatkowe"), KindExtra},
    };
}

QList<Choice> directKinds()
{
    return {
        {"RadioButton112", QStringLiteral("Bezpośrednie sterowanie jasnością"), KindBrightness},
        {"RadioButton113", QStringLiteral("Funkcje dodatkowe"), KindExtra},
    };
}

// Group mode gives 16 entries and address mode 64, so the target index runs 0..15 or 0..63.
// ModeNone, ModeAll and any other value give an empty list.
QStringList targets(int mode)
{
    switch (mode) {
    case ModeGroup: return numbered(QStringLiteral("Grupa G"), 16);
    case ModeAddress: return numbered(QStringLiteral("Adres A"), 64);
    default: return {};
    }
}

// Index 0 is the prompt, followed by 16 fade times, so fade index 0 stands for the prompt.
QStringList fadeTimes()
{
    return {QStringLiteral("wybierz czas"), QStringLiteral("natychmiast"), QStringLiteral("czas 0,7s"),
            QStringLiteral("czas 1s"),      QStringLiteral("czas 1,5s"),   QStringLiteral("czas 2s"),
            QStringLiteral("czas 3s "),     QStringLiteral("czas 4s"),     QStringLiteral("czas 6s "),
            QStringLiteral("czas 8s"),      QStringLiteral("czas 11s"),    QStringLiteral("czas 16s"),
            QStringLiteral("czas 23s"),     QStringLiteral("czas 32s"),    QStringLiteral("czas 45s"),
            QStringLiteral("czas 64s"),     QStringLiteral("czas 90s")};
}

QStringList stepRanges()
{
    // Index 0 is the prompt, then twelve step sizes from 72 levels down to 1.
    return {QStringLiteral("wybierz zakres zmiany"), QStringLiteral("zmiana o 72 poziomy"),
            QStringLiteral("zmiana o 51 poziomów"),  QStringLiteral("zmiana o 36 poziomów"),
            QStringLiteral("zmiana o 25 poziomów"),  QStringLiteral("zmiana o 18 poziomów"),
            QStringLiteral("zmiana o 13 poziomów"),  QStringLiteral("zmiana o 9 poziomów"),
            QStringLiteral("zmiana o 6 poziomów"),   QStringLiteral("zmiana o 4 poziomy"),
            QStringLiteral("zmiana o 3 poziomy"),    QStringLiteral("zmiana o 2 poziomy"),
            QStringLiteral("zmiana o 1  poziom")};
}

QStringList scenes()
{
    // The prompt and then "scena 0" to "scena 15", 17 entries in all.
    return QStringList{QStringLiteral("wybierz scenę")} + numbered(QStringLiteral("scena "), 16);
}

QStringList editorFunctions()
{
    // Items 4 and 5 hold extra functions 3 and 4. This relies on directFunctions returning its
    // full eleven items.
    QStringList items = directFunctions();
    // The editor words the two step functions more fully than the record list.
    items[4] = QStringLiteral("[03] rozjaśnianie o ustalony krok");
    items[5] = QStringLiteral("[04] ściemnianie o ustalony krok");
    return items;
}

QStringList directFunctions()
{
    // Item 0 is the prompt and items 1..10 are the texts of extra functions 0..9, so
    // SceneFunctionItem 10 is extra function 9.
    QStringList items{QStringLiteral("wybierz funkcję")};
    for (int index = 0; index <= 9; ++index)
        items.append(DaliRecordCells::extraFunctionText(index));
    return items;
}

QString brightnessText(int position)
{
    // Position 75 gives "Poziom jasności: 75%".
    return QStringLiteral("Poziom jasności: ") + QString::number(position) + QLatin1Char('%');
}

} // namespace DaliEditorTables
