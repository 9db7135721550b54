#include "panelcommand.h"

QList<int> PanelCommand::possibleValues() const
{
    switch (source) {
    case Value::Fixed:
    case Value::Chosen:
        return {value};
    case Value::PlusBlinkOffset:
        return {int(PanelRegisterMap::iconFieldStateValue(value, 0)),
                int(PanelRegisterMap::iconFieldStateValue(value, PanelRegisterMap::BlinkOffsetBlinking))};
    case Value::Run:
        return run;
    }
    return {};
}
