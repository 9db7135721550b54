// Pictograms: scenes.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void house(QPainter &p, const QColor &colour)
{
    fill(p, colour);
    // The polygon is a single outline: a roof peak at (32, 3), 5-unit eaves either side at y 20,
    // and walls down to y 37.
    p.drawPolygon(QPolygonF{{32, 3}, {54, 20}, {49, 20}, {49, 37}, {15, 37}, {15, 20}, {10, 20}});
    fill(p, Well);
    p.drawRect(QRectF(27, 24, 10, 13));
    fill(p, Yellow);
    p.drawRect(QRectF(19, 23, 6, 5));
}

void moon(QPainter &p)
{
    QPainterPath m;
    m.addEllipse(QPointF(28, 20), 15, 15);
    QPainterPath cut;
    cut.addEllipse(QPointF(36, 15), 13, 13);
    fill(p, Yellow);
    // Subtracting a smaller circle, shifted up and to the right, leaves a crescent.
    p.drawPath(m.subtracted(cut));
    fill(p, White);
    for (const QPointF &s : {QPointF(44, 28), QPointF(50, 10), QPointF(40, 6)})
        p.drawEllipse(s, 1.6, 1.6);
}

void sun(QPainter &p, QPointF c, qreal r)
{
    // The eight rays start 3 units off the disc and are 5 units long. With the default radius 8
    // they run from 11 to 16 out from c.
    rays(p, c, r + 3, r + 8, 8, Amber);
    fill(p, Yellow, Amber);
    p.drawEllipse(c, r, r);
}

void tv(QPainter &p)
{
    fill(p, DeepBlue, Grey, 2.5);
    p.drawRoundedRect(QRectF(10, 4, 44, 27), 2, 2);
    fill(p, White);
    // The play triangle is centred on the screen at y 17.5.
    p.drawPolygon(QPolygonF{{28, 11}, {38, 17.5}, {28, 24}});
    stroke(p, Grey, 2.5);
    p.drawLine(QPointF(26, 37), QPointF(38, 37));
    p.drawLine(QPointF(32, 31), QPointF(32, 37));
}

void dining(QPainter &p)
{
    fill(p, Well, White, 2.5);
    p.drawEllipse(QPointF(32, 20), 12, 12);
    stroke(p, Grey, 1.5);
    p.drawEllipse(QPointF(32, 20), 8, 8);
    stroke(p, White, 2);
    p.drawLine(QPointF(12, 6), QPointF(12, 35));
    // Three tines rise from the handle at x 9, 12 and 15.
    for (qreal x : {9.0, 12.0, 15.0})
        p.drawLine(QPointF(x, 5), QPointF(x, 12));
    // The arc runs from 180 to 360 degrees, which is the lower half of the ellipse. It joins the
    // tines at y 12.
    p.drawArc(QRectF(9, 8, 6, 8), 180 * 16, 180 * 16);
    fill(p, White);
    QPainterPath knife;
    // The blade is a cubic bulging to the right, followed by a straight handle 2 wide down to y
    // 35.
    knife.moveTo(52, 5);
    knife.cubicTo(57, 10, 56, 18, 53, 20);
    knife.lineTo(53, 35);
    knife.lineTo(51, 35);
    knife.closeSubpath();
    p.drawPath(knife);
}

void bed(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(6, 10, 4, 26));
    p.drawRect(QRectF(54, 22, 4, 14));
    fill(p, DeepBlue);
    p.drawRoundedRect(QRectF(10, 23, 46, 8), 2, 2);
    fill(p, White);
    p.drawRoundedRect(QRectF(12, 16, 12, 7), 3, 3);
    // A small z and a larger Z are drawn, the larger one higher and further right.
    text(p, QRectF(34, 2, 22, 18), QStringLiteral("z"), Blue, 10);
    text(p, QRectF(42, -2, 22, 18), QStringLiteral("Z"), Blue, 12);
}

void person(QPainter &p, QPointF head, const QColor &colour, bool walking)
{
    fill(p, colour);
    p.drawEllipse(head, 3.6, 3.6);
    stroke(p, colour, 3.2);
    // Walking shifts the hip one unit left. Standing keeps it straight below the head.
    const QPointF hip = head + QPointF(walking ? -1 : 0, 17);
    p.drawLine(head + QPointF(0, 5), hip);
    if (walking) {
        // The walking arms bend at an elbow, and one leg steps back while the other goes down.
        p.drawPolyline(QPolygonF{head + QPointF(-7, 12), head + QPointF(-3, 7), head + QPointF(5, 12)});
        p.drawPolyline(QPolygonF{hip, hip + QPointF(-5, 7), hip + QPointF(-9, 12)});
        p.drawPolyline(QPolygonF{hip, hip + QPointF(5, 6), hip + QPointF(5, 12)});
    } else {
        // Standing arms are a straight bar 8 below the head centre, and the legs spread 4 either
        // side.
        p.drawLine(head + QPointF(-7, 8), head + QPointF(7, 8));
        p.drawLine(hip, hip + QPointF(-4, 12));
        p.drawLine(hip, hip + QPointF(4, 12));
    }
}

void leaving(QPainter &p)
{
    door(p, true);
    // The person is drawn after the door so the figure sits in front of it. With the head at (50,
    // 9), the hip is at (49, 26) and the feet reach y 38.
    person(p, QPointF(50, 9), Yellow, true);
}

void musicNote(QPainter &p, const QColor &colour)
{
    fill(p, colour);
    p.drawEllipse(QPointF(22, 31), 6, 4.5);
    p.drawEllipse(QPointF(42, 27), 6, 4.5);
    stroke(p, colour, 2.5);
    p.drawLine(QPointF(27.5, 31), QPointF(27.5, 8));
    p.drawLine(QPointF(47.5, 27), QPointF(47.5, 4));
    fill(p, colour);
    // The beam is a slanted band joining the tops of both stems.
    p.drawPolygon(QPolygonF{{26.5, 6}, {48.5, 2}, {48.5, 8}, {26.5, 12}});
}

void party(QPainter &p)
{
    musicNote(p, Purple);
    fill(p, Yellow);
    // Dots in two colours are scattered around the note.
    for (const QPointF &c : {QPointF(10, 8), QPointF(56, 18), QPointF(12, 22)})
        p.drawEllipse(c, 1.8, 1.8);
    fill(p, Orange);
    p.drawEllipse(QPointF(58, 34), 1.8, 1.8);
    p.drawEllipse(QPointF(36, 37), 1.5, 1.5);
}

void book(QPainter &p)
{
    fill(p, White, Grey, 1.2);
    p.drawPolygon(QPolygonF{{32, 9}, {12, 5}, {12, 32}, {32, 36}});
    p.drawPolygon(QPolygonF{{32, 9}, {52, 5}, {52, 32}, {32, 36}});
    stroke(p, Grey, 1);
    for (int i = 0; i < 4; ++i) {
        // Each left-page line slopes down towards the spine. Each right-page line mirrors it.
        p.drawLine(QPointF(16, 12 + i * 5), QPointF(29, 14.5 + i * 5));
        p.drawLine(QPointF(35, 14.5 + i * 5), QPointF(48, 12 + i * 5));
    }
    fill(p, Red);
    // The red ribbon has a notched lower end.
    p.drawPolygon(QPolygonF{{42, 6}, {46, 5}, {46, 16}, {44, 14}, {42, 16}});
}

void powerSymbol(QPainter &p, const QColor &colour)
{
    stroke(p, colour, 3.5);
    // The arc starts at 120 degrees and sweeps 300, so it ends at 60. That leaves a 60-degree gap
    // centred at the top, where the vertical stroke goes.
    p.drawArc(QRectF(18, 6, 28, 28), 120 * 16, 300 * 16);
    p.drawLine(QPointF(32, 3), QPointF(32, 18));
}

} // namespace IconKit
