/*
 * Turns a register number into a readable description. Blinds outputs are checked first, then DALI
 * record words, then the panel register map; a number that matches none of them gives an empty
 * string.
 */
#include "registermeaning.h"

#include "dali/dalirecord.h"
#include "dali/dalirecordtable.h"
#include "panel/panelregistermap.h"

QString RegisterMeaning(int reg)
{
    // 42001 maps to output 1 and 42010 to output 10.
    if (reg >= 42001 && reg <= 42010)
        return QStringLiteral("Rolety: wyjście %1").arg(reg - 42000);
    const int daliOffset = reg - DaliRecordTable::FirstRegister;
    if (daliOffset >= 0 && daliOffset < DaliRecordTable::RegisterCount) {
        static const char *const words[] = {"numer rekordu", "stan",        "wejście",   "opóźnienie",
                                            "konwertery",    "sterowanie",  "cel",       "rodzaj funkcji",
                                            "wartość",       "wartość 2"};
        // Records count from 1 and words from 0, so offset (r - 1) * Words + w names word w of
        // record r.
        const int word = daliOffset % DaliRecord::Words;
        return QStringLiteral("Rekord DALI %1, słowo %2 (%3)")
            .arg(daliOffset / DaliRecord::Words + 1)
            .arg(word)
            .arg(QString::fromUtf8(words[word]));
    }
    for (const PanelRegisterMap::Entry &entry : PanelRegisterMap::entries()) {
        // The max lets an entry whose lastIndex is below its firstIndex still be checked once at
        // its first index.
        for (int index = entry.firstIndex; index <= std::max(entry.firstIndex, entry.lastIndex); ++index) {
            if (reg < entry.firstRegister(index) || reg > entry.lastRegister(index))
                continue;
            QString text = QStringLiteral("Panel: ") + entry.meaning;
            if (entry.indexed())
                text += QStringLiteral(" [%1]").arg(index);
            if (entry.width > 1)
                text += QStringLiteral(", pozycja %1").arg(reg - entry.firstRegister(index) + 1);
            return text;
        }
    }
    return QString();
}
