/*
 * Holds the tick state of a blind-by-output grid and decides which boxes are shown. setChecked
 * stores one tick, then walks every other box and applies the rules through show. show emits
 * shownChanged only when a box's visibility really changes.
 */
#include "blindselection.h"

using BlindTables::Blinds;
using BlindTables::Outputs;

BlindSelection::BlindSelection(QObject *parent)
    : QObject(parent)
{
}

bool BlindSelection::outputInUse(int output) const
{
    for (int blind = 1; blind <= Blinds; ++blind) {
        if (isChecked(blind, output))
            return true;
    }
    return false;
}

int BlindSelection::countOf(int blind) const
{
    int count = 0;
    for (int output = 1; output <= Outputs; ++output)
        count += isChecked(blind, output) ? 1 : 0;
    return count;
}

void BlindSelection::setChecked(int blind, int output, bool checked)
{
    // Out-of-range indices and calls that change nothing return early, so no signal fires.
    if (blind < 1 || blind > Blinds || output < 1 || output > Outputs || isChecked(blind, output) == checked)
        return;
    m_boxes[blind][output].checked = checked;
    for (int b = 1; b <= Blinds; ++b) {
        for (int o = 1; o <= Outputs; ++o) {
            if (b == blind && o == output)
                continue;
            const Box &other = box(b, o);
            // Three rules apply in order. First, ticking hides the unticked boxes of an output now
            // in use. Second, unticking shows the boxes of a freed output in blinds with fewer
            // than two ticks. Third, two ticks in the changed blind hide its other unticked boxes.
            if (checked && outputInUse(o) && !other.checked)
                show(b, o, false);
            if (!checked && !outputInUse(o) && countOf(b) < 2)
                show(b, o, true);
            if (b == blind && countOf(blind) >= 2 && !other.checked)
                show(b, o, false);
        }
    }
}

QList<quint16> BlindSelection::assignment() const
{
    // Zero means no blind drives that output.
    QList<quint16> values(Outputs, 0);
    for (int blind = 1; blind <= Blinds; ++blind) {
        for (int output = 1; output <= Outputs; ++output) {
            // If several blinds tick one output, the highest blind number wins.
            if (isChecked(blind, output))
                values[output - 1] = quint16(blind);
        }
    }
    return values;
}

void BlindSelection::show(int blind, int output, bool shown)
{
    Box &changed = m_boxes[blind][output];
    if (changed.shown == shown)
        return;
    changed.shown = shown;
    Q_EMIT shownChanged(blind, output, shown);
}

#include "moc_blindselection.cpp"
