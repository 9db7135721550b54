#pragma once

// Qt
#include <QList>
#include <QObject>
#include <QTimer>
// std
#include <functional>

#include "precisealarm.h"
#include "rtudevice.h"
#include "rtuframesplitter.h"
#include "serialfaults.h"

class RegisterMemory;

// The relay module on its serial line: requests are cut from the incoming bytes,
// handled by the device and answered under the chosen faults. With wire emulation
// on, each frame takes its transmission time at the baud rate (10 bits a byte):
// the reply starts when the request would have left the wire and is delivered
// when it would have arrived.
class SerialRelay : public QObject
{
    Q_OBJECT
public:
    static constexpr int SilenceMs = 20;

    SerialRelay(RegisterMemory &memory, const SerialFaults &faults, qint32 baudRate, bool wireEmulation,
                QObject *parent = nullptr);

    void setSender(std::function<void(const QByteArray &)> sender) { m_sender = std::move(sender); }
    void receive(const QByteArray &bytes);

    // Faults switched at run time apply from the next request on.
    const SerialFaults &faults() const { return m_faults; }
    SerialFaults &faults() { return m_faults; }
    // The module restarts: replies not yet on their way are lost; the registers
    // keep their values. Returns how many replies were lost.
    int reset();

    qint64 byteNs() const { return m_byteNs; }
    int requestCount() const { return m_requests; }

Q_SIGNALS:
    // One request cut from the line, and what went back (empty: nothing).
    void requestHandled(const QByteArray &request, const QByteArray &reply);
    void bytesDropped(const QByteArray &bytes);

private:
    struct Outgoing
    {
        QByteArray bytes;
        qint64 atNs = 0;
    };

    void sendDue();
    void scheduleAlarm();
    void lineFellSilent();

    RtuDevice m_device;
    SerialFaults m_faults;
    qint64 m_byteNs = 0;
    RtuFrameSplitter m_splitter;
    PreciseAlarm m_alarm;
    QTimer m_silence;
    std::function<void(const QByteArray &)> m_sender;
    QList<Outgoing> m_outgoing;
    qint64 m_partialStartNs = 0;
    qint64 m_wireFreeNs = 0;
    int m_requests = 0;
};
