#pragma once

#include "link/serialsettings.h"

// Qt
#include <QObject>
#include <QString>

// The serial port that would lead straight to a DALI converter. The program
// only remembers which port the installer chose and with which line settings:
// it never opens it and sends nothing on it.
class DaliPortChoice : public QObject
{
    Q_OBJECT
public:
    static constexpr int BufferSize = 8192;
    static constexpr int WriteTimeoutMs = 100;

    explicit DaliPortChoice(QObject *parent = nullptr);

    QString portName() const { return m_portName; }
    void setPortName(const QString &portName);
    const SerialSettings &settings() const { return m_settings; }
    bool isActive() const { return false; }

Q_SIGNALS:
    void portNameChanged(const QString &portName);

private:
    QString m_portName = QStringLiteral("COM1");
    SerialSettings m_settings;
};
