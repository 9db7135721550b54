#pragma once

// Qt
#include <QAccessible>
#include <QString>

// The pieces of a plain text a screen reader asks for: the character, word,
// sentence, line or paragraph at, before or after an offset. Lines and
// paragraphs end with their line feed, as assistive tools expect.
namespace TextSegments {

enum class Side { Before, At, After };

// The piece's text; its bounds go to start and end (both -1 when there is none).
QString piece(const QString &text, int offset, QAccessible::TextBoundaryType boundary, Side side, int *start,
              int *end);

} // namespace TextSegments
