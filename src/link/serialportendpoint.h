#pragma once

// Qt
#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include "serialsettings.h"

// One serial port as the program uses it: the list of ports present, the line
// settings, open and close with the failure caught, writes, and each received
// chunk delivered on the user-interface thread.
class SerialPortEndpoint : public QObject
{
    Q_OBJECT
public:
    static constexpr int BufferBytes = 8192;
    static constexpr int WriteTimeoutMs = 100;

    explicit SerialPortEndpoint(QObject *parent = nullptr);
    ~SerialPortEndpoint() override;

public: // the ports present, listed again on every call
    static QStringList listPorts();

public: // settings
    QString portName() const { return m_portName; }
    void setPortName(const QString &name) { m_portName = name; }
    const SerialSettings &settings() const { return m_settings; }
    void setSettings(const SerialSettings &settings);

public: // open, close, write
    // False when the port cannot be opened; the reason goes to errorText.
    bool open(QString *errorText = nullptr);
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    // Hands the bytes to the operating system at once; false when the port is
    // closed or refused them, and then none of them goes out.
    bool write(const QByteArray &bytes);
    // Bytes taken by write() that the operating system has not taken yet.
    qint64 bytesWaiting() const { return m_port.isOpen() ? m_port.bytesToWrite() : 0; }

Q_SIGNALS:
    void received(const QByteArray &chunk);
    // The port failed under us (an adapter pulled out, the far end of a
    // pseudo-terminal gone): it should be closed.
    void portLost(const QString &reason);
    // Bytes taken by write() were thrown away before they left (a port that
    // took nothing for WriteTimeoutMs, or closed before it could).
    void bytesDropped(qint64 count);

private:
    void readChunk();
    void portError(QSerialPort::SerialPortError error);
    void writeTimedOut();

    QSerialPort m_port;
    QString m_portName;
    SerialSettings m_settings;
    QTimer m_writeTimer;
    bool m_lossReported = false;
};
