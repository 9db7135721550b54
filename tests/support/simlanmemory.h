/*
 * Reads each module's registers from the LAN simulator by sending it "dump" and waiting up to five
 * seconds for one more "lan: dump end" line than before. It returns an empty map on a time-out,
 * and otherwise a map from module name to register number to value.
 */
#pragma once

#include "netnslab.h"

// Qt
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
// std
#include <algorithm>

// Each module's registers as the simulator holds them, from its dump.
inline QMap<QString, QMap<int, quint16>> simMemory(NetnsLab &lab, QProcess *sim)
{
    const QString done = QStringLiteral("lan: dump end");
    const qsizetype before = lab.output(sim).count(done);
    sim->write("dump\n");
    QMap<QString, QMap<int, quint16>> memory;
    if (!QTest::qWaitFor([&] { return lab.output(sim).count(done) > before; }, 5000))
        return memory;
    static const QRegularExpression line(QStringLiteral("^lan: module (\\S+) register (\\d+) = (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    const QString output = lab.output(sim);
    // Parsing starts at the dump end before the newest one, or at the start of the output if there
    // is none, so lines from earlier dumps are skipped.
    const qsizetype from = output.lastIndexOf(QStringLiteral("lan: dump end"), output.lastIndexOf(done) - 1);
    for (auto it = line.globalMatch(output.mid(std::max<qsizetype>(0, from))); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        memory[match.captured(1)].insert(match.captured(2).toInt(), quint16(match.captured(3).toUInt()));
    }
    return memory;
}
