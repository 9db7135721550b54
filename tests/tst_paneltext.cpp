// The panel's register map, its cp1250 text encoding, the text runs that reach
// the device and the key filter of the text fields.

#include "link/registerwriteservice.h"
#include "base/packetlog.h"
#include "panel/cp1250.h"
#include "panel/panelregistermap.h"
#include "panel/paneltext.h"

#include "capturinglink.h"
#include "sentrequest.h"
#include "registerwords.h"

// Qt
#include <QTest>

using PanelRegisterMap::Field;

namespace {
} // namespace

class TestPanelText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cp1250BothWays();
    void unmappableCharactersBecomeQuestionMarks();
    void textRuns_data();
    void textRuns();
    void textRunOnTheWire();
    void twoLineTexts_data();
    void twoLineTexts();
    void sensorTextOnlyForSensorsOneToSix_data();
    void sensorTextOnlyForSensorsOneToSix();
    void countAboveBufferWritesNothing();
    void textRunWaitsForConfirmationUnlessSkipped();
    void acceptTextKey_data();
    void acceptTextKey();
    void mapRegisters_data();
    void mapRegisters();
    void mapLabels_data();
    void mapLabels();
    void mapFieldsDoNotOverlapExceptWhereDocumented();

private:
    QList<SentRequest> sent() const;

    // Declared before m_writer, which is built from it, so it is destroyed after the writer.
    PacketLog m_log;
    std::unique_ptr<RegisterWriteService> m_writer;
    CapturingLink m_link;
};

// Clears the frames and responder left by the previous test, then builds a new writer on the TCP
// side of the link. A test that needs the serial side rewires it itself.
void TestPanelText::init()
{
    m_link.frames.clear();
    m_link.responder = {};
    m_writer = std::make_unique<RegisterWriteService>(m_log);
    m_writer->setTcpLink(&m_link);
}

void TestPanelText::cleanup()
{
    // Drops the writer after each test, so init always starts from a new one and no writer state
    // from one test reaches the next.
    m_writer.reset();
}

QList<SentRequest> TestPanelText::sent() const
{
    // Parses every captured TCP frame again on each call, so repeated sent() calls in one test see
    // the same list.
    return SentRequest::allFromTcp(m_link.frames);
}

void TestPanelText::cp1250BothWays()
{
    // 0xB3 is the single cp1250 byte for ł, checked in both directions.
    QCOMPARE(Cp1250::encode(QStringLiteral("ł")), QByteArray("\xB3"));
    QCOMPARE(Cp1250::decode(QByteArray("\xB3")), QStringLiteral("ł"));
    const QString polish = QStringLiteral("Zażółć gęślą jaźń €");
    QCOMPARE(Cp1250::decode(Cp1250::encode(polish)), polish);
    // Encoding keeps one byte per character, the euro sign included, so a text's length maps
    // straight onto a register count.
    QCOMPARE(Cp1250::encode(polish).size(), polish.size());
}

void TestPanelText::unmappableCharactersBecomeQuestionMarks()
{
    // One byte per character, so a run never shifts: the emoji (two UTF-16 units)
    // is one character, U+001A is itself.
    QCOMPARE(Cp1250::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    QCOMPARE(Cp1250::encode(QString::fromUtf8("x\xF0\x9F\x92\xA1y")), QByteArray("x?y"));
    QCOMPARE(Cp1250::encode(QStringLiteral("\u001A")), QByteArray("\x1A"));
    // Two characters, the first one unmappable, fill two of the three words as '?' and 0xB3. The
    // third word is zero padding.
    QCOMPARE(PanelText::textWords(QString::fromUtf8("\xF0\x9F\x92\xA1\xC5\x82"), 3), (QList<quint16>{'?', 0xB3, 0}));
}

void TestPanelText::textRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("values");

    // Values are whole register words with each character in the low byte. A text shorter than
    // count is padded with 0 words and a longer one is cut to count. An empty text becomes three
    // dots (46) followed by zeros.
    QTest::newRow("exactly N, no terminating 0") << QStringLiteral("Opis funkc") << 10
                                                 << QList<int>{'O', 'p', 'i', 's', ' ', 'f', 'u', 'n', 'k', 'c'};
    QTest::newRow("shorter than N") << QStringLiteral("Abc") << 7 << QList<int>{'A', 'b', 'c', 0, 0, 0, 0};
    QTest::newRow("longer than N keeps the start") << QStringLiteral("123456789") << 8
                                                   << QList<int>{'1', '2', '3', '4', '5', '6', '7', '8'};
    QTest::newRow("empty is three dots") << QString() << 12 << (QList<int>{46, 46, 46} + zeros(9));
    QTest::newRow("cp1250 letters in the low byte") << QStringLiteral("Łódź") << 4 << QList<int>{0xA3, 0xF3, 0x64, 0x9F};
}

void TestPanelText::textRuns()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QList<int>, values);
    // Skipping confirmation lets the write finish without a device reply; init left the link with
    // no responder.
    SkipConfirmationScope skip(*m_writer);
    QVERIFY(PanelText::WriteTextRegisters(*m_writer, text, count, 40447));
    QCOMPARE(sent().size(), 1);
    // 16 is the Modbus write-multiple-registers function, and the whole run goes in that one
    // request.
    QCOMPARE(sent().first().function, 16);
    QCOMPARE(sent().first().firstRegister, 40447);
    QCOMPARE(sent().first().values, values);
}

void TestPanelText::textRunOnTheWire()
{
    SkipConfirmationScope skip(*m_writer);
    // Leftovers of an earlier, longer run must not leak into a short one.
    PanelText::WriteTextRegisters(*m_writer, QStringLiteral("ABCDEFGHIJKLMN"), 14, 40520);
    // Only the frame of the second, shorter run is kept for the byte comparison.
    m_link.frames.clear();
    PanelText::WriteTextRegisters(*m_writer, QStringLiteral("ł"), 7, 40459);
    QCOMPARE(m_link.frames.size(), 1);
    // Worked through: 40459 − 40001 = 458 = 0x01CA is the start address, and 7 words make byte
    // count 0x0E = 14. The length field 0x15 = 21 counts unit, function, address, count, byte
    // count and the 14 data bytes. ł goes out as 00 B3 and the other six words are zero.
    QCOMPARE(m_link.frames.first().toHex(' '),
             QByteArray("00 01 00 00 00 15 01 10 01 ca 00 07 0e 00 b3 00 00 00 00 00 00 00 00 00 00 00 00"));
}

void TestPanelText::twoLineTexts_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<QList<int>>("values");

    // Each line takes lineLength words, upper line first, and unlike a single run an empty line
    // stays zeros with no dots. In the "10 and 3" row the lower line starts at word 10 and its 7
    // unused words are zero. With lineLength 2, each line is cut to two characters.
    QTest::newRow("empty lower line stays zeros")
        << QStringLiteral("ABC") << QString() << 14 << (QList<int>{65, 66, 67} + zeros(25));
    QTest::newRow("both lines empty") << QString() << QString() << 10 << zeros(20);
    QTest::newRow("10 and 3") << QStringLiteral("Nacisnieto") << QStringLiteral("s 1") << 10
                              << (QList<int>{'N', 'a', 'c', 'i', 's', 'n', 'i', 'e', 't', 'o', 's', ' ', '1'} + zeros(7));
    QTest::newRow("long lines are cut") << QStringLiteral("abcd") << QStringLiteral("wxyz") << 2
                                        << QList<int>{'a', 'b', 'w', 'x'};
}

void TestPanelText::twoLineTexts()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, lineLength);
    QFETCH(QList<int>, values);
    SkipConfirmationScope skip(*m_writer);
    // Here the first register comes before the texts, the reverse of the WriteTextRegisters
    // argument order.
    QVERIFY(PanelText::WriteTwoLineText(*m_writer, 40490, upper, lower, lineLength));
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, 40490);
    QCOMPARE(sent().first().values, values);
}

void TestPanelText::sensorTextOnlyForSensorsOneToSix_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("firstRegister");
    // firstRegister 0 marks a sensor outside 1 to 6. The others advance 20 registers per sensor,
    // e.g. sensor 3 starts at 40210 + 2 × 20 = 40250.
    QTest::newRow("sensor 0") << 0 << 0;
    QTest::newRow("sensor 1") << 1 << 40210;
    QTest::newRow("sensor 3") << 3 << 40250;
    QTest::newRow("sensor 6") << 6 << 40310;
    QTest::newRow("sensor 7") << 7 << 0;
}

void TestPanelText::sensorTextOnlyForSensorsOneToSix()
{
    QFETCH(int, sensor);
    QFETCH(int, firstRegister);
    SkipConfirmationScope skip(*m_writer);
    PanelText::WriteSensorText(*m_writer, sensor, QStringLiteral("Nacisnieto"), QString());
    // For a rejected sensor, nothing reaches the link and the writer holds no pending request.
    if (firstRegister == 0) {
        QVERIFY(m_link.frames.isEmpty());
        QCOMPARE(m_writer->pendingRequest(), PendingRequest{});
        return;
    }
    QCOMPARE(sent().size(), 1);
    QCOMPARE(sent().first().firstRegister, firstRegister);
    // Both lines go out even though the lower one is empty, 20 words per sensor.
    QCOMPARE(sent().first().values.size(), 20);
}

void TestPanelText::countAboveBufferWritesNothing()
{
    SkipConfirmationScope skip(*m_writer);
    // A run of 301 words, or two lines of 151 (302 words), is above the buffer. Both calls return
    // false and send nothing.
    QVERIFY(!PanelText::WriteTextRegisters(*m_writer, QStringLiteral("x"), 301, 40001));
    QVERIFY(!PanelText::WriteTwoLineText(*m_writer, 40001, QStringLiteral("x"), QStringLiteral("y"), 151));
    QVERIFY(m_link.frames.isEmpty());
}

void TestPanelText::textRunWaitsForConfirmationUnlessSkipped()
{
    // A device that confirms every run: the run is sent once and succeeds.
    m_writer->setTcpLink(nullptr);
    // The serial link carries RTU frames, whose bytes 2–3 and 4–5 hold the big-endian start
    // address and register count read below.
    m_writer->setSerialLink(&m_link);
    m_link.responder = [this](const QByteArray &rtu) {
        const quint16 address = quint16(quint8(rtu[2]) << 8 | quint8(rtu[3]));
        const quint16 count = quint16(quint8(rtu[4]) << 8 | quint8(rtu[5]));
        // The confirmation is posted through a zero-delay timer rather than given inside the send,
        // so WriteTextRegisters must run the event loop while it waits. Unit 1, function 16 and
        // the same address and count make it match.
        QTimer::singleShot(0, m_writer.get(), [this, address, count] { m_writer->ConfirmIfMatches({1, 16, address, count}); });
    };
    QVERIFY(PanelText::WriteTextRegisters(*m_writer, QStringLiteral("abc"), 10, 40480));
    // One frame only: the confirmed run is not sent again.
    QCOMPARE(m_link.frames.size(), 1);
    // No SkipConfirmationScope is active in this test, so the writer really waited for the reply.
    QVERIFY(!m_writer->skipConfirmation());
}

void TestPanelText::acceptTextKey_data()
{
    QTest::addColumn<uint>("key");
    QTest::addColumn<bool>("accepted");
    // The rows bracket the accepted keys: 20 through 125 pass. 19, 126, 127 and the non-ASCII ł
    // and ó are refused, even though cp1250 can encode both letters.
    QTest::newRow("backspace") << 8u << false;
    QTest::newRow("19") << 19u << false;
    QTest::newRow("20 passes") << 20u << true;
    QTest::newRow("31 passes") << 31u << true;
    QTest::newRow("space") << 32u << true;
    QTest::newRow("A") << uint('A') << true;
    QTest::newRow("}") << 125u << true;
    QTest::newRow("~") << 126u << false;
    QTest::newRow("DEL") << 127u << false;
    QTest::newRow("ł") << uint(0x142) << false;
    QTest::newRow("ó") << uint(0xF3) << false;
}

void TestPanelText::acceptTextKey()
{
    QFETCH(uint, key);
    QFETCH(bool, accepted);
    QCOMPARE(PanelText::AcceptTextKey(char32_t(key)), accepted);
}

void TestPanelText::mapRegisters_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("reg");
    // The index picks the button, sensor or field within a repeated block. Single registers such
    // as the test date take index 0.
    QTest::newRow("icon field of button 1") << Field::IconFieldState << 1 << 40031;
    // Button icons run from 40131 to 40140 and display fields A to D from 40140 to 40143, so the
    // two blocks meet at 40140.
    QTest::newRow("icon of button 10") << Field::ButtonIcon << 10 << 40140;
    QTest::newRow("display field A") << Field::DisplayIconField << 1 << 40140;
    QTest::newRow("display field D") << Field::DisplayIconField << 4 << 40143;
    QTest::newRow("sensitivity of sensor 5") << Field::SensorSensitivity << 5 << 40075;
    QTest::newRow("LED test of sensor 6") << Field::SensorLedTest << 6 << 40126;
    QTest::newRow("press text of button 10") << Field::PressText << 10 << 40390;
    QTest::newRow("free colour of sensor 6") << Field::SensorTextFreeColour << 6 << 40355;
    QTest::newRow("description of button 1") << Field::IconDescription << 1 << 40520;
    QTest::newRow("test date") << Field::TestDay << 0 << 40147;
    QTest::newRow("bottom header two lines") << Field::BottomHeaderTwoLineText << 0 << 40490;
}

void TestPanelText::mapRegisters()
{
    QFETCH(Field, field);
    QFETCH(int, index);
    QFETCH(int, reg);
    QCOMPARE(int(PanelRegisterMap::registerOf(field, index)), reg);
}

void TestPanelText::mapLabels_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("label");
    // Ranges read "Rejestry: first ... last" and a single register reads "Rejestr: n". Press texts
    // span 200 registers, 20 for each of ten buttons, and descriptions span 140, 14 each.
    QTest::newRow("icon field states") << Field::IconFieldState << QStringLiteral("Rejestry: 40031 ... 40040");
    QTest::newRow("press texts") << Field::PressText << QStringLiteral("Rejestry: 40210 ... 40409");
    QTest::newRow("descriptions") << Field::IconDescription << QStringLiteral("Rejestry: 40520 ... 40659");
    QTest::newRow("icons") << Field::ButtonIcon << QStringLiteral("Rejestry: 40131 ... 40140");
    QTest::newRow("button count") << Field::ButtonCount << QStringLiteral("Rejestr: 40160");
    QTest::newRow("free colours") << Field::SensorTextFreeColour << QStringLiteral("Rejestry: 40340 ... 40357");
}

void TestPanelText::mapLabels()
{
    QFETCH(Field, field);
    QFETCH(QString, label);
    QCOMPARE(PanelRegisterMap::registerLabel(field), label);
}

void TestPanelText::mapFieldsDoNotOverlapExceptWhereDocumented()
{
    // Every register the map covers, with the fields that claim it. The only
    // shared registers are 40140 (icon of button 10 and display field A) and the
    // sensor colours inside the press texts of buttons 7 and 8.
    QMap<int, QList<Field>> owners;
    // Every index of every entry adds its full register span, so a register claimed twice shows up
    // as a list longer than one.
    for (const PanelRegisterMap::Entry &e : PanelRegisterMap::entries()) {
        for (int index = e.firstIndex; index <= e.lastIndex; ++index) {
            for (int r = e.firstRegister(index); r <= e.lastRegister(index); ++r)
                owners[r].append(e.field);
        }
    }
    QCOMPARE(owners.firstKey(), 40031);
    // The panel's registers end at 40659; the roller-blind outputs follow apart.
    QCOMPARE(owners.lowerBound(40660).key(), 42001);
    QCOMPARE(owners.lastKey(), 42010);
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it.value().size() == 1)
            continue;
        // Inside the press texts of buttons 7 and 8, registers up to 40335 belong to the palette
        // colours and those above to the free colours, which run from 40340 to 40357.
        const QList<Field> expected = it.key() == 40140
            ? QList<Field>{Field::ButtonIcon, Field::DisplayIconField}
            : QList<Field>{Field::PressText, it.key() <= 40335 ? Field::SensorTextPaletteColour : Field::SensorTextFreeColour};
        // Any other shared register fails and prints its number.
        QVERIFY2(it.key() == 40140 || (it.key() >= 40330 && it.key() <= 40357), qPrintable(QString::number(it.key())));
        QCOMPARE(it.value(), expected);
    }
    // Each entry must accept its own minimum and maximum; the checks after the loop test single
    // values of two entries.
    for (const PanelRegisterMap::Entry &e : PanelRegisterMap::entries())
        QVERIFY(e.accepts(e.minimum) && e.accepts(e.maximum));
    QVERIFY(PanelRegisterMap::entry(Field::IconFieldState).accepts(122));
    QVERIFY(!PanelRegisterMap::entry(Field::IconFieldState).accepts(3));
    QVERIFY(PanelRegisterMap::entry(Field::BottomHeaderContent).accepts(160));
}

QTEST_GUILESS_MAIN(TestPanelText)
#include "tst_paneltext.moc"
