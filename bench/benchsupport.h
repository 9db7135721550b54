#pragma once

// Qt
#include <QList>
#include <QString>
#include <QStringList>

class DaliRecordTable;
class QProcess;

// What the upload benchmarks share: the same table to send, and the same way of
// summing up rounds.
namespace BenchSupport {

// A few records in use, so the runs carry more than ids and zeros.
void fillRecords(DaliRecordTable &records);

// The median: a round that another process on the machine slowed down does not
// decide the result, and neither does one lucky round.
double median(QList<double> times);
// "median 12.34 ms (mean 12.50, best 12.00, worst 13.10)"
QString summary(const QList<double> &times);

QString loadAverage();

// Starts "kalmo-sim serial --quiet <options>" and returns the port it serves
// (empty when it did not start).
QString startSerialSimulator(QProcess &sim, const QString &program, const QStringList &options);

} // namespace BenchSupport
