/*
 * Tests the frame builders and hex helpers in core/frame.h against exact byte strings. BuildFrame
 * wraps a two-character class and a Latin-1 value as "#", four hex length digits, the class, the
 * value, "00" and "$". On bad input it returns an error in FrameResult instead of a frame.
 * SplitIntoPackets cuts a frame into zero-padded 64-byte packets for the link. The remaining
 * helpers turn bytes into hex text and back, read a packet's text, parse hex fields, and fill a
 * numeric mask.
 */
#include "core/frame.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

struct FrameCase
{
    const char *name;
    QString cls;
    QString value;
    QByteArray expected;
};

// Lets gtest print the case name when a parameter fails.
void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

class FrameTable : public testing::TestWithParam<FrameCase>
{ };

TEST_P(FrameTable, BuildsExactBytes)
{
    const FrameCase &c = GetParam();
    const FrameResult r = BuildFrame(c.cls, c.value);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.frame, c.expected);
    EXPECT_EQ(r.frame.size(), c.expected.size());
}

// The hex length counts everything after the length field. For example, A1 with AC0000 gives 2 + 6
// + 3 = 11 = 000B, and fifty x's give 2 + 50 + 3 = 55 = 0037. É is written as the single byte C9.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTable,
    testing::Values(FrameCase {"A1Register", "A1", "AC0000", "#000BA1AC000000$"},
                    FrameCase {"F3Empty", "F3", "", "#0005F300$"}, FrameCase {"B5Empty", "B5", "", "#0005B500$"},
                    FrameCase {"F1UsbCon", "F1", "USB CON", "#000CF1USB CON00$"},
                    FrameCase {"A3Band", "A3", "0102030405", "#000FA3010203040500$"},
                    FrameCase {"Fifty", "F1", QString(50, u'x'), "#0037F1" + QByteArray(50, 'x') + "00$"},
                    FrameCase {"HundredTwenty", "F1", QString(120, u'y'), "#007DF1" + QByteArray(120, 'y') + "00$"},
                    FrameCase {"Latin1Name", "F1", QStringLiteral("PRESET SAV 25 CAF\u00C9"),
                               QByteArray("#0017F1PRESET SAV 25 CAF\xC9"
                                          "00$")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Frame, LengthsFollowTheValue)
{
    // A frame is five bytes longer than its length value: 50 x's give 55 + 5 = 60, and an empty F3
    // gives 5 + 5 = 10.
    EXPECT_EQ(BuildFrame(u"F1", QString(50, u'x')).frame.size(), 60);
    EXPECT_EQ(BuildFrame(u"F1", QString(120, u'x')).frame.size(), 130);
    EXPECT_EQ(BuildFrame(u"F3", u"").frame.size(), 10);
}

TEST(Frame, RefusesCharactersOutsideLatin1)
{
    // The refused character is the fifteenth, at index 14, so the message counts positions from
    // one.
    const FrameResult r = BuildFrame(u"F1", QStringLiteral("PRESET SAV 25 \uAC00"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.frame.isEmpty());
    EXPECT_TRUE(r.error.contains(QStringLiteral("position 15"))) << r.error.toStdString();
}

TEST(Frame, RefusesMalformedClass)
{
    // The class must be exactly two characters, so one or three are refused.
    EXPECT_FALSE(BuildFrame(u"A", u"00").ok());
    EXPECT_FALSE(BuildFrame(u"A1X", u"00").ok());
}

TEST(Frame, VersionRequestIsOneZeroPaddedPacket)
{
    // The 17 text bytes and 47 zero bytes fill exactly one 64-byte packet.
    const QByteArray packet = BuildVersionRequest(u"F5");
    ASSERT_EQ(packet.size(), 64);
    EXPECT_EQ(packet.first(17), QByteArray("#000CF5VERSIONCS$"));
    EXPECT_EQ(packet.sliced(17), QByteArray(47, '\0'));
    // A class other than F5, here "anything", selects the F7 request.
    EXPECT_EQ(BuildVersionRequest(u"anything").first(17), QByteArray("#000CF7VERSIONCS$"));
}

TEST(Frame, UploadOfFullImageIsTwentyThreePackets)
{
    // 1426 digits plus 10 framing bytes make 1436. The length field 0597 is 1431, which is 2 +
    // 1426 + 3.
    const QByteArray digits(1426, 'A');
    const FrameResult upload = BuildUploadFrame(digits);
    ASSERT_TRUE(upload.ok());
    ASSERT_EQ(upload.frame.size(), 1436);
    EXPECT_EQ(upload.frame.first(7), QByteArray("#0597A5"));
    EXPECT_EQ(upload.frame.last(3), QByteArray("00$"));

    const QList<QByteArray> packets = SplitIntoPackets(upload.frame);
    // 1436 = 22 × 64 + 28, so there are 23 packets, and the last holds 28 frame bytes and 36
    // zeros.
    ASSERT_EQ(packets.size(), 23);
    for (const QByteArray &p : packets)
        EXPECT_EQ(p.size(), 64);
    const QByteArray &last = packets.last();
    EXPECT_EQ(last.first(28), upload.frame.last(28));
    EXPECT_EQ(last.sliced(28), QByteArray(36, '\0'));
}

TEST(Frame, SplitOfExactMultipleAddsNoPadding)
{
    EXPECT_EQ(SplitIntoPackets(QByteArray(128, 'x')).size(), 2);
    // An empty frame yields no packets, not one padded packet.
    EXPECT_TRUE(SplitIntoPackets(QByteArray()).isEmpty());
}

TEST(HexText, ByteToHexAndDump)
{
    EXPECT_EQ(ByteToHex(0x0A), QStringLiteral("0A"));
    EXPECT_EQ(ByteToHex(0xFF), QStringLiteral("FF"));
    EXPECT_EQ(ByteToHex(0x00), QStringLiteral("00"));
    EXPECT_EQ(HexDump(QByteArray("\x23\x30")), QStringLiteral("23 30 "));
    // Each byte becomes two upper-case digits and a space, including after the last byte. No bytes
    // give an empty string.
    EXPECT_EQ(HexDump(QByteArray()), QString());
}

TEST(HexText, PacketTextEndsAtFirstZero)
{
    // The zero at index 3 ends the text, and a packet with no zero yields all 64 bytes.
    EXPECT_EQ(PacketText(QByteArray("#00\0junk", 8)), QByteArrayView("#00"));
    EXPECT_EQ(PacketText(QByteArray(64, '\0')).size(), 0);
    EXPECT_EQ(PacketText(QByteArray(64, 'a')).size(), 64);
}

struct HexCase
{
    QByteArray text;
    QByteArray bytes;
    // Index of the first character of the pair that fails, or -1 when every pair decodes.
    qsizetype badPosition;
};

TEST(HexText, HexToBytesReportsFirstBadPair)
{
    // In "0G12" the pair at 0 fails, so nothing decodes. "12G4" keeps 0x12 before the bad pair at
    // 2. A lone trailing digit and a space also count as bad pairs.
    const HexCase cases[] = {
        {"00FFa5", QByteArray("\x00\xFF\xA5", 3), -1},
        {"", QByteArray(), -1},
        {"0G12", QByteArray(), 0},
        {"12G4", QByteArray("\x12", 1), 2},
        {"123", QByteArray("\x12", 1), 2},
        {"12 4", QByteArray("\x12", 1), 2},
    };
    for (const HexCase &c : cases) {
        const HexDecodeResult r = HexToBytes(c.text);
        EXPECT_EQ(r.badPosition, c.badPosition) << c.text.constData();
        EXPECT_EQ(r.bytes, c.bytes) << c.text.constData();
    }
}

TEST(HexText, ParseHexField)
{
    int v = -1;
    // 0x0090 is 144.
    EXPECT_TRUE(ParseHexField("0090", &v));
    EXPECT_EQ(v, 144);
    EXPECT_FALSE(ParseHexField("00X0", &v));
    EXPECT_FALSE(ParseHexField("", &v));
    // A failed parse leaves the output untouched.
    EXPECT_EQ(v, 144);
}

TEST(FormatPadded, QueueCounterMask)
{
    const QString mask = QStringLiteral("###,###");
    // Unused # positions and the comma between them become spaces, so 0 becomes six spaces and
    // "0".
    EXPECT_EQ(FormatPadded(0, mask), QStringLiteral("      0"));
    EXPECT_EQ(FormatPadded(1234, mask), QStringLiteral("  1,234"));
    EXPECT_EQ(FormatPadded(7, mask), QStringLiteral("      7"));
    EXPECT_EQ(FormatPadded(20001, mask), QStringLiteral(" 20,001"));
    // A number wider than the mask is written in full, not cut: seven digits give nine characters.
    EXPECT_EQ(FormatPadded(1234567, mask), QStringLiteral("1,234,567"));
    // A 0 in the mask pads with zeros.
    EXPECT_EQ(FormatPadded(5, QStringLiteral("000")), QStringLiteral("005"));
    // A mask holding other characters gives an empty string.
    EXPECT_EQ(FormatPadded(5, QStringLiteral("#x#")), QString());
}

} // namespace
} // namespace zel
