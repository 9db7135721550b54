#pragma once

#include "app/devicecomparison.h"
#include "lan/ipv4text.h"
#include "site/sitemanifest.h"

// Qt
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
// std
#include <optional>

// What a module of the site is, against its folder.
enum class SiteState {
    Ok,          // address and registers as the folder says
    Address,     // IP, mask, gateway or description differ
    Differs,     // registers differ
    Missing,     // in the folder, not found
    Unknown,     // found, not in the folder: left alone
    Conflict,    // two modules answer with one address, or its address is held by another
    Unreachable, // found, but no reply over Modbus TCP (or on its serial port)
};

// "ok", "address", "differs", ...: the words scripts read.
QString siteStateName(SiteState state);
std::optional<SiteState> siteStateFromName(const QString &name);

// A module as its discovery reply shows it.
struct SiteFound
{
    QString mac;
    IPv4Bytes ip{}, mask{}, gateway{};
    QString description; // without the filling spaces
};

// One register the device holds otherwise than the file.
struct SiteDifference
{
    int reg = 0;
    QString meaning;
    quint16 file = 0;
    std::optional<quint16> device; // nothing: the device does not have it
};

// One row of a site: a module of the folder or one found beside it, what the
// plan saw and, after an apply, what was done and how it ended.
struct SiteModulePlan
{
    int manifestIndex = -1; // -1: found, not in the folder
    QString identity;       // MAC, or the serial port
    bool serial = false;
    QString file;
    std::optional<SiteFound> found;
    // The settings it must end with: the folder's, the module's own where the folder is silent.
    IPv4Bytes ip{}, mask{}, gateway{};
    QString description;

    SiteState state = SiteState::Ok;
    QList<SiteDifference> differences;
    QString diagnosis; // plain words for anything not ok

    // An apply's account.
    bool applied = false;
    SiteState result = SiteState::Ok;
    QMap<int, quint16> before, after; // the file's registers as read before and after
    QList<WriteRun> sent;
    QList<SiteDifference> left; // what still differs after the read-back
    std::optional<IPv4Bytes> addressBefore;

    // The address the module answers at now (its found one), dotted; empty when none.
    QString currentIp() const { return found ? IPv4Text(found->ip) : QString(); }
    bool addressDiffers() const;
    // "differs (3)" for a row with differences, the state's name otherwise.
    static QString stateText(SiteState state, int differences);
};

struct SitePlan
{
    QList<SiteModulePlan> modules; // the folder's order, then modules found beside it

    // Matches the search's replies to the folder: missing, unknown, conflicts and
    // address differences; found modules without either wait for their registers.
    static SitePlan match(const SiteManifest &manifest, const QList<SiteFound> &found);
    // Rows whose registers a read decides: in the folder, with a file, reachable
    // at one address of their own (or on a serial port).
    bool needsRead(int row) const;
    // Fills a row's differences from what the device holds and settles its state.
    void setDevice(int row, const SiteManifest &manifest, const QMap<int, quint16> &device);
};

// The differences between a file's registers and a device's.
QList<SiteDifference> siteDifferences(const RegisterImage &image, const QMap<int, quint16> &device);

// The runs that bring a device to its file: only what differs, never the restart
// command (a run that would rewrite it along the way is cut in two).
QList<WriteRun> siteWriteRuns(const QList<SiteDifference> &differences, const QMap<int, quint16> &device);

// The order of address changes: one at a time, never onto an address another
// module still answers at; a ring of modules that swap addresses goes through a
// free address. The caller reports each change's end before asking for the next.
class SiteAddressOrder
{
public:
    struct Move
    {
        QString mac;
        IPv4Bytes ip{}, mask{}, gateway{};
        QString description;
        bool temporary = false; // a stop on a free address on the way
    };

    SiteAddressOrder(const SitePlan &plan);

    // The next change; nothing when all are done or the rest wait for addresses
    // still held (see blocked()).
    std::optional<Move> next();
    void moved(const Move &move);
    void failed(const Move &move);
    // Changes that could not be made: their address is held by a module that did not move.
    QList<Move> blocked() const;

private:
    std::optional<IPv4Bytes> freeAddress(const Move &move) const;

    QList<Move> m_pending;
    QHash<QString, QString> m_holder;  // address -> MAC answering there
    QHash<QString, QString> m_current; // MAC -> its address now
    QSet<QString> m_reserved;          // every address the site wants
};
