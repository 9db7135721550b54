/*
 * Drives the program's module search for a site with a 20 ms timer. start collects one reply per
 * MAC until every expected MAC has answered and QuietMs more have passed, or until its time runs
 * out. awaitSettings polls with single broadcasts until one module answers with exactly the wanted
 * settings. sendSettings keeps the save packet it sends, and an await started after it resends
 * that packet every ResendMs, so it belongs just before awaitSettings. Each search reports once
 * through finished, and a failed send ends it unconfirmed.
 */
#include "sitesearch.h"

#include "base/packetlog.h"
#include "lan/discoveryreply.h"
#include "lan/lanmodules.h"
#include "lan/mactext.h"
#include "lan/saveparamspacket.h"

namespace {
constexpr int TickMs = 20;
} // namespace

SiteSearch::SiteSearch(QObject *parent)
    : QObject(parent)
    , m_log(std::make_unique<PacketLog>())
    , m_lan(std::make_unique<LanModules>(*m_log))
{
    connect(&m_lan->endpoints().discoveryListener(), &UdpEndpoint::datagramReceived, this, &SiteSearch::datagram);
    // A LanModules error marks the current search failed, which turns its finished into false.
    connect(m_lan.get(), &LanModules::error, this, [this](const QString &text) {
        m_failed = true;
        Q_EMIT failed(text.trimmed());
    });
    connect(&m_lan->endpoints(), &LanEndpoints::listenFailed, this, [this](const QString &text) {
        Q_EMIT failed(QStringLiteral("Nie można nasłuchiwać na porcie UDP: ") + text);
    });
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &SiteSearch::tick);
}

SiteSearch::~SiteSearch() = default;

void SiteSearch::start(int waitMs, const QSet<QString> &expected)
{
    m_found.clear();
    m_expected = expected;
    m_wanted.reset();
    m_limitMs = waitMs;
    m_quietSince = -1;
    m_clock.start();
    m_timer.start();
    search();
}

void SiteSearch::awaitSettings(const SiteFound &wanted, int timeoutMs)
{
    m_found.clear();
    m_expected.clear();
    m_wanted = wanted;
    m_limitMs = timeoutMs;
    m_clock.start();
    // With m_lastSave at zero, the first resend of the save packet comes ResendMs after the await
    // starts.
    m_lastSave = 0;
    m_timer.start();
    poll();
}

void SiteSearch::poll()
{
    m_failed = false;
    m_lastSearch = m_clock.elapsed();
    if (!m_lan->endpoints().SingleBroadcast(QByteArrayLiteral("QUORB_GET_INFO")))
        end(false);
}

void SiteSearch::search()
{
    m_failed = false;
    m_lastSearch = m_clock.elapsed();
    m_lan->SearchModules();
    // When SearchModules raises the error signal during the call, m_failed is already set here and
    // the search ends unconfirmed.
    if (m_failed)
        end(false);
}

void SiteSearch::datagram(const QByteArray &bytes, const QHostAddress &sender, quint16 senderPort)
{
    if (!m_timer.isActive() || m_lan->endpoints().isOwnDatagram(sender, senderPort))
        return;
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(bytes);
    if (!reply)
        return;
    // A reply counts only when its sender lies in one of the interface's subnets.
    if (m_interface.isValid()) {
        bool through = false;
        for (const QNetworkAddressEntry &entry : m_interface.addressEntries())
            through = through || sender.isInSubnet(entry.ip(), entry.prefixLength());
        if (!through)
            return;
    }
    SiteFound found{MacText(reply->mac), reply->ip, reply->mask, reply->gateway, reply->descriptionText.trimmed()};
    if (found.mac == u"00:00:00:00:00:00")
        return;
    // While settings are awaited, only a reply matching all five fields ends the search; every
    // other reply, the same module's old settings included, is ignored.
    if (m_wanted) {
        if (found.mac == m_wanted->mac && found.ip == m_wanted->ip && found.mask == m_wanted->mask
            && found.gateway == m_wanted->gateway && found.description == m_wanted->description) {
            m_found.insert(found.mac, found);
            end(true);
        }
        return;
    }
    // The first reply of each MAC is kept; later replies from that MAC do not update it.
    if (m_found.contains(found.mac))
        return;
    m_found.insert(found.mac, found);
    // The quiet window opens once, when the last expected MAC answers. With nothing expected, the
    // search runs to its limit.
    if (m_quietSince < 0 && !m_expected.isEmpty()) {
        bool all = true;
        for (const QString &mac : std::as_const(m_expected))
            all = all && m_found.contains(mac);
        if (all)
            m_quietSince = m_clock.elapsed();
    }
}

void SiteSearch::tick()
{
    const qint64 now = m_clock.elapsed();
    if (now >= m_limitMs) {
        // Running out of time is a normal end for a site search, but for an await it means not
        // confirmed.
        end(!m_wanted);
        return;
    }
    if (m_wanted) {
        // The module stores its settings before it answers again: ask until it does.
        if (!m_savePacket.isEmpty() && now - m_lastSave >= ResendMs) {
            m_lastSave = now;
            if (!m_lan->endpoints().SingleBroadcast(m_savePacket)) {
                end(false);
                return;
            }
        }
        // Soon after the save at first (a module usually answers within
        // milliseconds), then at the steady pace.
        if (now - m_lastSearch >= (now < RepeatMs ? FirstRepeatMs : RepeatMs))
            poll();
        return;
    }
    if (m_quietSince >= 0 && now - m_quietSince >= QuietMs)
        end(true);
}

void SiteSearch::end(bool confirmed)
{
    // Ticks, matching replies and failed sends can all reach here; only the first emits finished.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    Q_EMIT finished(confirmed && !m_failed);
}

bool SiteSearch::sendSettings(const SiteFound &settings)
{
    QByteArray mac;
    // Each colon-separated part is read as hex, so "0a:1b:…" gives the bytes 0x0a, 0x1b and so on.
    for (const QString &part : settings.mac.split(u':'))
        mac.append(char(part.toUInt(nullptr, 16)));
    m_savePacket = SaveParamsPacket(mac, settings.ip, settings.mask, settings.gateway, settings.description);
    return m_lan->endpoints().SingleBroadcast(m_savePacket);
}

#include "moc_sitesearch.cpp"
