// Pictograms: blinds, curtains, doors.

#include "pictograms.h"

// Qt
#include <QPainterPath>
// std
#include <cmath>

namespace IconKit {

void windowFrame(QPainter &p, QRectF r)
{
    fill(p, QColor(0x2F, 0x6F, 0x9F), Grey, 2);
    p.drawRect(r);
}

void blind(QPainter &p, qreal closed)
{
    windowFrame(p);
    // std::round rounds halves away from zero, so closed 0.5 gives round(3.5) = 4 slats.
    const int slats = int(std::round(closed * 7));
    for (int i = 0; i < slats; ++i) {
        fill(p, White, Grey, 0.8);
        // The slats step 4.3 down from y 5 and are 3.6 tall, so the seventh ends at 34.4, inside
        // the default frame, which ends at 36.
        p.drawRect(QRectF(19, 5 + i * 4.3, 26, 3.6));
    }
    // The head rail is drawn last so that it lies over the top edge of the frame.
    fill(p, Grey);
    p.drawRect(QRectF(16, 2, 32, 3));
}

void blindArrow(QPainter &p, bool up)
{
    // The arrow runs from y 32 to 22 for up and the other way for down, inside a badge of radius
    // 9.
    blind(p, 0.5);
    fill(p, Green, Well, 1.5);
    p.drawEllipse(QPointF(51, 27), 9, 9);
    arrow(p, QPointF(51, up ? 32 : 22), QPointF(51, up ? 22 : 32), Well, 2.5);
}

void blindStop(QPainter &p)
{
    blind(p, 0.5);
    fill(p, Red, Well, 1.5);
    p.drawEllipse(QPointF(51, 27), 9, 9);
    fill(p, Well);
    // A square in the well colour marks stop on the red badge.
    p.drawRect(QRectF(47, 23, 8, 8));
}

void awning(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(6, 2, 4, 36));
    for (int i = 0; i < 5; ++i) {
        fill(p, i % 2 ? White : Red);
        // Each stripe runs from a 2.6-unit slice of the pole down to the valance at y 24 and moves
        // 8 units right per stripe. The stripes alternate, starting with red.
        p.drawPolygon(QPolygonF{{10, 4 + i * 2.6}, {10, 6.6 + i * 2.6}, {20 + i * 8.0, 24}, {12 + i * 8.0, 24}});
    }
    fill(p, Red);
    // The valance is drawn after the stripes, so it covers their lower ends.
    p.drawRect(QRectF(12, 24, 44, 4));
    stroke(p, Grey, 1.5);
    p.drawLine(QPointF(10, 34), QPointF(56, 26));
}

void curtain(QPainter &p, bool open)
{
    windowFrame(p, QRectF(14, 6, 36, 30));
    stroke(p, Grey, 2.5);
    p.drawLine(QPointF(8, 4), QPointF(56, 4));
    // Closed panels span x 6 to 24 and 40 to 58. Open ones span x 6 to 15 and 49 to 58.
    const qreal w = open ? 9 : 18;
    for (int side = 0; side < 2; ++side) {
        QPainterPath path;
        // Starting the right panel at 58 - w gives it the same 6-unit margin from the edge as the
        // left panel has.
        const qreal x0 = side ? 58 - w : 6;
        path.moveTo(x0, 4);
        path.lineTo(x0 + w, 4);
        // The inner edge is a cubic whose control points swing 3 units either side of x0 + w down
        // to y 38.
        path.cubicTo(x0 + w - 3, 16, x0 + w + 3, 26, x0 + w, 38);
        path.lineTo(x0, 38);
        path.closeSubpath();
        fill(p, Purple, QColor(0x8E, 0x44, 0xAD), 1);
        p.drawPath(path);
        stroke(p, QColor(0x8E, 0x44, 0xAD), 1);
        // Two fold lines are drawn, at a third and two thirds of the panel width.
        for (int k = 1; k < 3; ++k)
            p.drawLine(QPointF(x0 + k * w / 3, 6), QPointF(x0 + k * w / 3, 36));
    }
}

void garageDoor(QPainter &p, bool withCar)
{
    fill(p, DarkGrey, Grey, 2);
    p.drawPolygon(QPolygonF{{8, 16}, {32, 3}, {56, 16}, {56, 38}, {8, 38}});
    // With a car, the opening is drawn dark with a red car inside, and the function returns before
    // the door panels.
    if (withCar) {
        fill(p, Well);
        p.drawRect(QRectF(14, 20, 36, 18));
        fill(p, Red);
        p.drawRoundedRect(QRectF(16, 28, 32, 7), 3, 3);
        p.drawPolygon(QPolygonF{{21, 28}, {25, 22}, {39, 22}, {43, 28}});
        fill(p, Well);
        p.drawEllipse(QPointF(22, 35), 3, 3);
        p.drawEllipse(QPointF(42, 35), 3, 3);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        fill(p, White, Grey, 0.8);
        p.drawRect(QRectF(14, 20 + i * 4.5, 36, 3.8));
    }
}

void door(QPainter &p, bool open)
{
    fill(p, Well, Grey, 2);
    p.drawRect(QRectF(20, 3, 24, 34));
    if (open) {
        // The open leaf runs from the hinge at x 20 to x 33 and reaches y 40, below the frame. A
        // translucent yellow quad fills the rest of the doorway, up to x 44.
        fill(p, Brown, QColor(0x79, 0x55, 0x48));
        p.drawPolygon(QPolygonF{{20, 3}, {33, 7}, {33, 40}, {20, 37}});
        fill(p, Yellow);
        p.drawEllipse(QPointF(30, 22), 1.5, 1.5);
        fill(p, QColor(255, 213, 79, 90));
        p.drawPolygon(QPolygonF{{33, 7}, {44, 3}, {44, 37}, {33, 40}});
        return;
    }
    fill(p, Brown, QColor(0x79, 0x55, 0x48));
    p.drawRect(QRectF(21, 4, 22, 33));
    fill(p, Yellow);
    p.drawEllipse(QPointF(39, 21), 1.8, 1.8);
}

void gate(QPainter &p)
{
    fill(p, Grey);
    p.drawRect(QRectF(6, 6, 5, 32));
    p.drawRect(QRectF(53, 6, 5, 32));
    stroke(p, White, 2);
    for (int i = 0; i < 8; ++i) {
        const qreal x = 15 + i * 5;
        // |3.5 - i| is 3.5 for the end bars and 0.5 for the two middle ones, so the tops run from
        // y 17.25 up to 12.75, and the middle bars are the tallest.
        const qreal top = 12 + std::abs(3.5 - i) * 1.5;
        p.drawLine(QPointF(x, top), QPointF(x, 36));
    }
    p.drawLine(QPointF(12, 20), QPointF(52, 20));
    p.drawLine(QPointF(12, 32), QPointF(52, 32));
}

void windowSash(QPainter &p)
{
    windowFrame(p, QRectF(16, 3, 32, 34));
    stroke(p, White, 2.5);
    // The frame is outlined again in white, and the crossbars meeting at (32, 20) split it into
    // four panes.
    p.drawRect(QRectF(16, 3, 32, 34));
    p.drawLine(QPointF(32, 3), QPointF(32, 37));
    p.drawLine(QPointF(16, 20), QPointF(48, 20));
    // Two translucent diagonal strokes are drawn in the upper panes.
    stroke(p, QColor(255, 255, 255, 120), 1.5);
    p.drawLine(QPointF(20, 14), QPointF(26, 8));
    p.drawLine(QPointF(36, 14), QPointF(42, 8));
}

} // namespace IconKit
