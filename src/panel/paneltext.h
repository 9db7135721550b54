#pragma once

// Qt
#include <QList>
#include <QString>

class RegisterWriteService;

// The panel's text encodings and the operations that send them. A register
// carries one cp1250 character in its low byte; registers after the text are 0.
namespace PanelText {

// Words of a text field of count registers; a longer text keeps its first count
// characters.
QList<quint16> textWords(const QString &text, int count);

// Sends text as a text field of count registers from firstRegister through
// WriteBuffer; an empty text goes out as "...". Writes nothing when count does
// not fit WriteBuffer. Returns what WriteRegisters returned (false when nothing
// was sent).
bool WriteTextRegisters(RegisterWriteService &writer, const QString &text, int count, quint16 firstRegister);

// Sends a two-line text field of 2 x lineLength registers: the upper line first.
// An empty line stays all zeros.
bool WriteTwoLineText(RegisterWriteService &writer, quint16 firstRegister, const QString &upperText,
                      const QString &lowerText, int lineLength);

// The press text of sensor 1..6; any other sensor number writes nothing.
bool WriteSensorText(RegisterWriteService &writer, int sensor, const QString &upperText, const QString &lowerText);

// The filter of typed characters in the panel's text fields: codes 20..125
// pass, everything else (Backspace, "~", every letter with a diacritic) is
// discarded. The bound is 20, not 32, as the panel firmware expects.
bool AcceptTextKey(char32_t key);

} // namespace PanelText
