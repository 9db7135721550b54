// Runs of registers for reading and writing, the comparison of the register
// image with what a device holds, and what a register means to the installer.

#include "app/devicecomparison.h"
#include "app/registermeaning.h"
#include "app/registerruns.h"
#include "config/registerimage.h"

// Qt
#include <QTest>

class TestDeviceComparison : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupRuns_data();
    void groupRuns();
    void knownRegisters();
    void compareAndWriteRuns();
    void meanings_data();
    void meanings();
};

void TestDeviceComparison::groupRuns_data()
{
    QTest::addColumn<QList<int>>("registers");
    QTest::addColumn<int>("maxGap");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QList<RegisterRun>>("runs");
    QTest::newRow("nothing") << QList<int>{} << 8 << 125 << QList<RegisterRun>{};
    QTest::newRow("contiguous") << QList<int>{40001, 40002, 40003} << 0 << 125 << QList<RegisterRun>{{40001, 3}};
    QTest::newRow("unsorted with a repeat") << QList<int>{40003, 40001, 40002, 40001} << 0 << 125
                                            << QList<RegisterRun>{{40001, 3}};
    QTest::newRow("gap read along") << QList<int>{40001, 40005} << 3 << 125 << QList<RegisterRun>{{40001, 5}};
    QTest::newRow("gap too wide") << QList<int>{40001, 40006} << 3 << 125
                                  << QList<RegisterRun>{{40001, 1}, {40006, 1}};
    QList<int> dali;
    for (int reg = 43000; reg <= 43999; ++reg)
        dali << reg;
    QList<RegisterRun> daliRuns;
    for (int first = 43000; first <= 43999; first += 125)
        daliRuns << RegisterRun{first, 125};
    QTest::newRow("DALI table in reads of 125") << dali << 8 << 125 << daliRuns;
}

void TestDeviceComparison::groupRuns()
{
    QFETCH(QList<int>, registers);
    QFETCH(int, maxGap);
    QFETCH(int, maxCount);
    QFETCH(QList<RegisterRun>, runs);
    QCOMPARE(RegisterRuns::group(registers, maxGap, maxCount), runs);
}

void TestDeviceComparison::knownRegisters()
{
    const QList<int> known = RegisterRuns::knownRegisters();
    QVERIFY(std::is_sorted(known.begin(), known.end()));
    for (int reg : {40031, 40159, 40659, 42001, 42010, 43000, 43999})
        QVERIFY2(known.contains(reg), qPrintable(QString::number(reg)));
    for (int reg : {40000, 41000, 42011, 44000})
        QVERIFY2(!known.contains(reg), qPrintable(QString::number(reg)));
    // The runs of a full read cover every known register, none longer than Modbus allows.
    const QList<RegisterRun> runs = RegisterRuns::group(known, 8, 125);
    for (int reg : known) {
        QVERIFY(std::any_of(runs.begin(), runs.end(),
                            [reg](const RegisterRun &run) { return reg >= run.first && reg <= run.last(); }));
    }
    for (const RegisterRun &run : runs)
        QVERIFY(run.count >= 1 && run.count <= 125);
}

void TestDeviceComparison::compareAndWriteRuns()
{
    RegisterImage image;
    for (int reg = 43000; reg < 43020; ++reg)
        image.set(reg, quint16(reg - 43000));
    image.set(42001, 1);
    QMap<int, quint16> device;
    for (int reg = 43000; reg < 43020; ++reg)
        device.insert(reg, quint16(reg - 43000));
    device[43005] = 77; // changed in the device
    device[43009] = 78;
    device[43019] = 79;
    // 42001 missing: the device refused that range.

    const QList<int> held = DeviceComparison::heldRegisters(image);
    QCOMPARE(held.size(), 21);
    const QList<RegisterDifference> differences = DeviceComparison::compare(image, held, device);
    QCOMPARE(differences, (QList<RegisterDifference>{{42001, 1, std::nullopt},
                                                     {43005, 5, 77},
                                                     {43009, 9, 78},
                                                     {43019, 19, 79}}));

    // 43005 and 43009 in one run over the three that agree; 43019 too far; 42001
    // is not the device's to write.
    const QList<WriteRun> runs = DeviceComparison::writeRuns(differences, device, 8, 123);
    QCOMPARE(runs, (QList<WriteRun>{{43005, {5, 6, 7, 8, 9}}, {43019, {19}}}));
    // A register between them whose value is unknown keeps them apart.
    QMap<int, quint16> partly = device;
    partly.remove(43007);
    QCOMPARE(DeviceComparison::writeRuns(differences, partly, 8, 123).size(), 3);
}

void TestDeviceComparison::meanings_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("DALI word") << 43005 << QStringLiteral("Rekord DALI 1, słowo 5 (sterowanie)");
    QTest::newRow("DALI last") << 43999 << QStringLiteral("Rekord DALI 100, słowo 9 (wartość 2)");
    QTest::newRow("blind output") << 42003 << QStringLiteral("Rolety: wyjście 3");
    QTest::newRow("unknown") << 41000 << QString();
}

void TestDeviceComparison::meanings()
{
    QFETCH(int, reg);
    QFETCH(QString, meaning);
    QCOMPARE(RegisterMeaning(reg), meaning);
    // Every register of the panel map says which field it belongs to.
    QVERIFY(RegisterMeaning(40159).startsWith(QStringLiteral("Panel: ")));
}

QTEST_GUILESS_MAIN(TestDeviceComparison)
#include "tst_devicecomparison.moc"
