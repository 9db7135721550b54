#pragma once

#include "link/tcplinkstate.h"

// Qt
#include <QObject>

class QTcpSocket;

// The TCP client the Modbus TCP connection rests on: a connect that does not
// block, connected and closed events on the user-interface thread (a failed
// connect ends in the closed event), sending while connected, and a close that
// runs from the event queue.
class TcpClientEndpoint : public QObject
{
    Q_OBJECT
public:
    explicit TcpClientEndpoint(QObject *parent = nullptr);
    ~TcpClientEndpoint() override;

    void connectTo(const QString &address, quint16 port);
    TcpLinkState state() const;
    QString remoteAddress() const { return m_address; }
    quint16 remotePort() const { return m_port; }
    bool send(const QByteArray &bytes);
    void closeLater();

Q_SIGNALS:
    void connected(int error);
    void closed(int error);
    void dataReceived(const QByteArray &bytes);

private:
    void socketStateChanged();
    void closeNow();

    QTcpSocket *m_socket = nullptr;
    QString m_address;
    quint16 m_port = 0;
    bool m_wasOpen = false;
};
