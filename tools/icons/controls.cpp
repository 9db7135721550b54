// Pictograms: controls and numbers.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void roundKey(QPainter &p, const QColor &colour)
{
    // The disc has a radius of 17, is centred at (32, 20) and is outlined one unit wide in the
    // well colour.
    fill(p, colour, Well, 1);
    p.drawEllipse(QPointF(32, 20), 17, 17);
}

void bigArrow(QPainter &p, qreal angle)
{
    roundKey(p, DeepBlue);
    // save and restore keep the rotation local. At angle 0 the arrow points up, and because y
    // points down, rotate turns it clockwise: 90 moves the tip (0, -11) to (11, 0), so the arrow
    // points right.
    p.save();
    p.translate(32, 20);
    p.rotate(angle);
    fill(p, White);
    p.drawPolygon(QPolygonF{{0, -11}, {10, 0}, {4, 0}, {4, 10}, {-4, 10}, {-4, 0}, {-10, 0}});
    p.restore();
}

void sign(QPainter &p, const QString &kind)
{
    if (kind == QLatin1String("plus") || kind == QLatin1String("minus")) {
        // Plus and minus share the horizontal bar, and only plus adds the vertical one.
        roundKey(p, kind == QLatin1String("plus") ? Green : Orange);
        stroke(p, White, 4);
        p.drawLine(QPointF(23, 20), QPointF(41, 20));
        if (kind == QLatin1String("plus"))
            p.drawLine(QPointF(32, 11), QPointF(32, 29));
    } else if (kind == QLatin1String("ok")) {
        roundKey(p, Green);
        stroke(p, White, 4);
        p.drawPolyline(QPolygonF{{23, 20}, {30, 27}, {42, 13}});
    } else {
        // Any kind other than plus, minus or ok falls through to the red cross.
        roundKey(p, Red);
        stroke(p, White, 4);
        p.drawLine(QPointF(25, 13), QPointF(39, 27));
        p.drawLine(QPointF(39, 13), QPointF(25, 27));
    }
}

void wordKey(QPainter &p, const QString &word, const QColor &colour)
{
    fill(p, colour, Well, 1);
    p.drawRoundedRect(QRectF(8, 7, 48, 26), 13, 13);
    text(p, QRectF(8, 7, 48, 26), word, Well, 15);
}

void number(QPainter &p, int n)
{
    // The hue steps 36 degrees per number from 190 and wraps at 360, so 1 gives 226 and 5 gives
    // 370 % 360 = 10.
    const QColor colour = QColor::fromHsv((n * 36 + 190) % 360, 150, 235);
    fill(p, colour, White, 2);
    p.drawRoundedRect(QRectF(16, 2, 32, 36), 8, 8);
    // Two-digit numbers use a 19-pixel font instead of 24.
    text(p, QRectF(16, 2, 32, 36), QString::number(n), Well, n >= 10 ? 19 : 24);
}

} // namespace IconKit
