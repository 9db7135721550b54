/*
 * Draws the log in a scroll area, one line per row, painting only the rows in sight, and keeps a
 * picked range of lines plus a screen-reader text in step with it. linesAdded only records the
 * target count in m_pending. catchUp moves m_shown up to that count at most once per timer
 * interval, then resizes the scroll range, follows the bottom if the view was there, repaints and
 * sends one insert event. m_text always gets the same line count as m_shown, so the offsets in
 * accessibility events match what is on screen. Clearing the log resets the count, the pick and
 * the caret, and tells the screen reader the text is gone.
 */
#include "recorderlogview.h"

#include "diagnostics/recorderlog.h"
#include "diagnostics/recorderlogaccessible.h"

// Qt
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// How often the view catches up with a log that grows without a pause.
constexpr int CatchUpMs = 40;
} // namespace

RecorderLogView::RecorderLogView(RecorderLog &log, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_log(log)
    , m_text(log)
{
    // The static initialiser installs the accessible-interface factory once per process, however
    // many views are built; the comma expression only gives the static a value to hold.
    static const bool accessible = (QAccessible::installFactory(&RecorderLogAccessible::create), true);
    Q_UNUSED(accessible);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // If the matched face is not fixed pitch, the system's fixed font is used, because the
    // horizontal range is the longest line times one character's advance.
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Lines already in the log are shown at once, without waiting for the timer.
    m_shown = m_log.lineCount();
    m_text.setLineCount(m_shown);
    m_catchUp = new QTimer(this);
    // Single-shot: linesAdded starts it only when it is idle, and when it fires catchUp takes
    // everything that came in meanwhile, so there is at most one catch-up per interval.
    m_catchUp->setSingleShot(true);
    m_catchUp->setInterval(CatchUpMs);
    connect(m_catchUp, &QTimer::timeout, this, &RecorderLogView::catchUp);
    connect(&m_log, &RecorderLog::linesAdded, this, &RecorderLogView::linesAdded);
    connect(&m_log, &RecorderLog::cleared, this, &RecorderLogView::logCleared);
    updateScrollBars();
}

int RecorderLogView::lineHeight() const
{
    // At least 1, so the divisions in visibleLineCount and lineAt never divide by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int RecorderLogView::firstVisibleLine() const
{
    // The vertical scroll bar counts lines, not pixels, so its value is the index of the top line.
    return verticalScrollBar()->value();
}

int RecorderLogView::visibleLineCount() const
{
    // Whole rows that fit below the top margin, and at least 1 so paging always moves: a 300-pixel
    // viewport with 15-pixel lines gives (300 - 3) / 15 = 19.
    return std::max(1, (viewport()->height() - Margin) / lineHeight());
}

int RecorderLogView::lineAt(int y) const
{
    // A y inside the top margin counts as the first visible row.
    return firstVisibleLine() + std::max(0, y - Margin) / lineHeight();
}

void RecorderLogView::linesAdded(qsizetype first, qsizetype count)
{
    // Only the count reached is kept, capped at what the log holds; the lines themselves are read
    // when painted.
    m_pending = std::min(first + count, m_log.lineCount());
    // The first batch after a quiet spell shows at once; a flood waits its turn.
    if (!m_catchUp->isActive()) {
        catchUp();
        m_catchUp->start();
    }
}

void RecorderLogView::catchUp()
{
    if (m_pending <= m_shown)
        return;
    QScrollBar *bar = verticalScrollBar();
    // Checked before the range grows, so only a view that was already at the bottom is moved to
    // the new bottom.
    const bool following = bar->value() >= bar->maximum();
    const qsizetype before = m_shown;
    m_shown = m_pending;
    m_text.setLineCount(m_shown);
    updateScrollBars();
    if (following)
        bar->setValue(bar->maximum());
    viewport()->update();
    // One announcement per catch-up: a flood reaches a screen reader 25 times a second at most.
    if (QAccessible::isActive()) {
        // The inserted text starts at the old end offset and holds exactly the newly shown lines.
        QAccessibleTextInsertEvent inserted(this, int(m_text.lineStart(before)), m_text.linesText(before, m_shown));
        QAccessible::updateAccessibility(&inserted);
    }
}

void RecorderLogView::logCleared()
{
    // Any catch-up still due is dropped; m_pending is zeroed below as well.
    m_catchUp->stop();
    if (QAccessible::isActive() && m_shown > 0) {
        // Sent before m_text forgets the lines, because the event carries the removed text.
        QAccessibleTextRemoveEvent removed(this, 0, m_text.linesText(0, m_shown));
        QAccessible::updateAccessibility(&removed);
    }
    m_shown = m_pending = 0;
    m_caret = 0;
    m_text.setLineCount(0);
    // -1 means nothing is picked, for paintEvent, selectedText and announcePick.
    m_anchor = m_current = -1;
    updateScrollBars();
    viewport()->update();
}

void RecorderLogView::updateScrollBars()
{
    const int pageLines = visibleLineCount();
    QScrollBar *vertical = verticalScrollBar();
    // The maximum is the top line of the last full page: 100 lines with 19 per page give the range
    // 0 to 81.
    vertical->setRange(0, int(std::max<qsizetype>(0, m_shown - pageLines)));
    vertical->setPageStep(pageLines);
    vertical->setSingleStep(1);
    // Width is the longest line times the advance of one character, which holds only because the
    // font is fixed pitch.
    const int width = int(m_log.longestLine()) * fontMetrics().horizontalAdvance(u'M') + 2 * Margin;
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(fontMetrics().horizontalAdvance(u'M') * 4);
}

void RecorderLogView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int height = lineHeight();
    const int first = firstVisibleLine();
    // One extra row paints the partly visible line at the bottom.
    const int last = int(std::min<qsizetype>(m_shown, first + visibleLineCount() + 1));
    const int x = Margin - horizontalScrollBar()->value();
    const qsizetype pickFrom = std::min(m_anchor, m_current);
    const qsizetype pickTo = std::max(m_anchor, m_current);
    // Reading lines can lengthen longestLine, so the value from before painting is kept to notice
    // that.
    const qsizetype longestBefore = m_log.longestLine();
    for (int line = first; line < last; ++line) {
        const int top = Margin + (line - first) * height;
        const bool picked = m_anchor >= 0 && line >= pickFrom && line <= pickTo;
        if (picked) {
            painter.fillRect(QRect(0, top, viewport()->width(), height), palette().highlight());
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(palette().color(QPalette::Text));
        }
        painter.drawText(x, top + fontMetrics().ascent(), m_log.line(line));
    }
    // Lines are made as they come into sight; a longer one widens the scroll range.
    if (m_log.longestLine() != longestBefore)
        QMetaObject::invokeMethod(this, &RecorderLogView::updateScrollBars, Qt::QueuedConnection);
}

void RecorderLogView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void RecorderLogView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

QString RecorderLogView::selectedText() const
{
    if (m_anchor < 0 || m_shown == 0)
        return {};
    const qsizetype from = std::min(m_anchor, m_current);
    // The end is capped at the last shown line.
    const qsizetype to = std::min(std::max(m_anchor, m_current), m_shown - 1);
    QStringList picked;
    for (qsizetype line = from; line <= to; ++line)
        picked.append(m_log.line(line));
    // CR LF between lines; the last line gets no line break.
    return picked.join(QStringLiteral("\r\n"));
}

void RecorderLogView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_shown == 0)
        return;
    // A click below the last line picks the last line.
    const qsizetype line = std::min<qsizetype>(lineAt(int(event->position().y())), m_shown - 1);
    // Shift extends an existing pick from its anchor; a click without Shift, or with no pick yet,
    // starts a new pick.
    if (!(event->modifiers() & Qt::ShiftModifier) || m_anchor < 0)
        m_anchor = line;
    m_current = m_caret = line;
    viewport()->update();
    announcePick();
}

void RecorderLogView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_anchor < 0 || m_shown == 0)
        return;
    // Dragging above or below the lines clamps to the first or the last shown line.
    const qsizetype line = std::clamp<qsizetype>(lineAt(int(event->position().y())), 0, m_shown - 1);
    // No repaint or announcement while the drag stays on the same line.
    if (line == m_current)
        return;
    m_current = m_caret = line;
    viewport()->update();
    announcePick();
}

void RecorderLogView::pickLines(qsizetype from, qsizetype to)
{
    if (from < 0 || m_shown == 0) {
        m_anchor = m_current = -1;
    } else {
        m_anchor = std::min(from, m_shown - 1);
        // to is clamped to no less than the anchor, so the pick always runs downward from the
        // anchor.
        m_current = m_caret = std::clamp<qsizetype>(to, m_anchor, m_shown - 1);
        showLine(m_current);
    }
    viewport()->update();
    announcePick();
}

void RecorderLogView::showLine(qsizetype line)
{
    QScrollBar *bar = verticalScrollBar();
    // Scrolls as little as needed: up to put the line at the top, or down to put it on the bottom
    // row.
    if (line < bar->value())
        bar->setValue(int(line));
    else if (line >= bar->value() + visibleLineCount())
        bar->setValue(int(line) - visibleLineCount() + 1);
}

void RecorderLogView::announcePick()
{
    if (!QAccessible::isActive())
        return;
    if (m_anchor < 0) {
        QAccessibleTextSelectionEvent none(this, -1, -1);
        QAccessible::updateAccessibility(&none);
        return;
    }
    const qsizetype from = std::min(m_anchor, m_current);
    const qsizetype to = std::max(m_anchor, m_current);
    // The offsets cover whole lines, from the start of the first picked line to the start of the
    // line after the last one, so the last line's line feed is included.
    QAccessibleTextSelectionEvent picked(this, int(m_text.lineStart(from)), int(m_text.lineStart(to + 1)));
    picked.setCursorPosition(int(m_text.lineStart(m_caret)));
    QAccessible::updateAccessibility(&picked);
}

void RecorderLogView::keyPressEvent(QKeyEvent *event)
{
    // Copy is handled first and takes the key even when nothing is picked.
    if (event->matches(QKeySequence::Copy)) {
        if (const QString text = selectedText(); !text.isEmpty())
            QApplication::clipboard()->setText(text);
        return;
    }
    QScrollBar *vertical = verticalScrollBar();
    switch (event->key()) {
    // Arrow and page keys only scroll; they move neither the pick nor the caret.
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Home: vertical->setValue(0); return;
    case Qt::Key_End: vertical->setValue(vertical->maximum()); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

#include "moc_recorderlogview.cpp"
