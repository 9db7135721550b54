#include "seriallink.h"

#include "base/packetlog.h"
#include "registerwriteservice.h"
#include "serialportlisting.h"

// Qt
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSerial)

SerialLink::SerialLink(PacketLog &log, RegisterWriteService &writer, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_writer(writer)
{
    m_rxTimer.setSingleShot(true);
    m_rxTimer.setInterval(RxIndicatorMs);
    connect(&m_rxTimer, &QTimer::timeout, this, &SerialLink::rxTimerFired);
    connect(&m_port, &SerialPortEndpoint::received, this, &SerialLink::HandleSerialReceive);
    connect(&m_port, &SerialPortEndpoint::portLost, this, &SerialLink::portLost);
    // Bytes a request was logged with that never left: the log says so, so
    // nobody reads the TX line above it as a command the device got.
    connect(&m_port, &SerialPortEndpoint::bytesDropped, this, [this](qint64 count) {
        m_log.AppendLogLine(QStringLiteral("BŁĄD TX: %1 B nie opuściło portu %2 i zostało odrzucone")
                                .arg(count)
                                .arg(m_port.portName()));
    });
    connect(this, &SerialLink::traffic, &m_log,
            [this](const TrafficRecord &record) { m_log.AppendLogLine(trafficLogLine(record)); });
    relistPorts();
    if (!m_entries.isEmpty())
        choosePort(m_entries.first());
}

SerialLink::~SerialLink() = default;

bool SerialLink::sendFrame(const QByteArray &frame)
{
    return m_lampLit && m_port.write(frame);
}

void SerialLink::relistPorts()
{
    m_entries = SerialPortEndpoint::listPorts();
    Q_EMIT portEntriesChanged(m_entries);
}

void SerialLink::choosePort(const QString &selectorText)
{
    m_port.setPortName(SerialPortListing::portNameOf(selectorText));
}

bool SerialLink::setPortOpen(bool checked)
{
    // The relay module's line is 8N1 without flow control whatever the dialog said;
    // the baud rate and data bits chosen there stay.
    SerialSettings settings = m_port.settings();
    settings.flowControl = QSerialPort::NoFlowControl;
    settings.parity = QSerialPort::NoParity;
    settings.stopBits = QSerialPort::OneStop;
    m_port.setSettings(settings);

    // Bytes left from the line before belong to no reply of the new session:
    // kept, they would stand in front of every reply until the buffer overflows.
    m_rxBuffer.clear();
    bool opened = true;
    if (checked)
        opened = m_port.open();
    else
        m_port.close();
    applyOpenState();
    return opened;
}

void SerialLink::applyOpenState()
{
    m_lampLit = m_port.isOpen();
    if (m_lampLit) {
        const QFileInfo typed(m_port.portName());
        const QString devicePath = typed.isSymLink() ? typed.canonicalFilePath() : QString();
        const SerialPortListing::OpenStatus open =
            SerialPortListing::openStatus(m_port.portName(), m_entries, devicePath);
        m_lampColour = open.lampColour;
        m_status = open.status;
    } else {
        m_status = {QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false};
    }
    Q_EMIT statusChanged(m_status);
    Q_EMIT openStateChanged();
}

void SerialLink::close()
{
    if (m_port.isOpen() || m_lampLit)
        setPortOpen(false);
}

void SerialLink::portLost()
{
    close();
}

void SerialLink::HandleSerialReceive(const QByteArray &chunk)
{
    m_rxBuffer.append(chunk);
    // The buffer is examined when it holds whole replies and nothing else: one,
    // or several that arrived together (a single write's reply and the next
    // run's). Bytes that start no reply (noise, a stray byte) keep everything
    // waiting until the buffer overflows.
    const QByteArray &held = m_rxBuffer.bytes();
    QList<ModbusReplies::RtuScan> replies;
    qsizetype taken = 0;
    while (taken < held.size()) {
        const ModbusReplies::RtuScan scan = ModbusReplies::scanRtu(held.mid(taken));
        if (scan.state != ModbusReplies::RtuState::Complete)
            break;
        replies.append(scan);
        taken += scan.length;
    }
    if (!replies.isEmpty() && taken == held.size()) {
        const QByteArray frames = held;
        m_rxBuffer.clear();
        qsizetype at = 0;
        for (const ModbusReplies::RtuScan &scan : std::as_const(replies)) {
            const QByteArray frame = frames.mid(at, scan.length);
            at += scan.length;
            if (scan.crcOk) {
                Q_EMIT traffic(TrafficRecord::response(TrafficLink::Serial, frame, scan.reply, m_writer.answers(scan.reply, this)));
                m_writer.HandleReply(scan.reply, this);
            } else {
                m_writer.noteObservation(LinkObservation::BadCrc);
                qCInfo(lcSerial).noquote() << "reply with a wrong CRC dropped:" << numberedDump(frame);
            }
        }
    }
    m_rxLampLit = true;
    Q_EMIT rxLampChanged(true);
    setRxIndicator({QStringLiteral("RX:") + QString::number(chunk.size()), StatusColour::Yellow, true});
    m_rxTimer.start();
}

void SerialLink::rxTimerFired()
{
    m_rxTimer.stop();
    m_rxLampLit = false;
    Q_EMIT rxLampChanged(false);
    setRxIndicator({QString(), StatusColour::ButtonFace, false});
}

void SerialLink::setRxIndicator(const StatusField &field)
{
    m_rxIndicator = field;
    Q_EMIT rxIndicatorChanged(field);
}

#include "moc_seriallink.cpp"
