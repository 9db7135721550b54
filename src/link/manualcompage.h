#pragma once

// Qt
#include <QWidget>

class AppContext;
class Lamp;
class PortSelector;
class QCheckBox;
class QLabel;
class QPushButton;
class SerialLink;

// The sub-page "Ręczne wybieranie portu COM": the port list, "Uruchom
// połączenie", the port settings and the lamps of the serial link.
class ManualComPage : public QWidget
{
    Q_OBJECT
public:
    explicit ManualComPage(AppContext &context, QWidget *parent = nullptr);

    PortSelector *portSelector() const { return m_portSelector; }
    QCheckBox *checkBox1() const { return m_checkBox1; }
    QPushButton *parametersButton() const { return m_parametersButton; }
    QLabel *baudLabel() const { return m_baudLabel; }
    Lamp *portOpenLamp() const { return m_portOpenLamp; }
    Lamp *rxLamp() const { return m_rxLamp; }

private: // handlers
    void portSwitchToggled(bool checked);
    void editPortSettings();
    void choosePort(const QString &text);

private:
    void showOpenState();
    void showBaudRate();

    SerialLink &m_link;
    PortSelector *m_portSelector = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QPushButton *m_parametersButton = nullptr;
    QLabel *m_baudLabel = nullptr;
    Lamp *m_portOpenLamp = nullptr;
    Lamp *m_rxLamp = nullptr;
};
