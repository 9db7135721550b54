#pragma once

#include "link/registerwriteservice.h"

// Qt
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QRandomGenerator64>
#include <QSet>
#include <QTimer>
// std
#include <map>
#include <memory>
#include <optional>

class AppContext;
class KalmoSimProcess;
class NetnsLab;
class QProcess;

// How long and how hard a soak run goes. Every value can be set from the
// environment: KALMO_SOAK_SEED, KALMO_SOAK_STEPS, KALMO_SOAK_SECONDS (a time
// budget that ends the run early; 0: none) and KALMO_SOAK_TIMEOUT_MS (the write
// service's wait for each confirmation).
struct SoakSettings
{
    quint64 seed = 1;
    int steps = 3000;
    int seconds = 0;
    int timeoutMs = 40;
    int attempts = 2;
    int lateReplyWindowMs = 300;

    SoakSettings withEnvironment() const;
};

// What a run did, and the first broken rule with the step it was seen after.
struct SoakFigures
{
    int steps = 0;
    qint64 elapsedMs = 0;
    int faultsSwitched = 0;
    int requests = 0;
    int confirmed = 0;       // answered by the device (writes that waited, reads)
    int sentUnconfirmed = 0; // went out without waiting for an answer
    int failed = 0;          // went out, no confirmation came
    int notSent = 0;         // refused as not sent
    int uploads = 0;
    int settles = 0;
    qint64 longestStallMs = 0; // the loop's longest gap, time spent waiting for a processor left out
    QString violation;
    int violationStep = -1;

    QString summary() const;
};

// Random interleavings of what an installer and a device can do, through the
// program's own context (write service, serial link, Modbus TCP link, DALI
// upload, device read) against two kalmo-sim devices: one on a pseudo-terminal,
// one LAN module in a namespace lab. After every step, and at the settle
// points where everything has finished, the rules of the write path are checked
// against what the devices logged and hold.
class SoakRun : public QObject
{
    Q_OBJECT
public:
    explicit SoakRun(const SoakSettings &settings);
    ~SoakRun() override;

    // Starts both simulators and the program's context; false with the reason in error().
    bool setUp();
    QString error() const { return m_error; }
    SoakFigures run();

private:
    enum Device { SerialDevice = 0, TcpDevice = 1, Devices = 2 };
    using RequestId = RegisterWriteService::RequestId;

    struct Request
    {
        ModbusRequest request;
        QList<int> sentTo;                 // the device of each send
        std::optional<bool> finishedOk;
        std::optional<RequestOutcome> outcome; // where the step asked for it
        std::optional<bool> callerResult;      // what WriteRegisters returned
        bool logConfirmed = false;             // the packet log called a reply a confirmation of it
        bool refusedWithMessage = false;       // "Brak połączenia z modułem !" while it was current
        QString madeBy;
        bool evidenceChecked = false;
    };
    struct Register
    {
        QSet<quint16> possible{0};
        std::optional<quint16> exact = quint16(0);
        RequestId lastToucher = 0;
    };
    struct Exchange
    {
        QByteArray request;
        QList<QByteArray> replies;
    };

    // steps
    void step();
    void writeSingle();
    void writeRun();
    void sendText(bool skipConfirmation);
    void startUpload();
    void readBack();
    void startVerify();
    void stopVerify();
    void toggleSerialPort();
    void switchLink();
    void tcpDropOrReconnect();
    void switchFault();
    void resetDevice();
    void pause(int ms);

    // the program's reports
    void requestMade(RequestId id, const ModbusRequest &request);
    void requestSent(const QByteArray &tcpFrame);
    void requestFinished(RequestId id, bool ok);
    void outcomeReported(RequestId id, const RequestOutcome &outcome);
    void trafficSeen(const TrafficRecord &record);
    void requestLogged(const TrafficRecord &record);
    void messageShown(const QString &text);

    // the devices' logs and memories
    void readDeviceLogs();
    void parseSerialLine(const QString &line);
    void parseLanLine(const QString &line);
    void frameReceived(int device, const QByteArray &frame);
    bool serialCommand(const QString &line, const QString &answer);
    bool lanCommand(const QString &line, const QString &answer);
    std::optional<QMap<int, quint16>> memoryOf(int device);

    // rules
    void settle();
    void checkAfterStep();
    void checkUpload(const QList<RequestId> &runs, bool ok, int failedRun);
    void checkRequestSettled(RequestId id, Request &request);
    bool hasEvidence(int device, const ModbusRequest &request) const;
    void checkRead(RequestId id, const Request &request);
    void checkMemory(int device, const QMap<int, quint16> &memory);
    void fail(const QString &what);

    RequestId currentRequest() const;
    int openDevice() const;
    quint16 randomRegister();

    SoakSettings m_settings;
    QRandomGenerator64 m_random;
    QString m_error;
    SoakFigures m_figures;
    int m_step = 0;

    std::unique_ptr<NetnsLab> m_lab;
    std::unique_ptr<KalmoSimProcess> m_serialSim;
    QProcess *m_lanSim = nullptr;
    QByteArray m_lanOutput;
    qsizetype m_serialParsed = 0;
    qsizetype m_lanParsed = 0;
    std::unique_ptr<AppContext> m_context;

    std::map<RequestId, Request> m_requests;
    QList<RequestId> m_unfinished; // in the order they were made
    std::optional<QString> m_nextMadeBy;
    RequestId m_lastMade = 0;
    RequestId m_lastSent = 0;
    RequestId m_lastFinished = 0;
    int m_forgotten = 0; // settled requests no longer kept
    QByteArray m_lastFrame[Devices];            // the last request each device logged
    QHash<QByteArray, int> m_answered[Devices]; // frame -> answers the device gave it that fit it
    QHash<QByteArray, int> m_sent[Devices];     // frame -> sends
    QHash<QByteArray, int> m_received[Devices]; // frame -> times the device got it
    QList<Exchange> m_exchanges[Devices];
    QMap<int, Register> m_registers[Devices];
    int m_noConfirmationMessages = 0;
    int m_diagnosisLines = 0;
    int m_failedWaiting = 0; // requests that waited for an answer and got none
    int m_failedWrites = 0;
    QList<RequestId> m_uploadRuns;
    int m_verifyRuns = 0;

    QTimer m_heartbeat;
    QElapsedTimer m_sinceBeat;
    qint64 m_queuedAtBeat = 0;
    bool m_watchingStalls = false;
};
