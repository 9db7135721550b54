/*
 * Gives labels without a pixmap an accessible interface with the StaticText role that also offers
 * the text interface. Every text query works on shownText, the text as seen: the plain text of
 * rich content, or the text without shortcut marks when the label has a buddy. The name falls back
 * to that text, and the buddy is reported as labelled by the label. Character positions all answer
 * with the whole label rectangle.
 */
#include "labelaccessible.h"

// Qt
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
// std
#include <algorithm>

LabelAccessible::LabelAccessible(QLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QAccessibleInterface *LabelAccessible::create(const QString &className, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    // Labels showing a pixmap, and objects whose class is not exactly QLabel, keep Qt's interface.
    if (className != QLatin1String("QLabel") || !label || !label->pixmap().isNull())
        return nullptr;
    return new LabelAccessible(label);
}

QLabel *LabelAccessible::label() const
{
    return static_cast<QLabel *>(widget());
}

QString LabelAccessible::shownText(const QLabel *label)
{
    QString text = label->text();
    // AutoText counts as rich when Qt::mightBeRichText says so, the same test the label uses to
    // render it. The HTML is then reduced to its plain text, shortcut marks included as they
    // stand.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    // Only a caption of an input turns "&x" into an underlined x.
    if (label->buddy()) {
        static const QRegularExpression mark(QStringLiteral("&(.)"));
        text.replace(mark, QStringLiteral("\\1"));
    }
    return text;
}

void *LabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Without this cast, clients would not reach the text interface this class implements.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LabelAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && label()->accessibleName().isEmpty())
        return shownText(label());
    return QAccessibleWidget::text(type);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
LabelAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // The buddy is added as labelled by this label only when the query includes Labelled and the
    // buddy has an accessible interface.
    if (match & QAccessible::Labelled) {
        if (QAccessibleInterface *input = QAccessible::queryAccessibleInterface(label()->buddy()))
            found.append({input, QAccessible::Labelled});
    }
    return found;
}

// A label has no selection, so both offsets are zero for any selection index.
void LabelAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString LabelAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = shownText(label());
    // Offsets are clamped. For example, 2..50 on a 10-character text gives characters 2 to 9, and
    // an end before the start gives an empty string.
    startOffset = std::clamp(startOffset, 0, int(shown.size()));
    endOffset = std::clamp(endOffset, startOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

QString LabelAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    // All three boundary queries hand the shown text to TextSegments::piece and differ only in the
    // side they ask for.
    return TextSegments::piece(shownText(label()), offset, boundaryType, TextSegments::Side::Before, startOffset,
                               endOffset);
}

QString LabelAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return TextSegments::piece(shownText(label()), offset, boundaryType, TextSegments::Side::After, startOffset,
                               endOffset);
}

QString LabelAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                      int *endOffset) const
{
    return TextSegments::piece(shownText(label()), offset, boundaryType, TextSegments::Side::At, startOffset,
                               endOffset);
}

int LabelAccessible::characterCount() const
{
    return int(shownText(label()).size());
}

QRect LabelAccessible::characterRect(int offset) const
{
    // Where the text starts within the label depends on its alignment and
    // wrapping; the label's own rectangle is an honest bound for every character.
    if (offset < 0 || offset >= characterCount())
        return {};
    return rect();
}

int LabelAccessible::offsetAtPoint(const QPoint &point) const
{
    // Any point inside the label maps to the first character, since no per-character positions are
    // worked out.
    return rect().contains(point) && characterCount() > 0 ? 0 : -1;
}

QString LabelAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes are offered, so the whole text is reported as one span.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
