// Pictograms: security and around the house.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void bell(QPainter &p, const QColor &colour, bool ringing)
{
    fill(p, colour, Amber, 1);
    QPainterPath path;
    // Two mirrored cubics rise from the rim ends at x 20 and 44 to the crown at (32, 7), and the
    // path is closed along the rim.
    path.moveTo(20, 30);
    path.cubicTo(24, 26, 22, 8, 32, 7);
    path.cubicTo(42, 8, 40, 26, 44, 30);
    path.closeSubpath();
    p.drawPath(path);
    // The clapper below the rim and the knob on the crown use the same fill as the body.
    p.drawEllipse(QPointF(32, 33), 3.5, 3);
    p.drawEllipse(QPointF(32, 5), 2, 2);
    if (ringing) {
        stroke(p, colour, 2);
        // The left arc spans 100 to 260 degrees and the right one spans -80 to 80, so each bows
        // outwards from its side of the bell.
        p.drawArc(QRectF(10, 8, 10, 20), 100 * 16, 160 * 16);
        p.drawArc(QRectF(44, 8, 10, 20), -80 * 16, 160 * 16);
    }
}

void siren(QPainter &p)
{
    fill(p, Red, QColor(0xC6, 0x28, 0x28), 1);
    // The top half of a 24 × 30 ellipse makes the dome from y 8 to 23. The band and the grey base
    // sit below it.
    p.drawChord(QRectF(20, 8, 24, 30), 0, 180 * 16);
    p.drawRect(QRectF(20, 22, 24, 3));
    fill(p, Grey);
    p.drawRoundedRect(QRectF(16, 25, 32, 8), 2, 2);
    fill(p, QColor(255, 255, 255, 160));
    p.drawEllipse(QPointF(27, 15), 2.5, 4);
    // Five rays are drawn 17 to 22 units from (32, 22), at 200, 272, 344, 56 and 128 degrees.
    rays(p, QPointF(32, 22), 17, 22, 5, Red, 200);
}

void lock(QPainter &p, bool closed)
{
    stroke(p, Grey, 3.5);
    // The open shackle is the closed one moved 10 right and 2 up, with a single leg at x 51
    // instead of two.
    if (closed)
        p.drawArc(QRectF(23, 3, 18, 22), 0, 180 * 16);
    else
        p.drawArc(QRectF(33, 1, 18, 22), 0, 180 * 16);
    if (closed) {
        p.drawLine(QPointF(23, 14), QPointF(23, 18));
        p.drawLine(QPointF(41, 14), QPointF(41, 18));
    } else {
        p.drawLine(QPointF(51, 12), QPointF(51, 16));
    }
    // The body is amber when locked and green when open.
    fill(p, closed ? Amber : Green);
    p.drawRoundedRect(QRectF(19, 17, 26, 20), 3, 3);
    fill(p, Well);
    // The keyhole is a disc with a slot below it.
    p.drawEllipse(QPointF(32, 25), 3, 3);
    p.drawRect(QRectF(31, 26, 2, 6));
}

void shield(QPainter &p)
{
    QPainterPath path;
    path.moveTo(32, 2);
    path.lineTo(47, 7);
    // Two mirrored cubics curve down from the top corners to the point at (32, 38).
    path.cubicTo(47, 24, 40, 33, 32, 38);
    path.cubicTo(24, 33, 17, 24, 17, 7);
    path.closeSubpath();
    fill(p, DeepBlue, Blue, 1.5);
    p.drawPath(path);
    stroke(p, White, 3);
    p.drawPolyline(QPolygonF{{25, 20}, {30, 26}, {40, 13}});
}

void camera(QPainter &p)
{
    fill(p, Grey);
    p.drawRect(QRectF(6, 4, 4, 14));
    stroke(p, Grey, 3);
    p.drawLine(QPointF(10, 11), QPointF(18, 15));
    fill(p, White, Grey, 1);
    // Only the body and lens are rotated 15 degrees about (34, 17). restore brings back plain icon
    // coordinates, along with the pen and brush, before the red dot is drawn.
    p.save();
    p.translate(34, 17);
    p.rotate(15);
    p.drawRoundedRect(QRectF(-16, -7, 30, 14), 3, 3);
    fill(p, Well);
    // In the rotated frame, the lens sits at the front end of the body, which ends at x 14.
    p.drawRect(QRectF(14, -5, 5, 10));
    p.restore();
    fill(p, Red);
    p.drawEllipse(QPointF(24, 12), 2, 2);
}

void motionSensor(QPainter &p)
{
    person(p, QPointF(20, 8), White, true);
    stroke(p, Teal, 2);
    // Each arc is 10 wider and 10 taller than the one before. All three are centred at (41, 18)
    // and face right, on the same line as the dot at (52, 18).
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(34 - i * 5, 8 - i * 5, 14 + i * 10, 20 + i * 10), -50 * 16, 100 * 16);
    fill(p, Teal);
    p.drawEllipse(QPointF(52, 18), 3, 3);
}

void smokeDetector(QPainter &p)
{
    fill(p, White, Grey, 1);
    p.drawRoundedRect(QRectF(14, 2, 36, 9), 4, 4);
    fill(p, Red);
    p.drawEllipse(QPointF(44, 6.5), 1.6, 1.6);
    stroke(p, QColor(0xB0, 0xBE, 0xC5), 2.5);
    for (int i = 0; i < 3; ++i) {
        QPainterPath puff;
        const qreal x = 22 + i * 10;
        puff.moveTo(x, 38);
        // Each puff rises from y 38 in two cubics that sway 5 and then 4 units about its x, and
        // stops at y 14, below the detector.
        puff.cubicTo(x - 5, 32, x + 5, 26, x, 20);
        puff.cubicTo(x - 4, 17, x + 2, 15, x, 14);
        p.drawPath(puff);
    }
}

void waterLeak(QPainter &p)
{
    fill(p, Grey);
    p.drawRect(QRectF(6, 6, 30, 6));
    p.drawRect(QRectF(36, 4, 4, 10));
    // The drop hangs below the pipe and above the puddle.
    drop(p, QPointF(24, 22), 7, Blue);
    stroke(p, DeepBlue, 2);
    QPainterPath puddle;
    puddle.moveTo(10, 34);
    puddle.cubicTo(16, 30, 22, 38, 28, 34);
    puddle.cubicTo(34, 30, 40, 38, 46, 34);
    p.drawPath(puddle);
    fill(p, Red, Well, 1.5);
    p.drawEllipse(QPointF(52, 22), 7, 7);
    // The exclamation mark is centred in a 14-unit box on the red badge.
    text(p, QRectF(45, 15, 14, 14), QStringLiteral("!"), White, 11);
}

void key(QPainter &p)
{
    fill(p, Yellow, Amber, 1);
    p.drawEllipse(QPointF(18, 20), 9, 9);
    // The hole sits 2 units left of the centre of the bow.
    fill(p, Well);
    p.drawEllipse(QPointF(16, 20), 3, 3);
    // The fill is set back to yellow for the shaft and its two teeth, 6 and 8 units long.
    fill(p, Yellow, Amber, 1);
    p.drawRect(QRectF(26, 18, 28, 4));
    p.drawRect(QRectF(44, 22, 4, 6));
    p.drawRect(QRectF(50, 22, 4, 8));
}

void doorbell(QPainter &p)
{
    fill(p, DarkGrey, Grey, 1.5);
    p.drawRoundedRect(QRectF(20, 2, 24, 36), 5, 5);
    fill(p, White, Grey, 1);
    p.drawEllipse(QPointF(32, 24), 7, 7);
    fill(p, Yellow);
    p.drawRect(QRectF(26, 7, 12, 5));
    stroke(p, Yellow, 2);
    // The right arc spans -60 to 60 degrees and the left one spans 120 to 240, so each bows
    // outwards.
    p.drawArc(QRectF(44, 14, 10, 20), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 14, 10, 20), 120 * 16, 120 * 16);
}

void handset(QPainter &p, const QColor &colour)
{
    fill(p, colour);
    QPainterPath path;
    // The outline is one closed path. The inner curve from (29, 27) to (21, 15) forms the
    // handset's inner edge.
    path.moveTo(16, 6);
    path.cubicTo(10, 14, 18, 30, 34, 36);
    path.lineTo(40, 30);
    path.lineTo(33, 24);
    path.lineTo(29, 27);
    path.cubicTo(25, 24, 22, 20, 21, 15);
    path.lineTo(25, 12);
    path.lineTo(20, 3);
    path.closeSubpath();
    p.drawPath(path);
}

void intercom(QPainter &p)
{
    fill(p, White, Grey, 1);
    p.drawRoundedRect(QRectF(34, 3, 20, 34), 3, 3);
    fill(p, DeepBlue);
    p.drawRect(QRectF(37, 6, 14, 11));
    stroke(p, Grey, 1.2);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(39, 23 + i * 3), QPointF(49, 23 + i * 3));
    // The handset keeps its default green and is drawn last, in front of the left half. The panel
    // stands to its right.
    handset(p);
}

void mailbox(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(30, 24, 4, 16));
    fill(p, DeepBlue, Blue, 1);
    QPainterPath box;
    box.moveTo(14, 26);
    box.lineTo(14, 13);
    // arcTo joins the current point to each arc's start with a straight line, so the whole outline
    // forms one path that closeSubpath finishes.
    box.arcTo(QRectF(14, 4, 18, 18), 180, -180);
    box.lineTo(50, 4);
    box.arcTo(QRectF(36, 4, 18, 18), 90, -90);
    box.lineTo(54, 26);
    box.closeSubpath();
    p.drawPath(box);
    fill(p, White);
    p.drawRect(QRectF(40, 8, 8, 5));
    fill(p, Red);
    // The red flag stands at the right end of the box.
    p.drawRect(QRectF(50, 6, 3, 12));
}

void sprinkler(QPainter &p)
{
    fill(p, Green);
    p.drawRect(QRectF(6, 34, 52, 4));
    fill(p, Grey);
    p.drawRect(QRectF(30, 24, 4, 10));
    p.drawRoundedRect(QRectF(27, 20, 10, 5), 2, 2);
    for (int i = -2; i <= 2; ++i) {
        // The drops are placed 28 degrees apart either side of straight up, on an ellipse with a
        // horizontal radius of 20 and a vertical radius of 16. The sine is subtracted because y
        // points down. i 0 gives (32, 4), and i -2 gives about (48.6, 11.1).
        const qreal a = qDegreesToRadians(90.0 + i * 28);
        const QPointF end(32 + std::cos(a) * 20, 20 - std::sin(a) * 16);
        drop(p, end, 3.5, Blue);
    }
}

void tap(QPainter &p)
{
    fill(p, Grey, White, 1);
    p.drawRect(QRectF(8, 10, 10, 8));
    p.drawRoundedRect(QRectF(16, 8, 26, 10), 3, 3);
    p.drawRect(QRectF(36, 16, 6, 6));
    p.drawRect(QRectF(24, 4, 4, 4));
    p.drawRoundedRect(QRectF(18, 1, 16, 4), 2, 2);
    // Two drops fall below the spout, the lower one smaller.
    drop(p, QPointF(39, 30), 5, Blue);
    drop(p, QPointF(39, 38), 2.5, Blue);
}

} // namespace IconKit
