// The LAN wire formats: discovery replies of the three module generations, the
// save command, and the address and MAC texts, against datagrams written in hex.

#include "lan/discoveryreply.h"
#include "lan/ipv4text.h"
#include "lan/mactext.h"
#include "lan/saveparamspacket.h"

#include "testbytes.h"

// Qt
#include <QTest>

namespace {

// A QUOR3 reply: 192.168.1.50/255.255.255.0 via 192.168.1.1, MAC 00:1A:2B:3C:4D:5E,
// version 3-12-245-b, "Salon", a Modbus master 192.168.1.5 / 00:11:22:33:44:55
// with good packets and no configurator.
QByteArray quor3Reply()
{
    // By length, the first hex run is 26 bytes. The description takes 50 bytes at offsets 26–75,
    // and the tail 39 bytes from offset 76, 115 in all. leftJustified pads with spaces and would
    // not cut a longer text.
    return hex("51554F5233 C0A80132 FFFFFF00 C0A80101 001A2B3C4D5E 03 0000")
        + QByteArray("Salon").leftJustified(50, ' ')
        + hex("62 00F5 000000 000C 00000000000000 01 00 04 C0A80105 001122334455 00 00000000 000000000000");
}

} // namespace

class TestLanCodecs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseIPv4_data();
    void parseIPv4();
    void macText();
    void quor3ReplyFields();
    void versionTexts_data();
    void versionTexts();
    void descriptionBytesOutsidePrintableShowAsUnderscore();
    void headerText_data();
    void headerText();
    void quor3Statuses_data();
    void quor3Statuses();
    void quor2NeedsUpdate();
    void saveParamsPacket();
    void saveParamsDescriptionFitting_data();
    void saveParamsDescriptionFitting();
};

void TestLanCodecs::parseIPv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("dotted");
    QTest::newRow("plain") << "192.168.1.50" << true << "192.168.1.50";
    // These rows set the parser's limits. Leading zeros are accepted and dropped, one trailing dot
    // is tolerated but two are not, and a space, sign or letter rejects the text.
    QTest::newRow("leading zeros") << "010.001.002.003" << true << "10.1.2.3";
    QTest::newRow("one trailing dot") << "10.0.0.1." << true << "10.0.0.1";
    QTest::newRow("all zero") << "0.0.0.0" << true << "0.0.0.0";
    QTest::newRow("three parts") << "10.0.0" << false << "";
    QTest::newRow("empty part") << "10..0.1" << false << "";
    QTest::newRow("five parts") << "10.0.0.1.5" << false << "";
    QTest::newRow("two trailing dots") << "10.0.0.1.." << false << "";
    QTest::newRow("over 255") << "192.168.1.300" << false << "";
    QTest::newRow("letters") << "192.168.a.1" << false << "";
    QTest::newRow("sign") << "192.168.-1.1" << false << "";
    QTest::newRow("space") << "192.168.1.1 " << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestLanCodecs::parseIPv4()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, dotted);
    const ParsedIPv4 parsed = ParseIPv4(text);
    QCOMPARE(parsed.valid, valid);
    // The dotted form is compared only for valid input; the bytes of rejected text are not
    // checked.
    if (valid)
        QCOMPARE(IPv4Text(parsed.bytes), dotted);
}

void TestLanCodecs::macText()
{
    QCOMPARE(MacText(hex("001A2B3C4D5E")), QStringLiteral("00:1A:2B:3C:4D:5E"));
    // Input case does not matter and the output is upper case. Fewer than six bytes are padded
    // with 00 groups.
    QCOMPARE(MacText(hex("FFfe01")), QStringLiteral("FF:FE:01:00:00:00"));
}

void TestLanCodecs::quor3ReplyFields()
{
    const QByteArray datagram = quor3Reply();
    // The offsets used by the tests below assume exactly this length.
    QCOMPARE(datagram.size(), 115);
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(datagram);
    QVERIFY(reply);
    QCOMPARE(reply->kind, DiscoveryReply::Kind::Quor3);
    QCOMPARE(IPv4Text(reply->ip), QStringLiteral("192.168.1.50"));
    QCOMPARE(IPv4Text(reply->mask), QStringLiteral("255.255.255.0"));
    QCOMPARE(IPv4Text(reply->gateway), QStringLiteral("192.168.1.1"));
    QCOMPARE(MacText(reply->mac), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(reply->versionText, QStringLiteral("3-12-245-b"));
    // The padding spaces of the description are kept, not trimmed.
    QCOMPARE(reply->descriptionText, QStringLiteral("Salon").leftJustified(50, u' '));
    // The dump has two hex digits per byte and no separators: 115 bytes give 230 characters, and
    // the first ten are the five header bytes.
    QCOMPARE(DiscoveryHexDump(datagram).size(), 230);
    QCOMPARE(DiscoveryHexDump(datagram).left(10), QStringLiteral("51554F5233"));
}

void TestLanCodecs::versionTexts_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("version");
    QTest::newRow("QUORB") << hex("51554F5242 0A000005 FFFFFF00 0A000001 000000000001 02 00 0E") << "2-0-14";
    // 23 bytes end right after the six-byte address block (5 + 4 + 4 + 4 + 6), so the version
    // bytes are absent. The reply still decodes, with version 0-0-0 rather than a failure.
    QTest::newRow("QUORB cut at 23 bytes") << hex("51554F5242 0A000005 FFFFFF00 0A000001 000000000001") << "0-0-0";
    // Spaces pad the datagram to 76 bytes, so the bytes appended next start at offset 76, where
    // the tail begins in quor3Reply().
    QByteArray quor2 = hex("51554F5232 0A000005 FFFFFF00 0A000001 000000000001 FF 0102").leftJustified(76, ' ');
    quor2 += hex("7A FFFF 000000 0100");
    QTest::newRow("QUOR2 big numbers") << quor2 << "255-256-65535-z";
    QTest::newRow("QUOR3 from the middle of the range") << quor3Reply() << "3-12-245-b";
    QByteArray noLetter = quor3Reply();
    // Offset 76 is the first byte of the tail. A letter byte of 0 leaves the version ending in a
    // bare dash instead of adding a character.
    noLetter[76] = '\0';
    QTest::newRow("letter of code 0") << noLetter << "3-12-245-";
}

void TestLanCodecs::versionTexts()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, version);
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(datagram);
    QVERIFY(reply);
    QCOMPARE(reply->versionText, version);
}

void TestLanCodecs::descriptionBytesOutsidePrintableShowAsUnderscore()
{
    QByteArray datagram = quor3Reply();
    // ł in code page 1250, then the ends of the printable range and a control byte.
    datagram.replace(26, 6, hex("B3 1B 7E 7F 1A 20"));
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(datagram);
    QVERIFY(reply);
    // 0xB3, 0x7F and 0x1A become '_', while 0x1B, '~' and the space are kept. So 27 counts as
    // printable, the range stops at 126, and code page 1250 letters are not translated.
    QCOMPARE(reply->descriptionText.left(6), QStringLiteral("_\x1B~__ "));

    // A 23-byte datagram still decodes, and each of the 50 absent description bytes shows as '_'.
    const std::optional<DiscoveryReply> shortReply = DecodeDiscoveryReply(datagram.left(23));
    QCOMPARE(shortReply->descriptionText, QString(50, u'_'));
}

void TestLanCodecs::headerText_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("isReply");
    // HeaderText reads at most five bytes and stops at a zero byte or one above 126. Only a known
    // generation decodes: "QUOR4" and lower case do not. A QUOR3 header with just five more bytes
    // does, far short of 115.
    QTest::newRow("empty") << QByteArray() << "" << false;
    QTest::newRow("five letters at most") << QByteArray("QUOR3QUOR3") << "QUOR3" << true;
    QTest::newRow("stops at a zero byte") << QByteArray("QUO\0RB", 6) << "QUO" << false;
    QTest::newRow("stops above 126") << QByteArray("QU\x7FORB") << "QU" << false;
    QTest::newRow("byte 27 is printable") << QByteArray("\x1BQUOR") << "\x1BQUOR" << false;
    QTest::newRow("other generation") << QByteArray("QUOR4") << "QUOR4" << false;
    QTest::newRow("lower case") << QByteArray("quorb") << "quorb" << false;
}

void TestLanCodecs::headerText()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, header);
    QFETCH(bool, isReply);
    QCOMPARE(HeaderText(datagram), header);
    QCOMPARE(DecodeDiscoveryReply(datagram).has_value(), isReply);
}

void TestLanCodecs::quor3Statuses_data()
{
    QTest::addColumn<int>("masterState");
    QTest::addColumn<int>("masterOk");
    QTest::addColumn<int>("configState");
    QTest::addColumn<int>("configOk");
    QTest::addColumn<QString>("masterText");
    QTest::addColumn<StatusColour>("masterColour");
    QTest::addColumn<QString>("configText");
    QTest::addColumn<StatusColour>("configColour");

    const QString master = QStringLiteral("Połączono:  IP: 192.168.1.5 MAC: 00:11:22:33:44:55 ");
    const QString config = QStringLiteral("Połączono:  IP: 10.0.0.9 MAC: AA:BB:CC:DD:EE:FF ");
    const QString none = QStringLiteral("Brak połączenia");
    // State 4 counts as connected and 3 does not. With the ok byte at 1 the text gains "  pakiety:
    // OK" and turns lime; at 0 it has no suffix and turns yellow.
    QTest::newRow("master good") << 4 << 1 << 0 << 0 << master + "  pakiety: OK" << StatusColour::Lime << none
                                 << StatusColour::Window;
    QTest::newRow("master bad packets") << 4 << 0 << 0 << 0 << master << StatusColour::Yellow << none
                                        << StatusColour::Window;
    // When both sides are connected, the master cell is yellow with " BLOKADA (połączony
    // Konfigurator)" even though its packets are good. The configurator cell shows as usual.
    QTest::newRow("both: blocked") << 4 << 1 << 4 << 1 << master + " BLOKADA (połączony Konfigurator)"
                                   << StatusColour::Yellow << config + "  pakiety: OK" << StatusColour::Lime;
    QTest::newRow("configurator bad packets") << 0 << 1 << 4 << 0 << none << StatusColour::Window << config
                                              << StatusColour::Yellow;
    QTest::newRow("state 3 is not connected") << 3 << 1 << 3 << 1 << none << StatusColour::Window << none
                                              << StatusColour::Window;
}

void TestLanCodecs::quor3Statuses()
{
    QFETCH(int, masterState);
    QFETCH(int, masterOk);
    QFETCH(int, configState);
    QFETCH(int, configOk);
    QByteArray datagram = quor3Reply();
    // In the tail, offsets 91 and 92 are the two ok bytes, 93 is the master's state and 104 the
    // configurator's. 105–114 hold the configurator's IPv4 address and MAC; the master's, at
    // 94–103, come from quor3Reply().
    datagram[91] = char(masterOk);
    datagram[92] = char(configOk);
    datagram[93] = char(masterState);
    datagram[104] = char(configState);
    datagram.replace(105, 10, hex("0A000009 AABBCCDDEEFF"));
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(datagram);
    QVERIFY(reply);

    QFETCH(QString, masterText);
    QFETCH(StatusColour, masterColour);
    QFETCH(QString, configText);
    QFETCH(StatusColour, configColour);
    QCOMPARE(MasterStatusCell(*reply), (StatusCell{masterText, masterColour}));
    QCOMPARE(ConfigStatusCell(*reply), (StatusCell{configText, configColour}));
}

void TestLanCodecs::quor2NeedsUpdate()
{
    // A QUOR2 carries no link status, whatever its bytes 91.. hold.
    QByteArray datagram = quor3Reply();
    // These are the same 115 bytes with only the header changed, so the status bytes are present
    // and ignored.
    datagram.replace(0, 5, "QUOR2");
    const std::optional<DiscoveryReply> reply = DecodeDiscoveryReply(datagram);
    const StatusCell expected{QStringLiteral("WYMAGANA AKTUALIZACJA"), StatusColour::Window};
    QCOMPARE(MasterStatusCell(*reply), expected);
    QCOMPARE(ConfigStatusCell(*reply), expected);

    datagram.replace(0, 5, "QUORB");
    // A QUORB reply gets the empty default cell, not the update notice.
    QCOMPARE(MasterStatusCell(*DecodeDiscoveryReply(datagram)), StatusCell{});
}

void TestLanCodecs::saveParamsPacket()
{
    // The packet is 17 bytes of command text, a 6-byte MAC, three 4-byte addresses, then 50
    // space-padded description bytes: 17 + 6 + 12 + 50 = 85.
    const QByteArray packet = SaveParamsPacket(hex("001A2B3C4D5E"), {192, 168, 1, 50}, {255, 255, 255, 0},
                                               {192, 168, 1, 1}, QStringLiteral("Hala"));
    const QByteArray expected = QByteArray("QUORB_SAVE_PARAMS") + hex("001A2B3C4D5E C0A80132 FFFFFF00 C0A80101")
        + QByteArray("Hala") + QByteArray(46, ' ');
    QCOMPARE(packet.size(), 85);
    // The packets are compared as spaced hex, so a failure shows which byte differs.
    QCOMPARE(packet.toHex(' '), expected.toHex(' '));
}

void TestLanCodecs::saveParamsDescriptionFitting_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("bytes");
    // A 60-character text is cut to its first 50 bytes.
    QTest::newRow("cut to 50") << QString(60, u'x') << QByteArray(50, 'x');
    // In code page 1250 'Ł' is A3 and 'ł' B3, and '€' is 80. '☃', which the code page lacks,
    // becomes 1A.
    QTest::newRow("code page 1250") << QStringLiteral("Łazienka ł") << (hex("A3") + "azienka " + hex("B3")).leftJustified(50, ' ');
    QTest::newRow("character cp1250 lacks") << QStringLiteral("€ ☃") << (hex("80 20 1A")).leftJustified(50, ' ');
}

void TestLanCodecs::saveParamsDescriptionFitting()
{
    QFETCH(QString, description);
    QFETCH(QByteArray, bytes);
    // Empty address lists still give an 85-byte packet. mid(35) skips the 35 bytes before the
    // description.
    const QByteArray packet = SaveParamsPacket(hex("010203040506"), {}, {}, {}, description);
    QCOMPARE(packet.size(), 85);
    QCOMPARE(packet.mid(35).toHex(' '), bytes.toHex(' '));
    // FitDescription alone also returns exactly 50 bytes for the long, accented and substituted
    // texts.
    QCOMPARE(FitDescription(description).size(), 50);
}

QTEST_GUILESS_MAIN(TestLanCodecs)
#include "tst_lancodecs.moc"
