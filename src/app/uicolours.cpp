/*
 * Turns status colours into real colours and paints widgets with them. applyStatusField sets a
 * label's text, then the background through setBackground, then the bold weight; setBackground
 * takes its background from uiColour.
 */
#include "uicolours.h"

// Qt
#include <QApplication>
#include <QLabel>
#include <QPalette>

QColor uiColour(StatusColour colour)
{
    switch (colour) {
    case StatusColour::Yellow: return QColor(255, 255, 0);
    case StatusColour::Lime: return QColor(0, 255, 0);
    case StatusColour::Red: return QColor(255, 0, 0);
    case StatusColour::Window: return QApplication::palette().color(QPalette::Base);
    // ButtonFace breaks out to the button colour below, which any other value of the enum also
    // gets.
    case StatusColour::ButtonFace: break;
    }
    return QApplication::palette().color(QPalette::Button);
}

void setBackground(QWidget *widget, StatusColour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, uiColour(colour));
    // Text stays black on the signal colours whatever the desktop theme says.
    if (colour == StatusColour::Yellow || colour == StatusColour::Lime || colour == StatusColour::Red)
        palette.setColor(QPalette::WindowText, Qt::black);
    else
        palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    // A plain widget does not paint the Window role set above unless auto-fill is on.
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}

void applyStatusField(QWidget *field, const StatusField &status)
{
    // Fields that are not labels keep their text but still get the colour and weight.
    if (auto *label = qobject_cast<QLabel *>(field))
        label->setText(status.text);
    setBackground(field, status.colour);
    QFont font = field->font();
    font.setBold(status.bold);
    field->setFont(font);
}
