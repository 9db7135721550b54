#pragma once

#include "base/packetlog.h"
#include "cli/clioptions.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"
#include "link/tcplink.h"

// Qt
#include <QObject>

class CliProgress;

// The program's write service with its two links, as one command needs them:
// opens the link the command line names, passes the service's messages on to
// standard error and releases the link at the end. No UDP port is touched.
class CliSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 5000;

    explicit CliSession(CliProgress &progress, QObject *parent = nullptr);
    ~CliSession() override;

    RegisterWriteService &writer() { return m_writer; }
    PacketLog &log() { return m_log; }

    // Opens the serial port or the Modbus TCP connection; on failure says why
    // on standard error and returns false.
    bool open(const CliLink &link, int timeoutMs);

private:
    bool openSerial(const CliLink &link);
    bool openTcp(const CliLink &link);

    CliProgress &m_progress;
    PacketLog m_log;
    RegisterWriteService m_writer{m_log};
    SerialLink m_serial{m_log, m_writer};
    TcpLink m_tcp{m_log, m_writer};
};
