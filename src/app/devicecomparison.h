#pragma once

#include "app/registerruns.h"

// Qt
#include <QList>
#include <QMap>
// std
#include <optional>

class RegisterImage;

// A register whose value in the program's image is not what the device holds.
struct RegisterDifference
{
    int reg = 0;
    quint16 image = 0;
    std::optional<quint16> device; // nothing: the device does not have the register

    bool operator==(const RegisterDifference &) const = default;
};

// A run to write: its first register and the words that go there.
struct WriteRun
{
    int first = 0;
    QList<quint16> words;

    bool operator==(const WriteRun &) const = default;
};

namespace DeviceComparison {

// The registers the image holds a value for, ascending.
QList<int> heldRegisters(const RegisterImage &image);

// Every register of `registers` the image holds whose value the device does not
// have; a register the device did not report (refused) counts as different.
QList<RegisterDifference> compare(const RegisterImage &image, const QList<int> &registers,
                                  const QMap<int, quint16> &device);

// The differing registers as few confirmed runs as fit (at most maxCount words):
// a run grows over registers that already agree, rewriting the value the device
// holds, but never over one whose value is unknown. Registers the device does not
// have are left out.
QList<WriteRun> writeRuns(const QList<RegisterDifference> &differences, const QMap<int, quint16> &device,
                          int maxGap = 8, int maxCount = 123);

} // namespace DeviceComparison
