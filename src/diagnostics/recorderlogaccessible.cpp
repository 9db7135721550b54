/*
 * Exposes RecorderLogView to assistive tools as read-only multi-line text. Offsets count
 * characters over the view's m_text, whose lineStart and lineAt map between line numbers and
 * offsets. The selection is the view's picked lines from anchor to current, and the cursor is its
 * caret line. Line queries go straight to line bounds, while smaller units go to TextSegments
 * within one line and step to a neighbour line when nothing is found there. The class reads and
 * sets the view's private members directly.
 */
#include "recorderlogaccessible.h"

#include "diagnostics/recorderlog.h"
#include "diagnostics/recorderlogview.h"

// Qt
#include <QScrollBar>
// std
#include <algorithm>

namespace {
} // namespace

RecorderLogAccessible::RecorderLogAccessible(RecorderLogView *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

// As a factory it answers only for RecorderLogView objects and returns null for every other class.
QAccessibleInterface *RecorderLogAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("RecorderLogView"))
        return new RecorderLogAccessible(static_cast<RecorderLogView *>(object));
    return nullptr;
}

RecorderLogView *RecorderLogAccessible::view() const
{
    return static_cast<RecorderLogView *>(widget());
}

// Only the text interface is added here; every other interface type goes to the widget base.
void *RecorderLogAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State RecorderLogAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Reported as read-only and not editable even though the role is EditableText.
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString RecorderLogAccessible::text(QAccessible::Text type) const
{
    // An explicit accessible description wins; otherwise the line count is given, e.g. "Liczba
    // wierszy: 12".
    if (type == QAccessible::Description && view()->accessibleDescription().isEmpty())
        return QStringLiteral("Liczba wierszy: %1").arg(view()->m_text.lineCount());
    return QAccessibleWidget::text(type);
}

void RecorderLogAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const RecorderLogView *v = view();
    if (selectionIndex != 0 || v->m_anchor < 0)
        return;
    *startOffset = int(v->m_text.lineStart(std::min(v->m_anchor, v->m_current)));
    *endOffset = int(v->m_text.lineStart(std::max(v->m_anchor, v->m_current) + 1));
}

int RecorderLogAccessible::selectionCount() const
{
    return view()->m_anchor >= 0 ? 1 : 0;
}

void RecorderLogAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void RecorderLogAccessible::removeSelection(int selectionIndex)
{
    // Passing -1 for both ends clears the pick.
    if (selectionIndex == 0)
        view()->pickLines(-1, -1);
}

void RecorderLogAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // The view picks whole lines: every line the range touches.
    const RecorderLogText &text = view()->m_text;
    // Offsets may come reversed. Using to - 1 keeps an end offset lying exactly at a line start
    // from picking that next line, and max(from, ...) keeps an empty range on the line at from.
    const int from = std::min(startOffset, endOffset);
    const int to = std::max(startOffset, endOffset);
    view()->pickLines(text.lineAt(from), text.lineAt(std::max(from, to - 1)));
}

int RecorderLogAccessible::cursorPosition() const
{
    // The caret is a line, so the reported cursor always sits at a line start; setting a position
    // moves the caret to the whole line holding it and scrolls that line into view.
    return int(view()->m_text.lineStart(view()->m_caret));
}

void RecorderLogAccessible::setCursorPosition(int position)
{
    RecorderLogView *v = view();
    v->m_caret = v->m_text.lineAt(position);
    v->showLine(v->m_caret);
}

QString RecorderLogAccessible::text(int startOffset, int endOffset) const
{
    return view()->m_text.text(startOffset, endOffset);
}

QString RecorderLogAccessible::piece(int offset, QAccessible::TextBoundaryType boundary, TextSegments::Side side,
                                     int *start, int *end) const
{
    using TextSegments::Side;
    const RecorderLogText &text = view()->m_text;
    *start = *end = -1;
    // An offset equal to characterCount is accepted as the end of the text; an empty log gives -1
    // offsets and no text.
    if (offset < 0 || offset > text.characterCount() || text.lineCount() == 0)
        return {};
    if (boundary == QAccessible::NoBoundary) {
        if (side != Side::At)
            return {};
        *start = 0;
        *end = int(text.characterCount());
        return text.text(0, *end);
    }
    qsizetype line = text.lineAt(offset);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        // Before and After step one line up or down; stepping off either end gives nothing.
        line += side == Side::Before ? -1 : side == Side::After ? 1 : 0;
        if (line < 0 || line >= text.lineCount())
            return {};
        *start = int(text.lineStart(line));
        *end = int(text.lineStart(line + 1));
        return text.lineWithBreak(line);
    }
    // Characters, words and sentences are looked for within the line, then across its ends.
    QString lineText = text.lineWithBreak(line);
    int base = int(text.lineStart(line));
    QString found = TextSegments::piece(lineText, offset - base, boundary, side, start, end);
    // When nothing is found within the line, Before tries the last character of the previous line
    // and After the first of the next; only that one neighbour is tried.
    if (*start < 0 && side == Side::Before && line > 0) {
        lineText = text.lineWithBreak(line - 1);
        base = int(text.lineStart(line - 1));
        found = TextSegments::piece(lineText, int(lineText.size()) - 1, boundary, Side::At, start, end);
    } else if (*start < 0 && side == Side::After && line + 1 < text.lineCount()) {
        lineText = text.lineWithBreak(line + 1);
        base = int(text.lineStart(line + 1));
        found = TextSegments::piece(lineText, 0, boundary, Side::At, start, end);
    }
    // TextSegments gives offsets within the line; adding base makes them offsets in the whole
    // text.
    if (*start >= 0) {
        *start += base;
        *end += base;
    }
    return found;
}

QString RecorderLogAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    return piece(offset, boundaryType, TextSegments::Side::Before, startOffset, endOffset);
}

QString RecorderLogAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    return piece(offset, boundaryType, TextSegments::Side::After, startOffset, endOffset);
}

QString RecorderLogAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    return piece(offset, boundaryType, TextSegments::Side::At, startOffset, endOffset);
}

int RecorderLogAccessible::characterCount() const
{
    return int(view()->m_text.characterCount());
}

QRect RecorderLogAccessible::characterRect(int offset) const
{
    const RecorderLogView *v = view();
    const RecorderLogText &text = v->m_text;
    // Offsets past the last character give an empty rectangle.
    if (offset < 0 || offset >= text.characterCount())
        return {};
    const qsizetype line = text.lineAt(offset);
    const QString lineText = text.lineWithBreak(line);
    const int column = offset - int(text.lineStart(line));
    const QFontMetrics metrics = v->fontMetrics();
    // x is the advance of the text before the character, less the horizontal scroll; y counts
    // lines from the first visible one, so a line above it gets a negative y.
    const int x = RecorderLogView::Margin - v->horizontalScrollBar()->value() + metrics.horizontalAdvance(lineText.left(column));
    const int y = RecorderLogView::Margin + int(line - v->firstVisibleLine()) * v->lineHeight();
    const QRect local(x, y, metrics.horizontalAdvance(lineText.at(column)), v->lineHeight());
    // The interface expects screen coordinates, so the viewport-local corner is mapped to global.
    return QRect(v->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int RecorderLogAccessible::offsetAtPoint(const QPoint &point) const
{
    const RecorderLogView *v = view();
    const QPoint local = v->viewport()->mapFromGlobal(point);
    if (!v->viewport()->rect().contains(local))
        return -1;
    const qsizetype line = v->lineAt(local.y());
    if (line >= v->m_text.lineCount())
        return -1;
    // The line is read from the log rather than from m_text; both are indexed by the same line
    // number.
    const QString lineText = v->m_log.line(line);
    const QFontMetrics metrics = v->fontMetrics();
    const int x = local.x() - RecorderLogView::Margin + v->horizontalScrollBar()->value();
    int column = 0;
    // Counts the characters whose whole advance fits left of x, so a point inside a character
    // gives that character's offset and a point right of the text gives the offset just after its
    // last character.
    while (column < lineText.size() && metrics.horizontalAdvance(lineText.left(column + 1)) <= x)
        ++column;
    return int(v->m_text.lineStart(line)) + column;
}

void RecorderLogAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the start offset is used: the line holding it is scrolled into view.
    view()->showLine(view()->m_text.lineAt(startIndex));
}

QString RecorderLogAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One plain font throughout.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    // A single span over the whole text with no attributes.
    return {};
}
