#pragma once

// Qt
#include <QComboBox>
#include <QStyledItemDelegate>

// The drop-down list of the text palette: every entry is drawn with a square
// of its colour before its text; the free-colour entry has no square.
class TextPaletteBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int ItemHeight = 16;
    static constexpr int VisibleItems = 25;
    // The item's colour, invalid for the free-colour entry.
    static constexpr int ColourRole = Qt::UserRole + 1;
    // The value "Kolory" writes for the entry (0 for the free colour).
    static constexpr int ValueRole = Qt::UserRole + 2;

    explicit TextPaletteBox(QWidget *parent = nullptr);

    // The chosen entry, 1..19.
    int entry() const { return currentIndex() + 1; }

    // Draws one entry into rect: background, the colour square, the text.
    static void paintEntry(QPainter &painter, const QRect &rect, const QString &text, const QColor &colour,
                           const QBrush &background, const QColor &textColour);
    // Where an entry's colour square lies in its item rectangle.
    static QRect squareOf(const QRect &item);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Draws the entries of the dropped-down list.
class TextPaletteDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
