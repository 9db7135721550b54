/*
 * Collects the computer facts for the support report through one of two platform branches chosen
 * at compile time, both filling the same ComputerInfo. On Windows it asks Winsock for the address
 * of the host name, NetBIOS adapter status for a hardware address, the system for the computer and
 * user names, and the registry key of processor 0. Elsewhere it resolves the host name through
 * QHostInfo, takes hardware addresses from QNetworkInterface, reads the user from the password
 * database and the processor from /proc/cpuinfo. Both branches format addresses through macText
 * and cut names to the same lengths.
 */
#include "computerinfo.h"

// Qt
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

#ifdef Q_OS_WIN
// Windows: winsock2 before windows.h, which would bring the old winsock otherwise
#include <winsock2.h>
#include <windows.h>
#include <lmcons.h>
#include <nb30.h>
#include <cstring>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {
constexpr qsizetype ComputerNameLength = 15;
constexpr qsizetype UserNameLength = 252;
const QString ZeroMac = QStringLiteral("00-00-00-00-00-00");

QString macText(const QByteArray &address)
{
    // At most six bytes are used and a shorter address is padded with zeros, so bytes 00 1a 2b 3c
    // 4d 5e give "00-1A-2B-3C-4D-5E" and an empty address gives ZeroMac.
    return QString::fromLatin1(address.left(6).leftJustified(6, '\0').toHex('-').toUpper());
}
} // namespace

namespace ComputerFacts {

QString firstAdapterMac(const QList<QByteArray> &hardwareAddresses)
{
    // Adapters are tried in the order given; an adapter without a hardware address formats as
    // ZeroMac and is passed over.
    for (const QByteArray &address : hardwareAddresses) {
        const QString text = macText(address);
        if (text != ZeroMac)
            return text;
    }
    return ZeroMac;
}

Processor processorFromCpuInfo(const QString &cpuInfo)
{
    // Only the first processor's block counts.
    const QString first = cpuInfo.section(QStringLiteral("\n\n"), 0, 0);
    QHash<QString, QString> fields;
    for (const QString &line : first.split(u'\n')) {
        // Lines without a colon, or starting with one, are skipped; when a key repeats, the later
        // value replaces the earlier one.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    Processor processor;
    // "model name" is preferred and "Processor" is the fallback; if neither is present, the name
    // is empty.
    processor.name = fields.value(QStringLiteral("model name"), fields.value(QStringLiteral("Processor")));
    if (fields.contains(QStringLiteral("cpu family"))) {
        const QString vendor = fields.value(QStringLiteral("vendor_id"));
        // Any vendor other than AuthenticAMD, including a missing vendor_id, gives Intel64. For
        // example, GenuineIntel with family 6, model 158 and stepping 10 yields "Intel64 Family 6
        // Model 158 Stepping 10".
        const QString family = vendor == u"AuthenticAMD" ? QStringLiteral("AMD64") : QStringLiteral("Intel64");
        processor.identifier = QStringLiteral("%1 Family %2 Model %3 Stepping %4")
                                   .arg(family, fields.value(QStringLiteral("cpu family")),
                                        fields.value(QStringLiteral("model")), fields.value(QStringLiteral("stepping")));
    } else if (fields.contains(QStringLiteral("CPU implementer"))) {
        // A block with neither "cpu family" nor "CPU implementer" leaves the identifier empty.
        processor.identifier = QStringLiteral("ARM Implementer %1 Part %2 Variant %3 Revision %4")
                                   .arg(fields.value(QStringLiteral("CPU implementer")),
                                        fields.value(QStringLiteral("CPU part")),
                                        fields.value(QStringLiteral("CPU variant")),
                                        fields.value(QStringLiteral("CPU revision")));
    }
    return processor;
}

} // namespace ComputerFacts

#ifdef Q_OS_WIN

namespace {
QString registryText(HKEY key, const wchar_t *name)
{
    wchar_t buffer[256] = {};
    // One wide character is held back, so the zeroed buffer still ends in a terminator even when
    // the stored value lacks one. A failed query, including a value too long for the buffer, or
    // any type other than REG_SZ gives an empty text.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS
        || type != REG_SZ)
        return {};
    return QString::fromWCharArray(buffer).trimmed();
}

// NetBIOS adapter status under the wildcard name, first adapter with a non-zero
// address; a first adapter that does not answer leaves the text empty.
QString netbiosMac()
{
    LANA_ENUM lanas = {};
    NCB ncb = {};
    ncb.ncb_command = NCBENUM;
    ncb.ncb_buffer = reinterpret_cast<PUCHAR>(&lanas);
    ncb.ncb_length = sizeof(lanas);
    Netbios(&ncb);
    // Whatever NCBENUM returns, a reported length of 0 still leads to one try, with adapter number
    // 0.
    const int count = std::max<int>(1, lanas.length);
    QString text;
    // Later adapters are tried only while the text so far is all zeros; a later adapter that fails
    // keeps the earlier text.
    for (int i = 0; i < count && (i == 0 || text == ZeroMac); ++i) {
        const UCHAR lana = lanas.length ? lanas.lana[i] : UCHAR(i);
        ncb = {};
        // Each adapter is reset before its status is asked for.
        ncb.ncb_command = NCBRESET;
        ncb.ncb_lana_num = lana;
        Netbios(&ncb);
        UCHAR answer[60] = {};
        ncb = {};
        ncb.ncb_command = NCBASTAT;
        ncb.ncb_lana_num = lana;
        memset(ncb.ncb_callname, ' ', NCBNAMSZ);
        ncb.ncb_callname[0] = '*';
        ncb.ncb_buffer = answer;
        ncb.ncb_length = sizeof(answer);
        const UCHAR result = Netbios(&ncb);
        // NRC_BUFLEN is accepted because the 60-byte buffer still holds the start of the adapter
        // status, whose first six bytes are the adapter address.
        if (result == NRC_GOODRET || result == NRC_BUFLEN)
            text = macText(QByteArray(reinterpret_cast<const char *>(answer), 6));
        else if (i == 0)
            break;
    }
    return text;
}

QString windowsLocalIp()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return ComputerInfo::NoNetworkText;
    QString text;
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) == 0) {
        if (const hostent *host = gethostbyname(name); host && host->h_addr_list && host->h_addr_list[0]) {
            const auto *a = reinterpret_cast<const unsigned char *>(host->h_addr_list[0]);
            // gethostbyname yields four-byte IPv4 addresses, formatted here in dotted form from
            // the first one.
            text = QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
        }
    }
    // The cleanup is reached only after a successful WSAStartup, so start and cleanup stay paired.
    WSACleanup();
    return text;
}
} // namespace

ComputerInfo ComputerInfo::gather()
{
    ComputerInfo info;
    info.localIp = windowsLocalIp();
    info.adapterMac = netbiosMac();
    wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD computerSize = MAX_COMPUTERNAME_LENGTH + 1;
    // When the call fails, the field stays empty; otherwise the name is cut to ComputerNameLength.
    if (GetComputerNameW(computer, &computerSize))
        info.computerName = QString::fromWCharArray(computer).left(ComputerNameLength);
    wchar_t user[UNLEN + 1] = {};
    DWORD userSize = UNLEN + 1;
    if (GetUserNameW(user, &userSize))
        info.userName = QString::fromWCharArray(user).left(UserNameLength);
    HKEY key = nullptr;
    // The key is closed only when it was opened; if it cannot be opened, both processor fields
    // stay empty.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Hardware\\Description\\System\\CentralProcessor\\0", 0, KEY_READ, &key)
        == ERROR_SUCCESS) {
        info.processorId = registryText(key, L"Identifier");
        info.processorName = registryText(key, L"ProcessorNameString");
        RegCloseKey(key);
    }
    return info;
}

#else

namespace {
QString localIpv4()
{
    const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
    // A lookup error gives an empty text, as does a host with only IPv6 addresses.
    if (host.error() != QHostInfo::NoError)
        return {};
    for (const QHostAddress &address : host.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return {};
}

QString loggedOnUser()
{
    // When the password database has no entry for the user id, the USER environment variable is
    // used.
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}
} // namespace

ComputerInfo ComputerInfo::gather()
{
    ComputerInfo info;
    info.localIp = localIpv4();
    QList<QByteArray> addresses;
    for (const QNetworkInterface &adapter : QNetworkInterface::allInterfaces())
        addresses.append(QByteArray::fromHex(adapter.hardwareAddress().toLatin1()));
    info.adapterMac = ComputerFacts::firstAdapterMac(addresses);
    info.computerName = QSysInfo::machineHostName().left(ComputerNameLength);
    info.userName = loggedOnUser().left(UserNameLength);
    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    // If /proc/cpuinfo cannot be opened, both processor fields stay empty.
    if (cpuInfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const ComputerFacts::Processor processor =
            ComputerFacts::processorFromCpuInfo(QString::fromLocal8Bit(cpuInfo.readAll()));
        info.processorId = processor.identifier;
        info.processorName = processor.name;
    }
    return info;
}

#endif
