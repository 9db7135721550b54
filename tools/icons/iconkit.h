#pragma once

// Qt
#include <QColor>
#include <QPainter>
#include <QString>
// std
#include <functional>

// The drawing kit of the icon catalogue: the palette, the colour of the cell
// wells the icons sit on, and the strokes every pictogram is made of. All
// coordinates are in the 64 x 40 icon; the painter scales for the @2x copies.
namespace IconKit {

constexpr int IconWidth = 64;
constexpr int IconHeight = 40;

// The colour of the cell wells in "tlo": the icons sit on it seamlessly.
inline const QColor Well(0x22, 0x30, 0x3C);
inline const QColor Frame(0x4A, 0x5C, 0x6C);

inline const QColor Yellow(0xFF, 0xD5, 0x4F);
inline const QColor Amber(0xFF, 0xA7, 0x26);
inline const QColor Grey(0x90, 0xA4, 0xAE);
inline const QColor DarkGrey(0x60, 0x72, 0x80);
inline const QColor White(0xEC, 0xEF, 0xF1);
inline const QColor Blue(0x4F, 0xC3, 0xF7);
inline const QColor DeepBlue(0x42, 0x85, 0xF4);
inline const QColor Red(0xEF, 0x53, 0x50);
inline const QColor Green(0x66, 0xBB, 0x6A);
inline const QColor Orange(0xFF, 0x8A, 0x65);
inline const QColor Purple(0xBA, 0x68, 0xC8);
inline const QColor Teal(0x4D, 0xB6, 0xAC);
inline const QColor Brown(0xA1, 0x88, 0x7F);

using Draw = std::function<void(QPainter &)>;

struct Icon
{
    QString description;
    Draw draw;
};

QPen pen(const QColor &colour, qreal width = 2.0);
void stroke(QPainter &p, const QColor &colour, qreal width = 2.0);
void fill(QPainter &p, const QColor &colour, const QColor &outline = Qt::transparent, qreal width = 1.5);
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width = 2.5);
void text(QPainter &p, const QRectF &box, const QString &caption, const QColor &colour, int pixelSize, bool bold = true);
void rays(QPainter &p, QPointF centre, qreal inner, qreal outer, int count, const QColor &colour, qreal start = 0);

} // namespace IconKit
