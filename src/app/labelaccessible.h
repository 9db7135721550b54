#pragma once

#include "app/textsegments.h"

// Qt
#include <QAccessibleWidget>

class QLabel;

// A label as a screen reader gets it: its name (its own, or the text it shows),
// the input it is the caption of, and the text it shows as readable text, so that
// a state shown in a label can be read like any other text, word by word.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LabelAccessible(QLabel *label);

    // Labels that show text; a label with only a picture keeps Qt's own interface.
    static QAccessibleInterface *create(const QString &className, QObject *object);
    // The text a label shows on screen: without markup and mnemonic marks.
    static QString shownText(const QLabel *label);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // selection: a label has none
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // cursor: at the start
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // text
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QLabel *label() const;
};
