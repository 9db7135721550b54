#pragma once

// Qt
#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// A pseudo-terminal whose master end the simulator serves; the configurator opens
// the slave end (slavePath) as its serial port. The simulator keeps the slave open
// itself, so a client closing and reopening the port is no hang-up here.
class PtyMaster : public QObject
{
    Q_OBJECT
public:
    explicit PtyMaster(QObject *parent = nullptr);
    ~PtyMaster() override;

    bool open(QString *errorText = nullptr);
    QString slavePath() const { return m_slavePath; }
    void write(const QByteArray &bytes);

Q_SIGNALS:
    void received(const QByteArray &bytes);

private:
    void readable();
    void writable();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_unwritten;
};
