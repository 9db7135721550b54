#pragma once

// Qt
#include <QObject>

#include "app/packetlog.h"
#include "app/programstate.h"
#include "lan/lanmodules.h"
#include "link/registerwriteservice.h"
#include "link/tcplink.h"

// Everything the program shares between its windows for the whole run: the
// state with its start values, the packet log, the register write service, the
// LAN modules and the Modbus TCP connection.
// The windows hold a reference; nothing here knows about widgets.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr);
    ~AppContext() override;

    ProgramState &state() { return m_state; }
    PacketLog &packetLog() { return m_packetLog; }
    RegisterWriteService &writer() { return m_writer; }
    LanModules &lan() { return m_lan; }
    TcpLink &tcpLink() { return m_tcpLink; }

private:
    ProgramState m_state;
    PacketLog m_packetLog;
    RegisterWriteService m_writer{m_packetLog};
    LanModules m_lan{m_packetLog};
    TcpLink m_tcpLink{m_state, m_packetLog, m_writer, m_lan};
};
