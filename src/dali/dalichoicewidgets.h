#pragma once

#include "dalieditortables.h"

// Qt
#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

// Pieces the DALI pages are built from: controls made from a table of choices,
// and the lists' common handling.
namespace DaliChoiceWidgets {

// One radio button per choice, in table order, each in the group with the
// choice's value as its id.
QList<QRadioButton *> radioButtons(const QList<DaliEditorTables::Choice> &choices, QButtonGroup *group,
                                   QWidget *parent);

// " Sterowane moduły DALI: " with one check box per module, all checked.
QGroupBox *moduleGroup(const char *objectName, const QList<DaliEditorTables::Choice> &modules,
                       QList<QCheckBox *> &boxes, QWidget *parent);
quint16 moduleMask(const QList<QCheckBox *> &boxes);
void setModuleMask(const QList<QCheckBox *> &boxes, quint16 mask);

// Empties the list, fills it and selects the first entry.
void fillList(QComboBox *list, const QStringList &entries);
// Selects the entry at index when the list has one there, else the first.
void selectIndexOrFirst(QComboBox *list, int index);

// A step's heading: bold, above the step's groups.
QLabel *heading(const char *objectName, const QString &text, QWidget *parent);

// Unchecks every button of an exclusive group.
void uncheckAll(QButtonGroup *group);

} // namespace DaliChoiceWidgets
