/*
 * Builds shared pieces of the panel pages: a bold label, and a group box with a grid layout whose
 * row 0 holds that label across all columns when a label text is given.
 */
#include "panelwidgets.h"

// Qt
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace PanelWidgets {

QLabel *registerLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QGroupBox *registerGroup(const char *objectName, const QString &caption, const QString &label, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(objectName));
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setVerticalSpacing(4);
    if (!label.isEmpty()) {
        QLabel *registers = registerLabel(label, group);
        // The label's name is the group's name plus "Rejestry", e.g. GroupBoxCzulosc gives
        // GroupBoxCzuloscRejestry.
        registers->setObjectName(QLatin1String(objectName) + QStringLiteral("Rejestry"));
        layout->addWidget(registers, 0, 0, 1, -1);
    }
    return group;
}

} // namespace PanelWidgets
