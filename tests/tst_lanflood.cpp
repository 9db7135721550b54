// Floods from a misbehaving host on the LAN, end to end: a sender in a module
// namespace sends datagrams to the real window's UDP ports 60000 and 60001
// while the window is in use. The window must keep answering (a timer's
// lateness stays bounded) and afterwards the module table, the packet log and
// the recorder log must hold exactly what the rules make of what arrived.

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/programwindows.h"
#include "app/uicolours.h"
#include "diagnostics/packetrecorderwindow.h"
#include "diagnostics/recorderlog.h"
#include "lan/moduletableview.h"
#include "lan/udpendpoint.h"

#include "discoveryreplies.h"
#include "lanwindowsteps.h"

// Qt
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString SenderAddress = QStringLiteral("10.77.0.90");

// The sender: reads (port, length, bytes) records and sends them in order to
// the configurator, a short pause every few so the flood lasts a while.
const char *const SenderScript = R"(
import socket, struct, sys, time
data = open(sys.argv[1], 'rb').read()
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind((sys.argv[3], 0))
at, n = 0, 0
while at < len(data):
    port, size = struct.unpack('>HH', data[at:at + 4])
    s.sendto(data[at + 4:at + 4 + size], (sys.argv[2], port))
    at += 4 + size
    n += 1
    if n % 20 == 0:
        time.sleep(0.001)
print('sent', n, flush=True)
)";

struct Datagram
{
    quint16 port = 0;
    QByteArray bytes;
};

// Measures how late a 10 ms timer fires: how long the window stopped answering.
struct LatencyProbe
{
    QTimer timer;
    QElapsedTimer since;
    qint64 worstMs = 0;
    LatencyProbe()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            worstMs = std::max(worstMs, since.elapsed() - 10);
            since.restart();
        });
        since.start();
        timer.start(10);
    }
};

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QString shownText(const QByteArray &bytes)
{
    QString text;
    for (char c : bytes)
        text += uchar(c) >= 27 && uchar(c) <= 126 ? QChar(c) : QChar(u'_');
    return text;
}

QString macText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.mid(17, 6).leftJustified(6, '\0').toHex(':').toUpper());
}

} // namespace

class TestLanFlood : public QObject, private LanWindowSteps
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void collidingRepliesKeepTheWindowAnswering();
    void malformedDatagramsWhileTheUserWorks();

private:
    // Sends the datagrams from the module namespace; true once all are sent.
    bool send(const QList<Datagram> &datagrams);

    QList<ShownMessage> m_messages;
    QTemporaryDir m_dir;
};

void TestLanFlood::init()
{
    m_messages.clear();
    setMessageObserver([this](const ShownMessage &message) { m_messages.append(message); });
    startLab(1);
    QVERIFY(lab().addAddress(lab().moduleNamespace(1), SenderAddress));
}

void TestLanFlood::cleanup()
{
    endLab();
    setMessageObserver({});
}

bool TestLanFlood::send(const QList<Datagram> &datagrams)
{
    QFile file(m_dir.filePath(QStringLiteral("flood.bin")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const Datagram &datagram : datagrams) {
        const char head[4] = {char(datagram.port >> 8), char(datagram.port), char(datagram.bytes.size() >> 8),
                              char(datagram.bytes.size())};
        file.write(head, 4);
        file.write(datagram.bytes);
    }
    file.close();
    QProcess *sender = lab().start(lab().moduleNamespace(1), QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QString::fromLatin1(SenderScript), file.fileName(),
                                    QString::fromLatin1(NetnsLab::ConfiguratorAddress), SenderAddress});
    const bool sent = lab().waitForOutput(sender, QStringLiteral("sent %1").arg(datagrams.size()), 60000);
    if (!sent)
        qInfo().noquote() << "sender said:" << lab().output(sender);
    return sent;
}

void TestLanFlood::collidingRepliesKeepTheWindowAnswering()
{
    // 4000 modules, each address held by two of them: every reply marks a conflict.
    constexpr int Replies = 4000;
    openWindow();
    QList<Datagram> flood;
    for (int i = 0; i < Replies; ++i) {
        const QByteArray mac = QByteArray::fromHex("0200") + be32(quint32(i + 1));
        const QByteArray ip = be32((10u << 24) + (99u << 16) + quint32(i / 2) + 1);
        flood.append({UdpEndpoint::DiscoveryPort, DiscoveryReplies::quor3(mac.toHex().constData(), ip.toHex().constData())});
    }
    LatencyProbe probe;
    QVERIFY(send(flood));
    ModuleTableView *table = m_page->table();
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), Replies, 30000);
    // Generous: a turn of the event loop that took this long would be felt, one
    // that stops the window for seconds is the fault.
    QVERIFY2(probe.worstMs < 1000, qPrintable(QStringLiteral("window stopped for %1 ms").arg(probe.worstMs)));

    QHash<QString, int> perAddress;
    QSet<QString> macs;
    for (int row = 0; row < Replies; ++row) {
        const QString ip = item(row, ModuleTable::ColumnIp)->text();
        perAddress[ip] += 1;
        macs.insert(item(row, ModuleTable::ColumnMac)->text());
        QCOMPARE(item(row, ModuleTable::ColumnIp)->background().color(), QColor(255, 0, 0));
        QCOMPARE(item(row, ModuleTable::ColumnMask)->background().color(), uiColour(StatusColour::Window));
        QCOMPARE(item(row, ModuleTable::ColumnNumber)->text(), QString::number(row + 1));
    }
    QCOMPARE(macs.size(), Replies);
    QCOMPARE(perAddress.size(), Replies / 2);
    for (int count : std::as_const(perAddress))
        QCOMPARE(count, 2);
    // The grid shows the last rows too.
    table->scrollToBottom();
    QCOMPARE(table->rowAt(table->viewport()->height() - 2), Replies - 1);
    QVERIFY(m_messages.isEmpty());
}

void TestLanFlood::malformedDatagramsWhileTheUserWorks()
{
    openWindow();
    PacketRecorderWindow &recorder = windows().recorder();
    recorder.show();
    // Random lengths up to 4000 bytes of random content on both ports; a third of
    // those on 60000 carry a reply's magic, so some of them are rows by the rules.
    QRandomGenerator random(1515);
    const QByteArray magics[] = {"QUORB", "QUOR2", "QUOR3", "QUORX", "quor3"};
    QList<Datagram> flood;
    for (int i = 0; i < 3000; ++i) {
        const quint16 port = i % 2 ? UdpEndpoint::FeedPort : UdpEndpoint::DiscoveryPort;
        QByteArray bytes(int(random.bounded(4001)), '\0');
        for (char &c : bytes)
            c = char(random.bounded(256));
        if (port == UdpEndpoint::DiscoveryPort && i % 3 == 0)
            bytes = magics[random.bounded(5)] + bytes.left(int(random.bounded(2100)));
        else if (port == UdpEndpoint::FeedPort && i % 5 == 1 && !bytes.isEmpty())
            bytes[0] = '['; // a text message
        flood.append({port, bytes});
    }
    // Whatever the flood was, the last two say they came through.
    flood.append({UdpEndpoint::DiscoveryPort, DiscoveryReplies::quor3("0200000000FF", "0A6300FF", "Ostatni")});
    flood.append({UdpEndpoint::FeedPort, QByteArray("[koniec")});

    // The user works meanwhile: clicks rows, looks at the traffic log, moves between pages.
    MainWindow &form = windows().form1();
    QTimer user;
    int step = 0;
    connect(&user, &QTimer::timeout, this, [&] {
        ++step;
        form.pageControl()->setCurrentIndex(step % 3 == 0 ? MainWindow::PageModuleSearch
                                                           : (step % 3 == 1 ? MainWindow::PageLinkMode : MainWindow::PageDiagnostics));
        if (form.pageControl()->currentIndex() == MainWindow::PageModuleSearch && m_page->table()->rowCount() > 0)
            clickCell(step % m_page->table()->rowCount(), ModuleTable::ColumnMac);
    });
    user.start(40);
    LatencyProbe probe;
    QVERIFY(send(flood));
    ModuleTable &table = windows().context().lan().table();
    RecorderLog &recorderLog = windows().context().recorderLog();
    QTRY_VERIFY_WITH_TIMEOUT(table.findRow(ModuleTable::ColumnMac, QStringLiteral("02:00:00:00:00:FF")) >= 0
                                 && recorderLog.lineCount() > 0
                                 && recorderLog.line(recorderLog.lineCount() - 1).endsWith(u"->   [koniec"),
                             30000);
    user.stop();
    QVERIFY2(probe.worstMs < 1000, qPrintable(QStringLiteral("window stopped for %1 ms").arg(probe.worstMs)));

    // What the rules make of the flood: datagrams longer than 2001 bytes leave no
    // trace; every other one two log lines on 60000 and one recorder line on
    // 60001; rows only from the three magics, a nonzero MAC, the first of each MAC.
    const QString peer = SenderAddress;
    QStringList packetLines{QStringLiteral("Logi:")};
    QStringList modules;
    QStringList recorderTexts;
    qsizetype recorderLines = 0;
    for (const Datagram &datagram : std::as_const(flood)) {
        const QByteArray &bytes = datagram.bytes;
        if (bytes.size() > 2001)
            continue;
        if (datagram.port == UdpEndpoint::FeedPort) {
            ++recorderLines;
            if (bytes.startsWith('['))
                recorderTexts.append(QStringLiteral(":  ") + peer + QStringLiteral("->   ") + shownText(bytes));
            continue;
        }
        packetLines.append(QStringLiteral(":  ") + peer + QStringLiteral("->   ")
                           + QString::fromLatin1(bytes.left(150).toHex().toUpper()));
        QString header;
        for (int i = 0; i < std::min<qsizetype>(5, bytes.size()) && uchar(bytes[i]) >= 27 && uchar(bytes[i]) <= 126; ++i)
            header += QChar(bytes[i]);
        packetLines.append(QStringLiteral("HEADER: ") + header);
        const QString mac = macText(bytes);
        if ((header == u"QUORB" || header == u"QUOR2" || header == u"QUOR3") && mac != u"00:00:00:00:00:00"
            && !modules.contains(mac))
            modules.append(mac);
    }
    // The flood carried rows, texts and frames enough to tell.
    QVERIFY(modules.size() > 50 && recorderTexts.size() > 50 && recorderLines - recorderTexts.size() > 200);
    QCOMPARE(windows().context().packetLog().lines(), packetLines);
    QCOMPARE(table.rowCount(), modules.size());
    for (int row = 0; row < table.rowCount(); ++row)
        QCOMPARE(table.text(row, ModuleTable::ColumnMac), modules[row]);
    QCOMPARE(recorderLog.lineCount(), recorderLines);
    QStringList texts;
    const QRegularExpression frameLine(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d\\.\\d{3}   \\[\\d+\\]   (RX   ->%1     :|TX     %1->   :)[0-9A-F]*       "
                                                      "  ID transakcji: ")
                                           .arg(QRegularExpression::escape(peer)));
    for (qsizetype i = 0; i < recorderLog.lineCount(); ++i) {
        const QString line = recorderLog.line(i);
        if (line.startsWith(u":  "))
            texts.append(line);
        else
            QVERIFY2(frameLine.match(line).hasMatch(), qPrintable(line.left(200)));
    }
    QCOMPARE(texts, recorderTexts);
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestLanFlood)
#include "tst_lanflood.moc"
