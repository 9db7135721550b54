#pragma once

#include "link/tcplinkstate.h"

// Qt
#include <QObject>
#include <QTimer>

class LanModules;
class TcpLink;

// The connect button of the module search: opens the Modbus TCP connection to
// the module picked in the table, or closes it, and searches again 500 ms after
// every press so the table shows the module's new link state.
class ModuleConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int SearchDelayMs = 500;

    ModuleConnection(LanModules &lan, TcpLink &link, QObject *parent = nullptr);
    ~ModuleConnection() override;

    void connectOrDisconnect();
    TcpLinkState state() const;
    // Whether a connection was set up since the start: the button's caption
    // changes for good once one was.
    bool attempted() const { return m_attempted; }
    QTimer &searchTimer() { return m_searchTimer; }

Q_SIGNALS:
    void message(const QString &text);
    void stateChanged(TcpLinkState state);

private:
    LanModules &m_lan;
    TcpLink &m_link;
    QTimer m_searchTimer;
    bool m_attempted = false;
};
