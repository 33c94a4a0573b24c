/*
 * Checks the fixed byte layout of the stDSP3716 device image and the helpers around it. Fields are
 * located by writing a marker byte into a zeroed image and searching the bytes that ImageBytes
 * produces. The tests then round-trip a patterned image through bytes and hex text, and check
 * which offset ImageFromHex reports for bad or short text. Every decode reads from an exact-size
 * heap copy, so a read past the end of the input is caught. The last test covers the code-table
 * lookups and ValueCode.
 */
#include "state/dsp3716.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <memory>

namespace zel {
namespace {

// Writes a marker through a field and reports the byte offset where it lands,
// so a wrong nesting or padding shows up as a wrong number.
template<typename Set>
int OffsetOf(Set set)
{
    // The image starts all zero, so the only 0xA5 byte is the one the setter writes, unless a
    // field is laid over another.
    stDSP3716 image {};
    set(image);
    const QByteArray bytes = ImageBytes(image);
    int found = -1;
    for (int i = 0; i < bytes.size(); ++i) {
        if (quint8(bytes[i]) == 0xA5) {
            // A second hit means the setter reached two bytes, so -2 can never match a real
            // offset; -1 is returned when the marker never shows up.
            if (found >= 0)
                return -2; // marker seen twice
            found = i;
        }
    }
    return found;
}

TEST(StateRecord, FieldsLandAtTheirImageOffsets)
{
    struct Case
    {
        const char *name;
        int offset;
        void (*set)(stDSP3716 &);
    };
    // Expected offsets are written as a block start plus an offset inside it. For example, "mic 2
    // start" is 179 + 88, so each microphone sub-block spans 88 bytes, and music SubDSP[1]
    // likewise begins at 88.
    const Case cases[] = {
        {"music L input gain MSB", 0, [](stDSP3716 &d) { d.Music.SubDSP[0].InputGain.cValueMSB = 0xA5; }},
        {"music R PEQ Q 14", 88 + 87, [](stDSP3716 &d) { d.Music.SubDSP[1].PEQQ[14] = 0xA5; }},
        {"music key coarse", 177, [](stDSP3716 &d) { d.Music.MusicHQPitchSftCoarse = 0xA5; }},
        {"mic 1 input gain", 179, [](stDSP3716 &d) { d.Mic.SubDSP[0].InputGain.cValueMSB = 0xA5; }},
        {"mic 2 start", 179 + 88, [](stDSP3716 &d) { d.Mic.SubDSP[1].InputGain.cValueMSB = 0xA5; }},
        {"mic 3 PEQ freq 2 LSB", 179 + 176 + 43 + 5, [](stDSP3716 &d) { d.Mic.SubDSP[2].PEQFreq[2].cValueLSB = 0xA5; }},
        {"mic 3 GEQ gain 0", 179 + 176 + 13, [](stDSP3716 &d) { d.Mic.SubDSP[2].GEQGain[0] = 0xA5; }},
        {"feedback amount", 179 + 265, [](stDSP3716 &d) { d.Mic.MicFreqSftAmount = 0xA5; }},
        {"reverb preset", 446, [](stDSP3716 &d) { d.Mic.Reverb.Preset = 0xA5; }},
        {"reverb phase 1", 446 + 11, [](stDSP3716 &d) { d.Mic.Reverb.Phase[1] = 0xA5; }},
        {"echo preset", 458, [](stDSP3716 &d) { d.Mic.Echo.Preset = 0xA5; }},
        {"echo tap level [1][2]", 458 + 9 + 4 + 2, [](stDSP3716 &d) { d.Mic.Echo.TapLevel[1][2] = 0xA5; }},
        {"echo pre low pass LSB", 458 + 25, [](stDSP3716 &d) { d.Mic.Echo.PreLowPass.cValueLSB = 0xA5; }},
        {"echo HDamp", 484, [](stDSP3716 &d) { d.Mic.Echo.HDamp = 0xA5; }},
        {"main volume", 485, [](stDSP3716 &d) { d.Speaker.MainVolume.cValueMSB = 0xA5; }},
        {"from music 9 MSB", 485 + 36 + 18, [](stDSP3716 &d) { d.Speaker.FromMusic[9].cValueMSB = 0xA5; }},
        {"band3 gain b1 o5", 485 + 143 + 6 + 5, [](stDSP3716 &d) { d.Speaker.Band3EQGain[1][5] = 0xA5; }},
        {"band3 freq b0 o0", Band3EQFreqOffset(0, 0),
         [](stDSP3716 &d) { d.Speaker.Band3EQFreq[0][0].cValueMSB = 0xA5; }},
        {"band3 freq b2 o3", Band3EQFreqOffset(2, 3),
         [](stDSP3716 &d) { d.Speaker.Band3EQFreq[2][3].cValueMSB = 0xA5; }},
        {"band3 Q b2 o5", 485 + 197 + 17, [](stDSP3716 &d) { d.Speaker.Band3EQQ[2][5] = 0xA5; }},
        {"rec volume LSB", 485 + 222, [](stDSP3716 &d) { d.Speaker.RecVolume.cValueLSB = 0xA5; }},
        {"mic each or all", 708, [](stDSP3716 &d) { d.System.MicEachOrAll = 0xA5; }},
        {"mic 3 EQ mode", 711, [](stDSP3716 &d) { d.System.MicEQMode[2] = 0xA5; }},
        {"music EQ mode", 712, [](stDSP3716 &d) { d.System.MusicEQMode = 0xA5; }},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OffsetOf(c.set), c.offset) << c.name;
    // Read from the expected numbers, 646 + 12 + 4 is the start of the band-3 frequency block,
    // plus 12 bytes per band, plus 2 bytes per two-byte entry.
    EXPECT_EQ(Band3EQFreqOffset(1, 2), 646 + 12 + 4);
}

// The text lives in a heap block of exactly its size, so a read past the
// end is caught by the address sanitizer.
std::unique_ptr<char[]> ExactCopy(const QByteArray &text)
{
    // The buffer is at least one byte, so empty text still gets a valid pointer. Nothing is copied
    // into it, and the view is built with the real size of 0.
    auto copy = std::make_unique<char[]>(size_t(std::max<qsizetype>(text.size(), 1)));
    std::copy(text.begin(), text.end(), copy.get());
    return copy;
}

TEST(StateRecord, HexRoundTripAndCase)
{
    stDSP3716 image {};
    QByteArray raw(kImageSize, 0);
    for (int i = 0; i < kImageSize; ++i)
        raw[i] = char((i * 37 + 11) & 0xFF);
    ASSERT_TRUE(ImageFromBytes(raw, &image));

    const QByteArray hex = ImageToHex(image);
    ASSERT_EQ(hex.size(), kImageHexSize);
    EXPECT_EQ(hex, hex.toUpper());
    // Traced from the pattern: i=0 gives 11 (0x0B), i=1 gives 48 (0x30) and i=2 gives 85 (0x55).
    EXPECT_EQ(hex.left(6), "0B3055");

    // Lower case and trailing text (tail, '$', line end) are accepted.
    const QByteArray lower = hex.toLower() + "00$\r\n";
    const auto copy = ExactCopy(lower);
    const ImageDecodeResult back = ImageFromHex(QByteArrayView(copy.get(), lower.size()));
    ASSERT_TRUE(back.ok()) << back.badPosition;
    EXPECT_EQ(ImageBytes(back.image), raw);

    const ImageDecodeResult zeros = ImageFromHex(QByteArray(kImageHexSize, '0'));
    ASSERT_TRUE(zeros.ok());
    EXPECT_EQ(ImageBytes(zeros.image), QByteArray(kImageSize, 0));
    // A byte array one short of kImageSize is refused rather than read as a partial image.
    EXPECT_FALSE(ImageFromBytes(QByteArray(kImageSize - 1, 0), &image));
}

TEST(StateRecord, BadOrShortHexReportsFirstBadOffset)
{
    const QByteArray good(kImageHexSize, 'a');
    struct Case
    {
        const char *name;
        QByteArray text;
        qsizetype expected;
    };
    auto with = [&](qsizetype at, char c) {
        QByteArray t = good;
        t[at] = c;
        return t;
    };
    // The expected value is the offset of the first digit of the first bad or incomplete pair. A
    // bad low nibble at 101 reports 100. A string of 700 digits reports 700, where the first
    // missing pair would begin. With bad pairs at 10 and 40, only 10 is reported.
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"one digit", "A", 0},
        {"bad first char", with(0, 'G'), 0},
        {"bad low nibble", with(101, 'x'), 100},
        {"bad last digit", with(kImageHexSize - 1, ' '), kImageHexSize - 2},
        {"two bad pairs", with(40, 'z').replace(10, 1, "-"), 10},
        {"one digit short", good.left(kImageHexSize - 1), kImageHexSize - 2},
        {"one pair short", good.left(kImageHexSize - 2), kImageHexSize - 2},
        {"half", good.left(700), 700},
    };
    for (const Case &c : cases) {
        const auto copy = ExactCopy(c.text);
        const ImageDecodeResult r = ImageFromHex(QByteArrayView(copy.get(), c.text.size()));
        EXPECT_EQ(r.badPosition, c.expected) << c.name;
        // On every failure the image comes back all zero, never half-filled.
        EXPECT_EQ(ImageBytes(r.image), QByteArray(kImageSize, 0)) << c.name;
    }
    // Garbage after the image digits does not matter.
    EXPECT_TRUE(ImageFromHex(good + "zz").ok());
}

TEST(StateRecord, CodeIndexLookups)
{
    const QStringList small {"00", "0A"};
    const char *const volume[] = {"00F000", "04F000", "16F04C", "7FF000"};
    const std::array<QString, 4> texts {"OFF", " -9", "ON", "OFF"};

    // The second argument is the highest index searched, inclusive. A code that is not found gives
    // -1.
    EXPECT_EQ(Code_Index_Byte(small, 1, 0x0A), 1);
    EXPECT_EQ(Code_Index_Byte(small, 1, 0x0B), -1);
    EXPECT_EQ(Code_Index_Byte(small, 1, 0x00), 0);
    EXPECT_EQ(Code_Index_Byte(small, 0, 0x0A), -1) << "entries above the highest index are not searched";
    EXPECT_EQ(Code_Index_Byte(small, 99, 0x0A), 1) << "a highest index past the table must not read past it";
    // The byte is matched against the entry "7F" at index 1, not against "7f" at index 0, so
    // entries are compared exactly and not case-folded.
    EXPECT_EQ(Code_Index_Byte(QStringList {"7f", "7F"}, 1, 0x7F), 1) << "codes are compared in upper case";

    EXPECT_EQ(Code_Index_Value(volume, 3, 0x16, 0x4C), 2);
    EXPECT_EQ(Code_Index_Value(volume, 3, 0x7F, 0x00), 3);
    EXPECT_EQ(Code_Index_Value(volume, 3, 0x16, 0x4D), -1);
    // A highest index of -1 searches nothing, even for a code that is in the table.
    EXPECT_EQ(Code_Index_Value(volume, -1, 0x00, 0x00), -1);

    EXPECT_EQ(Code_Index_Text(texts, 3, QStringLiteral("OFF")), 0) << "first match wins";
    EXPECT_EQ(Code_Index_Text(texts, 3, u" -9"), 1);
    // The text must match exactly: "-9" does not match " -9", so no trimming is done.
    EXPECT_EQ(Code_Index_Text(texts, 3, "-9"), -1);

    // ValueCode writes the MSB, then "F0", then the LSB in upper-case hex, which is the form of
    // the volume table entries above.
    EXPECT_EQ(ValueCode(stValue {0x16, 0x4C}), "16F04C");
}

} // namespace
} // namespace zel
