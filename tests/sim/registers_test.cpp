/*
 * Each test starts from an all-zero image, applies one A1 or A3 register write and compares the
 * image bytes before and after. The expected result is the exact set of changed offsets, so a
 * write that lands on the wrong byte fails the test just as a missing write does. The A1 test also
 * checks that every address in KnownA1Addresses has at least one case. Malformed writes must be
 * refused with an error text and leave the whole image zero.
 */
#include "sim/registers.h"

#include <gtest/gtest.h>

#include <QList>

#include <map>

namespace zel::sim {
namespace {

using Changes = std::map<int, int>; // image offset -> new byte

Changes Diff(const stDSP3716 &before, const stDSP3716 &after)
{
    const QByteArray a = ImageBytes(before), b = ImageBytes(after);
    Changes out;
    // Compares byte by byte and keeps the new value as an unsigned byte; the map is ordered, so
    // the comparison does not depend on the order of writes.
    for (int i = 0; i < kImageSize; ++i) {
        if (a[i] != b[i])
            out[i] = quint8(b[i]);
    }
    return out;
}

// The value is the hex text that follows the A1 command; an empty expected map means the write is
// accepted but changes nothing.
struct Case
{
    const char *value;
    Changes expected;
};

// Offsets are absolute image offsets: microphone m at 179 + 88 m, music
// channel c at 88 c, Reverb 446, Echo 458, Speaker 485.
const Case kA1Cases[] = {
    {"80011AF022", {{267, 0x1A}, {268, 0x22}}},
    {"810433", {{90, 0x33}}},
    {"820210", {{358, 0x10}}},
    {"830380", {{4, 0x80}}},
    {"AC017F", {{279, 0x7F}}},
    {"E6027F", {{360, 0x7F}}},
    {"E70005", {{185, 0x05}}},
    {"E80106", {{274, 0x06}}},
    {"E90207", {{363, 0x07}}},
    {"EA0370", {{9, 0x70}}},
    {"EB0412", {{98, 0x12}}},
    {"A916F04C", {{702, 0x16}, {703, 0x4C}}},
    {"A816F04C", {{700, 0x16}, {701, 0x4C}}},
    {"D916F04C", {{704, 0x16}, {705, 0x4C}}},
    {"C07F", {{443, 0x7F}}},
    {"C13A", {{444, 0x3A}}},
    {"B07F", {{176, 0x7F}}},
    {"B141", {{177, 0x41}}},
    {"C302", {{458, 0x02}}},
    {"C411", {{459, 0x11}}},
    {"C540", {{460, 0x40}}},
    {"C620", {{461, 0x20}}},
    {"C830", {{463, 0x30}}},
    {"C931", {{464, 0x31}}},
    {"CA32", {{465, 0x32}}},
    {"CB33", {{466, 0x33}}},
    {"CC020155", {{473, 0x55}}}, // tap 3, right level: TapLevel[1][2]
    {"CC000154", {{471, 0x54}}},
    {"CC030056", {{470, 0x56}}},
    {"CD0344", {{478, 0x44}}},
    {"CE21", {{479, 0x21}}},
    {"CF0101", {{481, 0x01}}},
    {"CF0301", {{457, 0x01}}},
    {"D020F010", {{482, 0x20}, {483, 0x10}}},
    {"D080F080", {{482, 0x80}, {483, 0x80}}}, // the echo low-pass OFF row
    {"D177", {{484, 0x77}}},
    {"B30A", {{446, 0x0A}}},
    {"B412", {{447, 0x12}}},
    {"B540", {{448, 0x40}}},
    {"B613", {{449, 0x13}}},
    {"B714", {{450, 0x14}}},
    {"BA15", {{451, 0x15}}},
    {"BB16", {{452, 0x16}}},
    {"BE17", {{454, 0x17}}},
    {"BF18", {{455, 0x18}}},
    {"8816F04C", {{485, 0x16}, {486, 0x4C}}},
    {"8916F04C", {{487, 0x16}, {488, 0x4C}}},
    {"8A16F04C", {{489, 0x16}, {490, 0x4C}}},
    {"8B16F04C", {{491, 0x16}, {492, 0x4C}}},
    {"8416F04C", {{706, 0x16}, {707, 0x4C}}},
    {"A30716F04C", {{519, 0x16}, {520, 0x4C}}},
    {"A4010316F04C", {{543, 0x16}, {544, 0x4C}}}, // music right into SURROUND right
    {"A4000016F04C", {{521, 0x16}, {522, 0x4C}}},
    {"A5000516F04C", {{563, 0x16}, {564, 0x4C}}},
    {"A5010716F04C", {{583, 0x16}, {584, 0x4C}}},
    {"A00445", {{613, 0x45}}},
    {"A00645", {}}, // RECORD has no delay field
    {"A20301", {{619, 0x01}}},
    {"85017F", {{586, 0x7F}}},
    {"860520", {{596, 0x20}}},
    {"900210", {{599, 0x10}}},
    {"910011", {{603, 0x11}}},
    {"85067F", {}}, // RECORD has no limiter
    {"8C047F", {{626, 0x7F}}},
    {"8D010222", {{641, 0x22}}}, // band 2, output 1
    {"8E050216F04C", {{680, 0x16}, {681, 0x4C}}}, // band 2, output 5: 646 + 24 + 10
    {"8E000016F04C", {{646, 0x16}, {647, 0x4C}}},
    {"8F030123", {{691, 0x23}}},
    {"920102", {{494, 0x02}}},
    {"930116F04C", {{497, 0x16}, {498, 0x4C}}},
    {"940002", {{499, 0x02}}},
    {"950116F04C", {{503, 0x16}, {504, 0x4C}}},
    {"e90207", {{363, 0x07}}}, // lower case is read too
};

// For channel fields the channel byte selects the microphone: "E70005" reaches 179 + 6 = 185,
// "E80106" 267 + 7 = 274 and "E90207" 355 + 8 = 363.
TEST(DevsimRegisters, EveryA1AddressWritesItsField)
{
    QList<quint8> covered;
    for (const Case &c : kA1Cases) {
        stDSP3716 image {};
        const stDSP3716 before = image;
        const RegisterWrite w = ApplyA1(image, c.value);
        EXPECT_TRUE(w.ok) << c.value << ": " << w.error.toStdString();
        EXPECT_EQ(Diff(before, image), c.expected) << c.value;
        // The address is the first two hex digits; QByteArray::fromHex reads lower case too, so
        // "e90207" counts as address 0xE9.
        covered.append(quint8(QByteArray::fromHex(QByteArray(c.value).left(2))[0]));
    }
    for (quint8 address : KnownA1Addresses())
        EXPECT_TRUE(covered.contains(address)) << "no case for address " << int(address);
}

// With MicEachOrAll set, channel 00 writes offset 8 of all three microphones: 179 + 8 = 187, 267 +
// 8 = 275, 355 + 8 = 363.
TEST(DevsimRegisters, AllModeChannelZeroReachesEveryMicrophone)
{
    stDSP3716 image {};
    image.System.MicEachOrAll = 1;
    const stDSP3716 before = image;
    ASSERT_TRUE(ApplyA1(image, "E90005").ok);
    EXPECT_EQ(Diff(before, image), (Changes {{187, 5}, {275, 5}, {363, 5}}));
    // Channel 01 still means microphone 2 alone.
    const stDSP3716 mid = image;
    ASSERT_TRUE(ApplyA1(image, "E90106").ok);
    EXPECT_EQ(Diff(mid, image), (Changes {{275, 6}}));
}

// Each case is checked from a fresh zero image, so a refused write must not leave even one byte
// written.
TEST(DevsimRegisters, MalformedWritesAreRefusedAndChangeNothing)
{
    const char *const bad[] = {
        "", // empty
        "E9000", // odd digit count
        "ZZ00", // not hex
        "7700", // unknown address
        "E9", // channel missing
        "E90507", // channel 05
        "E900", // value missing
        "E9000512", // over-long value
        "E90081", // above 0x80
        "A916F14C", // middle byte not F0
        "A916F0", // two-part value cut short
        "CC040100", // tap 4
        "CC000200", // side 2
        "A4020016F04C", // source 2
        "A30816F04C", // output 8
        "8D000300", // band 3
        "920200", // filter channel 2
        "CF0401", // phase selector 4
    };
    for (const char *value : bad) {
        stDSP3716 image {};
        const RegisterWrite w = ApplyA1(image, value);
        EXPECT_FALSE(w.ok) << value;
        EXPECT_FALSE(w.error.isEmpty()) << value;
        EXPECT_EQ(ImageBytes(image), QByteArray(kImageSize, 0)) << value;
    }
}

// The A3 value holds channel, band, gain, a three-byte MMF0LL frequency and Q. In PEQ mode (mode
// 0) it writes gain at 28 + band, the frequency at 43 + 2·band and Q at 73 + band; in GEQ mode
// (mode 1) it writes only the gain at 13 + band.
TEST(DevsimRegisters, A3WritesTheFieldsOfTheChannelsEqMode)
{
    struct A3Case
    {
        const char *name;
        quint8 eachOrAll, micMode1, micMode2, musicMode;
        const char *value;
        Changes expected;
    };
    // "01052A20F0100C" gives mic 2 (base 267), band 5, gain 2A, frequency 20F010 and Q 0C. Channel
    // 00 in ALL mode uses microphone 1's EQ mode and writes all three microphones, and channel 03
    // writes both music sides, at 0 and 88.
    const A3Case cases[] = {
        {"PEQ mic 2",
         0,
         0,
         0,
         0,
         "01052A20F0100C",
         {{267 + 28 + 5, 0x2A}, {267 + 43 + 10, 0x20}, {267 + 43 + 11, 0x10}, {267 + 73 + 5, 0x0C}}},
        {"GEQ mic 2", 0, 0, 1, 0, "01052A20F0100C", {{267 + 13 + 5, 0x2A}}},
        {"ALL GEQ",
         1,
         1,
         0,
         0,
         "000E3307F02025",
         {{179 + 13 + 14, 0x33}, {267 + 13 + 14, 0x33}, {355 + 13 + 14, 0x33}}},
        {"music PEQ both sides",
         0,
         0,
         0,
         0,
         "03002A01F00203",
         {{28, 0x2A},
          {43, 0x01},
          {44, 0x02},
          {73, 0x03},
          {88 + 28, 0x2A},
          {88 + 43, 0x01},
          {88 + 44, 0x02},
          {88 + 73, 0x03}}},
        {"music GEQ", 0, 0, 0, 1, "03002A01F00203", {{13, 0x2A}, {88 + 13, 0x2A}}},
    };
    for (const A3Case &c : cases) {
        stDSP3716 image {};
        image.System.MicEachOrAll = c.eachOrAll;
        image.System.MicEQMode[0] = c.micMode1;
        image.System.MicEQMode[1] = c.micMode2;
        image.System.MusicEQMode = c.musicMode;
        const stDSP3716 before = image;
        const RegisterWrite w = ApplyA3(image, c.value);
        EXPECT_TRUE(w.ok) << c.name << ": " << w.error.toStdString();
        EXPECT_EQ(Diff(before, image), c.expected) << c.name;
    }
    // In order: band 0F, channel 05, a value cut short, a value too long, an E0 middle frequency
    // byte and non-hex digits; all of them must leave the image zero.
    for (const char *bad :
         {"000F4020F01025", "0500402F0F1025", "00004020F010", "00004020F0102500", "00004020E01025", "0000XX20F01025"}) {
        stDSP3716 image {};
        EXPECT_FALSE(ApplyA3(image, bad).ok) << bad;
        EXPECT_EQ(ImageBytes(image), QByteArray(kImageSize, 0)) << bad;
    }
}

} // namespace
} // namespace zel::sim
