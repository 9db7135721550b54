// Pictograms: media.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void speaker(QPainter &p, int waves, bool muted)
{
    fill(p, White);
    p.drawPolygon(QPolygonF{{10, 15}, {18, 15}, {28, 6}, {28, 34}, {18, 25}, {10, 25}});
    // The muted form draws a red cross and returns early, so waves is ignored.
    if (muted) {
        stroke(p, Red, 3);
        p.drawLine(QPointF(36, 13), QPointF(50, 27));
        p.drawLine(QPointF(50, 13), QPointF(36, 27));
        return;
    }
    stroke(p, Blue, 2.5);
    // Each arc's square grows by 12 and moves 6 up and left, so every arc is centred on (32, 20),
    // with radii 8, 14 and 20. Qt arc angles are in sixteenths of a degree, counted
    // counter-clockwise from three o'clock. The span from -50 to 50 therefore faces right.
    for (int i = 0; i < waves; ++i)
        p.drawArc(QRectF(24 - i * 6, 12 - i * 6, 16 + i * 12, 16 + i * 12), -50 * 16, 100 * 16);
}

void mediaButton(QPainter &p, const QString &kind)
{
    fill(p, DarkGrey, Grey, 1.5);
    p.drawRoundedRect(QRectF(12, 3, 40, 34), 8, 8);
    fill(p, White);
    if (kind == QLatin1String("play")) {
        p.drawPolygon(QPolygonF{{26, 11}, {41, 20}, {26, 29}});
    } else if (kind == QLatin1String("pause")) {
        p.drawRect(QRectF(24, 11, 6, 18));
        p.drawRect(QRectF(34, 11, 6, 18));
    } else if (kind == QLatin1String("stop")) {
        p.drawRect(QRectF(24, 12, 16, 16));
    } else if (kind == QLatin1String("next")) {
        p.drawPolygon(QPolygonF{{21, 11}, {33, 20}, {21, 29}});
        p.drawPolygon(QPolygonF{{31, 11}, {43, 20}, {31, 29}});
        p.drawRect(QRectF(43, 11, 3, 18));
    } else {
        // The fallback mirrors next: the triangles point left and the bar is on the left.
        p.drawPolygon(QPolygonF{{43, 11}, {31, 20}, {43, 29}});
        p.drawPolygon(QPolygonF{{33, 11}, {21, 20}, {33, 29}});
        p.drawRect(QRectF(18, 11, 3, 18));
    }
}

void wifi(QPainter &p)
{
    stroke(p, Blue, 3.5);
    // Arc i has radius 8i around the dot at (32, 34) and spans 45 to 135 degrees, so the three
    // rings fan upwards.
    for (int i = 1; i <= 3; ++i)
        p.drawArc(QRectF(32 - i * 8, 34 - i * 8, i * 16, i * 16), 45 * 16, 90 * 16);
    fill(p, Blue);
    p.drawEllipse(QPointF(32, 34), 3, 3);
}

void clock(QPainter &p, QPointF c, qreal r)
{
    fill(p, White, Grey, 2);
    p.drawEllipse(c, r, r);
    stroke(p, Well, 1.5);
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(30.0 * i);
        // A tick is drawn every 30 degrees, from r - 3 to r - 1 out from the centre.
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r - 3), c + QPointF(std::cos(a), std::sin(a)) * (r - 1));
    }
    stroke(p, Well, 2.5);
    // The long hand points straight up at 0.65 r. The red hand points lower right at about 0.58 r.
    p.drawLine(c, c + QPointF(0, -r * 0.65));
    stroke(p, Red, 2);
    p.drawLine(c, c + QPointF(r * 0.5, r * 0.3));
}

void radio(QPainter &p)
{
    stroke(p, Grey, 2);
    p.drawLine(QPointF(20, 11), QPointF(44, 2));
    fill(p, Orange, Amber, 1);
    p.drawRoundedRect(QRectF(8, 11, 48, 26), 4, 4);
    fill(p, Well);
    p.drawEllipse(QPointF(22, 24), 8, 8);
    stroke(p, Grey, 1);
    // Three grille lines are drawn 3 units apart across the speaker disc.
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(16, 24 + i * 3), QPointF(28, 24 + i * 3));
    fill(p, White);
    p.drawRect(QRectF(34, 16, 17, 6));
    fill(p, Well);
    p.drawEllipse(QPointF(38, 30), 2.5, 2.5);
    p.drawEllipse(QPointF(47, 30), 2.5, 2.5);
}

} // namespace IconKit
