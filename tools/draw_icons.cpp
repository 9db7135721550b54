// Draws the panel icon catalogue: "ikona001".."ikona110" (64 x 40, 24-bit colour)
// with a twice-as-large "@2x" copy each, the icon-grid background "tlo"
// (333 x 237, 1 bit per pixel, also "@2x") and "opisy.txt", one Polish description per
// icon for screen readers. The pictures are committed; run this again only to
// change them: kalmo-draw-icons <repository>/resources/icons [preview.png]

// Qt
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTextStream>
// std
#include <cmath>
#include <functional>

namespace {

constexpr int IconWidth = 64;
constexpr int IconHeight = 40;
// The colour of the cell wells in "tlo": the icons sit on it seamlessly.
const QColor Well(0x22, 0x30, 0x3C);
const QColor Frame(0x4A, 0x5C, 0x6C);

const QColor Yellow(0xFF, 0xD5, 0x4F);
const QColor Amber(0xFF, 0xA7, 0x26);
const QColor Grey(0x90, 0xA4, 0xAE);
const QColor DarkGrey(0x60, 0x72, 0x80);
const QColor White(0xEC, 0xEF, 0xF1);
const QColor Blue(0x4F, 0xC3, 0xF7);
const QColor DeepBlue(0x42, 0x85, 0xF4);
const QColor Red(0xEF, 0x53, 0x50);
const QColor Green(0x66, 0xBB, 0x6A);
const QColor Orange(0xFF, 0x8A, 0x65);
const QColor Purple(0xBA, 0x68, 0xC8);
const QColor Teal(0x4D, 0xB6, 0xAC);
const QColor Brown(0xA1, 0x88, 0x7F);

using Draw = std::function<void(QPainter &)>;

struct Icon
{
    QString description;
    Draw draw;
};

QPen pen(const QColor &colour, qreal width = 2.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter &p, const QColor &colour, qreal width = 2.0)
{
    p.setPen(pen(colour, width));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter &p, const QColor &colour, const QColor &outline = Qt::transparent, qreal width = 1.5)
{
    p.setPen(outline.alpha() ? pen(outline, width) : QPen(Qt::NoPen));
    p.setBrush(colour);
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width = 2.5)
{
    stroke(p, colour, width);
    p.drawLine(from, to);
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

void text(QPainter &p, const QRectF &box, const QString &caption, const QColor &colour, int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, caption);
}

void rays(QPainter &p, QPointF centre, qreal inner, qreal outer, int count, const QColor &colour, qreal start = 0)
{
    stroke(p, colour, 2);
    for (int i = 0; i < count; ++i) {
        const qreal a = qDegreesToRadians(start + 360.0 * i / count);
        p.drawLine(centre + QPointF(std::cos(a) * inner, std::sin(a) * inner),
                   centre + QPointF(std::cos(a) * outer, std::sin(a) * outer));
    }
}

// ---- lighting ----

void bulb(QPainter &p, bool lit, QPointF c = {32, 17}, qreal scale = 1.0)
{
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
    if (lit)
        rays(p, c, 12, 16, 7, Yellow, 200);
    fill(p, lit ? Yellow : DarkGrey, lit ? Amber : Grey);
    QPainterPath glass;
    glass.addEllipse(QRectF(c + QPointF(-8, -9), QSizeF(16, 16)));
    p.drawPath(glass);
    fill(p, Grey);
    p.drawRoundedRect(QRectF(c.x() - 4.5, c.y() + 7, 9, 8), 2, 2);
    stroke(p, DarkGrey, 1);
    p.drawLine(QPointF(c.x() - 4.5, c.y() + 10), QPointF(c.x() + 4.5, c.y() + 10));
    p.drawLine(QPointF(c.x() - 4.5, c.y() + 12.5), QPointF(c.x() + 4.5, c.y() + 12.5));
    p.restore();
}

void lightCone(QPainter &p, QPointF apex, qreal halfWidth, qreal bottom)
{
    QLinearGradient g(apex, QPointF(apex.x(), bottom));
    g.setColorAt(0, QColor(255, 213, 79, 200));
    g.setColorAt(1, QColor(255, 213, 79, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(QPolygonF{apex + QPointF(-halfWidth / 3, 0), apex + QPointF(halfWidth / 3, 0),
                            QPointF(apex.x() + halfWidth, bottom), QPointF(apex.x() - halfWidth, bottom)});
}

void ceilingLamp(QPainter &p)
{
    stroke(p, Grey, 2);
    p.drawLine(QPointF(20, 2), QPointF(44, 2));
    p.drawLine(QPointF(32, 2), QPointF(32, 9));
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
    lightCone(p, QPointF(42, 15), 12, 37);
    fill(p, Teal, DarkGrey, 1);
    p.drawPolygon(QPolygonF{{31, 6}, {38, 4}, {48, 15}, {37, 18}});
}

void ledStrip(QPainter &p)
{
    fill(p, DarkGrey, Grey);
    p.drawRoundedRect(QRectF(6, 16, 52, 8), 3, 3);
    for (int i = 0; i < 6; ++i) {
        const QColor c = QColor::fromHsv((i * 55) % 360, 160, 255);
        fill(p, c);
        p.drawEllipse(QPointF(11 + i * 8.4, 20), 2.6, 2.6);
    }
    stroke(p, QColor(255, 255, 255, 90), 1.5);
    p.drawLine(QPointF(8, 11), QPointF(56, 11));
    p.drawLine(QPointF(8, 29), QPointF(56, 29));
}

void dimmer(QPainter &p)
{
    bulb(p, true, {20, 15});
    stroke(p, Grey, 3);
    p.drawLine(QPointF(38, 30), QPointF(58, 30));
    stroke(p, Yellow, 3);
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
    rays(p, QPointF(32, 18), 11, 15, 5, Yellow, -45);
}

// ---- blinds, curtains, doors ----

void windowFrame(QPainter &p, QRectF r = QRectF(18, 4, 28, 32))
{
    fill(p, QColor(0x2F, 0x6F, 0x9F), Grey, 2);
    p.drawRect(r);
}

void blind(QPainter &p, qreal closed)
{
    windowFrame(p);
    const int slats = int(std::round(closed * 7));
    for (int i = 0; i < slats; ++i) {
        fill(p, White, Grey, 0.8);
        p.drawRect(QRectF(19, 5 + i * 4.3, 26, 3.6));
    }
    fill(p, Grey);
    p.drawRect(QRectF(16, 2, 32, 3));
}

void blindArrow(QPainter &p, bool up)
{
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
    p.drawRect(QRectF(47, 23, 8, 8));
}

void awning(QPainter &p)
{
    fill(p, Brown);
    p.drawRect(QRectF(6, 2, 4, 36));
    for (int i = 0; i < 5; ++i) {
        fill(p, i % 2 ? White : Red);
        p.drawPolygon(QPolygonF{{10, 4 + i * 2.6}, {10, 6.6 + i * 2.6}, {20 + i * 8.0, 24}, {12 + i * 8.0, 24}});
    }
    fill(p, Red);
    p.drawRect(QRectF(12, 24, 44, 4));
    stroke(p, Grey, 1.5);
    p.drawLine(QPointF(10, 34), QPointF(56, 26));
}

void curtain(QPainter &p, bool open)
{
    windowFrame(p, QRectF(14, 6, 36, 30));
    stroke(p, Grey, 2.5);
    p.drawLine(QPointF(8, 4), QPointF(56, 4));
    const qreal w = open ? 9 : 18;
    for (int side = 0; side < 2; ++side) {
        QPainterPath path;
        const qreal x0 = side ? 58 - w : 6;
        path.moveTo(x0, 4);
        path.lineTo(x0 + w, 4);
        path.cubicTo(x0 + w - 3, 16, x0 + w + 3, 26, x0 + w, 38);
        path.lineTo(x0, 38);
        path.closeSubpath();
        fill(p, Purple, QColor(0x8E, 0x44, 0xAD), 1);
        p.drawPath(path);
        stroke(p, QColor(0x8E, 0x44, 0xAD), 1);
        for (int k = 1; k < 3; ++k)
            p.drawLine(QPointF(x0 + k * w / 3, 6), QPointF(x0 + k * w / 3, 36));
    }
}

void garageDoor(QPainter &p, bool withCar)
{
    fill(p, DarkGrey, Grey, 2);
    p.drawPolygon(QPolygonF{{8, 16}, {32, 3}, {56, 16}, {56, 38}, {8, 38}});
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
    p.drawRect(QRectF(16, 3, 32, 34));
    p.drawLine(QPointF(32, 3), QPointF(32, 37));
    p.drawLine(QPointF(16, 20), QPointF(48, 20));
    stroke(p, QColor(255, 255, 255, 120), 1.5);
    p.drawLine(QPointF(20, 14), QPointF(26, 8));
    p.drawLine(QPointF(36, 14), QPointF(42, 8));
}

// ---- climate ----

void thermometer(QPainter &p, qreal level, const QColor &mercury, int direction = 0)
{
    const qreal x = direction ? 24 : 32;
    fill(p, Well, White, 2);
    p.drawRoundedRect(QRectF(x - 4, 3, 8, 26), 4, 4);
    p.drawEllipse(QPointF(x, 31), 6.5, 6.5);
    fill(p, mercury);
    p.drawEllipse(QPointF(x, 31), 4.2, 4.2);
    const qreal top = 27 - level * 20;
    p.drawRect(QRectF(x - 1.8, top, 3.6, 30 - top));
    stroke(p, White, 1.2);
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(x + 5, 8 + i * 5), QPointF(x + 8, 8 + i * 5));
    if (direction > 0)
        arrow(p, QPointF(45, 30), QPointF(45, 8), Red, 3);
    else if (direction < 0)
        arrow(p, QPointF(45, 8), QPointF(45, 30), Blue, 3);
}

void radiator(QPainter &p)
{
    for (int i = 0; i < 6; ++i) {
        fill(p, White, Grey, 1);
        p.drawRoundedRect(QRectF(12 + i * 7, 10, 5.5, 26), 2.5, 2.5);
    }
    stroke(p, Grey, 2);
    p.drawLine(QPointF(10, 32), QPointF(54, 32));
    stroke(p, Orange, 2);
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
    for (int i = 0; i < 6; ++i)
        pipe.cubicTo(12 + i * 8, 20, 12 + i * 8, 32, 16 + i * 8, 26);
    p.drawPath(pipe);
    for (qreal x : {18.0, 32.0, 46.0})
        arrow(p, QPointF(x, 18), QPointF(x, 4), Orange, 2);
}

void snowflake(QPainter &p, QPointF c = {32, 20}, qreal r = 16)
{
    stroke(p, Blue, 2.2);
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(90.0 + 60 * i);
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(c, c + dir * r);
        const QPointF mid = c + dir * (r * 0.6);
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
    path.arcTo(QRectF(c.x() - size * 0.75, c.y() - size * 0.4, size * 1.5, size * 1.5), 0, -180);
    path.cubicTo(c.x() - size * 0.75, c.y() - size * 0.05, c.x() - size * 0.2, c.y() - size * 0.5, c.x(), c.y() - size);
    fill(p, colour);
    p.drawPath(path);
}

void humidity(QPainter &p)
{
    drop(p, QPointF(28, 20), 16, Blue);
    text(p, QRectF(16, 16, 24, 16), QStringLiteral("%"), Well, 13);
    drop(p, QPointF(48, 14), 8, DeepBlue);
}

void flame(QPainter &p, QPointF c = {32, 21}, qreal s = 1.0)
{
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
    p.translate(0, 5 * s);
    tongue(Yellow, 0.6);
    p.restore();
}

// ---- scenes ----

void house(QPainter &p, const QColor &colour = Green)
{
    fill(p, colour);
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
    p.drawPath(m.subtracted(cut));
    fill(p, White);
    for (const QPointF &s : {QPointF(44, 28), QPointF(50, 10), QPointF(40, 6)})
        p.drawEllipse(s, 1.6, 1.6);
}

void sun(QPainter &p, QPointF c = {32, 20}, qreal r = 8)
{
    rays(p, c, r + 3, r + 8, 8, Amber);
    fill(p, Yellow, Amber);
    p.drawEllipse(c, r, r);
}

void tv(QPainter &p)
{
    fill(p, DeepBlue, Grey, 2.5);
    p.drawRoundedRect(QRectF(10, 4, 44, 27), 2, 2);
    fill(p, White);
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
    for (qreal x : {9.0, 12.0, 15.0})
        p.drawLine(QPointF(x, 5), QPointF(x, 12));
    p.drawArc(QRectF(9, 8, 6, 8), 180 * 16, 180 * 16);
    fill(p, White);
    QPainterPath knife;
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
    text(p, QRectF(34, 2, 22, 18), QStringLiteral("z"), Blue, 10);
    text(p, QRectF(42, -2, 22, 18), QStringLiteral("Z"), Blue, 12);
}

void person(QPainter &p, QPointF head, const QColor &colour, bool walking)
{
    fill(p, colour);
    p.drawEllipse(head, 3.6, 3.6);
    stroke(p, colour, 3.2);
    const QPointF hip = head + QPointF(walking ? -1 : 0, 17);
    p.drawLine(head + QPointF(0, 5), hip);
    if (walking) {
        p.drawPolyline(QPolygonF{head + QPointF(-7, 12), head + QPointF(-3, 7), head + QPointF(5, 12)});
        p.drawPolyline(QPolygonF{hip, hip + QPointF(-5, 7), hip + QPointF(-9, 12)});
        p.drawPolyline(QPolygonF{hip, hip + QPointF(5, 6), hip + QPointF(5, 12)});
    } else {
        p.drawLine(head + QPointF(-7, 8), head + QPointF(7, 8));
        p.drawLine(hip, hip + QPointF(-4, 12));
        p.drawLine(hip, hip + QPointF(4, 12));
    }
}

void leaving(QPainter &p)
{
    door(p, true);
    person(p, QPointF(50, 9), Yellow, true);
}

void musicNote(QPainter &p, const QColor &colour = Purple)
{
    fill(p, colour);
    p.drawEllipse(QPointF(22, 31), 6, 4.5);
    p.drawEllipse(QPointF(42, 27), 6, 4.5);
    stroke(p, colour, 2.5);
    p.drawLine(QPointF(27.5, 31), QPointF(27.5, 8));
    p.drawLine(QPointF(47.5, 27), QPointF(47.5, 4));
    fill(p, colour);
    p.drawPolygon(QPolygonF{{26.5, 6}, {48.5, 2}, {48.5, 8}, {26.5, 12}});
}

void party(QPainter &p)
{
    musicNote(p, Purple);
    fill(p, Yellow);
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
        p.drawLine(QPointF(16, 12 + i * 5), QPointF(29, 14.5 + i * 5));
        p.drawLine(QPointF(35, 14.5 + i * 5), QPointF(48, 12 + i * 5));
    }
    fill(p, Red);
    p.drawPolygon(QPolygonF{{42, 6}, {46, 5}, {46, 16}, {44, 14}, {42, 16}});
}

void powerSymbol(QPainter &p, const QColor &colour)
{
    stroke(p, colour, 3.5);
    p.drawArc(QRectF(18, 6, 28, 28), 120 * 16, 300 * 16);
    p.drawLine(QPointF(32, 3), QPointF(32, 18));
}

// ---- power ----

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

void bolt(QPainter &p, QPointF o = {0, 0}, qreal s = 1.0, const QColor &colour = Yellow)
{
    fill(p, colour, Amber, 1);
    QPolygonF shape{{36, 2}, {20, 23}, {30, 23}, {26, 38}, {44, 15}, {33, 15}};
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
    const QColor c = bars >= 3 ? Green : bars == 2 ? Amber : Red;
    fill(p, c);
    for (int i = 0; i < bars; ++i)
        p.drawRect(QRectF(13.5 + i * 9, 13, 7, 14));
}

void solarPanel(QPainter &p)
{
    sun(p, QPointF(52, 8), 4);
    fill(p, DeepBlue, White, 1.2);
    QPolygonF panel{{12, 14}, {44, 14}, {50, 34}, {6, 34}};
    p.drawPolygon(panel);
    stroke(p, White, 1);
    for (int i = 1; i < 4; ++i) {
        const qreal t = i / 4.0;
        p.drawLine(QPointF(12 + 32 * t, 14), QPointF(6 + 44 * t, 34));
    }
    p.drawLine(QPointF(9, 24), QPointF(47, 24));
    stroke(p, Grey, 2);
    p.drawLine(QPointF(28, 34), QPointF(28, 39));
}

void meter(QPainter &p)
{
    fill(p, Well, White, 2);
    p.drawChord(QRectF(12, 6, 40, 40), 0, 180 * 16);
    stroke(p, Green, 3);
    p.drawArc(QRectF(16, 10, 32, 32), 120 * 16, 60 * 16);
    stroke(p, Amber, 3);
    p.drawArc(QRectF(16, 10, 32, 32), 60 * 16, 60 * 16);
    stroke(p, Red, 3);
    p.drawArc(QRectF(16, 10, 32, 32), 5 * 16, 55 * 16);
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
    p.drawEllipse(QPointF(on ? 40 : 24, 20), 7.5, 7.5);
}

// ---- security ----

void bell(QPainter &p, const QColor &colour = Yellow, bool ringing = true)
{
    fill(p, colour, Amber, 1);
    QPainterPath path;
    path.moveTo(20, 30);
    path.cubicTo(24, 26, 22, 8, 32, 7);
    path.cubicTo(42, 8, 40, 26, 44, 30);
    path.closeSubpath();
    p.drawPath(path);
    p.drawEllipse(QPointF(32, 33), 3.5, 3);
    p.drawEllipse(QPointF(32, 5), 2, 2);
    if (ringing) {
        stroke(p, colour, 2);
        p.drawArc(QRectF(10, 8, 10, 20), 100 * 16, 160 * 16);
        p.drawArc(QRectF(44, 8, 10, 20), -80 * 16, 160 * 16);
    }
}

void siren(QPainter &p)
{
    fill(p, Red, QColor(0xC6, 0x28, 0x28), 1);
    p.drawChord(QRectF(20, 8, 24, 30), 0, 180 * 16);
    p.drawRect(QRectF(20, 22, 24, 3));
    fill(p, Grey);
    p.drawRoundedRect(QRectF(16, 25, 32, 8), 2, 2);
    fill(p, QColor(255, 255, 255, 160));
    p.drawEllipse(QPointF(27, 15), 2.5, 4);
    rays(p, QPointF(32, 22), 17, 22, 5, Red, 200);
}

void lock(QPainter &p, bool closed)
{
    stroke(p, Grey, 3.5);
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
    fill(p, closed ? Amber : Green);
    p.drawRoundedRect(QRectF(19, 17, 26, 20), 3, 3);
    fill(p, Well);
    p.drawEllipse(QPointF(32, 25), 3, 3);
    p.drawRect(QRectF(31, 26, 2, 6));
}

void shield(QPainter &p)
{
    QPainterPath path;
    path.moveTo(32, 2);
    path.lineTo(47, 7);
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
    p.save();
    p.translate(34, 17);
    p.rotate(15);
    p.drawRoundedRect(QRectF(-16, -7, 30, 14), 3, 3);
    fill(p, Well);
    p.drawRect(QRectF(14, -5, 5, 10));
    p.restore();
    fill(p, Red);
    p.drawEllipse(QPointF(24, 12), 2, 2);
}

void motionSensor(QPainter &p)
{
    person(p, QPointF(20, 8), White, true);
    stroke(p, Teal, 2);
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
    drop(p, QPointF(24, 22), 7, Blue);
    stroke(p, DeepBlue, 2);
    QPainterPath puddle;
    puddle.moveTo(10, 34);
    puddle.cubicTo(16, 30, 22, 38, 28, 34);
    puddle.cubicTo(34, 30, 40, 38, 46, 34);
    p.drawPath(puddle);
    fill(p, Red, Well, 1.5);
    p.drawEllipse(QPointF(52, 22), 7, 7);
    text(p, QRectF(45, 15, 14, 14), QStringLiteral("!"), White, 11);
}

void key(QPainter &p)
{
    fill(p, Yellow, Amber, 1);
    p.drawEllipse(QPointF(18, 20), 9, 9);
    fill(p, Well);
    p.drawEllipse(QPointF(16, 20), 3, 3);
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
    p.drawArc(QRectF(44, 14, 10, 20), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 14, 10, 20), 120 * 16, 120 * 16);
}

void handset(QPainter &p, const QColor &colour = Green)
{
    fill(p, colour);
    QPainterPath path;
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
    box.arcTo(QRectF(14, 4, 18, 18), 180, -180);
    box.lineTo(50, 4);
    box.arcTo(QRectF(36, 4, 18, 18), 90, -90);
    box.lineTo(54, 26);
    box.closeSubpath();
    p.drawPath(box);
    fill(p, White);
    p.drawRect(QRectF(40, 8, 8, 5));
    fill(p, Red);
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
    drop(p, QPointF(39, 30), 5, Blue);
    drop(p, QPointF(39, 38), 2.5, Blue);
}

// ---- media ----

void speaker(QPainter &p, int waves, bool muted = false)
{
    fill(p, White);
    p.drawPolygon(QPolygonF{{10, 15}, {18, 15}, {28, 6}, {28, 34}, {18, 25}, {10, 25}});
    if (muted) {
        stroke(p, Red, 3);
        p.drawLine(QPointF(36, 13), QPointF(50, 27));
        p.drawLine(QPointF(50, 13), QPointF(36, 27));
        return;
    }
    stroke(p, Blue, 2.5);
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
        p.drawPolygon(QPolygonF{{43, 11}, {31, 20}, {43, 29}});
        p.drawPolygon(QPolygonF{{33, 11}, {21, 20}, {33, 29}});
        p.drawRect(QRectF(18, 11, 3, 18));
    }
}

void wifi(QPainter &p)
{
    stroke(p, Blue, 3.5);
    for (int i = 1; i <= 3; ++i)
        p.drawArc(QRectF(32 - i * 8, 34 - i * 8, i * 16, i * 16), 45 * 16, 90 * 16);
    fill(p, Blue);
    p.drawEllipse(QPointF(32, 34), 3, 3);
}

void clock(QPainter &p, QPointF c = {32, 20}, qreal r = 16)
{
    fill(p, White, Grey, 2);
    p.drawEllipse(c, r, r);
    stroke(p, Well, 1.5);
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(30.0 * i);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r - 3), c + QPointF(std::cos(a), std::sin(a)) * (r - 1));
    }
    stroke(p, Well, 2.5);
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
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(16, 24 + i * 3), QPointF(28, 24 + i * 3));
    fill(p, White);
    p.drawRect(QRectF(34, 16, 17, 6));
    fill(p, Well);
    p.drawEllipse(QPointF(38, 30), 2.5, 2.5);
    p.drawEllipse(QPointF(47, 30), 2.5, 2.5);
}

// ---- controls and numbers ----

void roundKey(QPainter &p, const QColor &colour)
{
    fill(p, colour, Well, 1);
    p.drawEllipse(QPointF(32, 20), 17, 17);
}

void bigArrow(QPainter &p, qreal angle)
{
    roundKey(p, DeepBlue);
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
    const QColor colour = QColor::fromHsv((n * 36 + 190) % 360, 150, 235);
    fill(p, colour, White, 2);
    p.drawRoundedRect(QRectF(16, 2, 32, 36), 8, 8);
    text(p, QRectF(16, 2, 32, 36), QString::number(n), Well, n >= 10 ? 19 : 24);
}

// ---- weather and general ----

void cloud(QPainter &p, QPointF o = {0, 0}, const QColor &colour = White)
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
    cloud(p, QPointF(0, -6), Grey);
    stroke(p, Blue, 2.2);
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(22 + i * 7, 26), QPointF(19 + i * 7, 34));
}

void wind(QPainter &p)
{
    stroke(p, Teal, 3);
    QPainterPath path;
    path.moveTo(8, 14);
    path.lineTo(40, 14);
    path.arcTo(QRectF(36, 4, 10, 10), -90, 270);
    path.moveTo(8, 22);
    path.lineTo(48, 22);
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
        teeth.addPolygon(t.map(QPolygonF(QRectF(-3.5, -17, 7, 8))));
        p.restore();
    }
    teeth.addEllipse(QPointF(32, 20), 12, 12);
    QPainterPath hole;
    hole.addEllipse(QPointF(32, 20), 5, 5);
    fill(p, Grey);
    p.drawPath(teeth.simplified().subtracted(hole));
}

void info(QPainter &p)
{
    roundKey(p, DeepBlue);
    text(p, QRectF(15, 3, 34, 34), QStringLiteral("i"), White, 24);
}

QList<Icon> catalogue()
{
    auto s = [](const char *d, Draw draw) { return Icon{QString::fromUtf8(d), std::move(draw)}; };
    QList<Icon> icons{
        // 1..10: lighting
        s("żarówka wyłączona", [](QPainter &p) { bulb(p, false, {32, 18}, 1.3); }),
        s("żarówka włączona", [](QPainter &p) { bulb(p, true, {32, 18}, 1.15); }),
        s("lampa sufitowa", ceilingLamp),
        s("lampa stojąca", floorLamp),
        s("lampka biurkowa", deskLamp),
        s("taśma LED", ledStrip),
        s("ściemniacz", dimmer),
        s("oczko sufitowe", downlight),
        s("żyrandol", chandelier),
        s("kinkiet zewnętrzny", lantern),
        // 11..20: blinds, curtains, gates
        s("roleta podniesiona", [](QPainter &p) { blind(p, 0.0); }),
        s("roleta opuszczona", [](QPainter &p) { blind(p, 1.0); }),
        s("roleta do połowy", [](QPainter &p) { blind(p, 0.5); }),
        s("roleta w górę", [](QPainter &p) { blindArrow(p, true); }),
        s("roleta w dół", [](QPainter &p) { blindArrow(p, false); }),
        s("roleta stop", blindStop),
        s("markiza", awning),
        s("zasłony odsłonięte", [](QPainter &p) { curtain(p, true); }),
        s("zasłony zasłonięte", [](QPainter &p) { curtain(p, false); }),
        s("brama garażowa", [](QPainter &p) { garageDoor(p, false); }),
        // 21..30: climate
        s("termometr", [](QPainter &p) { thermometer(p, 0.5, Red); }),
        s("grzejnik", radiator),
        s("ogrzewanie podłogowe", floorHeating),
        s("chłodzenie", [](QPainter &p) { snowflake(p); }),
        s("wentylator", fan),
        s("klimatyzator", airConditioner),
        s("wilgotność", humidity),
        s("temperatura w górę", [](QPainter &p) { thermometer(p, 0.8, Red, 1); }),
        s("temperatura w dół", [](QPainter &p) { thermometer(p, 0.25, Blue, -1); }),
        s("kocioł, płomień", [](QPainter &p) { flame(p); }),
        // 31..40: scenes
        s("dom", [](QPainter &p) { house(p); }),
        s("scena noc", moon),
        s("scena dzień", [](QPainter &p) { sun(p); }),
        s("scena kino", tv),
        s("scena posiłek", dining),
        s("scena sen", bed),
        s("scena wyjście z domu", leaving),
        s("scena impreza", party),
        s("scena czytanie", book),
        s("wyłącz wszystko", [](QPainter &p) { powerSymbol(p, Red); }),
        // 41..50: power
        s("gniazdo", [](QPainter &p) { socket(p, false); }),
        s("gniazdo z wtyczką", [](QPainter &p) { socket(p, true); }),
        s("zasilanie", [](QPainter &p) { powerSymbol(p, Green); }),
        s("energia", [](QPainter &p) { bolt(p); }),
        s("akumulator", [](QPainter &p) { battery(p, 3); }),
        s("panele fotowoltaiczne", solarPanel),
        s("wtyczka", plug),
        s("licznik energii", meter),
        s("przełącznik załączony", [](QPainter &p) { toggle(p, true); }),
        s("przełącznik wyłączony", [](QPainter &p) { toggle(p, false); }),
        // 51..60: security
        s("dzwonek alarmu", [](QPainter &p) { bell(p); }),
        s("syrena", siren),
        s("zamek zamknięty", [](QPainter &p) { lock(p, true); }),
        s("zamek otwarty", [](QPainter &p) { lock(p, false); }),
        s("ochrona uzbrojona", shield),
        s("kamera", camera),
        s("czujnik ruchu", motionSensor),
        s("czujnik dymu", smokeDetector),
        s("zalanie", waterLeak),
        s("klucz", key),
        // 61..70: doors and outside
        s("drzwi zamknięte", [](QPainter &p) { door(p, false); }),
        s("drzwi otwarte", [](QPainter &p) { door(p, true); }),
        s("furtka", gate),
        s("okno", windowSash),
        s("garaż z samochodem", [](QPainter &p) { garageDoor(p, true); }),
        s("przycisk dzwonka", doorbell),
        s("domofon", intercom),
        s("skrzynka na listy", mailbox),
        s("podlewanie", sprinkler),
        s("kran", tap),
        // 71..80: media
        s("głośnik", [](QPainter &p) { speaker(p, 3); }),
        s("wyciszenie", [](QPainter &p) { speaker(p, 0, true); }),
        s("radio", radio),
        s("odtwarzaj", [](QPainter &p) { mediaButton(p, QStringLiteral("play")); }),
        s("pauza", [](QPainter &p) { mediaButton(p, QStringLiteral("pause")); }),
        s("stop", [](QPainter &p) { mediaButton(p, QStringLiteral("stop")); }),
        s("następny", [](QPainter &p) { mediaButton(p, QStringLiteral("next")); }),
        s("poprzedni", [](QPainter &p) { mediaButton(p, QStringLiteral("previous")); }),
        s("sieć Wi-Fi", wifi),
        s("zegar", [](QPainter &p) { clock(p); }),
        // 81..90: controls
        s("strzałka w górę", [](QPainter &p) { bigArrow(p, 0); }),
        s("strzałka w dół", [](QPainter &p) { bigArrow(p, 180); }),
        s("strzałka w lewo", [](QPainter &p) { bigArrow(p, 270); }),
        s("strzałka w prawo", [](QPainter &p) { bigArrow(p, 90); }),
        s("plus", [](QPainter &p) { sign(p, QStringLiteral("plus")); }),
        s("minus", [](QPainter &p) { sign(p, QStringLiteral("minus")); }),
        s("zatwierdź", [](QPainter &p) { sign(p, QStringLiteral("ok")); }),
        s("anuluj", [](QPainter &p) { sign(p, QStringLiteral("cancel")); }),
        s("napis ON", [](QPainter &p) { wordKey(p, QStringLiteral("ON"), Green); }),
        s("napis OFF", [](QPainter &p) { wordKey(p, QStringLiteral("OFF"), Grey); }),
    };
    // 91..100: numbers
    for (int n = 1; n <= 10; ++n)
        icons.append({QStringLiteral("numer %1").arg(n), [n](QPainter &p) { number(p, n); }});
    // 101..110: weather and general
    icons += QList<Icon>{
        s("słońce", [](QPainter &p) { sun(p, QPointF(32, 20), 10); }),
        s("pochmurno", [](QPainter &p) { cloud(p); }),
        s("deszcz", rain),
        s("wiatr", wind),
        s("słońce z chmurą", sunCloud),
        s("kalendarz", calendar),
        s("ulubione", star),
        s("serce", heart),
        s("ustawienia", gear),
        s("informacja", info),
    };
    return icons;
}

QImage renderIcon(const Icon &icon, int scale)
{
    QImage image(IconWidth * scale, IconHeight * scale, QImage::Format_RGB888);
    image.fill(Well);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    icon.draw(p);
    return image;
}

// The grid background: 333 x 237, two colours. Cells are 65 or 69 wide and 49
// high in four rows of five; a rounded well marks each one.
QImage renderBackground(int scale)
{
    QImage image(333 * scale, 237 * scale, QImage::Format_Mono);
    image.setColorTable({Frame.rgb(), Well.rgb()});
    image.fill(0);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Qt::color1));
    const int widths[5] = {65, 69, 65, 69, 65};
    for (int row = 0; row < 4; ++row) {
        int x = 0;
        for (int column = 0; column < 5; ++column) {
            p.drawRoundedRect(QRectF(x + 1, 8 + row * 57 + 1, widths[column] - 2, 49 - 2), 5, 5);
            x += widths[column];
        }
    }
    return image;
}

bool save(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: kalmo-draw-icons <output folder> [preview.png]\n";
        return 2;
    }
    const QDir folder(args.at(1));
    QDir().mkpath(folder.path());
    const QList<Icon> icons = catalogue();
    if (icons.size() != 110) {
        QTextStream(stderr) << "the catalogue holds " << icons.size() << " icons, not 110\n";
        return 1;
    }

    bool ok = save(renderBackground(1), folder.filePath(QStringLiteral("tlo.png")));
    ok = save(renderBackground(2), folder.filePath(QStringLiteral("tlo@2x.png"))) && ok;
    QString descriptions;
    for (int i = 0; i < icons.size(); ++i) {
        const QString stem = QStringLiteral("ikona%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        ok = save(renderIcon(icons[i], 1), folder.filePath(stem + QStringLiteral(".png"))) && ok;
        ok = save(renderIcon(icons[i], 2), folder.filePath(stem + QStringLiteral("@2x.png"))) && ok;
        descriptions += QStringLiteral("%1 %2\n").arg(i + 1, 3, 10, QLatin1Char('0')).arg(icons[i].description);
    }
    QSaveFile list(folder.filePath(QStringLiteral("opisy.txt")));
    ok = list.open(QIODevice::WriteOnly) && list.write(descriptions.toUtf8()) >= 0 && list.commit() && ok;

    // A contact sheet at twice the size, for looking at the whole set at once.
    if (args.size() > 2) {
        QImage sheet(10 * 136, 11 * 88, QImage::Format_RGB888);
        sheet.fill(Frame);
        QPainter p(&sheet);
        for (int i = 0; i < icons.size(); ++i)
            p.drawImage(QPoint(4 + (i % 10) * 136, 4 + (i / 10) * 88), renderIcon(icons[i], 2));
        p.end();
        ok = save(sheet, args.at(2)) && ok;
    }
    return ok ? 0 : 1;
}
