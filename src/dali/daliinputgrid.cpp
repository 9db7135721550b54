/*
 * Maps input-grid tags to form names and works out the captions, widths and visibility the grid
 * shows for a bus and sequential setting. The row and column of a tag come from the header's rowOf
 * and columnOf.
 */
#include "daliinputgrid.h"

namespace DaliInputGrid {

QString objectName(int tag)
{
    if (tag == ClearTag)
        return QStringLiteral("RadioButton110");
    // Tag 7 gives "RadioButtonWejscie07" and tag 23 gives "RadioButtonWejscie23".
    return QStringLiteral("RadioButtonWejscie%1").arg(tag, 2, 10, QLatin1Char('0'));
}

QString rowLabelName(int row)
{
    return QStringLiteral("Label%1").arg(62 + row);
}

int baseNumber(int bus)
{
    switch (bus) {
    case 2: return 11;
    case 3: return 21;
    case 4: return 31;
    default: return 1;
    }
}

Labels RelabelInputGrid(int bus, bool sequential)
{
    Labels labels;
    const int base = baseNumber(bus);
    const QString rowWord = bus == RelayInputsBus ? QStringLiteral("Wejście ") : QStringLiteral("Przycisk ");
    for (int row = 1; row <= Rows; ++row)
        labels.rowLabels.append(rowWord + QString::number(row));

    static const QString steps = QStringLiteral("ABCDE");
    for (int tag = 1; tag <= Inputs; ++tag) {
        RadioLabel &radio = labels.radios[std::size_t(tag)];
        const int column = columnOf(tag);
        // Example: bus 3, tag 23 is row 3, column 2, so the number is 3 + 21 - 1 = 23 and the
        // caption is "23C" when sequential.
        const int number = rowOf(tag) + base - 1;
        // Without sequential control only column 0 shows; the other columns are hidden with their
        // caption and width left as they were.
        radio.visible = column == 0 || sequential;
        if (column == 0)
            radio.width = NarrowWidth;
        if (sequential) {
            radio.caption = QString::number(number) + steps[column];
        } else if (column == 0) {
            if (bus == 0) {
                radio.caption = QString();
            } else {
                radio.width = WideWidth;
                radio.caption = QStringLiteral("    (funkcja przycisku nr: ") + QString::number(number) + QLatin1Char(')');
            }
        }
    }
    return labels;
}

QString accessibleName(const QString &rowLabel, const QString &caption)
{
    const QString shown = caption.trimmed();
    return shown.isEmpty() ? rowLabel : rowLabel + QStringLiteral(": ") + shown;
}

} // namespace DaliInputGrid
