#include "serialportendpoint.h"

#include "serialportlisting.h"

// Qt
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSerial, "kalmo.link.serial", QtInfoMsg)

SerialPortEndpoint::SerialPortEndpoint(QObject *parent)
    : QObject(parent)
{
    m_port.setReadBufferSize(BufferBytes);
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(WriteTimeoutMs);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPortEndpoint::readChunk);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortEndpoint::portError);
    connect(&m_port, &QSerialPort::bytesWritten, this, [this] {
        if (m_port.bytesToWrite() == 0)
            m_writeTimer.stop();
    });
    connect(&m_writeTimer, &QTimer::timeout, this, &SerialPortEndpoint::writeTimedOut);
}

SerialPortEndpoint::~SerialPortEndpoint()
{
    // The port is closed before the signals above could reach a half-destroyed owner.
    disconnect(&m_port, nullptr, this, nullptr);
    m_port.close();
}

QStringList SerialPortEndpoint::listPorts()
{
    return SerialPortListing::presentEntries();
}

void SerialPortEndpoint::setSettings(const SerialSettings &settings)
{
    m_settings = settings;
    if (!m_port.isOpen())
        return;
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
}

bool SerialPortEndpoint::open(QString *errorText)
{
    if (m_port.isOpen())
        return true;
    m_port.setPortName(m_portName);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
    if (m_portName.trimmed().isEmpty() || !m_port.open(QIODevice::ReadWrite)) {
        const QString reason = m_portName.trimmed().isEmpty() ? QStringLiteral("no port chosen") : m_port.errorString();
        qCInfo(lcSerial).noquote() << "cannot open" << m_portName << ":" << reason;
        if (errorText)
            *errorText = reason;
        m_port.clearError();
        return false;
    }
    m_lossReported = false;
    qCInfo(lcSerial).noquote() << "opened" << m_portName << "at" << m_settings.baudRate << "Bd";
    return true;
}

void SerialPortEndpoint::close()
{
    m_writeTimer.stop();
    if (m_port.isOpen()) {
        // What write() took leaves before the port goes: QSerialPort::close()
        // throws its buffer away, and a request logged as sent would be lost.
        if (m_port.bytesToWrite() > 0)
            m_port.flush();
        if (const qint64 left = m_port.bytesToWrite(); left > 0) {
            qCWarning(lcSerial).noquote() << "closing" << m_portName << "drops" << left << "bytes not written";
            Q_EMIT bytesDropped(left);
        }
        m_port.close();
        qCInfo(lcSerial).noquote() << "closed" << m_portName;
    }
    m_port.clearError();
}

bool SerialPortEndpoint::write(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size()) {
        qCWarning(lcSerial).noquote() << "write failed on" << m_portName << ":" << m_port.errorString();
        return false;
    }
    // Out now rather than when the event loop next runs: the confirmation wait
    // starts at once, and a close in the same call cannot catch it in the buffer.
    m_port.flush();
    if (m_port.bytesToWrite() > 0)
        m_writeTimer.start();
    return true;
}

void SerialPortEndpoint::readChunk()
{
    const QByteArray chunk = m_port.readAll();
    if (!chunk.isEmpty())
        Q_EMIT received(chunk);
}

void SerialPortEndpoint::portError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::PermissionError:
        // Reported once, and from the event queue: closing the port from inside
        // its own error signal would raise the error again.
        if (m_port.isOpen() && !m_lossReported) {
            m_lossReported = true;
            qCWarning(lcSerial).noquote() << "port" << m_portName << "lost:" << m_port.errorString();
            QMetaObject::invokeMethod(
                this, [this, reason = m_port.errorString()] { Q_EMIT portLost(reason); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

void SerialPortEndpoint::writeTimedOut()
{
    // A port that takes no bytes for 100 ms (flow control held, a stalled
    // adapter) drops the request; the confirmation wait repeats it.
    if (m_port.isOpen() && m_port.bytesToWrite() > 0) {
        const qint64 left = m_port.bytesToWrite();
        qCWarning(lcSerial).noquote() << "write timed out on" << m_portName << "dropping" << left << "bytes";
        m_port.clear(QSerialPort::Output);
        Q_EMIT bytesDropped(left);
    }
}

#include "moc_serialportendpoint.cpp"
