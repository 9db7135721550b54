#include "appcontext.h"

// std
#include <memory>

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{
    m_writer.setSerialLink(&m_serialLink);

    // The status bar shows whichever link changed last; only one is open at a time.
    connect(&m_serialLink, &SerialLink::statusChanged, &m_state, &ProgramState::setStatus);
    connect(&m_tcpLink, &TcpLink::statusChanged, &m_state, &ProgramState::setStatus);
    connect(&m_serialLink, &SerialLink::rxIndicatorChanged, &m_state, &ProgramState::setRxIndicator);

    // The LAN mode releases the serial port; the COM mode closes the Modbus TCP
    // connection.
    connect(&m_state, &ProgramState::linkModeChanged, this, [this](LinkMode mode) {
        if (mode == LinkMode::Lan)
            m_serialLink.close();
        else if (m_tcpLink.state() != TcpLinkState::Closed)
            m_tcpLink.closeLater();
    });

    // Whatever a module forwards goes into the recorder's log, shown or not.
    connect(&m_lan.endpoints().feedListener(), &UdpEndpoint::datagramReceived, &m_recorderLog,
            [this](const QByteArray &bytes, const QHostAddress &sender, quint16) {
                m_recorderLog.takeDatagram(sender, bytes);
            });

    // The upload drives the gauge; a run the device did not confirm ends it and
    // releases the serial port. Over TCP the connection stays, so the installer
    // can try again.
    connect(&m_daliUpload, &DaliUploadJob::started, this, [this] { m_state.setGauge(true, 0, DaliUploadJob::Runs); });
    connect(&m_daliUpload, &DaliUploadJob::progress, this, [this](int run, int runs) { m_state.setGauge(true, run, runs); });
    connect(&m_daliUpload, &DaliUploadJob::finished, this, [this](bool ok) {
        m_state.setGauge(false, m_state.gaugeValue(), DaliUploadJob::Runs);
        if (ok)
            return;
        m_packetLog.AppendLogLine(DaliUploadJob::failureText(m_daliUpload.failedRun()));
        if (!m_writer.busy()) {
            m_serialLink.close();
            return;
        }
        // Commands made while the last run waited still go out first, each with
        // its own answer; then the port is released.
        auto pending = std::make_shared<QMetaObject::Connection>();
        *pending = connect(&m_writer, &RegisterWriteService::idle, this, [this, pending] {
            disconnect(*pending);
            m_serialLink.close();
        });
    });
    wireDeviceRead();
}

void AppContext::wireDeviceRead()
{
    connect(&m_deviceRead, &DeviceReadJob::started, this, [this](int runs) { m_state.setGauge(true, 0, runs); });
    connect(&m_deviceRead, &DeviceReadJob::progress, this, [this](int run, int runs) { m_state.setGauge(true, run, runs); });
    connect(&m_deviceRead, &DeviceReadJob::finished, this,
            [this] { m_state.setGauge(false, m_state.gaugeValue(), m_state.gaugeMaximum()); });
}

AppContext::~AppContext()
{
    m_writer.setSerialLink(nullptr);
}

#include "moc_appcontext.cpp"
