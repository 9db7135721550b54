#pragma once

// Qt
#include <QList>
#include <optional>

#include "settingspagetables.h"

class ClampingSpinBox;
class PanelKit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QScrollBar;
class QWidget;

// The number fields and scroll bars of the settings pages, built from their
// tables.
namespace SettingWidgets {

// A number field and its caption label (the field is the label's buddy).
ClampingSpinBox *spinBox(const SettingsPageTables::SpinSetting &setting, QWidget *parent, QLabel **caption);

// Takes the typed values of the fields. When any of them had to be corrected,
// tells the user what became of it and returns nothing: the corrected values
// are shown and go out with the next save.
std::optional<QList<int>> takeValues(const QList<ClampingSpinBox *> &fields);

// The group of a scroll bar and its save button: the save writes the position
// through the kit and its caption follows the bar.
QGroupBox *scrollGroup(PanelKit &kit, const SettingsPageTables::ScrollSetting &setting, QWidget *parent,
                       QScrollBar **bar = nullptr);

// Moves everything at row and below one row down, making room for a new row.
void insertRow(QGridLayout *layout, int row);

} // namespace SettingWidgets
