#pragma once

// Qt
#include <QObject>

#include "app/packetlog.h"
#include "app/programstate.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "lan/lanmodules.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"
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
    SerialLink &serialLink() { return m_serialLink; }
    RegisterImage &registerImage() { return m_registerImage; }
    DaliRecordTable &daliRecords() { return m_daliRecords; }
    LanModules &lan() { return m_lan; }
    TcpLink &tcpLink() { return m_tcpLink; }

private:
    ProgramState m_state;
    PacketLog m_packetLog;
    RegisterWriteService m_writer{m_packetLog};
    SerialLink m_serialLink{m_state, m_packetLog, m_writer};
    RegisterImage m_registerImage;   // cleared at start
    DaliRecordTable m_daliRecords;   // ids 1..100, all empty, CurrentRecord 0
    LanModules m_lan{m_packetLog};
    TcpLink m_tcpLink{m_state, m_packetLog, m_writer, m_lan};
};
