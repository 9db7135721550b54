// Pictograms: power.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void socket(QPainter &p, bool plugged)
{
    fill(p, White, Grey, 1.5);
    p.drawRoundedRect(QRectF(14, 2, 36, 36), 6, 6);
    fill(p, QColor(0xCF, 0xD8, 0xDC), Grey, 1);
    p.drawEllipse(QPointF(32, 20), 13, 13);
    fill(p, Well);
    p.drawEllipse(QPointF(26, 20), 2.5, 2.5);
    p.drawEllipse(QPointF(38, 20), 2.5, 2.5);
    fill(p, Grey);
    p.drawRect(QRectF(31, 8, 2, 4));
    // When plugged, the plug covers the centre of the face, and its cable runs down to the bottom
    // edge of the icon at y 40.
    if (plugged) {
        fill(p, DeepBlue, Well, 1);
        p.drawRoundedRect(QRectF(22, 13, 20, 14), 4, 4);
        stroke(p, DeepBlue, 3);
        p.drawLine(QPointF(32, 27), QPointF(32, 40));
    }
}

void plug(QPainter &p)
{
    stroke(p, White, 3);
    p.drawLine(QPointF(26, 3), QPointF(26, 12));
    p.drawLine(QPointF(38, 3), QPointF(38, 12));
    fill(p, DeepBlue);
    p.drawRoundedRect(QRectF(20, 11, 24, 14), 3, 3);
    stroke(p, DeepBlue, 3.5);
    QPainterPath cable;
    cable.moveTo(32, 25);
    cable.cubicTo(32, 36, 48, 30, 54, 38);
    p.drawPath(cable);
}

void bolt(QPainter &p, QPointF o, qreal s, const QColor &colour)
{
    fill(p, colour, Amber, 1);
    QPolygonF shape{{36, 2}, {20, 23}, {30, 23}, {26, 38}, {44, 15}, {33, 15}};
    // Each point is scaled by s about (32, 20) and then moved by o. With s 0.5 and o at zero, the
    // top point (36, 2) becomes (34, 11).
    for (QPointF &pt : shape)
        pt = o + QPointF(32, 20) + (pt - QPointF(32, 20)) * s;
    p.drawPolygon(shape);
}

void battery(QPainter &p, int bars)
{
    fill(p, Well, White, 2);
    p.drawRoundedRect(QRectF(10, 10, 40, 20), 3, 3);
    fill(p, White);
    p.drawRect(QRectF(50, 15, 4, 10));
    // Three or more bars are green, two are amber, and one or none are red. The colour is chosen
    // once, before the loop.
    const QColor c = bars >= 3 ? Green : bars == 2 ? Amber : Red;
    fill(p, c);
    for (int i = 0; i < bars; ++i)
        p.drawRect(QRectF(13.5 + i * 9, 13, 7, 14));
}

void solarPanel(QPainter &p)
{
    // A small sun of radius 4 sits top right, with rays reaching 12 units from its centre.
    sun(p, QPointF(52, 8), 4);
    fill(p, DeepBlue, White, 1.2);
    QPolygonF panel{{12, 14}, {44, 14}, {50, 34}, {6, 34}};
    p.drawPolygon(panel);
    stroke(p, White, 1);
    for (int i = 1; i < 4; ++i) {
        // Each divider joins the points at the same fraction t along the top edge (12 to 44) and
        // the bottom edge (6 to 50), so the dividers follow the slant of the sides. For t 0.5 the
        // divider runs from (28, 14) to (28, 34).
        const qreal t = i / 4.0;
        p.drawLine(QPointF(12 + 32 * t, 14), QPointF(6 + 44 * t, 34));
    }
    // At y 24 the panel's sides are at x 9 and 47, which is where this line starts and ends.
    p.drawLine(QPointF(9, 24), QPointF(47, 24));
    stroke(p, Grey, 2);
    p.drawLine(QPointF(28, 34), QPointF(28, 39));
}

void meter(QPainter &p)
{
    fill(p, Well, White, 2);
    // The chord keeps the top half of a circle of diameter 40 centred at y 26, so the dial spans y
    // 6 to 26.
    p.drawChord(QRectF(12, 6, 40, 40), 0, 180 * 16);
    stroke(p, Green, 3);
    // The three bands lie on a circle of radius 16 with the same centre: green from 120 to 180
    // degrees, amber from 60 to 120 and red from 5 to 60. This puts them left to right across the
    // top.
    p.drawArc(QRectF(16, 10, 32, 32), 120 * 16, 60 * 16);
    stroke(p, Amber, 3);
    p.drawArc(QRectF(16, 10, 32, 32), 60 * 16, 60 * 16);
    stroke(p, Red, 3);
    p.drawArc(QRectF(16, 10, 32, 32), 5 * 16, 55 * 16);
    // The needle starts at the hub and points up and to the right, into the amber band. Its hub is
    // drawn after it.
    arrow(p, QPointF(32, 26), QPointF(42, 15), White, 2.2);
    fill(p, White);
    p.drawEllipse(QPointF(32, 26), 2.5, 2.5);
    text(p, QRectF(20, 28, 24, 11), QStringLiteral("kWh"), Grey, 8);
}

void toggle(QPainter &p, bool on)
{
    fill(p, on ? Green : DarkGrey, Grey, 1.5);
    p.drawRoundedRect(QRectF(14, 10, 36, 20), 10, 10);
    fill(p, White);
    // The knob sits at x 40 when on and at x 24 when off.
    p.drawEllipse(QPointF(on ? 40 : 24, 20), 7.5, 7.5);
}

} // namespace IconKit
