#pragma once

#include "lan/lanendpoints.h"
#include "lan/moduleselection.h"
#include "lan/moduletable.h"
#include "link/tcplinkstate.h"

// Qt
#include <QObject>
// std
#include <functional>

class PacketLog;

// The LAN side of the program: module search, the replies that fill the module
// table, the user's selection and edits, and the save of new network settings.
class LanModules : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxDatagram = 2001;
    static inline const QString ChooseModuleText =
        QStringLiteral("                    Wybierz moduł z listy !                    ");

    explicit LanModules(PacketLog &log, QObject *parent = nullptr);

    LanEndpoints &endpoints() { return m_endpoints; }
    ModuleTable &table() { return m_table; }
    const ModuleTable &table() const { return m_table; }
    ModuleSelection &selection() { return m_selection; }

    // The Modbus TCP connection tells through this whether it is closed,
    // connecting or connected; without one it is closed.
    void setTcpLinkStateSource(std::function<TcpLinkState()> source) { m_tcpLinkState = std::move(source); }
    TcpLinkState tcpLinkState() const { return m_tcpLinkState ? m_tcpLinkState() : TcpLinkState::Closed; }

public: // discovery
    void SearchModules();
    void HandleDiscoveryDatagram(const QString &peer, const QByteArray &bytes);

public: // the user's work on the table
    void SelectRow(int row);
    void StartEdit(int row, int column);
    void EndEdit(int row, int column, const QString &text);
    void SortByColumn(int column);
    void SaveModuleParams();

Q_SIGNALS:
    void message(const QString &text);
    void warning(const QString &title, const QString &text);
    void error(const QString &text);

private:
    void discoveryDatagram(const QByteArray &bytes, const QHostAddress &sender, quint16 senderPort);
    void markAddressConflicts(int newRow);
    void refreshSelectedModule(int row);
    StatusField labelField(int row, int column) const;

    PacketLog &m_log;
    LanEndpoints m_endpoints;
    ModuleTable m_table;
    ModuleSelection m_selection;
    std::function<TcpLinkState()> m_tcpLinkState;
    QString m_oldEditText;
};
