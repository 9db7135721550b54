#pragma once

#include "panelcommand.h"

// The two header bars of the display: what each shows (one radio button per
// content) and, for the contents with a user text, where that text goes.
namespace HeaderTables {

struct HeaderEdit
{
    QString objectName;
    QString accessibleName;
    QString hint;
};

// The text written after a content value: one edit for a text field, two (upper,
// lower) for a two-line text field.
struct HeaderText
{
    int content;
    PanelRegisterMap::Field field;
    QList<HeaderEdit> edits;
};

struct HeaderTable
{
    PanelGrid choices;         // in the order the first selected one is looked for
    QList<HeaderText> texts;
    QString sendName;          // "Prześlij"
};

// The bottom header's content that only Ctrl+J shows.
constexpr int RevealedContent = 160;

HeaderTable top();
HeaderTable bottom();

// The text written after content, or nullptr when it has none.
const HeaderText *textFor(const HeaderTable &table, int content);

} // namespace HeaderTables
