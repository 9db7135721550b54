/*
 * Helpers that the pictograms call to set up the painter and draw common parts. stroke and fill
 * only change the painter's pen and brush, so every shape drawn afterwards takes that style until
 * the next call. text sets its own font and pen, and rays sets a stroke of its own. pen gives
 * round caps and joins, so line ends and corners come out soft at both sizes. arrow and rays work
 * out their geometry from angles around a given point.
 */
#include "iconkit.h"

// Qt
#include <QFont>
#include <QLineF>
// std
#include <cmath>

namespace IconKit {

QPen pen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter &p, const QColor &colour, qreal width)
{
    p.setPen(pen(colour, width));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter &p, const QColor &colour, const QColor &outline, qreal width)
{
    // A fully transparent outline, which is the header's default, means no pen at all, so the
    // shape is filled without an edge. Any other alpha draws an outline of the given width.
    p.setPen(outline.alpha() ? pen(outline, width) : QPen(Qt::NoPen));
    p.setBrush(colour);
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width)
{
    stroke(p, colour, width);
    p.drawLine(from, to);
    // The shaft is reversed so that it starts at the tip. Copies of it, cut to head units, are
    // turned 35 degrees either side, so each barb points back along the shaft towards the tail.
    const QLineF shaft(to, from);
    const qreal head = 5.0;
    QLineF left = shaft;
    left.setLength(head);
    left.setAngle(shaft.angle() + 35);
    QLineF right = shaft;
    right.setLength(head);
    right.setAngle(shaft.angle() - 35);
    p.drawLine(left);
    p.drawLine(right);
}

void text(QPainter &p, const QRectF &box, const QString &caption, const QColor &colour, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    // Passing a bare colour replaces the whole pen, so after text the pen is no longer the rounded
    // one from pen.
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, caption);
}

void rays(QPainter &p, QPointF centre, qreal inner, qreal outer, int count, const QColor &colour, qreal start)
{
    stroke(p, colour, 2);
    for (int i = 0; i < count; ++i) {
        // The rays are spread evenly from start, running from radius inner to radius outer. With
        // count 8 and start 0 they fall every 45 degrees. A count of 0 draws nothing.
        const qreal a = qDegreesToRadians(start + 360.0 * i / count);
        p.drawLine(centre + QPointF(std::cos(a) * inner, std::sin(a) * inner),
                   centre + QPointF(std::cos(a) * outer, std::sin(a) * outer));
    }
}

} // namespace IconKit
