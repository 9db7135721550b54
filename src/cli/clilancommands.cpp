/*
 * Runs the LAN commands on top of LanModules. discover sends one search, optionally filters the
 * table by the interface each module answered through, and prints one line per module. set-ip
 * finds a module by MAC, edits its row and saves it the way the window does, then searches again
 * and checks that the module reports the addresses it was given. Search wraps one search run: it
 * records which address each MAC answered from, turns LanModules errors into a failed flag, and
 * passes listener errors to progress. Every connection uses a QObject owned by the Search or the
 * function as its context, so no callback outlives the objects it captures.
 */
#include "clilancommands.h"

#include "base/eventwait.h"
#include "base/packetlog.h"
#include "cli/cliexit.h"
#include "cli/clioutput.h"
#include "cli/cliprogress.h"
#include "lan/discoveryreply.h"
#include "lan/ipv4text.h"
#include "lan/lanmodules.h"
#include "lan/mactext.h"
#include "lan/saveparamspacket.h"

// Qt
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>

namespace {

// How long a module takes to store its settings before it answers a search again.
constexpr int SaveSettleMs = 500;

// One search: the table as the window would show it, and from where each module
// answered (for --interface).
class Search
{
public:
    // Replies that DecodeDiscoveryReply rejects are ignored. If a MAC answers twice, the later
    // sender replaces the earlier one in the hash. The error lambda holds progress by reference,
    // so the CliProgress must outlive this Search; in both callers it is a parameter of the
    // enclosing function.
    Search(LanModules &lan, CliProgress &progress)
        : m_lan(lan)
    {
        QObject::connect(&lan.endpoints().discoveryListener(), &UdpEndpoint::datagramReceived, &m_context,
                         [this](const QByteArray &bytes, const QHostAddress &sender, quint16) {
                             if (const auto reply = DecodeDiscoveryReply(bytes))
                                 m_senders.insert(MacText(reply->mac), sender);
                         });
        QObject::connect(&lan, &LanModules::error, &m_context, [this, &progress](const QString &text) {
            m_failed = true;
            progress.note(text);
        });
        QObject::connect(&lan.endpoints(), &LanEndpoints::listenFailed, &m_context, [&progress](const QString &text) {
            progress.note(QStringLiteral("Nie można nasłuchiwać na porcie UDP: ") + text);
        });
    }

    // False when the search could not be sent.
    bool run(int waitMs)
    {
        // Both are reset so set-ip's second search sees neither the first search's senders nor its
        // errors.
        m_failed = false;
        m_senders.clear();
        m_lan.SearchModules();
        // Only an error signalled before SearchModules returns makes the run fail. An error during
        // the wait below sets the flag, but this run still returns true.
        if (m_failed)
            return false;
        // Replies are collected only during this pause. waitMs comes from --wait, which the parser
        // bounds to 100..60000.
        EventWait::pause(waitMs);
        return true;
    }

    // A MAC with no recorded sender gives a null QHostAddress, which lies in no subnet, so its row
    // is dropped when --interface is given.
    QHostAddress sender(const QString &mac) const { return m_senders.value(mac); }

private:
    LanModules &m_lan;
    QObject m_context;
    QHash<QString, QHostAddress> m_senders;
    bool m_failed = false;
};

bool answeredThrough(const QHostAddress &sender, const QNetworkInterface &interface)
{
    for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
        if (sender.isInSubnet(entry.ip(), entry.prefixLength()))
            return true;
    }
    return false;
}

// An empty number cell falls back to row + 1, so row 0 prints "1". A red IP cell adds one more
// field at the end, so conflicting rows have one more tab-separated field than the rest.
QString rowText(const ModuleTable &table, int row)
{
    QStringList fields;
    for (int column = ModuleTable::ColumnNumber; column < ModuleTable::ColumnCount; ++column) {
        QString text = table.text(row, column);
        if (column == ModuleTable::ColumnNumber && text.isEmpty())
            text = QString::number(row + 1);
        fields << (column == ModuleTable::ColumnDescription ? text.trimmed() : text);
    }
    if (table.cell(row, ModuleTable::ColumnIp).colour == StatusColour::Red)
        fields << QStringLiteral("KONFLIKT ADRESU IP");
    return fields.join(u'\t');
}

// Unlike the text form, number here is always row + 1. The compact form keeps each module on one
// output line.
QString rowJson(const ModuleTable &table, int row)
{
    QJsonObject object;
    object.insert(QStringLiteral("number"), row + 1);
    object.insert(QStringLiteral("mac"), table.text(row, ModuleTable::ColumnMac));
    object.insert(QStringLiteral("ip"), table.text(row, ModuleTable::ColumnIp));
    object.insert(QStringLiteral("mask"), table.text(row, ModuleTable::ColumnMask));
    object.insert(QStringLiteral("gateway"), table.text(row, ModuleTable::ColumnGateway));
    object.insert(QStringLiteral("version"), table.text(row, ModuleTable::ColumnVersion));
    object.insert(QStringLiteral("modbusStatus"), table.text(row, ModuleTable::ColumnMasterStatus));
    object.insert(QStringLiteral("configuratorStatus"), table.text(row, ModuleTable::ColumnConfigStatus));
    object.insert(QStringLiteral("description"), table.text(row, ModuleTable::ColumnDescription).trimmed());
    object.insert(QStringLiteral("addressConflict"),
                  table.cell(row, ModuleTable::ColumnIp).colour == StatusColour::Red);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// An empty interface name means no filtering. An unknown name exits with BadInput before any
// search is sent.
int CliLanCommands::discover(const CliCommand &command, CliProgress &progress)
{
    QNetworkInterface interface;
    if (!command.interfaceName.isEmpty()) {
        interface = QNetworkInterface::interfaceFromName(command.interfaceName);
        if (!interface.isValid()) {
            progress.note(QStringLiteral("Nie ma interfejsu sieciowego \"%1\".").arg(command.interfaceName));
            return CliExit::BadInput;
        }
    }
    PacketLog log;
    LanModules lan(log);
    Search search(lan, progress);
    progress.note(QStringLiteral("Wyszukiwanie modułów ..."));
    if (!search.run(command.waitMs))
        return CliExit::NoLink;
    const ModuleTable &table = lan.table();
    int shown = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (interface.isValid() && !answeredThrough(search.sender(table.text(row, ModuleTable::ColumnMac)), interface))
            continue;
        printLine(command.json ? rowJson(table, row) : rowText(table, row));
        ++shown;
    }
    progress.note(QStringLiteral("Znaleziono modułów: %1.").arg(shown));
    // NoLink also covers the case where modules answered but --interface filtered them all out.
    return shown > 0 ? CliExit::Success : CliExit::NoLink;
}

int CliLanCommands::setIp(const CliCommand &command, CliProgress &progress)
{
    PacketLog log;
    LanModules lan(log);
    Search search(lan, progress);
    progress.note(QStringLiteral("Wyszukiwanie modułu %1 ...").arg(command.mac));
    if (!search.run(command.waitMs))
        return CliExit::NoLink;
    // A negative row means no module with this MAC answered, so nothing has been written yet.
    int row = lan.table().findRow(ModuleTable::ColumnMac, command.mac);
    if (row < 0) {
        progress.note(QStringLiteral("Moduł %1 nie odpowiedział: nic nie wysłano.").arg(command.mac));
        return CliExit::NoLink;
    }

    // The same road as the window: pick the row, edit its cells, save.
    lan.SelectRow(row);
    // Without --description, value_or writes the row's current description back unchanged. Each
    // cell goes through StartEdit then EndEdit, as editing it in the window would.
    const QList<std::pair<int, QString>> edits{
        {ModuleTable::ColumnIp, command.ip},
        {ModuleTable::ColumnMask, command.mask},
        {ModuleTable::ColumnGateway, command.gateway},
        {ModuleTable::ColumnDescription,
         command.description.value_or(lan.table().text(row, ModuleTable::ColumnDescription))},
    };
    for (const auto &[column, text] : edits) {
        lan.StartEdit(row, column);
        lan.EndEdit(row, column, text);
    }
    bool sendFailed = false;
    // guard limits this connection to this function. Search's own handler also notes the error
    // message.
    QObject guard;
    QObject::connect(&lan, &LanModules::error, &guard, [&sendFailed] { sendFailed = true; });
    lan.SaveModuleParams();
    if (sendFailed)
        return CliExit::NoLink;
    progress.note(QStringLiteral("Wysłano nowe ustawienia do %1; wyszukiwanie ...").arg(command.mac));
    // Lets the module finish storing before the second search, so that search does not miss it.
    EventWait::pause(SaveSettleMs);

    if (!search.run(command.waitMs))
        return CliExit::NoLink;
    // The row is looked up again after the second search instead of reusing the earlier index.
    row = lan.table().findRow(ModuleTable::ColumnMac, command.mac);
    if (row < 0) {
        progress.note(QStringLiteral("Moduł %1 nie odpowiada po zapisie.").arg(command.mac));
        // NoConfirmation rather than NoLink, because the search itself was sent.
        return CliExit::NoConfirmation;
    }
    // Printed before the comparison so the user sees what the module reports even when it did not
    // take the new settings.
    printLine(rowText(lan.table(), row));
    const ModuleTable &table = lan.table();
    // Addresses as the module writes them: "10.077.0.011" typed is 10.77.0.11 shown.
    const auto same = [&](int column, const QString &typed) {
        return table.text(row, column) == IPv4Text(ParseIPv4(typed).bytes);
    };
    // The description is not compared, only the IP address, mask and gateway.
    const bool taken = same(ModuleTable::ColumnIp, command.ip) && same(ModuleTable::ColumnMask, command.mask)
        && same(ModuleTable::ColumnGateway, command.gateway);
    if (!taken) {
        progress.note(QStringLiteral("Moduł %1 nie przyjął nowych ustawień.").arg(command.mac));
        return CliExit::NoConfirmation;
    }
    return CliExit::Success;
}
