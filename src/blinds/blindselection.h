#pragma once

// Qt
#include <QList>
#include <QObject>
// std
#include <array>

#include "blindtables.h"

// The ticks of the page "Rolety" and which boxes it offers. An output ticked for
// one blind disappears from the others; a blind with two outputs shows only
// those two; unticking brings back the boxes whose outputs are free again,
// except in blinds that still hold two.
class BlindSelection : public QObject
{
    Q_OBJECT
public:
    explicit BlindSelection(QObject *parent = nullptr);

    bool isChecked(int blind, int output) const { return box(blind, output).checked; }
    bool isShown(int blind, int output) const { return box(blind, output).shown; }
    // Ticked for any blind, the hidden sixth one included.
    bool outputInUse(int output) const;
    int countOf(int blind) const;

    // The box of blind and output was ticked or unticked; every other box is
    // shown or hidden by the rules. A box that is hidden cannot be ticked.
    void setChecked(int blind, int output, bool checked);

    // Ten values, output 1 first: the blind each output drives, 0 for none.
    QList<quint16> assignment() const;

Q_SIGNALS:
    void shownChanged(int blind, int output, bool shown);

private:
    struct Box
    {
        bool checked = false;
        bool shown = true;
    };

    const Box &box(int blind, int output) const { return m_boxes.at(std::size_t(blind)).at(std::size_t(output)); }
    void show(int blind, int output, bool shown);

    // Indexed by blind 1..6 and output 1..10; row and column 0 are unused.
    std::array<std::array<Box, BlindTables::Outputs + 1>, BlindTables::Blinds + 1> m_boxes{};
};
