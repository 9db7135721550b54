#pragma once

// Qt
#include <QObject>

class AppContext;
class QAction;
class QWidget;

// "Plik → Raport przekazania": the handover report of the register image (the
// DALI records copied in first), saved as PDF or HTML by the name's extension.
class ReportCommand : public QObject
{
    Q_OBJECT
public:
    ReportCommand(AppContext &context, QWidget &window);

    QAction *action() const { return m_action; }
    void saveReport();

private:
    AppContext &m_context;
    QWidget &m_window;
    QAction *m_action = nullptr;
};
