/*
 * Builds the tables for the two header bars. choices turns a list of value and caption pairs into
 * a PanelGrid of radio commands, each writing to the header's content field. top and bottom start
 * from the eight shared contents and append their own. They also list which contents carry a user
 * text, which field that text goes to and which edits supply it. textFor finds the text entry for
 * a content value.
 */
#include "headertables.h"

namespace HeaderTables {

using PanelRegisterMap::Field;

namespace {

// Passed to every grid built by choices as its final member.
constexpr int StartContent = 1; // "tylko czas"

// For a field of width 12, this gives "Maksymalnie 12 znaków.".
QString maxLengthHint(Field field)
{
    return QStringLiteral("Maksymalnie %1 znaków.").arg(PanelRegisterMap::entry(field).width);
}

PanelGrid choices(const char *objectName, const QString &caption, const QString &radioPrefix, Field content,
                  Field lastText, const QList<QPair<int, QString>> &contents)
{
    // The register label runs from the content field's register to the last register of lastText,
    // the header's last text field.
    PanelGrid grid{objectName,
                   caption,
                   PanelRegisterMap::registerLabel(PanelRegisterMap::registerOf(content),
                                                   PanelRegisterMap::entry(lastText).lastRegister()),
                   PanelControlStyle::Choice,
                   1,
                   {},
                   {},
                   StartContent};
    for (const auto &[value, text] : contents)
        grid.commands.append({radioPrefix + QString::number(value), text, content, value});
    return grid;
}

QList<QPair<int, QString>> commonContents()
{
    // Values 0 to 7 are shared by both headers; each header appends its own contents after these.
    return {
        {0, QStringLiteral("brak wyświetlanych informacji")},
        {1, QStringLiteral("tylko czas")},
        {2, QStringLiteral("tylko data")},
        {3, QStringLiteral("czas i data")},
        {4, QStringLiteral("tylko temperatura")},
        {5, QStringLiteral("czas i temperatura")},
        {6, QStringLiteral("data i temperatura")},
        {7, QStringLiteral("napis użytkownika i temperatura")},
    };
}

} // namespace

HeaderTable top()
{
    QList<QPair<int, QString>> contents = commonContents();
    contents.append({8, QStringLiteral("napis użytkownika (12 znaków)")});
    // Only contents 7 and 8 carry a text; the others send just the content value.
    return {
        choices("GroupBoxNaglowekGorny", QStringLiteral("Nagłówek górny:"), QStringLiteral("RadioButtonNaglowekGorny"),
                Field::TopHeaderContent, Field::TopHeaderText7, contents),
        {
            {7, Field::TopHeaderText7,
             {{QStringLiteral("Edit14"), QStringLiteral("Napis użytkownika i temperatura, nagłówek górny"),
               maxLengthHint(Field::TopHeaderText7)}}},
            {8, Field::TopHeaderText12,
             {{QStringLiteral("Edit13"), QStringLiteral("Napis użytkownika (12 znaków), nagłówek górny"),
               maxLengthHint(Field::TopHeaderText12)}}},
        },
        QStringLiteral("BitBtn23"),
    };
}

HeaderTable bottom()
{
    QList<QPair<int, QString>> contents = commonContents();
    contents.append({
        {8, QStringLiteral("napis użytkownika (8 znaków)")},
        {9, QStringLiteral("napis użytkownika (2x14 znaków)")},
        {10, QStringLiteral("logo QUORB")},
        {RevealedContent,
         QStringLiteral("Wyświetlenie parametrów czujnika oświeltenia i odległości na dolnym pasku")},
    });
    // Content 9 fills a two-line field from two edits, upper then lower. Contents 10 and
    // RevealedContent carry no text, so HeaderGroup widens their buttons and sends only the value.
    return {
        choices("GroupBoxNaglowekDolny", QStringLiteral("Nagłówek dolny:"), QStringLiteral("RadioButtonNaglowekDolny"),
                Field::BottomHeaderContent, Field::BottomHeaderTwoLineText, contents),
        {
            {7, Field::BottomHeaderText10,
             {{QStringLiteral("Edit16"), QStringLiteral("Napis użytkownika i temperatura, nagłówek dolny"),
               maxLengthHint(Field::BottomHeaderText10)}}},
            {8, Field::BottomHeaderText8,
             {{QStringLiteral("Edit15"), QStringLiteral("Napis użytkownika (8 znaków), nagłówek dolny"),
               maxLengthHint(Field::BottomHeaderText8)}}},
            {9, Field::BottomHeaderTwoLineText,
             {{QStringLiteral("Edit17"), QStringLiteral("Górna linijka napisu, nagłówek dolny"),
               QStringLiteral("Górna linijka tekstu: maksymalnie 14 znaków.")},
              {QStringLiteral("Edit18"), QStringLiteral("Dolna linijka napisu, nagłówek dolny"),
               QStringLiteral("Dolna linijka tekstu: maksymalnie 14 znaków.")}}},
        },
        QStringLiteral("BitBtn24"),
    };
}

// Returns the first match as a pointer into table.texts, valid while that table lives unchanged. A
// content with no text gives nullptr.
const HeaderText *textFor(const HeaderTable &table, int content)
{
    for (const HeaderText &text : table.texts) {
        if (text.content == content)
            return &text;
    }
    return nullptr;
}

} // namespace HeaderTables
