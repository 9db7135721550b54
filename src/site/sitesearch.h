#pragma once

#include "site/siteplan.h"

// Qt
#include <QElapsedTimer>
#include <QMap>
#include <QNetworkInterface>
#include <QObject>
#include <QSet>
#include <QTimer>

class LanModules;
class PacketLog;

// The module search as a site needs it, over the program's own search: a search
// that ends once every module of the folder answered and the network went quiet
// (or when its time is up), and a search for one module repeated until it
// answers with the settings it was sent, which ends the moment it does.
class SiteSearch : public QObject
{
    Q_OBJECT
public:
    // Once every module looked for has answered, others get this long to answer too.
    static constexpr int QuietMs = 300;
    // While a module's new settings are awaited: a single search this often (the
    // whole site answers each), and the settings again this often, in case the
    // save was lost on a busy network.
    static constexpr int FirstRepeatMs = 20;
    static constexpr int RepeatMs = 200;
    static constexpr int ResendMs = 1000;

    explicit SiteSearch(QObject *parent = nullptr);
    ~SiteSearch() override;

    // Only replies that came through this interface count (none: all).
    void setInterface(const QNetworkInterface &interface) { m_interface = interface; }

    // Searches for up to waitMs; ends early once every MAC of expected answered.
    void start(int waitMs, const QSet<QString> &expected);
    // Repeats the search until the module answers with these settings or timeoutMs passed.
    void awaitSettings(const SiteFound &wanted, int timeoutMs);

    // Sends the module its new settings (the save packet); false when it could not be sent.
    bool sendSettings(const SiteFound &settings);

    bool isRunning() const { return m_timer.isActive(); }
    // The modules that answered the last search, by MAC.
    QList<SiteFound> found() const { return m_found.values(); }

Q_SIGNALS:
    // A search ended (for awaitSettings: confirmed says whether the module answered as wanted).
    void finished(bool confirmed);
    // The search could not be sent.
    void failed(const QString &text);

private:
    void datagram(const QByteArray &bytes, const QHostAddress &sender, quint16 senderPort);
    void tick();
    void end(bool confirmed);
    void search();
    void poll();

    std::unique_ptr<PacketLog> m_log;
    std::unique_ptr<LanModules> m_lan;
    QNetworkInterface m_interface;
    QMap<QString, SiteFound> m_found;
    QSet<QString> m_expected;
    std::optional<SiteFound> m_wanted;
    QElapsedTimer m_clock;
    qint64 m_quietSince = -1;
    int m_limitMs = 0;
    qint64 m_lastSearch = 0;
    qint64 m_lastSave = 0;
    QByteArray m_savePacket;
    QTimer m_timer;
    bool m_failed = false;
};
