#pragma once

// Qt
#include <QList>
#include <QString>

class RegisterImage;
class RegisterWriteService;

// The save of the page "Rolety": the ten outputs' blinds go to the device in one
// confirmed run and into the register image.
namespace BlindAssignment {

// The save button's caption after a save: the ten values, output 1 first,
// joined by two spaces.
QString caption(const QList<quint16> &values);

// Writes values (output 1 first) to registers 42001.. through WriteBuffer as one
// run that waits for the device's confirmation. Whatever the device said, the
// image then holds the values, so a configuration file saved later carries
// what the user chose. Returns what the write reported.
bool SaveBlindAssignment(RegisterWriteService &writer, RegisterImage &image, const QList<quint16> &values);

} // namespace BlindAssignment
