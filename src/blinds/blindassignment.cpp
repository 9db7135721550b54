/*
 * Formats the saved blind values as a caption and sends them to the device and the register image.
 * The values fill the writer's buffer from index 1, and a single WriteRegisters call then sends
 * them from the first blind output register.
 */
#include "blindassignment.h"

#include "blindtables.h"
#include "config/registerimage.h"
#include "link/registerwriteservice.h"
#include "panel/panelregistermap.h"

// Qt
#include <QStringList>

namespace BlindAssignment {

QString caption(const QList<quint16> &values)
{
    QStringList numbers;
    for (quint16 value : values)
        numbers.append(QString::number(value));
    return numbers.join(QStringLiteral("  "));
}

bool SaveBlindAssignment(RegisterWriteService &writer, RegisterImage &image, const QList<quint16> &values)
{
    using PanelRegisterMap::Field;
    // More than ten values are cut to ten; a shorter list writes only that many registers.
    const int count = std::min<int>(int(values.size()), BlindTables::Outputs);
    const quint16 first = PanelRegisterMap::registerOf(Field::BlindOutput, 1);
    for (int k = 1; k <= count; ++k)
        writer.WriteBuffer(k) = values[k - 1];
    const bool ok = writer.WriteRegisters(first, quint16(count));
    // The image takes the values whether or not ok is true.
    for (int k = 1; k <= count; ++k)
        image.set(first + k - 1, values[k - 1]);
    return ok;
}

} // namespace BlindAssignment
