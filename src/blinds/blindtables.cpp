/*
 * Describes the two blind pages as PanelPageTable data. assignment builds one tick grid per blind,
 * with a box per output and a tag from tagOf. outputs builds one push-button grid per output, with
 * six blind buttons and OFF. The form's object names come from the fixed tables blindGroupNames
 * and outputButtonNumbers.
 */
#include "blindtables.h"

namespace BlindTables {

using PanelRegisterMap::Field;

namespace {

// The form's names of a blind's group and of its first check box, blind 1 first.
struct BlindGroupNames
{
    int group;
    int firstCheckBox;
};

// Listed in blind order, so group 104, the one HiddenBlindGroup names, is the sixth blind's. Check
// box names follow as firstCheckBox + output - 1.
constexpr BlindGroupNames blindGroupNames[Blinds] = {
    {102, 27}, {101, 37}, {103, 47}, {105, 67}, {106, 77}, {104, 57},
};

// The form's numbers of an output's seven buttons on "Rolety2": "Roleta 1" ..
// "Roleta 6", then "OFF".
QList<int> outputButtonNumbers(int output)
{
    switch (output) {
    case 1:
        return {38, 39, 40, 41, 42, 43, 98};
    case 9:
        return {93, 94, 95, 96, 97, 99, 100};
    case 10:
        return {101, 102, 103, 104, 105, 106, 107};
    default: {
        // Outputs 2..8 take seven numbers each from Button44 on.
        QList<int> numbers;
        // Worked: output 2 takes 44..50 and output 8 takes 86..92, the last seven before output
        // 9's 93.
        const int first = 44 + 7 * (output - 2);
        for (int i = 0; i < 7; ++i)
            numbers.append(first + i);
        return numbers;
    }
    }
}

} // namespace

QStringList notes()
{
    return {
        QStringLiteral("Interfejs umożliwia konfigurowania wyjść, jako wyjść roletowych ( przeciwsobnych )."),
        QStringLiteral("W danym momenie może być załączone tylko jedno wyjście roletowe."),
        QStringLiteral("Wyjścia roletowe są wyłączane automatycznie po 60s."),
    };
}

QString saveCaption()
{
    return QStringLiteral("Zapisz konfiguracji rolet do urządzenia");
}

PanelPageTable assignment()
{
    PanelPageTable page{"GroupBoxRolety",
                        QStringLiteral(" Konfiguracja wyjść przypisanych do rolet:"),
                        PanelRegisterMap::registerLabel(Field::BlindOutput),
                        notes(),
                        2,
                        {},
                        {},
                        {}};
    // Both pages make the notes stand out and hide the register label.
    page.notesStandOut = true;
    page.registerLabelShown = false;
    for (int blind = 1; blind <= Blinds; ++blind) {
        const BlindGroupNames &names = blindGroupNames[blind - 1];
        // The group's bold label asks for the blind's outputs.
        PanelGrid grid{QStringLiteral("GroupBox%1").arg(names.group), QStringLiteral("Roleta %1: ").arg(blind),
                       QStringLiteral("Wskaż wyjścia, które będę obsługiwać roletę nr %1:").arg(blind),
                       PanelControlStyle::Tick, 5, {}};
        for (int output = 1; output <= Outputs; ++output) {
            // Worked: blind 2, output 3 becomes CheckBox39 with tag 3203.
            PanelCommand box{QStringLiteral("CheckBox%1").arg(names.firstCheckBox + output - 1),
                             QStringLiteral("wyjście %1").arg(output), Field::BlindOutput, blind, output,
                             QStringLiteral("Wyjście %1 steruje roletą nr %2.").arg(output).arg(blind)};
            // BlindsPage finds the box by this tag and decodes blind and output from it.
            box.tag = tagOf(blind, output);
            grid.commands.append(box);
        }
        page.grids.append(grid);
    }
    return page;
}

PanelPageTable outputs()
{
    PanelPageTable page{"GroupBoxRolety2",
                        QStringLiteral(" Konfiguracja wyjść przypisanych do rolet: "),
                        PanelRegisterMap::registerLabel(Field::BlindOutput),
                        notes(),
                        2,
                        {},
                        {},
                        {}};
    page.notesStandOut = true;
    page.registerLabelShown = false;
    for (int output = 1; output <= Outputs; ++output) {
        PanelGrid grid{QStringLiteral("GroupBoxWyjscie%1").arg(output), QStringLiteral(" Wyjście %1: ").arg(output),
                       QString(), PanelControlStyle::PushButton, 7, {}};
        const QList<int> numbers = outputButtonNumbers(output);
        // Counting from 0 to Blinds gives seven steps, one for each of the output's seven button
        // numbers.
        for (int blind = 0; blind <= Blinds; ++blind) {
            // "Roleta 1" .. "Roleta 6" first, "OFF" last.
            const int value = blind < Blinds ? blind + 1 : 0;
            PanelCommand button{QStringLiteral("Button%1").arg(numbers[blind]),
                                value == 0 ? QStringLiteral("OFF") : QStringLiteral("Roleta %1").arg(value),
                                Field::BlindOutput, value, output,
                                value == 0 ? QStringLiteral("Wyjście %1 nie steruje żadną roletą.").arg(output)
                                           : QStringLiteral("Wyjście %1 steruje roletą nr %2.").arg(output).arg(value)};
            // The tag holds the value the button writes, 0 for OFF.
            button.tag = value;
            grid.commands.append(button);
        }
        page.grids.append(grid);
    }
    return page;
}

} // namespace BlindTables
