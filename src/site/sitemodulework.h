#pragma once

#include "site/siteplan.h"

// Qt
#include <QObject>
#include <QTimer>
// std
#include <memory>

class DeviceReadJob;
class PacketLog;
class RegisterWriteService;
class SerialLink;
class TcpLink;

// One module's share of a site run, on a link of its own so that modules go in
// parallel on one event loop: connect, read the file's registers, and for an
// apply write only those that differ and read them back.
class SiteModuleWork : public QObject
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 5000;

    enum class Mode { Read, Apply };
    // address: the module's Modbus TCP address; serialPort: a serial device instead.
    SiteModuleWork(Mode mode, const RegisterImage &file, QObject *parent = nullptr);
    ~SiteModuleWork() override;

    void setTimeout(int confirmationTimeoutMs, int attempts);
    void startTcp(const QString &address);
    void startSerial(const QString &port, qint32 baud);

    bool reached() const { return m_reached; }
    // The last read came back: differences() is what the device holds now.
    bool verified() const { return m_verified; }
    const QMap<int, quint16> &before() const { return m_before; }
    const QMap<int, quint16> &after() const { return m_after; }
    const QList<WriteRun> &sent() const { return m_sent; }
    // The differences left at the end (for a read: what the device holds otherwise).
    const QList<SiteDifference> &differences() const { return m_differences; }
    QString diagnosis() const { return m_diagnosis; }

Q_SIGNALS:
    // "Połączenie", "Odczyt", "Zapis", "Sprawdzenie" with its progress.
    void step(const QString &what, int done, int total);
    void finished();

private:
    void opened();
    void read(bool back);
    void readEnded(bool back, int result);
    void writeNext();
    void end(const QString &diagnosis = QString());

    Mode m_mode;
    const RegisterImage &m_file;
    QList<int> m_registers;
    std::unique_ptr<PacketLog> m_log;
    std::unique_ptr<RegisterWriteService> m_writer;
    std::unique_ptr<TcpLink> m_tcp;
    std::unique_ptr<SerialLink> m_serial;
    std::unique_ptr<DeviceReadJob> m_read;
    QTimer m_connectTimer;
    QString m_address;

    bool m_reached = false;
    bool m_verified = false;
    bool m_ended = false;
    QMap<int, quint16> m_before, m_after;
    QList<WriteRun> m_toSend, m_sent;
    QList<SiteDifference> m_differences;
    QString m_diagnosis;
};
