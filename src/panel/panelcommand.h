#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>

#include "panelregistermap.h"

// A fill colour of a control, kept without Qt Gui so the tables stay in the core.
struct PanelColour
{
    int red = -1;
    int green = 0;
    int blue = 0;

    bool isValid() const { return red >= 0; }
    bool operator==(const PanelColour &) const = default;
};

// One control of a panel page that writes registers: its form name, caption,
// field of the register map, which of the field's registers, the value, and
// the hint and colour it shows.
struct PanelCommand
{
    // Where the written value comes from.
    enum class Value {
        Fixed,           // value itself
        PlusBlinkOffset, // value plus the page's blink offset (0 stays 0)
        Chosen,          // the value of the page's selected choice (value is only the start)
        Run,             // run: the values of run to index, index + 1, ...
    };

    PanelCommand(QString objectName, QString caption, PanelRegisterMap::Field field, int value = 0, int index = 0,
                 QString hint = QString(), PanelColour colour = PanelColour())
        : objectName(std::move(objectName))
        , caption(std::move(caption))
        , field(field)
        , value(value)
        , index(index)
        , hint(std::move(hint))
        , colour(colour)
    {
    }

    QString objectName;
    QString caption;
    PanelRegisterMap::Field field;
    int value = 0;
    // Button, sensor or display field number; 0 for a field that is not indexed
    // or when the page picks the index as it writes (the selected button).
    int index = 0;
    QString hint;
    PanelColour colour;
    Value source = Value::Fixed;
    QList<int> run;
    // The number the control carries for the one handler that serves its whole
    // grid (the control's "Tag" property); -1 for none.
    int tag = -1;

    // Every value this entry can put into a register.
    QList<int> possibleValues() const;
};

// How a grid shows its controls.
enum class PanelControlStyle {
    PushButton,  // a row of buttons captioned with what they do
    LevelButton, // small square buttons captioned with their value
    ColourPanel, // panels filled with a colour, captioned only when they have text
    Choice,      // radio buttons that only choose a value; the grid's Chosen entries
                 // (shown as buttons) or another control write it
    Tick,        // check boxes that only mark their entry; the page reacts to
                 // PanelKit::ticked and writes later
};

// One group box of like controls: its form name and caption, the bold register
// label and the controls in rows of columns, with a caption per row if given.
struct PanelGrid
{
    PanelGrid(QString objectName, QString caption, QString registerLabel, PanelControlStyle style, int columns,
              QList<PanelCommand> commands, QStringList rowCaptions = {}, int chosenAtStart = -1)
        : objectName(std::move(objectName))
        , caption(std::move(caption))
        , registerLabel(std::move(registerLabel))
        , style(style)
        , columns(columns)
        , commands(std::move(commands))
        , rowCaptions(std::move(rowCaptions))
        , chosenAtStart(chosenAtStart)
    {
    }

    QString objectName;
    QString caption;
    QString registerLabel;
    PanelControlStyle style = PanelControlStyle::PushButton;
    int columns = 1;
    QList<PanelCommand> commands;
    QStringList rowCaptions;
    // Choice grids: the value chosen at start.
    int chosenAtStart = -1;
};

// A page made of grids only: an outer group with its register label and notes,
// the grids that lead across its width, the grids in rows of gridColumns, and
// the grids that follow them below.
struct PanelPageTable
{
    QString objectName;
    QString caption;
    QString registerLabel;
    QStringList notes;
    int gridColumns = 3;
    QList<PanelGrid> leading;
    QList<PanelGrid> grids;
    QList<PanelGrid> below;
    // Notes in bold, centred across the page, rather than plain lines.
    bool notesStandOut = false;
    // A page may keep its register label to itself (for screen readers and tests).
    bool registerLabelShown = true;

    QList<PanelGrid> allGrids() const { return leading + grids + below; }
};
