#pragma once

// Qt
#include <QWidget>

class AppContext;
class ManualComPage;
class QGroupBox;
class QRadioButton;
class QTabWidget;

// The page "Tryb połączenia": the choice between the LAN and the COM link and
// the COM port group.
class LinkModePage : public QWidget
{
    Q_OBJECT
public:
    explicit LinkModePage(AppContext &context, QWidget *parent = nullptr);

    QRadioButton *lanRadio() const { return m_lanRadio; }
    QRadioButton *comRadio() const { return m_comRadio; }
    QGroupBox *comGroup() const { return m_comGroup; }
    QTabWidget *comPages() const { return m_comPages; }
    ManualComPage *manualComPage() const { return m_manualComPage; }

private:
    void applyLinkMode();

    AppContext &m_context;
    QRadioButton *m_lanRadio = nullptr;
    QRadioButton *m_comRadio = nullptr;
    QGroupBox *m_comGroup = nullptr;
    QTabWidget *m_comPages = nullptr;
    ManualComPage *m_manualComPage = nullptr;
};
