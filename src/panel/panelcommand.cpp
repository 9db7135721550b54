/*
 * Lists the register values a panel command can write, according to where its value comes from.
 */
#include "panelcommand.h"

QList<int> PanelCommand::possibleValues() const
{
    switch (source) {
    case Value::Fixed:
    case Value::Chosen:
        return {value};
    case Value::PlusBlinkOffset: {
        // Both blink offsets are tried. Value 2 gives {2, 102}, while value 0 gives 0 both times
        // and yields {0}.
        const int steady = PanelRegisterMap::iconFieldStateValue(value, 0);
        const int blinking = PanelRegisterMap::iconFieldStateValue(value, PanelRegisterMap::BlinkOffsetBlinking);
        // "Blocked" is 0 whatever the blinking.
        return steady == blinking ? QList<int>{steady} : QList<int>{steady, blinking};
    }
    case Value::Run:
        return run;
    }
    return {};
}
