// Discovery flood benchmark: the module search page shown, QUOR3 replies with
// distinct MACs handed to the discovery handler in turns of 256 (as the
// listener hands them out), the event loop running between turns so the grid
// paints. Two kinds of flood: addresses colliding in pairs (every reply marks a
// conflict) and distinct addresses. Prints, per count, the window thread's CPU
// time and wall time for the whole flood and its longest turn (how long the
// window stopped answering at most), and checks the table afterwards: one row
// per reply, the colliding pairs red. A flood that takes longer than the limit
// is abandoned and reported as such.
// The target: 10 000 colliding replies in under 1 s of window-thread time.
// Binds the program's UDP ports like the window does: run it in a private
// network namespace (unshare -n), where nothing reaches the real network.
// Usage: bench-discovery-flood [counts, comma-separated] [limit in seconds]

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/programstate.h"
#include "discoveryreplies.h"
#include "lan/lanmodules.h"

// Qt
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextStream>
// std
#include <algorithm>
#include <ctime>

namespace {

constexpr int RepliesPerTurn = 256;
constexpr double TargetSeconds = 1.0;
constexpr int TargetCount = 10000;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray reply(int index, bool colliding)
{
    const QByteArray mac = QByteArray::fromHex("0200") + be32(quint32(index));
    const quint32 host = colliding ? quint32(index / 2) : quint32(index);
    const QByteArray ip = be32((10u << 24) + 1 + host);
    return DiscoveryReplies::quor3(mac.toHex().constData(), ip.toHex().constData());
}

struct Flood
{
    int handled = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double longestTurnMs = 0;
    bool abandoned = false;
    bool tableRight = false;
};

Flood flood(ProgramWindows &windows, int count, bool colliding, double limitSeconds)
{
    LanModules &lan = windows.context().lan();
    lan.table().clear();
    QApplication::processEvents();
    QList<QByteArray> replies;
    replies.reserve(count);
    for (int i = 0; i < count; ++i)
        replies.append(reply(i, colliding));

    Flood result;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = threadSeconds();
    while (result.handled < count) {
        QElapsedTimer turn;
        turn.start();
        const int end = std::min(count, result.handled + RepliesPerTurn);
        for (; result.handled < end; ++result.handled)
            lan.HandleDiscoveryDatagram(QStringLiteral("10.0.0.2"), replies.at(result.handled));
        QApplication::processEvents();
        result.longestTurnMs = std::max(result.longestTurnMs, turn.nsecsElapsed() / 1e6);
        if (wall.elapsed() > limitSeconds * 1000) {
            result.abandoned = result.handled < count;
            break;
        }
    }
    result.cpuSeconds = threadSeconds() - cpuStart;
    result.wallSeconds = wall.nsecsElapsed() / 1e9;

    const ModuleTable &table = lan.table();
    bool right = table.rowCount() == result.handled;
    for (int row = 0; right && row < table.rowCount(); ++row) {
        const bool red = table.cell(row, ModuleTable::ColumnIp).colour == StatusColour::Red;
        // The last reply of an odd count has no partner yet.
        const bool paired = colliding && !(row == result.handled - 1 && result.handled % 2 == 1);
        right = red == paired;
    }
    result.tableRight = right;
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> counts;
    for (const QString &part : app.arguments().value(1, QStringLiteral("1000,2000,10000")).split(u','))
        counts.append(std::max(1, part.toInt()));
    const double limit = std::max(1.0, app.arguments().value(2, QStringLiteral("60")).toDouble());

    ProgramWindows windows;
    MainWindow &form = windows.form1();
    windows.context().state().setLinkMode(LinkMode::Lan);
    form.pageControl()->setCurrentIndex(MainWindow::PageModuleSearch);
    form.resize(1280, 900);
    form.show();
    QApplication::processEvents();

    out << "Discovery flood: QUOR3 replies with distinct MACs, " << RepliesPerTurn
        << " a turn, module search page shown; window-thread CPU time (limit " << limit << " s a flood)" << Qt::endl;
    bool targetMet = false;
    bool allRight = true;
    for (int count : std::as_const(counts)) {
        for (bool colliding : {true, false}) {
            const Flood f = flood(windows, count, colliding, limit);
            allRight = allRight && f.tableRight;
            out << QStringLiteral("  %1 replies, %2: ")
                       .arg(count, 6)
                       .arg(colliding ? QStringLiteral("addresses colliding in pairs")
                                      : QStringLiteral("distinct addresses          "));
            if (f.abandoned)
                out << QStringLiteral("ABANDONED after %1 s with %2 handled").arg(f.wallSeconds, 0, 'f', 1).arg(f.handled);
            else
                out << QStringLiteral("cpu %1 s, wall %2 s, longest turn %3 ms, table %4")
                           .arg(f.cpuSeconds, 0, 'f', 3)
                           .arg(f.wallSeconds, 0, 'f', 3)
                           .arg(f.longestTurnMs, 0, 'f', 1)
                           .arg(f.tableRight ? QStringLiteral("right") : QStringLiteral("WRONG"));
            out << Qt::endl;
            if (colliding && count == TargetCount)
                targetMet = !f.abandoned && f.cpuSeconds < TargetSeconds;
        }
    }
    out << QStringLiteral("Target: %1 colliding replies in under %2 s of window-thread time: %3")
               .arg(TargetCount)
               .arg(TargetSeconds, 0, 'f', 1)
               .arg(counts.contains(TargetCount) ? (targetMet ? QStringLiteral("met") : QStringLiteral("NOT met"))
                                                 : QStringLiteral("not run"))
        << Qt::endl;
    return allRight && (targetMet || !counts.contains(TargetCount)) ? 0 : 1;
}
