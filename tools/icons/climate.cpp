// Pictograms: climate.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

// Any non-zero direction moves the tube from x 32 to 24 to make room at x 45. A positive direction
// adds a red rising arrow there, a negative one a blue falling arrow.
void thermometer(QPainter &p, qreal level, const QColor &mercury, int direction)
{
    const qreal x = direction ? 24 : 32;
    fill(p, Well, White, 2);
    p.drawRoundedRect(QRectF(x - 4, 3, 8, 26), 4, 4);
    p.drawEllipse(QPointF(x, 31), 6.5, 6.5);
    fill(p, mercury);
    p.drawEllipse(QPointF(x, 31), 4.2, 4.2);
    // level runs from 0 to 1 over 20 units of tube: 0.5 puts the mercury top at y 17, 0.8 at 11
    // and 0.25 at 22. The column reaches down to 30, inside the bulb.
    const qreal top = 27 - level * 20;
    p.drawRect(QRectF(x - 1.8, top, 3.6, 30 - top));
    stroke(p, White, 1.2);
    // Four ticks sit right of the tube, at y 8, 13, 18 and 23.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(x + 5, 8 + i * 5), QPointF(x + 8, 8 + i * 5));
    if (direction > 0)
        arrow(p, QPointF(45, 30), QPointF(45, 8), Red, 3);
    else if (direction < 0)
        arrow(p, QPointF(45, 8), QPointF(45, 30), Blue, 3);
}

void radiator(QPainter &p)
{
    // Six fins, 7 apart, span x 12 to 52.5.
    for (int i = 0; i < 6; ++i) {
        fill(p, White, Grey, 1);
        p.drawRoundedRect(QRectF(12 + i * 7, 10, 5.5, 26), 2.5, 2.5);
    }
    stroke(p, Grey, 2);
    p.drawLine(QPointF(10, 32), QPointF(54, 32));
    stroke(p, Orange, 2);
    // Three heat waves rise above the fins at x 20, 32 and 44, from y 8 up to 1.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const qreal x = 20 + i * 12;
        wave.moveTo(x, 8);
        wave.cubicTo(x - 3, 6, x + 3, 4, x, 1);
        p.drawPath(wave);
    }
}

void floorHeating(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(6, 30, 52, 6));
    stroke(p, Red, 2);
    QPainterPath pipe;
    pipe.moveTo(8, 26);
    // Each segment ends 8 units further on, from 8 to 56, swinging above and below y 26 in
    // between.
    for (int i = 0; i < 6; ++i)
        pipe.cubicTo(12 + i * 8, 20, 12 + i * 8, 32, 16 + i * 8, 26);
    p.drawPath(pipe);
    for (qreal x : {18.0, 32.0, 46.0})
        arrow(p, QPointF(x, 18), QPointF(x, 4), Orange, 2);
}

void snowflake(QPainter &p, QPointF c, qreal r)
{
    stroke(p, Blue, 2.2);
    for (int i = 0; i < 6; ++i) {
        // Spokes lie every 60 degrees, starting at 90, straight up. The sine is negated because
        // screen y grows downward.
        const qreal a = qDegreesToRadians(90.0 + 60 * i);
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(c, c + dir * r);
        const QPointF mid = c + dir * (r * 0.6);
        // Two side branches leave each spoke at 60% of the radius, 40 degrees to either side, each
        // 35% of the radius long.
        for (int s : {-1, 1}) {
            const qreal b = a + s * qDegreesToRadians(40.0);
            p.drawLine(mid, mid + QPointF(std::cos(b), -std::sin(b)) * (r * 0.35));
        }
    }
}

void fan(QPainter &p)
{
    fill(p, Well, Grey, 2);
    p.drawEllipse(QPointF(32, 20), 17, 17);
    for (int i = 0; i < 3; ++i) {
        // save and restore stop each 120-degree rotation from piling onto the last and undo the
        // move to the hub.
        p.save();
        p.translate(32, 20);
        p.rotate(i * 120);
        fill(p, Teal);
        QPainterPath blade;
        blade.moveTo(0, 0);
        blade.cubicTo(-9, -6, -6, -15, 2, -14);
        blade.cubicTo(6, -10, 4, -4, 0, 0);
        p.drawPath(blade);
        p.restore();
    }
    // The hub is drawn last so it covers the point where the blades meet.
    fill(p, White);
    p.drawEllipse(QPointF(32, 20), 3, 3);
}

void airConditioner(QPainter &p)
{
    fill(p, White, Grey, 1.5);
    p.drawRoundedRect(QRectF(8, 5, 48, 15), 4, 4);
    stroke(p, Grey, 1.2);
    p.drawLine(QPointF(12, 16), QPointF(52, 16));
    fill(p, Green);
    p.drawEllipse(QPointF(50, 10), 1.8, 1.8);
    stroke(p, Blue, 2);
    for (int i = 0; i < 4; ++i) {
        QPainterPath wave;
        const qreal x = 16 + i * 10;
        wave.moveTo(x, 23);
        wave.cubicTo(x + 4, 27, x - 4, 31, x, 36);
        p.drawPath(wave);
    }
}

void drop(QPainter &p, QPointF c, qreal size, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - size);
    path.cubicTo(c.x() + size * 0.2, c.y() - size * 0.5, c.x() + size * 0.75, c.y() - size * 0.05, c.x() + size * 0.75,
                 c.y() + size * 0.35);
    // The arc's circle is centred at c + (0, 0.35 size) with radius 0.75 size. It starts at angle
    // 0, the point where the curve ended, and sweeps 180 degrees clockwise through the bottom. For
    // size 16 at y 20, the tip is at 4 and the bottom at 37.6.
    path.arcTo(QRectF(c.x() - size * 0.75, c.y() - size * 0.4, size * 1.5, size * 1.5), 0, -180);
    path.cubicTo(c.x() - size * 0.75, c.y() - size * 0.05, c.x() - size * 0.2, c.y() - size * 0.5, c.x(), c.y() - size);
    fill(p, colour);
    p.drawPath(path);
}

void humidity(QPainter &p)
{
    drop(p, QPointF(28, 20), 16, Blue);
    // The percent sign is drawn in the well colour over the big drop, so it reads as a cut-out.
    text(p, QRectF(16, 16, 24, 16), QStringLiteral("%"), Well, 13);
    drop(p, QPointF(48, 14), 8, DeepBlue);
}

void flame(QPainter &p, QPointF c, qreal s)
{
    // Both tongues scale by s * k about c, with the tip 17 above and the base 16 below.
    auto tongue = [&](const QColor &colour, qreal k) {
        QPainterPath path;
        path.moveTo(c + QPointF(0, -17 * s * k));
        path.cubicTo(c + QPointF(12 * s * k, -6 * s * k), c + QPointF(12 * s * k, 14 * s * k), c + QPointF(0, 16 * s * k));
        path.cubicTo(c + QPointF(-12 * s * k, 14 * s * k), c + QPointF(-12 * s * k, 0), c + QPointF(-4 * s * k, -6 * s * k));
        path.cubicTo(c + QPointF(-2 * s * k, 0), c + QPointF(2 * s * k, -4 * s * k), c + QPointF(0, -17 * s * k));
        fill(p, colour);
        p.drawPath(path);
    };
    tongue(Orange, 1.0);
    p.save();
    // The smaller yellow tongue is pushed 5 * s down so it sits in the lower, wider part of the
    // orange one, and restore undoes the shift.
    p.translate(0, 5 * s);
    tongue(Yellow, 0.6);
    p.restore();
}

} // namespace IconKit
