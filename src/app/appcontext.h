#pragma once

// Qt
#include <QObject>

#include "app/devicereadjob.h"
#include "app/programstate.h"
#include "base/packetlog.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"
#include "dali/daliupload.h"
#include "diagnostics/recorderlog.h"
#include "lan/lanmodules.h"
#include "lan/moduleconnection.h"
#include "link/registerwriteservice.h"
#include "link/seriallink.h"
#include "link/tcplink.h"

// Everything the program shares between its windows for the whole run: the
// state with its start values, the packet log, the register write service, the
// links, the LAN modules, the DALI records and the recorder's log. It also ties them together: the
// links' states reach the status bar, a link mode closes the other link, and a
// failed upload releases the serial port.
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
    DaliUploadJob &daliUpload() { return m_daliUpload; }
    LanModules &lan() { return m_lan; }
    TcpLink &tcpLink() { return m_tcpLink; }
    ModuleConnection &moduleConnection() { return m_moduleConnection; }
    DeviceReadJob &deviceRead() { return m_deviceRead; }
    RecorderLog &recorderLog() { return m_recorderLog; }

    // The register image was filled anew (a file loaded, a device read): pages
    // that show a stored state show it again.
    void announceImageReplaced() { Q_EMIT imageReplaced(); }

Q_SIGNALS:
    void imageReplaced();

private:
    void wireDeviceRead();

    ProgramState m_state;
    PacketLog m_packetLog;
    RegisterWriteService m_writer{m_packetLog};
    SerialLink m_serialLink{m_packetLog, m_writer};
    RegisterImage m_registerImage;   // cleared at start
    DaliRecordTable m_daliRecords;   // ids 1..100, all empty, CurrentRecord 0
    DaliUploadJob m_daliUpload{m_daliRecords, m_registerImage, m_writer};
    LanModules m_lan{m_packetLog};
    TcpLink m_tcpLink{m_packetLog, m_writer};
    ModuleConnection m_moduleConnection{m_lan, m_tcpLink};
    DeviceReadJob m_deviceRead{m_writer};
    RecorderLog m_recorderLog; // fed by the feed listener from start
};
