// The long soak: the random interleavings of tst_soak for many more steps
// (KALMO_SOAK_STEPS, 100000 unless set; KALMO_SOAK_SECONDS caps the time). Prints
// steps, seconds, faults switched and requests by outcome; exits 1 with the seed
// and the broken rule when one broke. Runs as root: it builds a namespace lab.

#include "soakrun.h"

// Qt
#include <QCoreApplication>
#include <QRandomGenerator>
// std
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SoakSettings settings;
    settings.seed = QRandomGenerator::global()->generate64();
    settings.steps = 100000;
    settings = settings.withEnvironment();

    SoakRun run(settings);
    if (!run.setUp()) {
        std::fprintf(stderr, "bench-soak: %s\n", qPrintable(run.error()));
        return 2;
    }
    const SoakFigures figures = run.run();
    std::printf("seed %llu\n%s\n", static_cast<unsigned long long>(settings.seed), qPrintable(figures.summary()));
    if (!figures.violation.isEmpty()) {
        std::printf("BROKEN after step %d: %s\n", figures.violationStep, qPrintable(figures.violation));
        return 1;
    }
    return 0;
}
