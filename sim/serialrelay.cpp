/*
 * Controls the relay module's timing. receive cuts frames from the incoming bytes, passes each one
 * to the device unless a fault stops it, and queues the shaped reply chunks with absolute due
 * times. The precise alarm fires sendDue for whatever is due, and the silence timer drops leftover
 * bytes. m_wireFreeNs holds when the line is next free, so requests and replies never overlap on
 * the emulated wire.
 */
#include "serialrelay.h"

SerialRelay::SerialRelay(RegisterMemory &memory, const SerialFaults &faults, qint32 baudRate, bool wireEmulation,
                         QObject *parent)
    : QObject(parent)
    , m_device(memory)
    , m_faults(faults)
    , m_byteNs(wireEmulation && baudRate > 0 ? 10'000'000'000LL / baudRate : 0)
{
    m_silence.setSingleShot(true);
    m_silence.setInterval(SilenceMs);
    connect(&m_silence, &QTimer::timeout, this, &SerialRelay::lineFellSilent);
    connect(&m_alarm, &PreciseAlarm::fired, this, &SerialRelay::sendDue);
}

void SerialRelay::receive(const QByteArray &bytes)
{
    const qint64 now = PreciseAlarm::nowNs();
    // A frame cannot start on the wire before the previous reply has left it.
    qint64 start = m_splitter.hasPartial() ? m_partialStartNs : std::max(now, m_wireFreeNs);
    const QList<QByteArray> frames = m_splitter.feed(bytes);
    for (const QByteArray &request : frames) {
        // Clamped to now so no reply is scheduled before the bytes were actually read.
        const qint64 requestEnd = std::max(start + request.size() * m_byteNs, now);
        // Counted for every frame, including those a fault keeps from the device, so stopAfter
        // counts requests seen on the line.
        ++m_requests;
        QByteArray sent;
        // The start register is the big-endian address field plus 40001: address 0x0010 gives
        // 40017.
        const int firstRegister = request.size() >= 4 ? (uchar(request[2]) << 8 | uchar(request[3])) + 40001 : 0;
        if (m_faults.reachesDevice(m_requests, firstRegister)) {
            const QByteArray reply = m_faults.exceptionCode > 0 ? m_device.refuse(request, quint8(m_faults.exceptionCode))
                                                                : m_device.handle(request);
            for (const ReplyChunk &chunk : shapeReply(reply, m_faults, m_byteNs)) {
                m_outgoing.append({chunk.bytes, requestEnd + chunk.dueNs});
                // The line stays busy until the last chunk has arrived, so the next request is
                // timed after it.
                m_wireFreeNs = std::max(m_wireFreeNs, requestEnd + chunk.dueNs);
                sent += chunk.bytes;
            }
        }
        m_wireFreeNs = std::max(m_wireFreeNs, requestEnd);
        start = m_wireFreeNs;
        Q_EMIT requestHandled(request, sent);
    }
    // Where a still incomplete frame would have started on the wire; this is read only while a
    // partial frame remains.
    m_partialStartNs = start;
    // Every receive restarts the 20 ms timer, so leftover bytes are dropped only after 20 ms
    // without new input.
    if (m_splitter.hasPartial())
        m_silence.start();
    else
        m_silence.stop();
    scheduleAlarm();
}

void SerialRelay::scheduleAlarm()
{
    if (m_outgoing.isEmpty()) {
        m_alarm.stop();
        return;
    }
    // One alarm serves the whole queue: it is set for the earliest due chunk, and sendDue sets it
    // again for the next.
    qint64 earliest = m_outgoing.first().atNs;
    for (const Outgoing &out : std::as_const(m_outgoing))
        earliest = std::min(earliest, out.atNs);
    m_alarm.startAt(earliest);
}

void SerialRelay::sendDue()
{
    const qint64 now = PreciseAlarm::nowNs();
    // In order of arrival on the wire; chunks of one reply are queued in order.
    for (qsizetype i = 0; i < m_outgoing.size();) {
        if (m_outgoing[i].atNs <= now) {
            // With no sender set, a due chunk is still removed, so it is lost.
            if (m_sender)
                m_sender(m_outgoing[i].bytes);
            m_outgoing.removeAt(i);
        } else {
            ++i;
        }
    }
    scheduleAlarm();
}

void SerialRelay::lineFellSilent()
{
    if (!m_splitter.hasPartial())
        return;
    Q_EMIT bytesDropped(m_splitter.partial());
    m_splitter.dropPartial();
}

int SerialRelay::reset()
{
    // A request half received stays: the line keeps its bytes, and the module
    // cuts them into the frame as it would after a restart that fast.
    const int lost = int(m_outgoing.size());
    m_outgoing.clear();
    m_alarm.stop();
    // Zeroing the wire time lets the next request start when it arrives rather than after the lost
    // replies.
    m_wireFreeNs = 0;
    return lost;
}

#include "moc_serialrelay.cpp"
