#pragma once

// Qt
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// Pieces every panel page is made of.
namespace PanelWidgets {

// The bold label that names the registers a group writes.
QLabel *registerLabel(const QString &text, QWidget *parent);

// A group box with its register label at the top; the caller adds the rest to
// the group's grid layout from row 1 on.
QGroupBox *registerGroup(const char *objectName, const QString &caption, const QString &label, QWidget *parent);

} // namespace PanelWidgets
