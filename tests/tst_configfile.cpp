// The configuration file format and its file layer: which lines are taken and
// how, the text a save writes, reading errors and saves that fail.

#include "config/configfile.h"
#include "config/configfilestorage.h"
#include "config/registerimage.h"
#include "dali/dalirecordtable.h"

#include "filesizelimit.h"

// Qt
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The registers an image holds a value for, with their values.
QMap<int, int> heldRegisters(const RegisterImage &image)
{
    // Only registers the image reports as holding a value are taken, so an empty image gives an
    // empty map and the comparisons below see exactly what was set or loaded.
    QMap<int, int> held;
    // Both bounds are inclusive; the cases below treat 40000 as inside the image and 39999 and
    // 50000 as outside it.
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg) {
        if (image.holdsValue(reg))
            held.insert(reg, image.value(reg));
    }
    return held;
}

// Gives its data, then fails the read instead of reaching the end.
class FailingDevice : public QIODevice
{
public:
    // The device opens itself read-only, so it can be handed straight to a reader without a
    // separate open call.
    explicit FailingDevice(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // Once every byte has been given, the read returns -1, which QIODevice takes as a read
        // error and not as a clean end of data.
        if (m_at >= m_data.size())
            return -1;
        // Copies no more than the caller asked for and no more than is left, then moves the read
        // position on.
        const qint64 n = std::min<qint64>(max, m_data.size() - m_at);
        memcpy(out, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    // Every write fails; the device is only ever read.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as the marker text "(missing)", so it does not match any
    // saved image text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void imageStartsEmptyAndLastSetWins();
    void line_data();
    void line();
    void lineEndsAndRepeatedRegisters();
    void savedRightAfterStartUp();
    void saveLoadSaveIsIdentical();
    void readErrorKeepsLinesBeforeIt();
    void failedSaveKeepsPreviousFile();
    void saveOntoFolderFails();
};

// The first field of an entry is 0 for a register never set and 2 after two sets, while the second
// is the last value set, so a repeated set keeps counting and the later value replaces the
// earlier.
void TestConfigFile::imageStartsEmptyAndLastSetWins()
{
    RegisterImage image;
    QVERIFY(heldRegisters(image).isEmpty());
    QCOMPARE(image.entry(40000), (RegisterImage::Entry{0, 0}));
    image.set(42001, 7);
    image.set(42001, 9);
    QCOMPARE(image.entry(42001), (RegisterImage::Entry{2, 9}));
    // Outside the image nothing is kept and nothing is read.
    image.set(39999, 1);
    // 50000 lies above the image, so this set is dropped just like the one at 39999.
    image.set(50000, 1);
    QCOMPARE(heldRegisters(image), (QMap<int, int>{{42001, 9}}));
    QCOMPARE(image.entry(50000), (RegisterImage::Entry{0, 0}));
    // After the clear, no register holds a value and the entry of a register set earlier reads as
    // {0, 0} again.
    image.ClearRegisterImage();
    QVERIFY(heldRegisters(image).isEmpty());
    QCOMPARE(image.entry(42001), (RegisterImage::Entry{0, 0}));
}

void TestConfigFile::line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("reg"); // 0: the line changes nothing
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "40001:5" << 40001 << 5;
    QTest::newRow("last register, largest value") << "49999:65535" << 49999 << 65535;
    QTest::newRow("register 40000 is in the image") << "40000:1" << 40000 << 1;
    // Leading zeros are accepted in both pieces and do not change the number.
    QTest::newRow("leading zeros") << "043001:0002" << 43001 << 2;
    // Only the first two pieces count; a third piece is ignored and does not reject the line.
    QTest::newRow("third piece ignored") << "40001:5:7" << 40001 << 5;
    // Empty pieces between colons are dropped before the pieces are counted, so this reads as
    // 40001 and 5.
    QTest::newRow("empty pieces dropped") << "::40001::5" << 40001 << 5;
    // The value keeps its low 16 bits: 70000 - 65536 = 4464.
    QTest::newRow("value cut to 16 bits") << "40001:70000" << 40001 << 4464;
    // The register is cut to 16 bits as well: 105537 - 65536 = 40001, which lies inside the image.
    QTest::newRow("register cut to 16 bits") << "105537:5" << 40001 << 5;

    QTest::newRow("above the image") << "50000:1" << 0 << 0;
    QTest::newRow("below the image") << "39999:1" << 0 << 0;
    // Whitespace anywhere in the line, even next to the colon or at its end, rejects the whole
    // line.
    QTest::newRow("space") << "40001 :5" << 0 << 0;
    QTest::newRow("trailing space") << "40001:5 " << 0 << 0;
    QTest::newRow("tab") << "40001\t:5" << 0 << 0;
    QTest::newRow("comment") << "# 40001:5" << 0 << 0;
    QTest::newRow("hash inside") << "40001:5#" << 0 << 0;
    QTest::newRow("semicolon") << "40001:5;" << 0 << 0;
    QTest::newRow("minus") << "40001:-5" << 0 << 0;
    QTest::newRow("plus") << "+40001:5" << 0 << 0;
    QTest::newRow("equals sign") << "40001=5" << 0 << 0;
    QTest::newRow("no colon") << "40001" << 0 << 0;
    QTest::newRow("letter") << "4000a:5" << 0 << 0;
    QTest::newRow("empty line") << "" << 0 << 0;
    // This register does not fit in an int, so the parse fails and the line is dropped instead of
    // being cut to 16 bits.
    QTest::newRow("register not an integer") << "99999999999:5" << 0 << 0;
    // 2147483648 is one past the largest int, so the value fails to parse and the line changes
    // nothing.
    QTest::newRow("value not an integer") << "40001:2147483648" << 0 << 0;
    // Fewer than two pieces: skipped, never an error that ends the load.
    QTest::newRow("value missing") << "40001:" << 0 << 0;
    QTest::newRow("register missing") << ":5" << 0 << 0;
    QTest::newRow("colons alone") << ":::" << 0 << 0;
}

void TestConfigFile::line()
{
    QFETCH(QString, line);
    QFETCH(int, reg);
    QFETCH(int, value);
    RegisterImage image;
    // The line is passed as bytes; every case above is plain ASCII, so Latin-1 keeps it as
    // written.
    ConfigFile::applyText(image, line.toLatin1());
    QMap<int, int> expected;
    // A reg of 0 in the table means no register may hold a value after the line is applied.
    if (reg)
        expected.insert(reg, value);
    QCOMPARE(heldRegisters(image), expected);
}

void TestConfigFile::lineEndsAndRepeatedRegisters()
{
    RegisterImage image;
    // CR LF, a lone LF, a lone CR, a blank line and a last line with no ending all count as line
    // ends. 40001 appears twice, and the later value 4 is the one kept.
    ConfigFile::applyText(image, "40001:1\r\n40002:2\n40003:3\r40001:4\r\n\r\n40005:5");
    QCOMPARE(heldRegisters(image), (QMap<int, int>{{40001, 4}, {40002, 2}, {40003, 3}, {40005, 5}}));
}

void TestConfigFile::savedRightAfterStartUp()
{
    RegisterImage image;
    DaliRecordTable records;
    records.StoreDaliRecords(image);
    // Splitting on LF after a trailing CR LF leaves an empty last piece, so 1000 written lines
    // give 1001 pieces, and each piece keeps its CR.
    const QList<QByteArray> lines = ConfigFile::writeImage(image).split('\n');
    QCOMPARE(lines.size(), 1001);
    QCOMPARE(lines.last(), QByteArray()); // every line, the last too, ends in CR LF
    for (int i = 0; i < 1000; ++i) {
        // Every tenth register from 43000 holds a record number and the rest hold 0. For example,
        // i = 20 gives 43020:3.
        const int value = i % 10 == 0 ? i / 10 + 1 : 0; // the id of record n in its first register
        QCOMPARE(lines[i], QByteArray::number(43000 + i) + ':' + QByteArray::number(value) + '\r');
    }
}

void TestConfigFile::saveLoadSaveIsIdentical()
{
    QTemporaryDir dir;
    RegisterImage image;
    // The values include 0, the largest 16-bit value and 32768, so a zero and the top bit are both
    // carried through the save and load.
    for (auto [reg, value] : {std::pair{40000, 0}, {40001, 5}, {40159, 1}, {42010, 65535}, {49999, 32768}})
        image.set(reg, quint16(value));
    DaliRecordTable records;
    records.StoreDaliRecords(image);
    const QString first = dir.filePath(QStringLiteral("a.kmx"));
    const QString second = dir.filePath(QStringLiteral("b.kmx"));
    // An empty string means the save succeeded; any other string is the error text.
    QCOMPARE(ConfigFileStorage::saveImageFile(image, first), QString());

    RegisterImage loaded;
    QVERIFY(ConfigFileStorage::loadImageFile(loaded, first));
    QCOMPARE(heldRegisters(loaded), heldRegisters(image));
    QCOMPARE(ConfigFileStorage::saveImageFile(loaded, second), QString());
    // Saving what was loaded gives the same bytes as the first save, so loading loses and adds
    // nothing.
    QCOMPARE(readFile(second), readFile(first));
    // Registers are written in ascending order with CR LF endings, so the record block from 43000
    // comes right after 42010 and before 49999. A register holding 0 is written too.
    QVERIFY(readFile(first).startsWith("40000:0\r\n40001:5\r\n40159:1\r\n42010:65535\r\n43000:1\r\n"));
    QVERIFY(readFile(first).endsWith("43999:0\r\n49999:32768\r\n"));
}

void TestConfigFile::readErrorKeepsLinesBeforeIt()
{
    RegisterImage image;
    // The error strikes in the middle of the third line: a half line is no value.
    FailingDevice device("40001:1\r\n40002:2\r\n40003:34");
    // The read reports failure, yet the image keeps the two whole lines read before the error, and
    // the half line is not applied.
    QVERIFY(!ConfigFile::readImage(image, device));
    QCOMPARE(heldRegisters(image), (QMap<int, int>{{40001, 1}, {40002, 2}}));

    QBuffer whole;
    // The same third line with a normal end of data is applied even without a line ending. The
    // image is not cleared, so 40002 from the failed read is still held here.
    whole.setData("40001:1\r\n40003:34");
    whole.open(QIODevice::ReadOnly);
    QVERIFY(ConfigFile::readImage(image, whole));
    QCOMPARE(image.value(40003), 34);
}

void TestConfigFile::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obiekt.kmx"));
    RegisterImage previous;
    previous.set(40001, 5);
    QCOMPARE(ConfigFileStorage::saveImageFile(previous, path), QString());

    RegisterImage full;
    // Every register holds 65535, so the text runs to about 13 bytes for each of 10000 registers,
    // far more than the 4096 bytes set below.
    for (int reg = RegisterImage::FirstRegister; reg <= RegisterImage::LastRegister; ++reg)
        full.set(reg, 65535);
    QString error;
    {
        // The limit object exists only inside this block, so the save at the end of the test runs
        // without it.
        FileSizeLimit limit(4096);
        error = ConfigFileStorage::saveImageFile(full, path);
    }
    QVERIFY(!error.isEmpty());
    // The failed save leaves the earlier file byte for byte as it was.
    QCOMPARE(readFile(path), QByteArray("40001:5\r\n"));
    // No temporary or partial file is left next to the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("obiekt.kmx")});

    QCOMPARE(ConfigFileStorage::saveImageFile(full, path), QString());
    // Without the limit, the same save succeeds and the file holds exactly the text writeImage
    // produces.
    QCOMPARE(readFile(path), ConfigFile::writeImage(full));
}

void TestConfigFile::saveOntoFolderFails()
{
    QTemporaryDir dir;
    RegisterImage image;
    image.set(40001, 5);
    // Both a path that names a folder and a path inside a folder that does not exist give a
    // non-empty error, and the folder is left a folder.
    QVERIFY(!ConfigFileStorage::saveImageFile(image, dir.path()).isEmpty());
    QVERIFY(!ConfigFileStorage::saveImageFile(image, dir.filePath(QStringLiteral("brak/a.kmx"))).isEmpty());
    QVERIFY(QFileInfo(dir.path()).isDir());
}

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
