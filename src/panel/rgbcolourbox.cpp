/*
 * Fills a combo box with sixteen named colours, each carrying its 24-bit RGB value as item data,
 * and ends it with "Inny kolor ..." marked by data -1. Picking that entry opens a colour dialog. A
 * picked colour with no name is inserted just above that entry, so the dialog entry stays last.
 * m_lastColourIndex remembers the last real colour, so colour() and a cancelled dialog can go back
 * to it.
 */
#include "rgbcolourbox.h"

// Qt
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int OtherColourData = -1;

struct NamedColour
{
    const char *name;
    QRgb rgb;
};

// The sixteen standard colours of the desktop palette.
constexpr NamedColour standardColours[] = {
    {"czarny", 0x000000},     {"bordowy", 0x800000},   {"zielony", 0x008000},    {"oliwkowy", 0x808000},
    {"granatowy", 0x000080},  {"purpurowy", 0x800080}, {"morski", 0x008080},     {"szary", 0x808080},
    {"srebrny", 0xC0C0C0},    {"czerwony", 0xFF0000},  {"limonkowy", 0x00FF00},  {"żółty", 0xFFFF00},
    {"niebieski", 0x0000FF},  {"fuksja", 0xFF00FF},    {"błękitny", 0x00FFFF},   {"biały", 0xFFFFFF},
};

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(14, 13);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

RgbColourBox::RgbColourBox(QWidget *parent)
    : QComboBox(parent)
{
    for (const NamedColour &named : standardColours)
        addColour(QString::fromUtf8(named.name), QColor::fromRgb(named.rgb), count());
    addItem(QStringLiteral("Inny kolor ..."), OtherColourData);
    setMaxVisibleItems(count());
    connect(this, &QComboBox::activated, this, &RgbColourBox::chosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Selecting "Inny kolor ..." emits nothing and leaves m_lastColourIndex unchanged. Only a
        // real colour updates the index, so colour() reads an RGB value and not -1.
        if (index >= 0 && itemData(index).toInt() != OtherColourData) {
            m_lastColourIndex = index;
            Q_EMIT colourChanged(colour());
        }
    });
    setColour(Qt::white);
}

QColor RgbColourBox::colour() const
{
    return QColor::fromRgb(QRgb(itemData(m_lastColourIndex).toUInt()));
}

void RgbColourBox::setColour(const QColor &colour)
{
    // Alpha is masked off to match the stored data: opaque white 0xFFFFFFFF is searched for as
    // 0xFFFFFF.
    const int known = findData(uint(colour.rgb() & 0xFFFFFF));
    if (known >= 0) {
        setCurrentIndex(known);
        return;
    }
    // Other colours go just above "Inny kolor ...".
    addColour(QStringLiteral("RGB (%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()), colour,
              count() - 1);
    setCurrentIndex(count() - 2);
}

void RgbColourBox::addColour(const QString &name, const QColor &colour, int at)
{
    insertItem(at, swatch(colour), name, uint(colour.rgb() & 0xFFFFFF));
}

void RgbColourBox::chosen(int index)
{
    if (itemData(index).toInt() != OtherColourData)
        return;
    const QColor picked = QColorDialog::getColor(colour(), this, QStringLiteral("Kolor napisów"));
    // A cancelled dialog returns an invalid colour. The selection then goes back to the last real
    // colour rather than staying on "Inny kolor ...".
    if (picked.isValid())
        setColour(picked);
    else
        setCurrentIndex(m_lastColourIndex);
}

#include "moc_rgbcolourbox.cpp"
