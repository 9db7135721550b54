#pragma once

// Qt
#include <QList>
#include <QWidget>

#include "panelregistermap.h"

class AppContext;
class ClampingSpinBox;
class PanelKit;
class PanelTablePage;
class QGroupBox;
class QTabWidget;

// The page "Testy": switching a sensor's LED at once, a test date and time for
// a panel without a clock of its own, and demo mode (kept hidden).
class TestsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TestsPage(AppContext &context, QWidget *parent = nullptr);

    QTabWidget *subPages() const { return m_subPages; }
    PanelTablePage *ledPage() const { return m_ledPage; }
    QGroupBox *demoGroup() const { return m_demoGroup; }
    const QList<ClampingSpinBox *> &dateFields() const { return m_date; }
    const QList<ClampingSpinBox *> &timeFields() const { return m_time; }

public: // the saves of "Data i czas"
    void sendDate();
    void sendTime();

private:
    QWidget *buildDateTime();
    QWidget *buildOther();
    void sendRun(const QList<ClampingSpinBox *> &fields, PanelRegisterMap::Field first);

    AppContext &m_context;
    PanelKit *m_kit = nullptr;
    QTabWidget *m_subPages = nullptr;
    PanelTablePage *m_ledPage = nullptr;
    QGroupBox *m_demoGroup = nullptr;
    QList<ClampingSpinBox *> m_date;
    QList<ClampingSpinBox *> m_time;
};
