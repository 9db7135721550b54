#pragma once

// Qt
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "base/statuscolour.h"
#include "devicelink.h"
#include "serialportendpoint.h"
#include "serialrxbuffer.h"
#include "traffic.h"

class PacketLog;
class RegisterWriteService;

// The link to the device through the relay module on a serial port: opening and
// closing it with its status texts, and the receive handler that gathers the
// 8-byte replies and confirms the write service's pending request. It is the only
// source of write confirmations.
class SerialLink : public QObject, public DeviceLink
{
    Q_OBJECT
public:
    static constexpr int RxIndicatorMs = 500;

    SerialLink(PacketLog &log, RegisterWriteService &writer, QObject *parent = nullptr);
    ~SerialLink() override;

public: // DeviceLink: the link counts as open exactly while PortOpenLamp is lit
    bool isLinkOpen() const override { return m_lampLit; }
    bool sendFrame(const QByteArray &frame) override;

public: // the port and the entries of the port list
    SerialPortEndpoint &port() { return m_port; }
    const QStringList &portEntries() const { return m_entries; }
    void relistPorts();
    void choosePort(const QString &selectorText);

public: // "Uruchom połączenie"
    // Opens the port when checked, closes it when not, and sets lamp and status.
    // Returns false when the port could not be opened; it is then closed.
    bool setPortOpen(bool checked);
    // Releases the port, as after a failed upload or when it vanished; the COM
    // page follows through openStateChanged().
    void close();
    bool isPortOpen() const { return m_port.isOpen(); }
    bool portOpenLampLit() const { return m_lampLit; }
    StatusColour portOpenLampColour() const { return m_lampColour; }
    // "BRAK POŁĄCZENIA", or the port's name with "OK" (lime) or "???" (yellow).
    const StatusField &status() const { return m_status; }

public: // received data
    void HandleSerialReceive(const QByteArray &chunk);
    const SerialRxBuffer &rxBuffer() const { return m_rxBuffer; }
    bool rxLampLit() const { return m_rxLampLit; }
    // "RX:" and the size of the last chunk, for 500 ms after it came.
    const StatusField &rxIndicator() const { return m_rxIndicator; }

Q_SIGNALS:
    void openStateChanged();
    void portEntriesChanged(const QStringList &entries);
    void rxLampChanged(bool lit);
    void statusChanged(const StatusField &status);
    void rxIndicatorChanged(const StatusField &field);
    void traffic(const TrafficRecord &record);

private:
    void applyOpenState();
    void rxTimerFired();
    void portLost();
    void setRxIndicator(const StatusField &field);

    PacketLog &m_log;
    RegisterWriteService &m_writer;
    SerialPortEndpoint m_port;
    QStringList m_entries;
    SerialRxBuffer m_rxBuffer;
    QTimer m_rxTimer;
    bool m_lampLit = false;
    StatusColour m_lampColour = StatusColour::Yellow;
    bool m_rxLampLit = false;
    StatusField m_status{QStringLiteral("BRAK POŁĄCZENIA"), StatusColour::ButtonFace, false};
    StatusField m_rxIndicator;
};
