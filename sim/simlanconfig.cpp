/*
 * Turns the text of --module arguments and modules files into SimLanModule values.
 * parseSimLanModules drops comments and blank lines and hands each remaining line to
 * parseSimLanModule. That function splits the line into shell-style words and sends each key=value
 * to a small parser that fills one field of the module, failing on the first word it cannot read.
 * Defaults that depend on other keys (gateway, description) are filled in only after all words are
 * read, so word order does not matter for them. SimLanServer::setTcpFault also calls
 * parseSimTcpFault to change a running module's Modbus TCP fault.
 */
#include "simlanconfig.h"

#include "registermemory.h"

// Qt
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

bool parseAddress(const QString &text, SimLanModule::Address &address)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 255)
            return false;
        address[std::size_t(i)] = quint8(value);
    }
    return true;
}

// Parts may be split by ':' or '-', even mixed, and each must be exactly two hex digits, so
// "0:1A:2B:3C:4D:5E" fails on its first part. mac is replaced only once all six parts parse.
bool parseMac(const QString &text, QByteArray &mac)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[:-]")));
    if (parts.size() != 6)
        return false;
    QByteArray bytes;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok || part.size() != 2)
            return false;
        bytes.append(char(value));
    }
    mac = bytes;
    return true;
}

// MAJOR-MINOR-BUILD[-LETTER]: "3-12-245-b" gives 3, 12, 245 and 'b'. "2-0-14" leaves versionLetter
// as it was, and "3-12-245-" stores '\0'. The first number is limited to a byte and the others to
// 16 bits, matching the field types.
bool parseVersion(const QString &text, SimLanModule &module)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() < 3 || parts.size() > 4)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    const uint v1 = parts[0].toUInt(&ok1), v2 = parts[1].toUInt(&ok2), v3 = parts[2].toUInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || v1 > 255 || v2 > 65535 || v3 > 65535)
        return false;
    module.version1 = quint8(v1);
    module.version2 = quint16(v2);
    module.version3 = quint16(v3);
    if (parts.size() == 4) {
        if (parts[3].size() > 1)
            return false;
        module.versionLetter = parts[3].isEmpty() ? '\0' : char(parts[3][0].toLatin1());
    }
    return true;
}

// STATE[,OK[,IP[,MAC]]]: the module's link to a Modbus master or a configurator.
bool parsePeer(const QString &text, SimLanModule::Peer &peer)
{
    // split always yields at least one part, so parts[0] exists even for an empty value, which
    // then fails toUInt. "0" sets only the state, and later fields keep their defaults. More than
    // four parts fail after the first four are read.
    const QStringList parts = text.split(u',');
    bool ok = false;
    peer.linkState = quint8(parts[0].toUInt(&ok));
    if (!ok)
        return false;
    if (parts.size() > 1) {
        peer.packetsOk = quint8(parts[1].toUInt(&ok));
        if (!ok)
            return false;
    }
    if (parts.size() > 2 && !parseAddress(parts[2], peer.ip))
        return false;
    if (parts.size() > 3 && !parseMac(parts[3], peer.mac))
        return false;
    return parts.size() <= 4;
}

// Encodes with windows-1250 when Qt has that codec, otherwise with Latin-1, then cuts or pads to
// exactly 50 bytes. For example, "Salon parter" becomes its 12 bytes plus 38 spaces.
QByteArray descriptionBytes(const QString &text)
{
    QStringEncoder cp1250("windows-1250");
    const QByteArray bytes = cp1250.isValid() ? QByteArray(cp1250.encode(text)) : text.toLatin1();
    // Modules keep their description filled with spaces, as a save leaves it.
    return bytes.left(50).leftJustified(50, ' ');
}

} // namespace

// Prefixed forms take the count after the colon, and each mid offset is its prefix length (12 for
// "close-after:", 11 for "stop-after:"). So "close-after:5" gives CloseAfter with 5. A count that
// is not a number returns false.
bool parseSimTcpFault(const QString &value, SimLanModule &module)
{
    bool ok = true;
    if (value == u"none")
        module.tcpFault = SimLanModule::TcpFault::None;
    else if (value == u"refuse")
        module.tcpFault = SimLanModule::TcpFault::Refuse;
    else if (value == u"silent")
        module.tcpFault = SimLanModule::TcpFault::Silent;
    else if (value.startsWith(u"close-after:")) {
        module.tcpFault = SimLanModule::TcpFault::CloseAfter;
        module.faultAfterRequests = value.mid(12).toInt(&ok);
    } else if (value.startsWith(u"stop-after:")) {
        module.tcpFault = SimLanModule::TcpFault::StopAfter;
        module.faultAfterRequests = value.mid(11).toInt(&ok);
    } else if (value.startsWith(u"reset-after:")) {
        module.tcpFault = SimLanModule::TcpFault::ResetAfter;
        module.faultAfterRequests = value.mid(12).toInt(&ok);
    } else if (value == u"foreign-id")
        module.tcpFault = SimLanModule::TcpFault::ForeignId;
    else if (value == u"unsolicited")
        module.tcpFault = SimLanModule::TcpFault::Unsolicited;
    else
        ok = false;
    return ok;
}

// Starts from a default module so nothing carries over from a previous call. The have* flags
// record which keys appeared: mac and ip are required, and gateway and description get defaults
// only when absent. A repeated key overwrites its earlier value.
bool parseSimLanModule(const QString &line, SimLanModule &module, QString &error)
{
    module = SimLanModule{};
    bool haveMac = false, haveIp = false, haveGateway = false, haveDescription = false;
    // splitCommand keeps a quoted value such as desc="Salon parter" as one word.
    for (const QString &word : QProcess::splitCommand(line)) {
        const qsizetype eq = word.indexOf(u'=');
        const QString key = word.left(eq).toLower();
        const QString value = eq < 0 ? QString() : word.mid(eq + 1);
        // A word with no '=' (eq -1) or starting with '=' (eq 0) has no key and is rejected. The
        // key is case-insensitive, but the value keeps its case.
        bool ok = eq > 0;
        if (!ok) {
        } else if (key == u"kind") {
            const QString kind = value.toUpper();
            // The comparison is made on the upper-cased value, so kind=quor2 is accepted.
            ok = kind == u"QUORB" || kind == u"QUOR2" || kind == u"QUOR3";
            module.kind = kind == u"QUORB" ? SimLanModule::Kind::Quorb
                : kind == u"QUOR2"         ? SimLanModule::Kind::Quor2
                                           : SimLanModule::Kind::Quor3;
        } else if (key == u"mac") {
            ok = haveMac = parseMac(value, module.mac);
        } else if (key == u"ip") {
            ok = haveIp = parseAddress(value, module.ip);
        } else if (key == u"mask") {
            ok = parseAddress(value, module.mask);
        } else if (key == u"gateway") {
            ok = haveGateway = parseAddress(value, module.gateway);
        } else if (key == u"desc") {
            // desc takes any value, including an empty one, which becomes 50 spaces.
            module.description = descriptionBytes(value);
            haveDescription = true;
        } else if (key == u"version") {
            ok = parseVersion(value, module);
        } else if (key == u"master") {
            ok = parsePeer(value, module.master);
        } else if (key == u"config") {
            ok = parsePeer(value, module.configurator);
        } else if (key == u"tcp") {
            ok = parseSimTcpFault(value, module);
        } else if (key == u"profile") {
            // Accepts whatever RegisterMemory::profileRanges accepts; an empty optional means the
            // name is unknown.
            const std::optional<QList<RegisterMemory::Range>> ranges = RegisterMemory::profileRanges(value);
            ok = ranges.has_value();
            if (ok)
                module.registers.setHeldRanges(*ranges);
        } else if (key == u"load") {
            ok = module.registers.loadFrom(value);
        } else if (key == u"stream") {
            // RATE[,COUNT]
            const QStringList parts = value.split(u',');
            // "100,500" gives 100 frames a second and 500 in all. A negative rate or a third part
            // fails, and the count is stored as parsed.
            module.streamRate = parts[0].toInt(&ok);
            ok = ok && module.streamRate >= 0 && parts.size() <= 2;
            if (ok && parts.size() == 2)
                module.streamCount = parts[1].toInt(&ok);
        } else if (key == u"feed-to") {
            SimLanModule::Address to{};
            ok = parseAddress(value, to);
            module.forwarding = ok;
            module.forwardTo = quint32(to[0]) << 24 | quint32(to[1]) << 16 | quint32(to[2]) << 8 | to[3];
        } else if (key == u"fault") {
            // For size:N, an N of 0 or less leaves the reply at its natural size, because
            // simDiscoveryReply resizes only when replySize > 0.
            if (value == u"twice")
                module.repliesPerRequest = 2;
            else if (value == u"oversize")
                module.replySize = 2002;
            else if (value.startsWith(u"size:"))
                module.replySize = value.mid(5).toInt(&ok);
            else
                ok = false;
        } else {
            ok = false;
        }
        if (!ok) {
            error = QStringLiteral("cannot read '%1'").arg(word);
            return false;
        }
    }
    // Checked after the loop, so a line missing either key fails even when every word parsed.
    if (!haveMac || !haveIp) {
        error = QStringLiteral("a module needs mac= and ip=");
        return false;
    }
    if (!haveGateway)
        module.gateway = {module.ip[0], module.ip[1], module.ip[2], 1};
    // The default is a fixed prefix followed by the last six hex digits of the MAC, so
    // 00:1A:2B:3C:4D:5E ends in 3C4D5E.
    if (!haveDescription)
        module.description = descriptionBytes(QStringLiteral("KALMO %1").arg(QString::fromLatin1(module.mac.toHex().toUpper().right(6))));
    return true;
}

bool parseSimLanModules(const QString &text, QList<SimLanModule> &modules, QString &error)
{
    // Everything from '#' on is dropped, so a value cannot contain '#'. Blank and comment-only
    // lines are skipped.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        SimLanModule module;
        if (!parseSimLanModule(line, module, error)) {
            error = QStringLiteral("line %1: %2").arg(i + 1).arg(error);
            return false;
        }
        modules.append(module);
    }
    return true;
}

// Help text for the same keys; the forms and defaults it states are the ones the parsers above
// accept.
QString simLanModuleUsage()
{
    return QStringLiteral(
        "A module is one line of key=value words (quote values with spaces):\n"
        "  mac=00:1A:2B:3C:4D:5E   required; 00:00:00:00:00:00 plays a module with a zero MAC\n"
        "  ip=10.77.0.11           required; give two modules one address for a conflict\n"
        "  mask=255.255.255.0      gateway=10.77.0.1 (default: the address with .1)\n"
        "  kind=QUOR3              QUORB, QUOR2 or QUOR3 (default QUOR3)\n"
        "  version=3-12-245-b      QUORB: 2-0-14\n"
        "  desc=\"Salon parter\"     description, code page 1250, filled with spaces to 50\n"
        "  master=4,1,10.77.0.5,00:11:22:33:44:55   QUOR3 Modbus master link: state,packets ok,IP,MAC\n"
        "  config=0                QUOR3 configurator link, same fields\n"
        "  fault=twice             answer every search twice; fault=oversize: a 2002-byte reply;\n"
        "                          fault=size:N: a reply padded or cut to N bytes\n"
        "  tcp=refuse              Modbus TCP on port 503: refuse connections; tcp=silent: accept\n"
        "                          and never answer; tcp=close-after:N: hang up after N requests;\n"
        "                          tcp=stop-after:N: after N requests neither apply nor answer;\n"
        "                          tcp=reset-after:N: restart after N requests (connection reset);\n"
        "                          tcp=foreign-id: apply, but answer with another transaction id;\n"
        "                          tcp=unsolicited: apply, and answer with a response to a request\n"
        "                          never made; tcp=none: no fault\n"
        "  profile=panel,dali      the registers the device has: all (default), panel (40001..40999),\n"
        "                          relay (42001..42010), dali (43000..43999); others get exception 2\n"
        "  load=FILE.kmx           start with the registers of a configuration file\n"
        "  stream=RATE[,COUNT]     while forwarding to a recorder, also forward a steady stream of\n"
        "                          made-up function 3 polls: RATE frames a second (0: as fast as it\n"
        "                          can), COUNT frames in all (0 or none: no end)\n"
        "  feed-to=10.77.0.1       forward to this computer's port 60001 from the start, without\n"
        "                          waiting for QUORB_REMOTE_ENABLE_\n");
}
