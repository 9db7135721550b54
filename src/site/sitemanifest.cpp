/*
 * Reads site.toml from a site folder with toml++ and turns it into a SiteManifest, collecting
 * every mistake as a SiteManifestError instead of stopping at the first. load() parses the text,
 * records unknown sections and fields, reads [site] and then each [[module]] entry. For each
 * module it checks that exactly one of mac or port is given, that no MAC, IP or port repeats, and
 * that a named configuration file exists and loads into a RegisterImage. The anonymous Reader
 * holds a reference to the caller's error list, so every check appends to that list as it goes.
 */
#include "sitemanifest.h"

#include "config/configfilestorage.h"
#include "panel/panelregistermap.h"

// Qt
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <toml++/toml.h>

namespace {

// Decodes the view as UTF-8 using its explicit length, because a toml++ string view need not end
// with a null byte.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// The line where toml++ recorded the node's start, so each error points at the entry that caused
// it.
int lineOf(const toml::node &node)
{
    return int(node.source().begin.line);
}

// Accepts six colon-separated pairs of hex digits in either case, e.g. "00:1a:2B:3C:4D:5E"; load()
// uppercases the MAC first, so duplicates compare equal whatever case they were written in.
bool isMac(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return pattern.match(text).hasMatch();
}

// Bound to one error list; it records mistakes instead of throwing, so load() keeps reading and
// reports all of them at once.
class Reader
{
public:
    Reader(QList<SiteManifestError> &errors)
        : m_errors(errors)
    {
    }

    // Every error recorded here names site.toml as its file; errors inside a module's own
    // configuration file are appended by load() directly.
    void fail(int line, const QString &field, const QString &message)
    {
        m_errors.append({SiteManifest::FileName, line, field, message});
    }

    // A string field, or nothing when it is absent; a field of another type is a mistake.
    std::optional<QString> string(const toml::table &table, const char *field)
    {
        const toml::node *node = table.get(field);
        if (!node)
            return std::nullopt;
        // value_exact accepts only a TOML string, so a number or boolean in a text field is
        // reported rather than converted.
        if (const auto value = node->value_exact<std::string>())
            return text(*value);
        fail(lineOf(*node), QString::fromLatin1(field), QStringLiteral("ma być tekstem w cudzysłowie"));
        return std::nullopt;
    }

    // An absent field gives nothing without an error; a non-string is already reported by
    // string(); text that does not parse is reported with what naming the kind of address
    // expected.
    std::optional<IPv4Bytes> address(const toml::table &table, const char *field, const QString &what)
    {
        const std::optional<QString> value = string(table, field);
        if (!value)
            return std::nullopt;
        const ParsedIPv4 parsed = ParseIPv4(*value);
        if (!parsed.valid) {
            // table.get(field) is non-null here because string() returned a value for it.
            fail(lineOf(*table.get(field)), QString::fromLatin1(field),
                 QStringLiteral("\"%1\" nie jest %2").arg(*value, what));
            return std::nullopt;
        }
        return parsed.bytes;
    }

    // Reports each key not in known at its own line; the values of known keys are not looked at
    // here.
    void unknownFields(const toml::table &table, const QSet<QString> &known)
    {
        for (const auto &[key, node] : table) {
            const QString name = text(key.str());
            if (!known.contains(name))
                fail(lineOf(node), name, QStringLiteral("nieznane pole"));
        }
    }

private:
    QList<SiteManifestError> &m_errors;
};

} // namespace

// Builds "file:line: field: text", dropping the line when it is 0 and the field when empty, e.g.
// {"site.toml", 12, "ip", t} gives "site.toml:12: ip: t".
QString SiteManifestError::toText() const
{
    QString where = file;
    if (line > 0)
        where += u':' + QString::number(line);
    if (!field.isEmpty())
        where += QStringLiteral(": ") + field;
    return where + QStringLiteral(": ") + text;
}

QList<int> SiteManifest::checkedRegisters(const RegisterImage &image)
{
    // The restart command is a command, not a setting: a file that holds it does
    // not restart a device on every run.
    const int restart = PanelRegisterMap::registerOf(PanelRegisterMap::Field::Restart);
    // Scans from FirstRegister + 1 up to LastRegister, so FirstRegister itself is never listed and
    // the result is ascending.
    QList<int> registers;
    for (int reg = RegisterImage::FirstRegister + 1; reg <= RegisterImage::LastRegister; ++reg) {
        if (reg != restart && image.holdsValue(reg))
            registers << reg;
    }
    return registers;
}

int SiteManifest::indexOf(const QString &identity) const
{
    // Compares case-insensitively, so a lowercase MAC still matches the uppercased one load()
    // stores; port paths compare the same way. The first match wins.
    for (int i = 0; i < modules.size(); ++i) {
        if (modules[i].identity().compare(identity, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

SiteManifest SiteManifest::load(const QString &folder, QList<SiteManifestError> &errors)
{
    // Every return path hands back what was read so far; callers must judge by errors, not by the
    // result, whether it can be used.
    SiteManifest manifest;
    manifest.folder = folder;
    const QDir dir(folder);
    QFile file(dir.filePath(FileName));
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append({FileName, 0, QString(), QStringLiteral("nie można odczytać pliku: ") + file.errorString()});
        return manifest;
    }
    const QByteArray bytes = file.readAll();
    const std::string_view source(bytes.constData(), std::size_t(bytes.size()));
    toml::table root;
    try {
        // toml::parse throws parse_error on bad syntax here, and the line where the bad source
        // starts is reported.
        root = toml::parse(source, FileName.toStdString());
    } catch (const toml::parse_error &error) {
        errors.append({FileName, int(error.source().begin.line), QString(),
                       QStringLiteral("błąd składni TOML: ") + text(error.description())});
        return manifest;
    }
    Reader reader(errors);
    // First pass over the top level: any key other than site and module is recorded, but reading
    // continues.
    for (const auto &[key, node] : root) {
        const QString name = text(key.str());
        if (name != u"site" && name != u"module")
            reader.fail(lineOf(node), name, QStringLiteral("nieznana sekcja"));
    }
    // [site] is optional; when it is a table, a missing name or interface becomes an empty string.
    if (const toml::node *site = root.get("site")) {
        if (const toml::table *table = site->as_table()) {
            manifest.name = reader.string(*table, "name").value_or(QString());
            manifest.interfaceName = reader.string(*table, "interface").value_or(QString());
            reader.unknownFields(*table, {QStringLiteral("name"), QStringLiteral("interface")});
        } else {
            reader.fail(lineOf(*site), QStringLiteral("site"), QStringLiteral("ma być sekcją [site]"));
        }
    }
    const toml::node *modules = root.get("module");
    const toml::array *array = modules ? modules->as_array() : nullptr;
    // module must be an array of tables, i.e. written as [[module]]; otherwise no entry can be
    // read, so loading stops here.
    if (modules && (!array || !array->is_array_of_tables())) {
        reader.fail(lineOf(*modules), QStringLiteral("module"), QStringLiteral("moduły zapisuje się jako [[module]]"));
        return manifest;
    }
    // Both an absent module key and an empty array are errors: a site without modules is rejected
    // as a whole.
    if (!array || array->empty()) {
        errors.append({FileName, 0, QStringLiteral("module"), QStringLiteral("brak modułów ([[module]])")});
        return manifest;
    }

    // Each MAC, IP text and port maps to the line that first used it, so a duplicate's message can
    // name that earlier line.
    QHash<QString, int> macs, ips, ports;
    const QSet<QString> known{QStringLiteral("mac"), QStringLiteral("port"), QStringLiteral("ip"), QStringLiteral("mask"),
                              QStringLiteral("gateway"), QStringLiteral("description"), QStringLiteral("file")};
    for (const toml::node &node : *array) {
        // as_table() cannot return null here because is_array_of_tables() was checked above.
        const toml::table &table = *node.as_table();
        SiteModule module;
        module.line = lineOf(node);
        reader.unknownFields(table, known);
        const std::optional<QString> mac = reader.string(table, "mac");
        const std::optional<QString> port = reader.string(table, "port");
        // Both present and both missing are the same error; the entry is skipped with continue and
        // does not appear in modules.
        if (mac.has_value() == port.has_value()) {
            reader.fail(module.line, QStringLiteral("mac"), QStringLiteral("podaj albo mac (moduł w sieci LAN), albo port (urządzenie na porcie szeregowym)"));
            continue;
        }
        if (mac) {
            module.mac = mac->toUpper();
            const int line = lineOf(*table.get("mac"));
            // A bad or duplicate MAC is recorded, but the entry is still read and appended, so its
            // other fields get checked too.
            if (!isMac(module.mac) || module.mac == u"00:00:00:00:00:00") {
                reader.fail(line, QStringLiteral("mac"), QStringLiteral("\"%1\" nie jest adresem MAC modułu (np. 00:1A:2B:3C:4D:5E)").arg(*mac));
            } else if (macs.contains(module.mac)) {
                reader.fail(line, QStringLiteral("mac"), QStringLiteral("adres MAC %1 jest już w wierszu %2").arg(module.mac).arg(macs.value(module.mac)));
            } else {
                macs.insert(module.mac, line);
            }
            // ip, mask and gateway each stay empty when absent, meaning keep what the module has;
            // only ip is required, checked below.
            module.ip = reader.address(table, "ip", QStringLiteral("adresem IP"));
            module.mask = reader.address(table, "mask", QStringLiteral("maską"));
            module.gateway = reader.address(table, "gateway", QStringLiteral("adresem bramy"));
            module.description = reader.string(table, "description");
            // A description over 50 UTF-16 units is reported but still kept in the module.
            if (module.description && module.description->size() > 50)
                reader.fail(lineOf(*table.get("description")), QStringLiteral("description"), QStringLiteral("opis ma najwyżej 50 znaków"));
            // Tests the key's presence rather than module.ip, so an ip that is present but
            // unparsable yields only the parse error, not this one as well.
            if (!table.get("ip"))
                reader.fail(module.line, QStringLiteral("ip"), QStringLiteral("moduł w sieci LAN potrzebuje adresu ip"));
            if (module.ip) {
                // Duplicates are compared in IPv4Text form, so two spellings that parse to the
                // same bytes count as one address.
                const QString ip = IPv4Text(*module.ip);
                const int line = lineOf(*table.get("ip"));
                if (ips.contains(ip))
                    reader.fail(line, QStringLiteral("ip"), QStringLiteral("adres %1 jest już w wierszu %2").arg(ip).arg(ips.value(ip)));
                else
                    ips.insert(ip, line);
            }
        } else {
            module.port = *port;
            // A serial device has no network address: each of these fields present gives its own
            // error.
            for (const char *field : {"ip", "mask", "gateway", "description"}) {
                if (const toml::node *extra = table.get(field))
                    reader.fail(lineOf(*extra), QString::fromLatin1(field), QStringLiteral("urządzenie na porcie szeregowym nie ma adresu w sieci"));
            }
            const int line = lineOf(*table.get("port"));
            // Port paths are compared exactly here, case included, unlike indexOf().
            if (ports.contains(module.port))
                reader.fail(line, QStringLiteral("port"), QStringLiteral("port %1 jest już w wierszu %2").arg(module.port).arg(ports.value(module.port)));
            else
                ports.insert(module.port, line);
        }
        // file is optional for a LAN module (address only) but required for a serial device; the
        // path is taken relative to the folder.
        if (const std::optional<QString> name = reader.string(table, "file")) {
            module.file = *name;
            const int line = lineOf(*table.get("file"));
            const QString path = dir.filePath(*name);
            auto image = std::make_shared<RegisterImage>();
            QString error;
            // A missing file gives one error; an unreadable one gives two, the loader's message
            // against the file itself and a pointer from the file field; registers is set only on
            // success.
            if (!QFileInfo(path).isFile()) {
                reader.fail(line, QStringLiteral("file"), QStringLiteral("nie ma pliku %1").arg(*name));
            } else if (!ConfigFileStorage::loadImageFile(*image, path, &error)) {
                errors.append({*name, 0, QString(), QStringLiteral("nie można odczytać pliku: ") + error});
                reader.fail(line, QStringLiteral("file"), QStringLiteral("plik %1 jest nieczytelny").arg(*name));
            } else {
                module.registers = image;
            }
        } else if (module.isSerial()) {
            reader.fail(module.line, QStringLiteral("file"), QStringLiteral("urządzenie na porcie szeregowym potrzebuje pliku konfiguracji"));
        }
        // Appended even when some fields failed, so modules follows the [[module]] order except
        // for entries skipped by the mac/port check.
        manifest.modules.append(module);
    }
    return manifest;
}
