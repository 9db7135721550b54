/*
 * Turns texts into register words, one cp1250 byte per word, and sends them through the writer's
 * WriteBuffer. Each send clears the buffer for the field's size, fills it from word 1 and then
 * makes one WriteRegisters call for the whole field. WriteSensorText looks up a sensor's
 * press-text registers and line length in the register map and hands over to WriteTwoLineText.
 */
#include "paneltext.h"

#include "cp1250.h"
#include "link/registerwriteservice.h"
#include "panelregistermap.h"

namespace PanelText {

namespace {

void fillBuffer(RegisterWriteService &writer, int fromWord, const QList<quint16> &words)
{
    // Callers here number buffer words from 1, so words[0] lands at fromWord.
    for (int i = 0; i < words.size(); ++i)
        writer.WriteBuffer(fromWord + i) = words[i];
}

} // namespace

QList<quint16> textWords(const QString &text, int count)
{
    // A negative count gives an empty list. A shorter text leaves trailing zeros: "AB" with count
    // 4 gives 65, 66, 0, 0.
    QList<quint16> words(std::max(count, 0), 0);
    const QByteArray bytes = Cp1250::encode(text);
    for (int i = 0; i < std::min<qsizetype>(bytes.size(), words.size()); ++i)
        words[i] = quint8(bytes[i]);
    return words;
}

bool WriteTextRegisters(RegisterWriteService &writer, const QString &text, int count, quint16 firstRegister)
{
    if (count < 1 || count > RegisterWriteService::BufferWords)
        return false;
    // The panel shows an empty field as nothing at all; "..." keeps it visible.
    const QString sent = text.isEmpty() ? QStringLiteral("...") : text;
    writer.clearWriteBuffer(count);
    fillBuffer(writer, 1, textWords(sent, count));
    return writer.WriteRegisters(firstRegister, quint16(count));
}

bool WriteTwoLineText(RegisterWriteService &writer, quint16 firstRegister, const QString &upperText,
                      const QString &lowerText, int lineLength)
{
    if (lineLength < 1 || 2 * lineLength > RegisterWriteService::BufferWords)
        return false;
    writer.clearWriteBuffer(2 * lineLength);
    fillBuffer(writer, 1, textWords(upperText, lineLength));
    fillBuffer(writer, 1 + lineLength, textWords(lowerText, lineLength));
    return writer.WriteRegisters(firstRegister, quint16(2 * lineLength));
}

bool WriteSensorText(RegisterWriteService &writer, int sensor, const QString &upperText, const QString &lowerText)
{
    if (sensor < 1 || sensor > 6)
        return false;
    using PanelRegisterMap::Field;
    return WriteTwoLineText(writer, PanelRegisterMap::registerOf(Field::PressText, sensor), upperText, lowerText,
                            PanelRegisterMap::entry(Field::PressText).lineLength());
}

bool AcceptTextKey(char32_t key)
{
    return key >= 20 && key <= 125;
}

} // namespace PanelText
