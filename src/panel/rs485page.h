#pragma once

// Qt
#include <QWidget>

class AppContext;
class ClampingSpinBox;
class PanelKit;

// The page "Komunikacja RS485": the panel's own Modbus ID and baud rate on its
// RS485 bus.
class Rs485Page : public QWidget
{
    Q_OBJECT
public:
    explicit Rs485Page(AppContext &context, QWidget *parent = nullptr);

    PanelKit &kit() const { return *m_kit; }
    ClampingSpinBox *modbusId() const { return m_modbusId; }

private:
    PanelKit *m_kit = nullptr;
    ClampingSpinBox *m_modbusId = nullptr;
};
