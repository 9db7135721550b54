/*
 * Keeps the table of modules found on the LAN, and the user's selection and edits, in step with
 * each other. Discovery datagrams arrive through discoveryDatagram, which drops this program's own
 * broadcasts. HandleDiscoveryDatagram then logs, decodes, skips known MACs, appends one row, marks
 * address conflicts and refreshes the selection. The selection holds a 1-based row number, 0
 * meaning none; SelectRow sets it, SortByColumn resets it, and SaveModuleParams reads it back to
 * broadcast that row's addresses and description.
 */
#include "lanmodules.h"

#include "base/hextoint.h"
#include "base/packetlog.h"
#include "lan/discoveryreply.h"
#include "lan/ipv4text.h"
#include "lan/mactext.h"
#include "lan/saveparamspacket.h"

namespace {
const QString ZeroMac = QStringLiteral("00:00:00:00:00:00");

QString peerText(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}
} // namespace

LanModules::LanModules(PacketLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{
    connect(&m_endpoints.discoveryListener(), &UdpEndpoint::datagramReceived, this,
            &LanModules::discoveryDatagram);
    connect(&m_endpoints, &LanEndpoints::sendFailed, this, [this](const QString &reason) {
        Q_EMIT error(QStringLiteral("Nie udało się wysłać polecenia w sieci LAN:\n") + reason);
    });
}

void LanModules::SearchModules()
{
    // Clearing first lets modules already listed be added again from the new answers; the feed
    // listener is not held during a search.
    m_table.clear();
    m_endpoints.CommandBurst(QByteArrayLiteral("QUORB_GET_INFO"), false);
}

void LanModules::discoveryDatagram(const QByteArray &bytes, const QHostAddress &sender, quint16 senderPort)
{
    // Our own broadcasts come back to this computer's listeners; they are commands,
    // not replies, however much their first five letters look like one.
    if (m_endpoints.isOwnDatagram(sender, senderPort))
        return;
    HandleDiscoveryDatagram(peerText(sender), bytes);
}

void LanModules::HandleDiscoveryDatagram(const QString &peer, const QByteArray &bytes)
{
    // Oversized datagrams are dropped before they are logged; every other datagram is logged even
    // when it decodes to nothing.
    if (bytes.size() > MaxDatagram)
        return;
    m_log.AppendLogLine(QStringLiteral(":  ") + peer + QStringLiteral("->   ") + DiscoveryHexDump(bytes));
    m_log.AppendLogLine(QStringLiteral("HEADER: ") + HeaderText(bytes));

    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(bytes);
    if (!reply)
        return;
    const QString mac = MacText(reply->mac);
    // Each of the three copies of the search gets answered, but the MAC check keeps one row per
    // module; a reply with an all-zero MAC gets no row.
    if (mac == ZeroMac || m_table.hasMac(mac))
        return;

    // The row goes in whole: the grid hears of it once.
    ModuleTable::Row cells;
    cells[ModuleTable::ColumnMac].text = mac;
    cells[ModuleTable::ColumnIp].text = IPv4Text(reply->ip);
    cells[ModuleTable::ColumnMask].text = IPv4Text(reply->mask);
    cells[ModuleTable::ColumnGateway].text = IPv4Text(reply->gateway);
    cells[ModuleTable::ColumnVersion].text = reply->versionText;
    cells[ModuleTable::ColumnDescription].text = reply->descriptionText;
    const StatusCell master = MasterStatusCell(*reply);
    const StatusCell config = ConfigStatusCell(*reply);
    cells[ModuleTable::ColumnMasterStatus] = {master.text, master.colour, false, QString()};
    cells[ModuleTable::ColumnConfigStatus] = {config.text, config.colour, false, QString()};
    const int row = m_table.appendRow(cells);

    markAddressConflicts(row);
    // A module picked before this search gets its labels from its new row as soon as it answers.
    if (m_selection.mac() == mac)
        refreshSelectedModule(row);
}

void LanModules::markAddressConflicts(int newRow)
{
    // Through the table's address index: a reply costs the same however many
    // modules are listed, so a flood of replies cannot freeze the window.
    const QString ip = m_table.text(newRow, ModuleTable::ColumnIp);
    if (m_table.rowsWithAddress(ip) > 1) {
        for (int row : m_table.unmarkedRowsWithAddress(ip))
            m_table.setColour(row, ModuleTable::ColumnIp, StatusColour::Red);
    }
    // Only a conflict that has really gone is cleared (its partner's address was
    // edited): two older modules with one address stay marked when a third,
    // different one answers, and the marks of invalid edited addresses stay as
    // the user left them.
    for (int row : m_table.loneMarkedRows()) {
        if (row != newRow && ParseIPv4(m_table.text(row, ModuleTable::ColumnIp)).valid)
            m_table.setColour(row, ModuleTable::ColumnIp, StatusColour::Window);
    }
}

StatusField LanModules::labelField(int row, int column) const
{
    const ModuleCell cell = m_table.cell(row, column);
    // The flag is false only for the not-connected text; the empty status cells of QUORB rows give
    // true.
    return {cell.text, cell.colour, cell.text != NotConnectedStatusText()};
}

void LanModules::refreshSelectedModule(int row)
{
    m_selection.setStatuses(labelField(row, ModuleTable::ColumnMasterStatus),
                            labelField(row, ModuleTable::ColumnConfigStatus));
    // The status labels follow every answer; the bold and green marking appear only while the TCP
    // link is connected.
    if (tcpLinkState() != TcpLinkState::Connected)
        return;
    m_table.setBold(row, true);
    for (int column : {ModuleTable::ColumnMac, ModuleTable::ColumnMask, ModuleTable::ColumnGateway,
                       ModuleTable::ColumnVersion})
        m_table.setColour(row, column, StatusColour::Lime);
    // A red conflict mark stays: it matters more than the connection.
    if (m_table.cell(row, ModuleTable::ColumnIp).colour == StatusColour::Window)
        m_table.setColour(row, ModuleTable::ColumnIp, StatusColour::Lime);
}

void LanModules::SelectRow(int row)
{
    if (!m_table.hasRow(row))
        return;
    // The selection's module texts change only in the Closed state; the number-column marking
    // moves in every state.
    if (tcpLinkState() == TcpLinkState::Closed) {
        // Stored 1-based, so 0 stays free to mean no row.
        m_selection.setSelectedRow(row + 1);
        m_selection.setModule(m_table.text(row, ModuleTable::ColumnDescription),
                              m_table.text(row, ModuleTable::ColumnIp), m_table.text(row, ModuleTable::ColumnMac),
                              m_table.text(row, ModuleTable::ColumnVersion));
        m_selection.setStatuses(labelField(row, ModuleTable::ColumnMasterStatus),
                                labelField(row, ModuleTable::ColumnConfigStatus));
        m_selection.setAddressConflict(m_table.cell(row, ModuleTable::ColumnIp).colour == StatusColour::Red);
    }
    // Every row's number cell is reset first, so at most one row is lime.
    for (int other = 0; other < m_table.rowCount(); ++other)
        m_table.setColour(other, ModuleTable::ColumnNumber, StatusColour::Window);
    m_table.setColour(row, ModuleTable::ColumnNumber, StatusColour::Lime);
}

void LanModules::StartEdit(int row, int column)
{
    // EndEdit puts this text into the cell's hint as the old value.
    m_oldEditText = m_table.text(row, column);
}

void LanModules::EndEdit(int row, int column, const QString &text)
{
    if (!m_table.hasRow(row) || !ModuleTable::isEditable(column))
        return;
    const QString newText = column == ModuleTable::ColumnDescription ? FitDescription(text) : text;
    QString hint = QStringLiteral("BYŁO: [") + m_oldEditText + QStringLiteral("]     JEST: [") + newText + u']';
    StatusColour colour = StatusColour::Yellow;
    if (column == ModuleTable::ColumnIp || column == ModuleTable::ColumnMask || column == ModuleTable::ColumnGateway) {
        if (!ParseIPv4(newText).valid) {
            colour = StatusColour::Red;
            hint += column == ModuleTable::ColumnIp     ? QStringLiteral("   NIEPRAWIDŁOWY ADRES IP URZĄDZENIA!")
                : column == ModuleTable::ColumnMask ? QStringLiteral("   NIEPRAWIDŁOW MASKA !")
                                                    : QStringLiteral("   NIEPRAWIDŁOWY ADRES IP BRAMY!");
        }
    }
    // The existing cell is copied and changed, so its other fields survive the edit.
    ModuleCell cell = m_table.cell(row, column);
    cell.text = newText;
    cell.colour = colour;
    cell.tooltip = hint;
    m_table.setCell(row, column, cell);
    m_table.setShowsTooltips(true);
}

void LanModules::SortByColumn(int column)
{
    m_table.sortByColumn(column);
    // Sorting moves rows, so the stored row number no longer fits and is set to none; a save then
    // asks for a new pick.
    m_selection.setSelectedRow(0);
}

void LanModules::SaveModuleParams()
{
    if (m_selection.description() == ModuleSelection::NoneText) {
        Q_EMIT message(ChooseModuleText);
        return;
    }
    // A row number of 0, as a sort leaves it, gives -1 here and leads to the warning.
    const int row = m_selection.selectedRow() - 1;
    // A later search may have brought fewer rows than the one picked: nothing to read there.
    if (row < 0 || !m_table.hasRow(row)) {
        Q_EMIT warning(QStringLiteral("UWAGA !"), QStringLiteral("Wybierz w tabeli urządzenie do aktualizacji."));
        return;
    }
    const QString macText = m_table.text(row, ModuleTable::ColumnMac);
    QByteArray mac;
    for (int i = 0; i < 6; ++i)
        mac.append(char(HexToInt(macText.mid(i * 3, 2))));
    const ParsedIPv4 ip = ParseIPv4(m_table.text(row, ModuleTable::ColumnIp));
    const ParsedIPv4 mask = ParseIPv4(m_table.text(row, ModuleTable::ColumnMask));
    const ParsedIPv4 gateway = ParseIPv4(m_table.text(row, ModuleTable::ColumnGateway));
    // An invalid address in any of the three columns stops the save without a message.
    if (!ip.valid || !mask.valid || !gateway.valid)
        return;
    // One broadcast, not a burst; a failure reaches the user through sendFailed and the error
    // signal connected in the constructor.
    m_endpoints.SingleBroadcast(SaveParamsPacket(mac, ip.bytes, mask.bytes, gateway.bytes,
                                                 m_table.text(row, ModuleTable::ColumnDescription)));
}

#include "moc_lanmodules.cpp"
