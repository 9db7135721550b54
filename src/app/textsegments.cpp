/*
 * Finds the character, word, sentence, line or paragraph around a text offset, or the piece before
 * or after it. around picks the bounds for one offset. For lines it uses lineAround, which splits
 * on line feeds and keeps the feed; for words and sentences it asks QTextBoundaryFinder. piece
 * then steps to a neighbour through the first piece's start or end.
 */
#include "textsegments.h"

// Qt
#include <QTextBoundaryFinder>
// std
#include <algorithm>

namespace {

// Half-open bounds [start, end); -1 in both marks that there is no piece.
struct Bounds
{
    int start = -1;
    int end = -1;
};

Bounds lineAround(const QString &text, int offset)
{
    // Worked: in "ab\ncd" at offset 4 the previous feed is at 2, so start is 3. No later feed
    // exists, so end is the size, 5.
    const int start = offset == 0 ? 0 : int(text.lastIndexOf(u'\n', offset - 1)) + 1;
    const int feed = int(text.indexOf(u'\n', offset));
    return {start, feed < 0 ? int(text.size()) : feed + 1};
}

Bounds finderAround(const QString &text, int offset, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    // At a boundary the offset itself starts the piece; otherwise the finder steps back. The
    // std::max turns a -1 from toPreviousBoundary into 0.
    const int start = finder.isAtBoundary() ? offset : int(finder.toPreviousBoundary());
    finder.setPosition(offset);
    // A -1 from toNextBoundary at the text's end becomes the text size.
    const int end = int(finder.toNextBoundary());
    return {std::max(0, start), end < 0 ? int(text.size()) : end};
}

Bounds around(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    // Offsets outside the text give {-1,-1}, which piece reports as no piece.
    if (offset < 0 || offset >= text.size())
        return {};
    switch (boundary) {
    case QAccessible::CharBoundary: return {offset, offset + 1};
    case QAccessible::WordBoundary: return finderAround(text, offset, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary: return finderAround(text, offset, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    // Paragraphs use the same line-feed split as lines.
    case QAccessible::ParagraphBoundary: return lineAround(text, offset);
    case QAccessible::NoBoundary: return {0, int(text.size())};
    }
    return {};
}

} // namespace

QString TextSegments::piece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, Side side,
                            int *start, int *end)
{
    // The end offset belongs to the last piece.
    const int at = offset == text.size() && offset > 0 ? offset - 1 : offset;
    // For Before, found.start - 1 lies in the previous piece; for After, found.end is the first
    // offset of the next piece.
    Bounds found = around(text, at, boundary);
    if (side == Side::Before)
        found = found.start > 0 ? around(text, found.start - 1, boundary) : Bounds{};
    else if (side == Side::After)
        found = found.end >= 0 && found.end < text.size() ? around(text, found.end, boundary) : Bounds{};
    *start = found.start;
    *end = found.end;
    // The length passed to mid is end minus start.
    return found.start < 0 ? QString() : text.mid(found.start, found.end - found.start);
}
