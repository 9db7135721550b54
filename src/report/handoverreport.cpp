/*
 * Turns a register image into a handover report made of titled sections of text lines. Each
 * section reports only the fields whose registers the image holds. Text is decoded from the low
 * bytes in cp1250, colour triples are shown as RGB, and codes are turned into words. build puts
 * the module section first, then buttons, sensors, blinds, DALI records and the remaining fields.
 * An empty section gets a fixed note in place of its lines. otherSection covers every register map
 * field outside its described set, and daliSentence turns one DALI record's words into a sentence.
 */
#include "handoverreport.h"

#include "config/registerimage.h"
#include "dali/dalirecord.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordtable.h"
#include "panel/cp1250.h"
#include "panel/ledcolours.h"
#include "panel/panelregistermap.h"

// Qt
#include <QSet>

namespace {

using PanelRegisterMap::Entry;
using PanelRegisterMap::Field;

// Buttons and sensors are numbered from 1 up to these counts when used as register indices.
constexpr int Buttons = 10;
constexpr int Sensors = 6;

// Whether the image holds any register of a field for the index.
bool holds(const RegisterImage &image, const Entry &entry, int index)
{
    // Any one held register of the field's span counts, so a text field held only in part is still
    // reported.
    for (int reg = entry.firstRegister(index); reg <= entry.lastRegister(index); ++reg) {
        if (image.holdsValue(reg))
            return true;
    }
    return false;
}

// Index 0 is used for fields that have no index.
bool holds(const RegisterImage &image, Field field, int index = 0)
{
    return holds(image, PanelRegisterMap::entry(field), index);
}

// Reads only the first register of the field.
quint16 valueOf(const RegisterImage &image, Field field, int index = 0)
{
    return image.value(PanelRegisterMap::registerOf(field, index));
}

// Characters up to the first 0, cp1250 in the low byte of each register.
QString textAt(const RegisterImage &image, int first, int length)
{
    // Stops after length registers or at the first zero low byte; the high bytes are ignored.
    // Example: 0x0041, 0x0042, 0x0000 gives "AB". trimmed then removes any padding spaces.
    QByteArray bytes;
    for (int reg = first; reg < first + length; ++reg) {
        const quint16 value = image.value(reg);
        if ((value & 0xFF) == 0)
            break;
        bytes.append(char(value & 0xFF));
    }
    return Cp1250::decode(bytes).trimmed();
}

QString quoted(const QString &text)
{
    // Wraps the text in Polish-style opening and closing quotes.
    return QStringLiteral("„") + text + QStringLiteral("”");
}

QString fieldText(const RegisterImage &image, const Entry &entry, int index)
{
    const int first = entry.firstRegister(index);
    switch (entry.encoding) {
    case PanelRegisterMap::Encoding::Text:
        return quoted(textAt(image, first, entry.width));
    case PanelRegisterMap::Encoding::TwoLineText: {
        // Each line takes lineLength registers. For example, a lineLength of 16 starts the second
        // line at first + 16.
        const int line = entry.lineLength();
        return quoted(textAt(image, first, line)) + QStringLiteral(" / ") + quoted(textAt(image, first + line, line));
    }
    case PanelRegisterMap::Encoding::ColourTriple:
        return QStringLiteral("RGB %1, %2, %3").arg(image.value(first)).arg(image.value(first + 1)).arg(image.value(first + 2));
    case PanelRegisterMap::Encoding::Code:
        break;
    }
    // Code fields, and any encoding the switch does not return for, show the first register as a
    // plain number.
    return QString::number(image.value(first));
}

QString ledColourWord(int code)
{
    for (const LedColours::LedColour &colour : LedColours::all()) {
        if (colour.code == code)
            return colour.name;
    }
    // A code that is not in the LED colour list falls back to "kolor N".
    return QStringLiteral("kolor %1").arg(code);
}

QString ledText(int value)
{
    // Checked in this order: off, then above BlinkingFast, then above Blinking, else a steady
    // colour. The colour code is the value less the base of its range.
    if (value == LedColours::Off)
        return QStringLiteral("wyłączona");
    if (value > LedColours::BlinkingFast)
        return QStringLiteral("miga szybko, ") + ledColourWord(value - LedColours::BlinkingFast);
    if (value > LedColours::Blinking)
        return QStringLiteral("miga, ") + ledColourWord(value - LedColours::Blinking);
    return QStringLiteral("świeci, ") + ledColourWord(value);
}

QString iconStateText(int value)
{
    // 0 means blocked. Otherwise the state is the value modulo BlinkOffsetBlinking, marked as
    // blinking when the value is above that offset.
    if (value == 0)
        return QStringLiteral("zablokowane");
    const bool blinking = value > PanelRegisterMap::BlinkOffsetBlinking;
    return QStringLiteral("stan %1%2").arg(value % PanelRegisterMap::BlinkOffsetBlinking)
        .arg(blinking ? QStringLiteral(", miga") : QString());
}

QString codeWord(Field field, int value)
{
    switch (field) {
    case Field::ButtonBacklight: {
        static const QStringList words{QStringLiteral("wyłączone"), QStringLiteral("zawsze włączone"),
                                       QStringLiteral("razem z wygaszaczem")};
        // QStringList::value returns the given default for any index outside the list, so unknown
        // codes show as numbers.
        return words.value(value, QString::number(value));
    }
    case Field::ColourScheme: {
        static const QStringList words{QStringLiteral("biała"), QStringLiteral("niebieska"), QStringLiteral("zielona"),
                                       QStringLiteral("żółta"), QStringLiteral("fioletowa")};
        // Codes 0 to 4 follow the order of the colour scheme buttons on the settings page.
        return words.value(value, QString::number(value));
    }
    case Field::ButtonCount:
        return value == 0 ? QStringLiteral("6 przycisków na jednym ekranie") : QStringLiteral("10 przycisków na dwóch ekranach");
    case Field::Rs485BaudRate: {
        static const QStringList rates{QString(), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                       QStringLiteral("57600"), QStringLiteral("115200")};
        // Index 0 is empty, so 0 and out-of-range codes both show as the number; 1 gives "9600
        // Bd".
        const QString rate = rates.value(value);
        return rate.isEmpty() ? QString::number(value) : rate + QStringLiteral(" Bd");
    }
    case Field::ScreenSaver:
        // 0 and 1000 are the special off and immediate codes; any other value is the delay in
        // minutes.
        return value == 0 ? QStringLiteral("wyłączony")
            : value == 1000 ? QStringLiteral("natychmiast")
                            : QStringLiteral("po %1 min").arg(value);
    case Field::DemoMode:
        return value ? QStringLiteral("włączony") : QStringLiteral("wyłączony");
    default:
        return QString::number(value);
    }
}

QString capitalised(QString text)
{
    // An empty text is returned unchanged.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

HandoverSection moduleSection(const RegisterImage &image, const HandoverHeader &header)
{
    HandoverSection section{QStringLiteral("Moduł i połączenie"), {}};
    // The header lines are always present, so this section is never empty. Blank module or
    // connection names show a placeholder text.
    section.lines << QStringLiteral("Data raportu: %1").arg(header.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    if (!header.source.isEmpty())
        section.lines << QStringLiteral("Źródło ustawień: %1").arg(header.source);
    section.lines << QStringLiteral("Moduł: %1").arg(header.module.trimmed().isEmpty() ? QStringLiteral("nie wybrano") : header.module.trimmed());
    section.lines << QStringLiteral("Połączenie: %1").arg(header.link.trimmed().isEmpty() ? QStringLiteral("brak") : header.link.trimmed());
    // The Modbus and RS485 lines appear only when the image holds those registers.
    if (holds(image, Field::Rs485ModbusId))
        section.lines << QStringLiteral("Adres Modbus na RS485: %1").arg(valueOf(image, Field::Rs485ModbusId));
    if (holds(image, Field::Rs485BaudRate))
        section.lines << QStringLiteral("Prędkość RS485: %1").arg(codeWord(Field::Rs485BaudRate, valueOf(image, Field::Rs485BaudRate)));
    return section;
}

HandoverSection buttonsSection(const RegisterImage &image)
{
    HandoverSection section{QStringLiteral("Przyciski"), {}};
    // Each line is named by the field's meaning text from the register map.
    for (Field field : {Field::ButtonCount, Field::ButtonBacklight}) {
        if (holds(image, field))
            section.lines << QStringLiteral("%1: %2").arg(capitalised(PanelRegisterMap::entry(field).meaning),
                                                          codeWord(field, valueOf(image, field)));
    }
    // A button gets a line only when at least one of its four fields is held.
    for (int button = 1; button <= Buttons; ++button) {
        QStringList parts;
        if (holds(image, Field::ButtonIcon, button))
            parts << QStringLiteral("ikona %1").arg(valueOf(image, Field::ButtonIcon, button));
        if (holds(image, Field::IconDescription, button))
            parts << QStringLiteral("opis ") + fieldText(image, PanelRegisterMap::entry(Field::IconDescription), button);
        if (holds(image, Field::PressText, button))
            parts << QStringLiteral("napis po naciśnięciu ") + fieldText(image, PanelRegisterMap::entry(Field::PressText), button);
        if (holds(image, Field::IconFieldState, button))
            parts << QStringLiteral("pole ikony ") + iconStateText(valueOf(image, Field::IconFieldState, button));
        if (!parts.isEmpty())
            section.lines << QStringLiteral("Przycisk %1: %2").arg(button).arg(parts.join(QStringLiteral(", ")));
    }
    return section;
}

HandoverSection sensorsSection(const RegisterImage &image)
{
    HandoverSection section{QStringLiteral("Czułość i diody LED"), {}};
    // Sensors 1 to 6, each reported only if one of its three fields is held.
    for (int sensor = 1; sensor <= Sensors; ++sensor) {
        QStringList parts;
        if (holds(image, Field::SensorSensitivity, sensor))
            parts << QStringLiteral("czułość %1 (1 najmniejsza, 9 największa)").arg(valueOf(image, Field::SensorSensitivity, sensor));
        if (holds(image, Field::SensorLedAfterPress, sensor))
            parts << QStringLiteral("dioda po naciśnięciu ") + ledText(valueOf(image, Field::SensorLedAfterPress, sensor));
        if (holds(image, Field::SensorSound, sensor))
            parts << QStringLiteral("dźwięk %1").arg(valueOf(image, Field::SensorSound, sensor));
        if (!parts.isEmpty())
            section.lines << QStringLiteral("Sensor %1: %2").arg(sensor).arg(parts.join(QStringLiteral(", ")));
    }
    return section;
}

HandoverSection blindsSection(const RegisterImage &image)
{
    HandoverSection section{QStringLiteral("Rolety"), {}};
    const Entry &entry = PanelRegisterMap::entry(Field::BlindOutput);
    // Walks the index range of the BlindOutput entry; a value of 0 means the output has no blind.
    for (int output = entry.firstIndex; output <= entry.lastIndex; ++output) {
        if (!holds(image, entry, output))
            continue;
        const quint16 blind = image.value(entry.firstRegister(output));
        section.lines << (blind == 0 ? QStringLiteral("Wyjście %1: bez rolety").arg(output)
                                     : QStringLiteral("Wyjście %1 → roleta %2").arg(output).arg(blind));
    }
    return section;
}

HandoverSection daliSection(const RegisterImage &image)
{
    HandoverSection section{QStringLiteral("Rekordy DALI"), {}};
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        QList<quint16> words;
        // The whole record is read; word 1 is its status, and only active or locked records are
        // reported.
        for (int w = 0; w < DaliRecord::Words; ++w)
            words << image.value(DaliRecordTable::registerOf(n, w));
        const quint16 status = words.at(1);
        if (status != DaliRecord::Active && status != DaliRecord::Locked)
            continue;
        QString line = QStringLiteral("Rekord %1: ").arg(n) + HandoverReport::daliSentence(words);
        if (status == DaliRecord::Locked)
            line += QStringLiteral(" (zablokowany)");
        section.lines << line;
    }
    return section;
}

// Every other panel field the image holds, in the register table's order.
HandoverSection otherSection(const RegisterImage &image)
{
    // Fields already reported by the sections above, plus Restart, which no section reports.
    static const QSet<Field> described{Field::ButtonCount, Field::ButtonBacklight, Field::ButtonIcon,
                                       Field::IconDescription, Field::PressText, Field::IconFieldState,
                                       Field::SensorSensitivity, Field::SensorLedAfterPress, Field::SensorSound,
                                       Field::BlindOutput, Field::Rs485ModbusId, Field::Rs485BaudRate,
                                       Field::Restart};
    HandoverSection section{QStringLiteral("Pozostałe ustawienia"), {}};
    for (const Entry &entry : PanelRegisterMap::entries()) {
        if (described.contains(entry.field))
            continue;
        // std::max ensures one pass at firstIndex even when lastIndex is below it.
        for (int index = entry.firstIndex; index <= std::max(entry.firstIndex, entry.lastIndex); ++index) {
            if (!holds(image, entry, index))
                continue;
            QString name = capitalised(entry.meaning);
            if (entry.indexed())
                name += QStringLiteral(" [%1]").arg(index);
            // Code fields go through codeWord; every other encoding goes through fieldText.
            const QString value = entry.encoding == PanelRegisterMap::Encoding::Code
                ? codeWord(entry.field, image.value(entry.firstRegister(index)))
                : fieldText(image, entry, index);
            section.lines << name + QStringLiteral(": ") + value;
        }
    }
    return section;
}

} // namespace

QString HandoverReport::daliSentence(const QList<quint16> &words)
{
    DaliRecord record;
    // Words beyond the given list keep the record's defaults.
    for (int w = 0; w < DaliRecord::Words && w < words.size(); ++w)
        record.setWord(w, words.at(w));

    // The input code is split by decimal digits. For example, 10205 gives bus 1, position 2 and
    // step 5, shown as "krok E". A step outside 1 to 5 adds nothing.
    const int bus = record.inputCode / 10000;
    const int position = record.inputCode / 100 % 100;
    const int step = record.inputCode % 100;
    QString input;
    switch (bus) {
    case 0: input = QStringLiteral("Przycisk %1, bez rozróżniania magistral").arg(position); break;
    case 4: input = QStringLiteral("Wejście %1 modułu przekaźnikowego").arg(position); break;
    default: input = QStringLiteral("Przycisk %1, magistrala %2").arg(position).arg(bus); break;
    }
    if (step >= 1 && step <= 5)
        input += QStringLiteral(", krok %1").arg(QChar(u'A' + step - 1));
    if (record.delay > 0)
        input += QStringLiteral(", po %1 s").arg(record.delay);

    // Converters as ranges: 1–2, 5
    QStringList converters;
    // Bits 0 to 7 stand for converters 1 to 8, and runs are merged. Mask 0b10011 gives "1–2, 5":
    // at k=1, bits 0 and 1 make last=2, then k jumps past it; bit 4 alone gives "5".
    for (int k = 1; k <= 8; ++k) {
        if (!(record.converterMask & (1u << (k - 1))))
            continue;
        int last = k;
        while (last < 8 && (record.converterMask & (1u << last)))
            ++last;
        converters << (last == k ? QString::number(k) : QStringLiteral("%1–%2").arg(k).arg(last));
        // Setting k to last skips the converters already taken into the run, since the loop
        // increments k next.
        k = last;
    }
    QStringList parts;
    if (converters.isEmpty())
        parts << QStringLiteral("bez konwerterów");
    else
        parts << (converters.size() == 1 && !converters.first().contains(u'–') ? QStringLiteral("konwerter ")
                                                                                : QStringLiteral("konwertery "))
                + converters.join(QStringLiteral(", "));

    // Mode 1 means all devices, 2 a group, 3 a single address; any other value means no control.
    switch (record.controlMode) {
    case 1: parts << QStringLiteral("wszystkie urządzenia"); break;
    case 2: parts << QStringLiteral("grupa G%1").arg(record.target); break;
    case 3: parts << QStringLiteral("adres %1").arg(record.target); break;
    default: parts << QStringLiteral("brak sterowania"); break;
    }

    // Kind 1 is a brightness level and kind 2 an extra function. Any other kind adds no function
    // part.
    if (record.functionKind == 1) {
        parts << QStringLiteral("jasność %1 %").arg(record.functionValue);
    } else if (record.functionKind == 2) {
        QString function = DaliRecordCells::extraFunctionText(record.functionValue).trimmed();
        if (function.isEmpty())
            function = QStringLiteral("funkcja %1").arg(record.functionValue);
        // For function 9, a functionValue2 above 0 is shown as functionValue2 - 1.
        if (record.functionValue == 9 && record.functionValue2 > 0)
            function += QStringLiteral(" %1").arg(record.functionValue2 - 1);
        parts << function;
    }
    return input + QStringLiteral(" → ") + parts.join(QStringLiteral(", "));
}

HandoverReport HandoverReport::build(const RegisterImage &image, const HandoverHeader &header)
{
    HandoverReport report;
    report.header = header;
    report.sections << moduleSection(image, header);
    for (const HandoverSection &section :
         {buttonsSection(image), sensorsSection(image), blindsSection(image), daliSection(image), otherSection(image)}) {
        HandoverSection shown = section;
        if (shown.lines.isEmpty())
            shown.lines << QStringLiteral("Konfiguracja nie zawiera tych ustawień.");
        report.sections << shown;
    }
    return report;
}
