/*
 * Builds and updates the plan that pairs a site manifest with the modules a search found.
 * SitePlan::match() makes one row per manifest module plus an Unknown row for each found MAC the
 * manifest lacks, then marks Conflict where a wanted address is held by a module that stays.
 * siteDifferences(), setDevice() and siteWriteRuns() compare a device's registers with the file
 * and turn the differences into write runs without the restart register. SiteAddressOrder orders
 * address changes: the caller takes next(), does the move, reports moved() or failed(), and
 * repeats until next() gives nothing; blocked() then holds what remains.
 */
#include "siteplan.h"

#include "app/registermeaning.h"
#include "lan/saveparamspacket.h"
#include "panel/panelregistermap.h"

namespace {

const QList<std::pair<SiteState, QString>> &stateNames()
{
    // One table serves both lookups, so siteStateName() and siteStateFromName() stay inverse; a
    // state absent from it names as an empty string.
    static const QList<std::pair<SiteState, QString>> names{
        {SiteState::Ok, QStringLiteral("ok")},
        {SiteState::Address, QStringLiteral("address")},
        {SiteState::Differs, QStringLiteral("differs")},
        {SiteState::Missing, QStringLiteral("missing")},
        {SiteState::Unknown, QStringLiteral("unknown")},
        {SiteState::Conflict, QStringLiteral("conflict")},
        {SiteState::Unreachable, QStringLiteral("unreachable")},
    };
    return names;
}

quint32 toNumber(const IPv4Bytes &a)
{
    return quint32(a[0]) << 24 | quint32(a[1]) << 16 | quint32(a[2]) << 8 | a[3];
}

IPv4Bytes fromNumber(quint32 n)
{
    return {quint8(n >> 24), quint8(n >> 16), quint8(n >> 8), quint8(n)};
}

} // namespace

QString siteStateName(SiteState state)
{
    for (const auto &[value, name] : stateNames()) {
        if (value == state)
            return name;
    }
    return QString();
}

std::optional<SiteState> siteStateFromName(const QString &name)
{
    for (const auto &[value, text] : stateNames()) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

bool SiteModulePlan::addressDiffers() const
{
    // False without a found reply; otherwise any wanted field that differs from what the module
    // reported counts.
    return found
        && (found->ip != ip || found->mask != mask || found->gateway != gateway
            || found->description != description);
}

QString SiteModulePlan::stateText(SiteState state, int differences)
{
    if (state == SiteState::Differs)
        return QStringLiteral("differs (%1)").arg(differences);
    return siteStateName(state);
}

SitePlan SitePlan::match(const SiteManifest &manifest, const QList<SiteFound> &found)
{
    SitePlan plan;
    // atAddress keeps every MAC answering at each IP, so two modules on one address stay visible;
    // foundByMac keeps the last index of a repeated MAC.
    QHash<QString, int> foundByMac;
    QHash<QString, QStringList> atAddress; // address -> MACs answering there
    for (int i = 0; i < found.size(); ++i) {
        foundByMac.insert(found[i].mac, i);
        atAddress[IPv4Text(found[i].ip)] << found[i].mac;
    }
    for (int i = 0; i < manifest.modules.size(); ++i) {
        const SiteModule &module = manifest.modules[i];
        SiteModulePlan row;
        row.manifestIndex = i;
        row.identity = module.identity();
        row.serial = module.isSerial();
        row.file = module.file;
        // Serial rows get no found reply or state here, since the search only answers for LAN
        // modules.
        if (!module.isSerial()) {
            if (!foundByMac.contains(module.mac)) {
                row.state = SiteState::Missing;
                row.diagnosis = QStringLiteral("Moduł %1 nie odpowiedział na wyszukiwanie.").arg(module.mac);
            } else {
                const SiteFound &seen = found[foundByMac.value(module.mac)];
                row.found = seen;
                // Each field the manifest leaves out takes the module's current value, so only
                // fields the manifest names can make the row Address.
                row.ip = module.ip.value_or(seen.ip);
                row.mask = module.mask.value_or(seen.mask);
                row.gateway = module.gateway.value_or(seen.gateway);
                row.description = module.description ? FitDescription(*module.description).trimmed() : seen.description;
                row.state = row.addressDiffers() ? SiteState::Address : SiteState::Ok;
            }
        }
        plan.modules.append(row);
    }
    // These rows never get manifestIndex set here, and the conflict pass below skips them.
    for (const SiteFound &seen : found) {
        if (manifest.indexOf(seen.mac) >= 0)
            continue;
        SiteModulePlan row;
        row.identity = seen.mac;
        row.found = seen;
        row.ip = seen.ip;
        row.mask = seen.mask;
        row.gateway = seen.gateway;
        row.description = seen.description;
        row.state = SiteState::Unknown;
        plan.modules.append(row);
    }

    // Conflicts, settled until none is added: a module that stays put keeps its
    // address, so one that wants that address cannot have it.
    const auto staysAt = [&](const QString &mac) {
        const int row = [&] {
            for (int r = 0; r < plan.modules.size(); ++r) {
                if (plan.modules[r].identity == mac)
                    return r;
            }
            return -1;
        }();
        const SiteModulePlan &holder = plan.modules[row];
        // A module stays when it is not moving or its wanted IP is its current one; a Conflict row
        // counts as staying.
        return holder.state != SiteState::Address || holder.ip == holder.found->ip;
    };
    // Repeats until a pass adds nothing, since a new Conflict row now stays and can block another.
    // E.g. A at .10 wants .11, B at .11 wants .12, C stays at .12: B conflicts, then A does. Each
    // pass either marks a new row or ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (SiteModulePlan &row : plan.modules) {
            if (row.manifestIndex < 0 || !row.found || row.state == SiteState::Conflict)
                continue;
            const QString current = IPv4Text(row.found->ip);
            const QString wanted = IPv4Text(row.ip);
            QStringList others = atAddress.value(wanted);
            others.removeAll(row.identity);
            QString holder;
            for (const QString &mac : std::as_const(others)) {
                if (staysAt(mac))
                    holder = mac;
            }
            if (!holder.isEmpty()) {
                row.state = SiteState::Conflict;
                // When the wanted address is the current one, the module stays put and another
                // staying module answers there too.
                row.diagnosis = wanted == current
                    ? QStringLiteral("Adres %1 ma także moduł %2.").arg(wanted, holder)
                    : QStringLiteral("Adres %1 ma już moduł %2: adresu nie zmieniono.").arg(wanted, holder);
                changed = true;
            }
        }
    }
    return plan;
}

bool SitePlan::needsRead(int row) const
{
    const SiteModulePlan &module = modules.at(row);
    // Unknown rows and rows without a file are never read; a serial device always is, since the
    // search cannot see it; a LAN module only when found.
    if (module.manifestIndex < 0 || module.file.isEmpty())
        return false;
    if (module.serial)
        return true;
    if (!module.found)
        return false;
    // Where two answer at one address, what answers a read is anybody's guess.
    const QString at = module.currentIp();
    for (const SiteModulePlan &other : modules) {
        if (&other != &module && other.found && other.currentIp() == at)
            return false;
    }
    return true;
}

QList<SiteDifference> siteDifferences(const RegisterImage &image, const QMap<int, quint16> &device)
{
    QList<SiteDifference> differences;
    // E.g. the file holds 5 in register 20: a device value of 7 gives {20, meaning, 5, 7}; a
    // device lacking register 20 gives the difference with device left empty.
    for (int reg : SiteManifest::checkedRegisters(image)) {
        const auto it = device.constFind(reg);
        if (it != device.constEnd() && it.value() == image.value(reg))
            continue;
        SiteDifference difference{reg, RegisterMeaning(reg), image.value(reg), std::nullopt};
        if (it != device.constEnd())
            difference.device = it.value();
        differences.append(difference);
    }
    return differences;
}

void SitePlan::setDevice(int row, const SiteManifest &manifest, const QMap<int, quint16> &device)
{
    SiteModulePlan &module = modules[row];
    const SiteModule &entry = manifest.modules.at(module.manifestIndex);
    // Without registers the differences are cleared; only an Ok row turns Differs, so Address or
    // Conflict is kept even when registers differ.
    module.differences = entry.registers ? siteDifferences(*entry.registers, device) : QList<SiteDifference>();
    if (module.state == SiteState::Ok && !module.differences.isEmpty())
        module.state = SiteState::Differs;
}

QList<WriteRun> siteWriteRuns(const QList<SiteDifference> &differences, const QMap<int, quint16> &device)
{
    QList<RegisterDifference> wanted;
    for (const SiteDifference &difference : differences)
        wanted.append({difference.reg, difference.file, difference.device});
    const int restart = PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart);
    QList<WriteRun> runs;
    // A run that spans the restart register is cut around it, e.g. run 10..14 with restart at 12
    // becomes 10..11 and 13..14; with restart first or last only one part remains.
    for (const WriteRun &run : DeviceComparison::writeRuns(wanted, device)) {
        const int last = run.first + int(run.words.size()) - 1;
        if (restart < run.first || restart > last) {
            runs.append(run);
            continue;
        }
        const int before = restart - run.first;
        if (before > 0)
            runs.append(WriteRun{run.first, run.words.mid(0, before)});
        if (restart < last)
            runs.append(WriteRun{restart + 1, run.words.mid(before + 1)});
    }
    return runs;
}

SiteAddressOrder::SiteAddressOrder(const SitePlan &plan)
{
    // Records who holds each found address and where each module is, reserves every address a
    // manifest row wants so a temporary address avoids them, and queues a move for each Address
    // row.
    for (const SiteModulePlan &row : plan.modules) {
        if (!row.found)
            continue;
        const QString at = IPv4Text(row.found->ip);
        m_holder.insert(at, row.identity);
        m_current.insert(row.identity, at);
        if (row.manifestIndex >= 0)
            m_reserved.insert(IPv4Text(row.ip));
        if (row.state == SiteState::Address)
            m_pending.append(Move{row.identity, row.ip, row.mask, row.gateway, row.description, false});
    }
}

std::optional<SiteAddressOrder::Move> SiteAddressOrder::next()
{
    const auto pendingMac = [&](const QString &mac) {
        return std::any_of(m_pending.cbegin(), m_pending.cend(), [&](const Move &m) { return m.mac == mac; });
    };
    // Moves are tried in queue order; the first whose target is free or already its own goes.
    for (const Move &move : std::as_const(m_pending)) {
        const QString wanted = IPv4Text(move.ip);
        const QString holder = m_holder.value(wanted);
        if (holder.isEmpty() || holder == move.mac)
            return move;
    }
    // Every address wanted is held: by a module that moves too (a ring of swaps:
    // one of them steps aside first), or by one that stays (blocked).
    for (const Move &move : std::as_const(m_pending)) {
        // Only a target held by another pending module forms a swap ring; moving this one to a
        // free address lets the ring turn. With no free address nothing is returned and the ring
        // stays in blocked().
        if (!pendingMac(m_holder.value(IPv4Text(move.ip))))
            continue;
        Move aside = move;
        aside.temporary = true;
        const std::optional<IPv4Bytes> free = freeAddress(move);
        if (!free)
            return std::nullopt;
        aside.ip = *free;
        return aside;
    }
    return std::nullopt;
}

void SiteAddressOrder::moved(const Move &move)
{
    const QString from = m_current.value(move.mac);
    // The old address is freed only if this module still holds it there.
    if (m_holder.value(from) == move.mac)
        m_holder.remove(from);
    const QString to = IPv4Text(move.ip);
    m_holder.insert(to, move.mac);
    m_current.insert(move.mac, to);
    // A temporary move keeps its entry pending, so next() later picks it again for its real
    // address.
    if (!move.temporary)
        m_pending.removeIf([&](const Move &m) { return m.mac == move.mac; });
}

void SiteAddressOrder::failed(const Move &move)
{
    // The maps are left as they were, so the failed module's address still counts as held.
    m_pending.removeIf([&](const Move &m) { return m.mac == move.mac; });
}

QList<SiteAddressOrder::Move> SiteAddressOrder::blocked() const
{
    // What remains once next() gives nothing: targets held by modules that stay, or rings without
    // a free address.
    return m_pending;
}

std::optional<IPv4Bytes> SiteAddressOrder::freeAddress(const Move &move) const
{
    // From the top of the module's own network down, skipping every address in
    // use or wanted by the site.
    const quint32 mask = toNumber(move.mask);
    const quint32 network = toNumber(move.ip) & mask;
    const quint32 hosts = ~mask;
    for (quint32 host = hosts - 1; host >= 1 && hosts - host < 1024; --host) {
        const IPv4Bytes candidate = fromNumber(network | host);
        const QString text = IPv4Text(candidate);
        if (!m_holder.contains(text) && !m_reserved.contains(text))
            return candidate;
    }
    return std::nullopt;
}
