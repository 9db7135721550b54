/*
 * Carries out one module's part of a site run over a PacketLog, RegisterWriteService and link of
 * its own, so several instances run side by side on one event loop. Control goes from startTcp()
 * or startSerial() to opened() and read(false); readEnded() then either stops (read mode, nothing
 * differs, or after the read-back) or turns the differences into write runs that writeNext() sends
 * one at a time before read(true) checks the result. Every path ends in end(), which acts once,
 * keeps the diagnosis, closes a TCP link and emits finished.
 */
#include "sitemodulework.h"

#include "app/devicereadjob.h"
#include "base/packetlog.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"
#include "link/tcplink.h"

// Qt
#include <QFileInfo>
#include <QPointer>

// m_file is a reference member, so the RegisterImage passed in must outlive this object; m_writer
// takes m_log by reference and relies on being declared after it.
SiteModuleWork::SiteModuleWork(Mode mode, const RegisterImage &file, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_file(file)
    , m_registers(SiteManifest::checkedRegisters(file))
    , m_log(std::make_unique<PacketLog>())
    , m_writer(std::make_unique<RegisterWriteService>(*m_log))
{
    // Reads go through the same write service that later sends the writes.
    m_read = std::make_unique<DeviceReadJob>(*m_writer);
    m_connectTimer.setSingleShot(true);
    // Only startTcp() starts this timer; when it fires, the connection attempt is given up with a
    // diagnosis naming the address and Modbus port.
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        end(QStringLiteral("Brak połączenia Modbus TCP z modułem %1:%2.").arg(m_address).arg(TcpLink::ModbusPort));
    });
}

SiteModuleWork::~SiteModuleWork()
{
    // The read job goes first, then an open serial port is closed and detached, so the writer
    // holds no pointer to the serial link when that link is destroyed.
    m_read.reset();
    if (m_serial && m_serial->isPortOpen())
        m_serial->close();
    if (m_serial)
        m_writer->setSerialLink(nullptr);
}

void SiteModuleWork::setTimeout(int confirmationTimeoutMs, int attempts)
{
    // How long each request waits for its confirmation and how many tries it gets.
    m_writer->setConfirmationTimeout(confirmationTimeoutMs);
    m_writer->setAttempts(attempts);
}

void SiteModuleWork::startTcp(const QString &address)
{
    m_address = address;
    m_tcp = std::make_unique<TcpLink>(*m_log, *m_writer);
    connect(m_tcp.get(), &TcpLink::stateChanged, this, [this](TcpLinkState state) {
        // Acts only while the connect timer runs, i.e. during the connection attempt; state
        // changes after connecting or after the work ended are ignored here.
        if (m_ended || !m_connectTimer.isActive())
            return;
        if (state == TcpLinkState::Connected) {
            m_connectTimer.stop();
            opened();
        } else if (state == TcpLinkState::Closed) {
            m_connectTimer.stop();
            end(QStringLiteral("Moduł %1 nie przyjął połączenia Modbus TCP (port %2).").arg(m_address).arg(TcpLink::ModbusPort));
        }
    });
    Q_EMIT step(QStringLiteral("Połączenie"), 0, 1);
    m_connectTimer.start(ConnectTimeoutMs);
    m_tcp->connectTo(address, QStringLiteral("kalmo"));
}

void SiteModuleWork::startSerial(const QString &port, qint32 baud)
{
    m_address = port;
    m_serial = std::make_unique<SerialLink>(*m_log, *m_writer);
    m_writer->setSerialLink(m_serial.get());
    Q_EMIT step(QStringLiteral("Połączenie"), 0, 1);
    // Reported from the event queue, as a connection's end is.
    QMetaObject::invokeMethod(this, [this, port, baud] {
        // A path that does not exist ends at once with its own message, distinct from a port that
        // exists but cannot be opened.
        if (!QFileInfo::exists(port)) {
            end(QStringLiteral("Port %1 nie istnieje.").arg(port));
            return;
        }
        m_serial->port().setPortName(port);
        // Only the baud rate changes; other settings keep what the port already had.
        SerialSettings settings = m_serial->port().settings();
        settings.baudRate = baud;
        m_serial->port().setSettings(settings);
        if (!m_serial->setPortOpen(true)) {
            end(QStringLiteral("Nie można otworzyć portu %1 (zajęty albo brak uprawnień: grupa dialout).").arg(port));
            return;
        }
        opened();
    }, Qt::QueuedConnection);
}

void SiteModuleWork::opened()
{
    Q_EMIT step(QStringLiteral("Połączenie"), 1, 1);
    read(false);
}

void SiteModuleWork::read(bool back)
{
    // The same DeviceReadJob serves the first read and the read-back, so the previous handlers are
    // dropped first; otherwise one finished would run readEnded() twice.
    QObject::disconnect(m_read.get(), nullptr, this, nullptr);
    connect(m_read.get(), &DeviceReadJob::progress, this, [this, back](int run, int runs) {
        Q_EMIT step(back ? QStringLiteral("Sprawdzenie") : QStringLiteral("Odczyt"), run, runs);
    });
    // Queued, so readEnded() runs after the read job has returned from emitting.
    connect(m_read.get(), &DeviceReadJob::finished, this, [this, back](DeviceReadJob::Result result) {
        readEnded(back, int(result));
    }, Qt::QueuedConnection);
    m_read->start(m_registers);
}

void SiteModuleWork::readEnded(bool back, int result)
{
    // Any result other than Done ends the work, adding the read job's own failure text when it has
    // one.
    if (DeviceReadJob::Result(result) != DeviceReadJob::Result::Done) {
        const QString failure = m_read->failure();
        end(QStringLiteral("Brak odpowiedzi z modułu %1.").arg(m_address) + (failure.isEmpty() ? QString() : u' ' + failure));
        return;
    }
    // Set once any read succeeds, even if a later write fails; differences are recomputed from
    // each read, so after the read-back they are what still differs.
    m_reached = true;
    (back ? m_after : m_before) = m_read->values();
    m_differences = siteDifferences(m_file, m_read->values());
    // In read mode or when nothing differs, nothing was written, so after equals before; verified
    // is set because the last read came back.
    if (back || m_mode == Mode::Read || m_differences.isEmpty()) {
        if (!back)
            m_after = m_before;
        m_verified = true;
        end();
        return;
    }
    m_toSend = siteWriteRuns(m_differences, m_before);
    writeNext();
}

void SiteModuleWork::writeNext()
{
    if (m_toSend.isEmpty()) {
        read(true);
        return;
    }
    const WriteRun run = m_toSend.takeFirst();
    // Numbers the runs: with 3 runs the sends report 1 of 3, 2 of 3 and 3 of 3, since sent plus
    // waiting plus the current one stays 3.
    Q_EMIT step(QStringLiteral("Zapis"), int(m_sent.size()) + 1, int(m_sent.size() + m_toSend.size()) + 1);
    m_writer->submit(ModbusRequest::run(quint16(run.first), run.words, true),
                     [self = QPointer(this), run](const RequestOutcome &outcome) {
                         // The QPointer drops an outcome that arrives after this object was
                         // destroyed; m_ended drops one after the work already ended.
                         if (!self || self->m_ended)
                             return;
                         // A failed write stops further writes but still reads back; the diagnosis
                         // set here is kept and end() appends to it.
                         if (!outcome.ok) {
                             self->m_diagnosis = QStringLiteral("Zapis rejestrów %1..%2 bez potwierdzenia: %3")
                                                     .arg(run.first)
                                                     .arg(run.first + run.words.size() - 1)
                                                     .arg(outcome.diagnosis);
                             // What did get through is checked all the same.
                             self->m_toSend.clear();
                             QMetaObject::invokeMethod(self, [self] { self->read(true); }, Qt::QueuedConnection);
                             return;
                         }
                         self->m_sent.append(run);
                         // The next run is queued rather than sent from inside the write service's
                         // callback.
                         QMetaObject::invokeMethod(self, [self] { self->writeNext(); }, Qt::QueuedConnection);
                     });
}

void SiteModuleWork::end(const QString &diagnosis)
{
    // Only the first call counts, so a timeout and a link state change together still finish once.
    if (m_ended)
        return;
    m_ended = true;
    // A later diagnosis is appended to an earlier one, such as a failed write's, with a space
    // between.
    if (!diagnosis.isEmpty())
        m_diagnosis = m_diagnosis.isEmpty() ? diagnosis : m_diagnosis + u' ' + diagnosis;
    if (m_tcp)
        m_tcp->closeLater();
    Q_EMIT finished();
}

#include "moc_sitemodulework.cpp"
