/*
 * Turns the register image and what a device read brought into a list of differences, and those
 * differences into runs to write. heldRegisters gives the registers the image holds, in ascending
 * order. compare checks a chosen list of them against the device map. writeRuns packs only the
 * differences that have a device value into runs, and bridges short gaps with the values the
 * device already holds.
 */
#include "devicecomparison.h"

#include "config/registerimage.h"

namespace DeviceComparison {

QList<int> heldRegisters(const RegisterImage &image)
{
    QList<int> registers;
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg) {
        if (image.holdsValue(reg))
            registers.append(reg);
    }
    return registers;
}

QList<RegisterDifference> compare(const RegisterImage &image, const QList<int> &registers,
                                  const QMap<int, quint16> &device)
{
    QList<RegisterDifference> differences;
    // Listed registers the image holds no value for are skipped. A register missing from the
    // device map gives a difference without a device value.
    for (int reg : registers) {
        if (!image.holdsValue(reg))
            continue;
        const auto held = device.constFind(reg);
        if (held == device.constEnd())
            differences.append({reg, image.value(reg), std::nullopt});
        else if (*held != image.value(reg))
            differences.append({reg, image.value(reg), *held});
    }
    return differences;
}

QList<WriteRun> writeRuns(const QList<RegisterDifference> &differences, const QMap<int, quint16> &device,
                          int maxGap, int maxCount)
{
    // Only differences with a device value are wanted. The QMap keeps them sorted by register,
    // which the joining below relies on, and a repeated register keeps its last image value.
    QMap<int, quint16> wanted;
    for (const RegisterDifference &difference : differences) {
        if (difference.device)
            wanted.insert(difference.reg, difference.image);
    }
    QList<WriteRun> runs;
    int last = 0;
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        const int reg = it.key();
        bool joined = false;
        // Example with maxGap 8: a run starts at 10, last is 12 and reg is 15. The gap is 15-12-1
        // = 2 and the run would span 15-10+1 = 6 words, so 15 joins if 13 and 14 are in the device
        // map.
        if (!runs.isEmpty() && reg - last - 1 <= maxGap && reg - runs.last().first + 1 <= maxCount) {
            // The registers between must be known to be rewritten unchanged.
            bool known = true;
            for (int between = last + 1; between < reg && known; ++between)
                known = device.contains(between);
            if (known) {
                for (int between = last + 1; between < reg; ++between)
                    runs.last().words.append(device.value(between));
                runs.last().words.append(it.value());
                joined = true;
            }
        }
        if (!joined)
            runs.append(WriteRun{reg, QList<quint16>{it.value()}});
        last = reg;
    }
    return runs;
}

} // namespace DeviceComparison
