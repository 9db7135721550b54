/*
 * Declares the pictograms, grouped by theme, and the catalogue that lists them in order. Each
 * function paints one picture straight onto the given painter, using the kit's helpers and
 * palette, in the 64 x 40 coordinate space. Most take only the painter. The others take a state
 * flag, a level, a colour or a position, so that one drawing can serve several icons or be reused
 * inside another picture. The default arguments live only here, so changing one changes every call
 * that leaves it out.
 */
#pragma once

#include "iconkit.h"

// Qt
#include <QList>

// The pictograms, by theme. Each draws into the 64 x 40 icon on the well colour.
namespace IconKit {

// lighting
void bulb(QPainter &p, bool lit, QPointF c = {32, 17}, qreal scale = 1.0);
void lightCone(QPainter &p, QPointF apex, qreal halfWidth, qreal bottom);
void ceilingLamp(QPainter &p);
void floorLamp(QPainter &p);
void deskLamp(QPainter &p);
void ledStrip(QPainter &p);
void dimmer(QPainter &p);
void downlight(QPainter &p);
void chandelier(QPainter &p);
void lantern(QPainter &p);

// blinds, curtains, doors
void windowFrame(QPainter &p, QRectF r = QRectF(18, 4, 28, 32));
// closed is multiplied by 7 and rounded to give the number of slats: 0 gives none, 1 gives seven,
// and 0.5 gives four.
void blind(QPainter &p, qreal closed);
void blindArrow(QPainter &p, bool up);
void blindStop(QPainter &p);
void awning(QPainter &p);
void curtain(QPainter &p, bool open);
void garageDoor(QPainter &p, bool withCar);
void door(QPainter &p, bool open);
void gate(QPainter &p);
void windowSash(QPainter &p);

// climate
void thermometer(QPainter &p, qreal level, const QColor &mercury, int direction = 0);
void radiator(QPainter &p);
void floorHeating(QPainter &p);
void snowflake(QPainter &p, QPointF c = {32, 20}, qreal r = 16);
void fan(QPainter &p);
void airConditioner(QPainter &p);
void drop(QPainter &p, QPointF c, qreal size, const QColor &colour);
void humidity(QPainter &p);
void flame(QPainter &p, QPointF c = {32, 21}, qreal s = 1.0);

// scenes
void house(QPainter &p, const QColor &colour = Green);
void moon(QPainter &p);
void sun(QPainter &p, QPointF c = {32, 20}, qreal r = 8);
void tv(QPainter &p);
void dining(QPainter &p);
void bed(QPainter &p);
// head is the centre of the head, and the feet end 29 units below it.
void person(QPainter &p, QPointF head, const QColor &colour, bool walking);
void leaving(QPainter &p);
void musicNote(QPainter &p, const QColor &colour = Purple);
void party(QPainter &p);
void book(QPainter &p);
void powerSymbol(QPainter &p, const QColor &colour);

// power
void socket(QPainter &p, bool plugged);
void plug(QPainter &p);
// o moves the bolt and s scales it about the icon centre (32, 20), so the defaults draw it full
// size in the middle.
void bolt(QPainter &p, QPointF o = {0, 0}, qreal s = 1.0, const QColor &colour = Yellow);
// bars also picks the colour: 3 or more is green, 2 is amber and fewer is red.
void battery(QPainter &p, int bars);
void solarPanel(QPainter &p);
void meter(QPainter &p);
void toggle(QPainter &p, bool on);

// security and around the house
void bell(QPainter &p, const QColor &colour = Yellow, bool ringing = true);
void siren(QPainter &p);
void lock(QPainter &p, bool closed);
void shield(QPainter &p);
void camera(QPainter &p);
void motionSensor(QPainter &p);
void smokeDetector(QPainter &p);
void waterLeak(QPainter &p);
void key(QPainter &p);
void doorbell(QPainter &p);
void handset(QPainter &p, const QColor &colour = Green);
void intercom(QPainter &p);
void mailbox(QPainter &p);
void sprinkler(QPainter &p);
void tap(QPainter &p);

// media
void speaker(QPainter &p, int waves, bool muted = false);
// play, pause, stop and next each have their own shape. Any other kind draws the mirror image of
// next.
void mediaButton(QPainter &p, const QString &kind);
void wifi(QPainter &p);
void clock(QPainter &p, QPointF c = {32, 20}, qreal r = 16);
void radio(QPainter &p);

// controls and numbers
void roundKey(QPainter &p, const QColor &colour);
void bigArrow(QPainter &p, qreal angle);
// plus, minus and ok have their own symbols. Any other string draws a red cross.
void sign(QPainter &p, const QString &kind);
void wordKey(QPainter &p, const QString &word, const QColor &colour);
// The tile colour is derived from n.
void number(QPainter &p, int n);

// weather and general
void cloud(QPainter &p, QPointF o = {0, 0}, const QColor &colour = White);
void rain(QPainter &p);
void wind(QPainter &p);
void sunCloud(QPainter &p);
void calendar(QPainter &p);
void star(QPainter &p);
void heart(QPainter &p);
void gear(QPainter &p);
void info(QPainter &p);

// The catalogue in icon number order: 110 pictures with their descriptions.
QList<Icon> catalogue();

} // namespace IconKit
