// Pictograms: lighting.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

// Translating to c, scaling, then translating back scales the bulb about c, so c stays put
// whatever the scale. restore undoes this for the caller.
void bulb(QPainter &p, bool lit, QPointF c, qreal scale)
{
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
    // Seven rays run from 12 to 16 units out from c, starting at 200 degrees and about 51 degrees
    // apart.
    if (lit)
        rays(p, c, 12, 16, 7, Yellow, 200);
    // A lit bulb is yellow with an amber edge, and an unlit one is dark grey with a grey edge.
    fill(p, lit ? Yellow : DarkGrey, lit ? Amber : Grey);
    QPainterPath glass;
    // The glass is a circle of diameter 16 centred one unit above c. Its bottom is at c.y() + 7,
    // where the base rectangle starts.
    glass.addEllipse(QRectF(c + QPointF(-8, -9), QSizeF(16, 16)));
    p.drawPath(glass);
    fill(p, Grey);
    p.drawRoundedRect(QRectF(c.x() - 4.5, c.y() + 7, 9, 8), 2, 2);
    stroke(p, DarkGrey, 1);
    // Two dark grooves are drawn across the base, 10 and 12.5 units below c.
    p.drawLine(QPointF(c.x() - 4.5, c.y() + 10), QPointF(c.x() + 4.5, c.y() + 10));
    p.drawLine(QPointF(c.x() - 4.5, c.y() + 12.5), QPointF(c.x() + 4.5, c.y() + 12.5));
    p.restore();
}

void lightCone(QPainter &p, QPointF apex, qreal halfWidth, qreal bottom)
{
    // The gradient runs straight down from the apex to bottom, fading the yellow from alpha 200 to
    // fully transparent.
    QLinearGradient g(apex, QPointF(apex.x(), bottom));
    g.setColorAt(0, QColor(255, 213, 79, 200));
    g.setColorAt(1, QColor(255, 213, 79, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The cone is a trapezoid whose top reaches a third of halfWidth either side of the apex and
    // whose bottom reaches halfWidth. For ceilingLamp, halfWidth 20 gives a top about 13 wide and
    // a bottom 40 wide.
    p.drawPolygon(QPolygonF{apex + QPointF(-halfWidth / 3, 0), apex + QPointF(halfWidth / 3, 0),
                            QPointF(apex.x() + halfWidth, bottom), QPointF(apex.x() - halfWidth, bottom)});
}

void ceilingLamp(QPainter &p)
{
    stroke(p, Grey, 2);
    p.drawLine(QPointF(20, 2), QPointF(44, 2));
    p.drawLine(QPointF(32, 2), QPointF(32, 9));
    // The cone is drawn before the shade so that the shade sits over its top edge.
    lightCone(p, QPointF(32, 19), 20, 39);
    fill(p, Orange, Amber);
    p.drawPolygon(QPolygonF{{25, 9}, {39, 9}, {45, 19}, {19, 19}});
    fill(p, Yellow);
    p.drawEllipse(QPointF(32, 20), 4, 2.5);
}

void floorLamp(QPainter &p)
{
    fill(p, Yellow, Amber);
    p.drawPolygon(QPolygonF{{26, 3}, {38, 3}, {43, 14}, {21, 14}});
    stroke(p, Grey, 2.5);
    p.drawLine(QPointF(32, 14), QPointF(32, 35));
    fill(p, Grey);
    p.drawRoundedRect(QRectF(24, 34, 16, 4), 2, 2);
}

void deskLamp(QPainter &p)
{
    fill(p, Grey);
    p.drawRoundedRect(QRectF(16, 33, 20, 4), 2, 2);
    stroke(p, Grey, 2.5);
    p.drawPolyline(QPolygonF{{26, 33}, {20, 19}, {34, 9}});
    // Here too the cone goes down first, and the shade is drawn over it.
    lightCone(p, QPointF(42, 15), 12, 37);
    fill(p, Teal, DarkGrey, 1);
    p.drawPolygon(QPolygonF{{31, 6}, {38, 4}, {48, 15}, {37, 18}});
}

void ledStrip(QPainter &p)
{
    fill(p, DarkGrey, Grey);
    p.drawRoundedRect(QRectF(6, 16, 52, 8), 3, 3);
    for (int i = 0; i < 6; ++i) {
        // Hues step 55 degrees, from 0 to 275, so all six LEDs differ.
        const QColor c = QColor::fromHsv((i * 55) % 360, 160, 255);
        fill(p, c);
        // The centres run from x 11 to 53 in steps of 8.4, inside the strip that spans x 6 to 58.
        p.drawEllipse(QPointF(11 + i * 8.4, 20), 2.6, 2.6);
    }
    stroke(p, QColor(255, 255, 255, 90), 1.5);
    p.drawLine(QPointF(8, 11), QPointF(56, 11));
    p.drawLine(QPointF(8, 29), QPointF(56, 29));
}

void dimmer(QPainter &p)
{
    // The bulb keeps its default scale but moves to the left half of the icon.
    bulb(p, true, {20, 15});
    stroke(p, Grey, 3);
    p.drawLine(QPointF(38, 30), QPointF(58, 30));
    stroke(p, Yellow, 3);
    // The yellow part of the track ends at x 50, where the knob is drawn.
    p.drawLine(QPointF(38, 30), QPointF(50, 30));
    fill(p, White, Grey);
    p.drawEllipse(QPointF(50, 30), 3.5, 3.5);
    fill(p, Yellow);
    p.drawPolygon(QPolygonF{{40, 22}, {58, 22}, {58, 12}});
}

void downlight(QPainter &p)
{
    stroke(p, Grey, 2);
    p.drawLine(QPointF(12, 6), QPointF(52, 6));
    lightCone(p, QPointF(32, 10), 16, 38);
    fill(p, White, Grey);
    p.drawRoundedRect(QRectF(25, 5, 14, 5), 2, 2);
}

void chandelier(QPainter &p)
{
    stroke(p, Grey, 2);
    p.drawLine(QPointF(32, 1), QPointF(32, 14));
    QPainterPath arms;
    arms.moveTo(14, 16);
    arms.quadTo(32, 30, 50, 16);
    p.drawPath(arms);
    p.drawLine(QPointF(32, 14), QPointF(32, 23));
    for (qreal x : {14.0, 32.0, 50.0}) {
        // The quadratic arm curve passes through (32, 23) at its middle: 0.25·16 + 0.5·30 +
        // 0.25·16 = 23. So the middle candle sits at y 23 and the outer two sit at the arm ends,
        // at y 16.
        const qreal y = x == 32 ? 23 : 16;
        fill(p, White);
        p.drawRect(QRectF(x - 2, y - 7, 4, 7));
        fill(p, Yellow);
        p.drawEllipse(QPointF(x, y - 10), 2.5, 3.5);
    }
}

void lantern(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(14, 4, 4, 32));
    stroke(p, Grey, 2);
    p.drawLine(QPointF(18, 12), QPointF(26, 12));
    fill(p, DarkGrey, Grey);
    p.drawPolygon(QPolygonF{{24, 10}, {40, 10}, {36, 5}, {28, 5}});
    fill(p, Yellow, Grey);
    p.drawRect(QRectF(26, 10, 12, 16));
    stroke(p, Grey, 1.5);
    p.drawLine(QPointF(32, 10), QPointF(32, 26));
    // Five rays start at -45 degrees, 72 degrees apart, around the centre of the glass.
    rays(p, QPointF(32, 18), 11, 15, 5, Yellow, -45);
}

} // namespace IconKit
