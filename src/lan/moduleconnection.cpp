/*
 * Drives the connect button against the TCP link: a press opens a connection to the selected
 * module's address, or closes a link that is not closed, then restarts a single-shot timer that
 * runs a new module search. While this object lives, LanModules reads the link state through it.
 */
#include "moduleconnection.h"

#include "lan/ipv4text.h"
#include "lan/lanmodules.h"
#include "link/tcplink.h"

ModuleConnection::ModuleConnection(LanModules &lan, TcpLink &link, QObject *parent)
    : QObject(parent)
    , m_lan(lan)
    , m_link(link)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(SearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, &m_lan, &LanModules::SearchModules);
    connect(&m_link, &TcpLink::stateChanged, this, &ModuleConnection::stateChanged);
    // While connecting or connected the selection stays on the connected module.
    m_lan.setTcpLinkStateSource([this] { return m_link.state(); });
}

ModuleConnection::~ModuleConnection()
{
    // Cleared so LanModules never calls the lambda holding this after destruction; it then reads
    // Closed.
    m_lan.setTcpLinkStateSource({});
}

TcpLinkState ModuleConnection::state() const
{
    return m_link.state();
}

void ModuleConnection::connectOrDisconnect()
{
    const ModuleSelection &selection = m_lan.selection();
    if (selection.description() == ModuleSelection::NoneText) {
        Q_EMIT message(LanModules::ChooseModuleText);
        return;
    }
    if (m_link.state() == TcpLinkState::Closed) {
        const ParsedIPv4 address = ParseIPv4(selection.ip());
        // Both unparsable text and the all-zero address are refused without touching the link.
        if (!address.valid || address.bytes == IPv4Bytes{}) {
            Q_EMIT message(QStringLiteral("Nieprawidłowy adres IP !"));
        } else {
            m_attempted = true;
            m_link.connectTo(IPv4Text(address.bytes), selection.description());
        }
    } else {
        m_link.closeLater();
    }
    // Reached after a bad address too, so every press past the selection check searches again
    // SearchDelayMs later; restarting the timer on quick presses leaves one search.
    m_searchTimer.start();
}

#include "moc_moduleconnection.cpp"
