// Random interleavings of what an installer and a device can do, through the
// program's own write path against two simulated devices (serial line and Modbus
// TCP), with the devices' faults switched while it runs. A failure names its
// seed: KALMO_SOAK_SEED=<seed> plays the same sequence of steps again (the
// devices' timing may still differ). KALMO_SOAK_STEPS and KALMO_SOAK_SECONDS
// make the random run longer; bench-soak is the long run.

#include "soakrun.h"

// Qt
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

class TestSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void interleavings_data();
    void interleavings();
};

void TestSoak::initTestCase()
{
    // The links' own account of every repeat and drop runs to thousands of lines
    // and hides the one that names the seed; QT_LOGGING_RULES brings it back.
    QLoggingCategory::setFilterRules(QStringLiteral("kalmo.link*.info=false"));
}

void TestSoak::interleavings_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("seconds");

    bool given = false;
    const quint64 seed = qEnvironmentVariable("KALMO_SOAK_SEED").toULongLong(&given);
    // A new sequence on every run unless one is asked for; the time budget keeps
    // the slower sanitizer build inside its minute.
    QTest::newRow("random") << (given ? seed : QRandomGenerator::global()->generate64()) << 5000 << 20;
    // Sequences that once broke a rule, kept with what they found. The service
    // reported a run finished only after the next upload run had gone out:
    QTest::newRow("finished before the next goes out") << quint64(16322222334343847146ULL) << 300 << 5;
    // A reply that came after its run was given up was logged as its confirmation:
    QTest::newRow("late reply to a failed run") << quint64(7062301427882503556ULL) << 400 << 6;
    // A read took the late reply to the read given up before it for its own words:
    QTest::newRow("late reply taken by the next read") << quint64(11442718881037445267ULL) << 200 << 5;
}

void TestSoak::interleavings()
{
    QFETCH(quint64, seed);
    QFETCH(int, steps);
    QFETCH(int, seconds);
    SoakSettings settings;
    settings.steps = steps;
    settings.seconds = seconds;
    settings = settings.withEnvironment();
    settings.seed = seed;

    SoakRun run(settings);
    QVERIFY2(run.setUp(), qPrintable(run.error()));
    const SoakFigures figures = run.run();
    qInfo().noquote() << "seed" << seed << "-" << figures.summary();
    QVERIFY2(figures.violation.isEmpty(), qPrintable(QStringLiteral("seed %1, after step %2: %3 (again: KALMO_SOAK_SEED=%1)")
                                                         .arg(seed)
                                                         .arg(figures.violationStep)
                                                         .arg(figures.violation)));
    QVERIFY(figures.requests > 0);
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
