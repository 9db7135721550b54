#pragma once

// Qt
#include <QStringList>
#include <QTimer>
#include <QWidget>

class AppContext;
class Lamp;
class QListWidget;
class QPlainTextEdit;

// The page "Diagnostyka": the packet log with the TX and RX lamps.
class DiagnosticsPage : public QWidget
{
    Q_OBJECT
public:
    explicit DiagnosticsPage(AppContext &context, QWidget *parent = nullptr);

    QPlainTextEdit *logView() const { return m_view; }
    // Puts lines still waiting for the next batch into the view now.
    void flushPending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queueLine(const QString &line);
    void resetView();

    AppContext &m_context;
    QPlainTextEdit *m_view = nullptr;
    QListWidget *m_failures = nullptr;
    Lamp *m_txLamp = nullptr;
    Lamp *m_rxLamp = nullptr;
    QStringList m_pending;
    QTimer m_batchTimer; // a busy module must not freeze the window: lines go in batches
};
