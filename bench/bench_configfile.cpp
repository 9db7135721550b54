// Saves and loads a full register image (all 10 000 registers holding a value)
// and prints the time per line, and each against the plain disk I/O of the same
// bytes measured in the same run; then a 100 MB file of junk lines, its time and
// the peak memory it took. Usage: kalmo-bench-configfile [rounds]

#include "config/configfile.h"
#include "config/configfilestorage.h"
#include "config/registerimage.h"

#include "processmemory.h"

// Qt
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
// std
#include <algorithm>
#include <functional>

namespace {

// Median of the rounds, in microseconds.
double medianUs(int rounds, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1000.0;
    }
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper of the two middle samples: with 50 rounds, index 25,
    // the 26th smallest.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument means 50 rounds, and a non-numeric or non-positive one is raised to 1, so
    // medianUs always gets at least one sample.
    const int rounds = argc > 1 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : 50;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelny.kmx"));
    const QString plainPath = dir.filePath(QStringLiteral("surowy.txt"));

    RegisterImage image;
    // Each register gets reg * 7919 truncated to 16 bits, so the values vary: register 10 gives
    // 79190, stored as 13654.
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg)
        image.set(reg, quint16(reg * 7919));
    // These bytes are the reference for the whole run: the plain write writes them, the plain read
    // and format compare their size, and the final check compares them exactly.
    const QByteArray text = ConfigFile::writeImage(image);
    // The per-line figures divide by this register count.
    const int lines = RegisterImage::Count;

    bool ok = true;
    // An empty result from saveImageFile counts as success; every lambda folds its outcome into
    // ok, so one failure anywhere marks the run failed.
    const double save = medianUs(rounds, [&] { ok &= ConfigFileStorage::saveImageFile(image, path).isEmpty(); });
    const double plainWrite = medianUs(rounds, [&] {
        QFile file(plainPath);
        ok &= file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    });
    const double load = medianUs(rounds, [&] {
        RegisterImage loaded;
        ok &= ConfigFileStorage::loadImageFile(loaded, path);
    });
    const double plainRead = medianUs(rounds, [&] {
        // This reads the saved file, not the plain one, so the baseline covers the same bytes the
        // load reads.
        QFile file(path);
        ok &= file.open(QIODevice::ReadOnly) && file.readAll().size() == text.size();
    });
    const double format = medianUs(rounds, [&] { ok &= ConfigFile::writeImage(image).size() == text.size(); });
    const double parse = medianUs(rounds, [&] {
        RegisterImage loaded;
        ConfigFile::applyText(loaded, text);
    });

    RegisterImage check;
    // Loading the saved file and formatting it again must give back exactly the reference bytes.
    ok &= ConfigFileStorage::loadImageFile(check, path) && ConfigFile::writeImage(check) == text;

    QTextStream out(stdout);
    out << "full image: " << lines << " lines, " << text.size() << " bytes, median of " << rounds << " rounds\n";
    // Each ratio is time over plain I/O: a 2000 us save against a 500 us plain write prints 4.00.
    out << QStringLiteral("save  %1 ms  %2 us/line  (format alone %3 us/line; plain write %4 ms, ratio %5)\n")
               .arg(save / 1000, 0, 'f', 3).arg(save / lines, 0, 'f', 3).arg(format / lines, 0, 'f', 3)
               .arg(plainWrite / 1000, 0, 'f', 3).arg(save / plainWrite, 0, 'f', 2);
    out << QStringLiteral("load  %1 ms  %2 us/line  (parse alone %3 us/line; plain read %4 ms, ratio %5)\n")
               .arg(load / 1000, 0, 'f', 3).arg(load / lines, 0, 'f', 3).arg(parse / lines, 0, 'f', 3)
               .arg(plainRead / 1000, 0, 'f', 3).arg(load / plainRead, 0, 'f', 2);
    out << (ok ? "round trip identical\n" : "FAILED: a save or load went wrong\n");

    // A file of junk as large as anybody would pick by mistake: time per MB against
    // the plain read of the same bytes, and how far the peak memory rose.
    const QString junkPath = dir.filePath(QStringLiteral("smieci.kmx"));
    qint64 junkBytes = 0;
    {
        // The inner scope closes the file, so every byte is written before the load reads it.
        QFile junk(junkPath);
        ok &= junk.open(QIODevice::WriteOnly);
        QByteArray block;
        // Lines are appended until the block reaches 1 MiB, each padded with 0 to 96 'x'
        // characters and ended with CRLF.
        for (int i = 0; block.size() < 1024 * 1024; ++i)
            block += "wiersz " + QByteArray::number(i) + " = 40001;5 # " + QByteArray(i % 97, 'x') + "\r\n";
        for (int i = 0; i < 100; ++i)
            junkBytes += junk.write(block);
        junkBytes += junk.write(QByteArray(8 * 1024 * 1024, '7')); // one endless line of digits
        junkBytes += junk.write("\r\n43001:2\r\n");
    }
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 to clear_refs resets the peak resident size, so VmHWM then reflects only
    // this load; otherwise the figure also includes earlier peaks.
    const bool peakReset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const qint64 rssBefore = statusKb("VmRSS");
    RegisterImage junkImage;
    QElapsedTimer junkTimer;
    junkTimer.start();
    ok &= ConfigFileStorage::loadImageFile(junkImage, junkPath) && junkImage.value(43001) == 2;
    const double junkMs = junkTimer.nsecsElapsed() / 1e6;
    const qint64 peakGrowth = statusKb("VmHWM") - rssBefore;
    junkTimer.restart();
    {
        QFile junk(junkPath);
        char chunk[16384];
        ok &= junk.open(QIODevice::ReadOnly);
        // The chunks are discarded; only the time of the read counts.
        while (junk.read(chunk, sizeof chunk) > 0) {
        }
    }
    const double junkPlainMs = junkTimer.nsecsElapsed() / 1e6;
    // About 100 blocks of just over 1 MiB plus the 8 MiB line, so roughly 108.
    const double megabytes = junkBytes / (1024.0 * 1024.0);
    out << QStringLiteral("junk  %1 MB in %2 ms, %3 ms/MB (plain read %4 ms, ratio %5); peak memory +%6 KB%7\n")
               .arg(megabytes, 0, 'f', 0).arg(junkMs, 0, 'f', 0).arg(junkMs / megabytes, 0, 'f', 2)
               .arg(junkPlainMs, 0, 'f', 0).arg(junkMs / junkPlainMs, 0, 'f', 2).arg(peakGrowth)
               .arg(peakReset ? QString() : QStringLiteral(" (peak not reset: an upper bound)"));
    // Exit code 1 reports any failed save, load, write or round-trip check.
    return ok ? 0 : 1;
}
