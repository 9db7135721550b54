/*
 * A combo box listing the palette entries from SensorDescriptionTables::palette(). The closed box
 * and the rows of the open list are drawn by the same static paintEntry, called from paintEvent
 * and from the delegate. Each item stores its colour under ColourRole, which is missing for the
 * free colour so it reads back as an invalid QColor, and its value under ValueRole. squareOf gives
 * the place of the colour square that paintEntry draws before the text.
 */
#include "textpalettebox.h"

#include "sensordescriptiontables.h"

// Qt
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TextPaletteBox::TextPaletteBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new TextPaletteDelegate(this));
    setMaxVisibleItems(VisibleItems);
    // Items are added in palette order, so entry() (index + 1) numbers them from 1 in that order.
    for (const SensorDescriptionTables::PaletteEntry &entry : SensorDescriptionTables::palette()) {
        addItem(entry.text);
        const int row = count() - 1;
        if (!entry.isFreeColour())
            setItemData(row, QColor(entry.colour.red, entry.colour.green, entry.colour.blue), ColourRole);
        setItemData(row, entry.value, ValueRole);
    }
    // Starts on the first palette entry.
    setCurrentIndex(0);
}

// Example: an item at (0,0) that is 200 by 16 gets a square at (2,2), 14 wide and 13 high.
QRect TextPaletteBox::squareOf(const QRect &item)
{
    // Two pixels in from the top left, one item height less two wide and one
    // pixel less high, so neighbouring squares never touch.
    return QRect(item.left() + 2, item.top() + 2, ItemHeight - 2, item.height() - 3);
}

void TextPaletteBox::paintEntry(QPainter &painter, const QRect &rect, const QString &text, const QColor &colour,
                                const QBrush &background, const QColor &textColour)
{
    // save and restore keep the pen change local to this one entry.
    painter.save();
    painter.fillRect(rect, background);
    // The free-colour entry keeps the background where the square would be.
    if (colour.isValid())
        painter.fillRect(squareOf(rect), colour);
    painter.setPen(textColour);
    // The text starts ItemHeight + 2 = 18 px from the item's left edge, past the square.
    const QRect textRect(rect.left() + ItemHeight + 2, rect.top(), rect.width() - ItemHeight - 2, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void TextPaletteBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text and icon leaves the style to draw only the frame and arrow. The entry is
    // then painted over the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // An ItemHeight-tall strip, centred vertically in the edit field.
    const QRect item(field.left(), field.center().y() - ItemHeight / 2, field.width(), ItemHeight);
    // With focus, the closed box uses the highlight colours that a selected row of the list uses.
    const bool focused = hasFocus();
    paintEntry(painter, item, currentText(), currentData(ColourRole).value<QColor>(),
               palette().brush(focused ? QPalette::Highlight : QPalette::Base),
               palette().color(focused ? QPalette::HighlightedText : QPalette::Text));
}

void TextPaletteDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A selected row is drawn in the highlight colours, other rows in the base colours.
    const bool selected = option.state & QStyle::State_Selected;
    TextPaletteBox::paintEntry(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                               index.data(TextPaletteBox::ColourRole).value<QColor>(),
                               option.palette.brush(selected ? QPalette::Highlight : QPalette::Base),
                               option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

QSize TextPaletteDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The default width plus 18 px for the square and gap; the height is fixed at ItemHeight.
    return {QStyledItemDelegate::sizeHint(option, index).width() + TextPaletteBox::ItemHeight + 2,
            TextPaletteBox::ItemHeight};
}

#include "moc_textpalettebox.cpp"
