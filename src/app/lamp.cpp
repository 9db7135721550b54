/*
 * Draws a fixed-size lamp as a shaded sphere and keeps its accessible description in step with its
 * lit state. setLit repaints and updates the description only on a real change, while setLitColour
 * always repaints. paintEvent takes its colour from currentColour, so an unlit lamp is silver
 * whatever its lit colour is.
 */
#include "lamp.h"

// Qt
#include <QPainter>
#include <QRadialGradient>

namespace {
const QColor Silver(192, 192, 192);
}

Lamp::Lamp(const QString &accessibleName, QColor litColour, QWidget *parent)
    : QWidget(parent)
    , m_litColour(litColour)
{
    setAccessibleName(accessibleName);
    // Fixing the widget at its 22 by 22 size hint keeps layouts from stretching the ball.
    setFixedSize(sizeHint());
    updateDescription();
}

void Lamp::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    updateDescription();
    update();
}

void Lamp::setLitColour(QColor colour)
{
    m_litColour = colour;
    update();
}

QColor Lamp::currentColour() const
{
    return m_lit ? m_litColour : Silver;
}

void Lamp::updateDescription()
{
    setAccessibleDescription(m_lit ? tr("zapalona") : tr("zgaszona"));
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ball = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor base = currentColour();
    // The ball is 19 pixels across in a 22-pixel widget, so the highlight centre moves 3.8 pixels
    // up and left of the middle and the gradient radius is 13.3.
    QRadialGradient shade(ball.center() - QPointF(ball.width() / 5, ball.height() / 5), ball.width() * 0.7);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(0.35, base);
    shade.setColorAt(1.0, base.darker(170));
    painter.setPen(QPen(base.darker(220), 1));
    painter.setBrush(shade);
    painter.drawEllipse(ball);
}

#include "moc_lamp.cpp"
