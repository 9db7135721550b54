#pragma once

#include "config/registerimage.h"
#include "lan/ipv4text.h"

// Qt
#include <QList>
#include <QString>
// std
#include <memory>
#include <optional>

// One module of a site as its folder describes it: a LAN module known by its MAC
// with the address it must end with, or a device behind the relay module on a
// serial port. The file's registers are what the device must hold.
struct SiteModule
{
    int line = 0;        // of its [[module]] in site.toml
    QString mac;         // "00:1A:2B:3C:4D:01"; empty for a serial device
    QString port;        // serial port path; empty for a LAN module
    std::optional<IPv4Bytes> ip, mask, gateway; // nothing: keep what the module has
    std::optional<QString> description;
    QString file;        // relative to the folder; empty: address only
    // The file's registers (checkedRegisters() picks those the site brings over);
    // shared so that a manifest is cheap to copy.
    std::shared_ptr<const RegisterImage> registers;

    bool isSerial() const { return !port.isEmpty(); }
    // The MAC, or the port for a serial device: how the site names it.
    QString identity() const { return isSerial() ? port : mac; }
};

// A mistake in the folder, named where the installer finds it.
struct SiteManifestError
{
    QString file;  // path as the folder names it ("site.toml", "salon.kmx")
    int line = 0;  // 0: the file as a whole
    QString field; // "mac", "ip", ...; empty for the file as a whole
    QString text;

    QString toText() const;
};

// The site folder: site.toml and one configuration file per module.
struct SiteManifest
{
    static inline const QString FileName = QStringLiteral("site.toml");

    QString folder;
    QString name;
    QString interfaceName;
    QList<SiteModule> modules;

    // Reads the folder; every mistake found goes to errors (nothing else is
    // trusted then: the caller sends nothing).
    static SiteManifest load(const QString &folder, QList<SiteManifestError> &errors);

    // The manifest's module with this MAC or port, or -1.
    int indexOf(const QString &identity) const;
    // The registers the site checks and writes for a module's file, ascending.
    static QList<int> checkedRegisters(const RegisterImage &image);
};
