#pragma once

#include "app/textsegments.h"

// Qt
#include <QAccessibleWidget>

class RecorderLogView;

// What a screen reader gets of the recorder's log: a read-only multi-line text
// over the lines the view shows, read by line or by offset; the picked lines are
// its selection, and its description says how many lines there are.
class RecorderLogAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit RecorderLogAccessible(RecorderLogView *view);

    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // selection
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    // cursor
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    // text
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    // character <-> geometry
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    RecorderLogView *view() const;
    QString piece(int offset, QAccessible::TextBoundaryType boundary, TextSegments::Side side, int *start,
                  int *end) const;
};
