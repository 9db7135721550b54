// Pictograms: weather and general.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

// The three ellipses and the rounded base overlap, and the winding fill with simplified() merges
// them into one outline; o shifts every part, so callers can move the cloud.
void cloud(QPainter &p, QPointF o, const QColor &colour)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QRectF(o + QPointF(14, 14), QSizeF(16, 14)));
    path.addEllipse(QRectF(o + QPointF(22, 7), QSizeF(20, 19)));
    path.addEllipse(QRectF(o + QPointF(34, 13), QSizeF(16, 15)));
    path.addRoundedRect(QRectF(o + QPointF(18, 18), QSizeF(28, 10)), 4, 4);
    fill(p, colour);
    p.drawPath(path.simplified());
}

void rain(QPainter &p)
{
    // The cloud is raised by 6 so the drops, drawn from y 26 to 34, fall below it.
    cloud(p, QPointF(0, -6), Grey);
    stroke(p, Blue, 2.2);
    // Four drops 7 apart, each slanting 3 left: the first runs from (22,26) to (19,34), the last
    // from (43,26) to (40,34).
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(22 + i * 7, 26), QPointF(19 + i * 7, 34));
}

void wind(QPainter &p)
{
    stroke(p, Teal, 3);
    QPainterPath path;
    path.moveTo(8, 14);
    path.lineTo(40, 14);
    // arcTo first joins the current point to the arc's start at the bottom of the circle centred
    // on (41,9), then sweeps 270° counterclockwise, curling the line end upward.
    path.arcTo(QRectF(36, 4, 10, 10), -90, 270);
    path.moveTo(8, 22);
    path.lineTo(48, 22);
    // A negative sweep runs clockwise, so this end curls downward instead.
    path.arcTo(QRectF(44, 22, 10, 10), 90, -270);
    path.moveTo(14, 30);
    path.lineTo(32, 30);
    p.drawPath(path);
}

void sunCloud(QPainter &p)
{
    sun(p, QPointF(24, 15), 7);
    cloud(p, QPointF(4, 6));
}

void calendar(QPainter &p)
{
    fill(p, White, Grey, 1);
    p.drawRoundedRect(QRectF(14, 5, 36, 33), 3, 3);
    fill(p, Red);
    p.drawRect(QRectF(14, 5, 36, 9));
    stroke(p, Grey, 3);
    p.drawLine(QPointF(22, 2), QPointF(22, 8));
    p.drawLine(QPointF(42, 2), QPointF(42, 8));
    fill(p, DarkGrey);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(18 + c * 8, 17 + r * 7, 5, 4));
    }
}

void star(QPainter &p)
{
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
        // Points alternate between outer radius 18 and inner 7.5, 36° apart, starting straight up
        // from (32,21); point 0 is (32,3).
        const qreal r = i % 2 ? 7.5 : 18;
        const qreal a = qDegreesToRadians(-90.0 + 36 * i);
        shape << QPointF(32 + std::cos(a) * r, 21 + std::sin(a) * r);
    }
    fill(p, Yellow, Amber, 1.5);
    p.drawPolygon(shape);
}

void heart(QPainter &p)
{
    QPainterPath path;
    path.moveTo(32, 36);
    path.cubicTo(8, 22, 12, 2, 32, 11);
    path.cubicTo(52, 2, 56, 22, 32, 36);
    fill(p, Red);
    p.drawPath(path);
}

void gear(QPainter &p)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        p.save();
        QTransform t;
        t.translate(32, 20);
        t.rotate(45 * i);
        // Each tooth is a 7×8 rectangle 9 to 17 above the centre, turned 45·i about (32,20); it
        // overlaps the radius-12 disc, so simplified() fuses all teeth into one outline.
        teeth.addPolygon(t.map(QPolygonF(QRectF(-3.5, -17, 7, 8))));
        p.restore();
    }
    teeth.addEllipse(QPointF(32, 20), 12, 12);
    QPainterPath hole;
    hole.addEllipse(QPointF(32, 20), 5, 5);
    fill(p, Grey);
    // Subtracting the radius-5 circle leaves a ring with teeth.
    p.drawPath(teeth.simplified().subtracted(hole));
}

void info(QPainter &p)
{
    roundKey(p, DeepBlue);
    text(p, QRectF(15, 3, 34, 34), QStringLiteral("i"), White, 24);
}

} // namespace IconKit
