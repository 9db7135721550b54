#pragma once

#include "diagnostics/recorderlogtext.h"

// Qt
#include <QAbstractScrollArea>
#include <QTimer>

class RecorderLog;

// The recorder's log on screen, made for logs of any length: it paints only the
// lines in sight, in a fixed-pitch font, without wrapping, with scroll bars both
// ways. New lines arrive in batches; the view catches up with them at most 25
// times a second, however fast they come, and while it is at the bottom it
// follows them. Lines are picked by clicking and dragging (Shift extends) and copied
// with Ctrl+C. A screen reader reads the shown lines as one text and hears of new
// ones with each catch-up, never more often.
class RecorderLogView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The blank edge around the lines, which the accessible interface maps too.
    static constexpr int Margin = 3;
    explicit RecorderLogView(RecorderLog &log, QWidget *parent = nullptr);

    // The lines shown so far (the log may hold a few more until the next turn).
    qsizetype shownLines() const { return m_shown; }
    int firstVisibleLine() const;
    int visibleLineCount() const;
    // The picked lines joined by CR LF; empty when none is picked.
    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class RecorderLogAccessible;

    void linesAdded(qsizetype first, qsizetype count);
    void catchUp();
    void logCleared();
    void updateScrollBars();
    int lineHeight() const;
    int lineAt(int y) const;
    // Picks lines [from, to]; from < 0 picks none.
    void pickLines(qsizetype from, qsizetype to);
    void showLine(qsizetype line);
    void announcePick();

    RecorderLog &m_log;
    qsizetype m_shown = 0;
    qsizetype m_anchor = -1;  // the line a pick started at
    qsizetype m_current = -1; // the line it reaches
    qsizetype m_pending = 0;  // lines announced but not yet in the scroll range
    qsizetype m_caret = 0;    // the line a screen reader's caret is on
    QTimer *m_catchUp = nullptr;
    RecorderLogText m_text;   // the shown lines, as a screen reader reads them
};
