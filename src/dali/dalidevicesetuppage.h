#pragma once

// Qt
#include <QWidget>

class DaliPortChoice;
class Lamp;
class PortSelector;

// "Konfiguracja urządzeń DALI": the choice of the serial port that leads straight
// to a DALI converter. The port is only chosen here, never opened.
class DaliDeviceSetupPage : public QWidget
{
    Q_OBJECT
public:
    explicit DaliDeviceSetupPage(QWidget *parent = nullptr);

    DaliPortChoice &portChoice() const { return *m_port; }
    PortSelector *portList() const { return m_portList; }
    Lamp *portLamp() const { return m_lamp; }

    // The entries of the list: COM1 first, then every port present on the computer.
    static QStringList portEntries();

private:
    DaliPortChoice *m_port = nullptr;
    PortSelector *m_portList = nullptr;
    Lamp *m_lamp = nullptr;
};
