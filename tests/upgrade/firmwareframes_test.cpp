/*
 * Tests the firmware frame helpers without a device. A data length is split into 1024-byte blocks
 * and a last block whose count is one more than its bytes. Each block becomes a WRITE frame with
 * its data in uppercase hex. The tests also cover the CHECKSUM request packed into one zero-padded
 * packet, the verdict read from a reply packet, plain-text version comparison and the lookup from
 * upgrade mode to class and start offset. Each table case carries a name, which serves both as its
 * gtest test name and as what PrintTo shows.
 */
#include "upgrade/firmwareframes.h"

#include "core/frame.h"

#include <gtest/gtest.h>

namespace zel {

// Lets gtest print a failing block list as its three fields. It sits in namespace zel so
// argument-dependent lookup finds it next to FirmwareBlock.
void PrintTo(const FirmwareBlock &b, std::ostream *os)
{
    *os << "{offset " << b.offset << ", count " << b.count << ", bytes " << b.dataBytes << "}";
}

namespace {

struct PlanCase
{
    // Only the name is printed, so a failure names the row rather than dumping the list.
    friend void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    qint64 dataLength;
    QList<FirmwareBlock> blocks;
};

class BlockPlan : public ::testing::TestWithParam<PlanCase>
{ };

TEST_P(BlockPlan, FullBlocksThenOneLastBlockCountingOneMore)
{
    // The whole list is compared, so a wrong block count fails as surely as a wrong offset.
    EXPECT_EQ(PlanFirmwareBlocks(GetParam().dataLength), GetParam().blocks);
}

// Lengths around the 1024 boundaries: a last block is always sent, empty
// (count 1) when the data fills whole blocks.
INSTANTIATE_TEST_SUITE_P(Lengths, BlockPlan,
                         ::testing::Values(PlanCase {"Empty", 0, {{0, 1, 0}}}, PlanCase {"OneByte", 1, {{0, 2, 1}}},
                                           PlanCase {"OneShortOfABlock", 1023, {{0, 1024, 1023}}},
                                           PlanCase {"ExactlyOneBlock", 1024, {{0, 1024, 1024}, {1024, 1, 0}}},
                                           PlanCase {"OneOverABlock", 1025, {{0, 1024, 1024}, {1024, 2, 1}}},
                                           PlanCase {"TwoBlocksLessOne", 2047, {{0, 1024, 1024}, {1024, 1024, 1023}}},
                                           PlanCase {
                                               "Bin2048", 2048, {{0, 1024, 1024}, {1024, 1024, 1024}, {2048, 1, 0}}},
                                           PlanCase {"Frm1500", 1500, {{0, 1024, 1024}, {1024, 477, 476}}}),
                         [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

TEST(FirmwareFrames, FullDataBlockIs2082BytesWithItsFieldsInOrder)
{
    // The data is filled with i*7+3 so that neighbouring bytes differ, and a shifted or reordered
    // hex copy cannot match.
    QByteArray data(1024, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 3);
    // The frame is 31 header characters ("#", a 4-digit length, the class, "WRITE ", offset,
    // space, count, space), then 2 hex digits per byte, then "CS$": 31 + 2048 + 3 = 2082. The
    // length 0x081D = 2077 counts everything after the length field.
    const QByteArray frame = BuildFirmwareBlockFrame(u"F5", {1024, 1024, 1024}, data);
    ASSERT_EQ(frame.size(), 2082);
    EXPECT_EQ(frame.left(1 + 4 + 2 + 6 + 8 + 1 + 8 + 1), QByteArray("#081DF5WRITE 00000400 00000400 "));
    // The data starts right after the 31-character header, as two uppercase hex digits per byte.
    EXPECT_EQ(frame.mid(31, 2048), data.toHex().toUpper());
    EXPECT_EQ(frame.right(3), QByteArray("CS$"));
}

TEST(FirmwareFrames, EmptyLastBlockCarriesCountOneAndNoData)
{
    // The count is 1 while the data is empty, and the length 0x1D = 29 is the frame with no hex
    // digits.
    const QByteArray frame = BuildFirmwareBlockFrame(u"F5", {2048, 1, 0}, {});
    // 2 + 24 + 2 + 1 = 29 characters after the length field.
    EXPECT_EQ(frame, QByteArray("#001DF5WRITE 00000800 00000001 CS$"));
}

TEST(FirmwareFrames, ShortLastBlockOfTheSecondImage)
{
    // Four bytes go out with count 5, and the length 0x25 = 37 = 2 + 24 + 8 + 3.
    const QByteArray data = QByteArray::fromHex("00ff10ab");
    EXPECT_EQ(BuildFirmwareBlockFrame(u"F7", {1024, 5, 4}, data),
              QByteArray("#0025F7WRITE 00000400 00000005 00FF10ABCS$"));
}

TEST(FirmwareFrames, ChecksumRequestIsOnePacketPaddedWithZeros)
{
    const QByteArray packet = BuildChecksumRequest(u"F7");
    ASSERT_EQ(packet.size(), kPacketSize);
    // The length 0x000D = 13 covers the class, "CHECKSUM" and "CS$".
    EXPECT_EQ(PacketText(packet), QByteArrayView("#000DF7CHECKSUMCS$"));
    // Every byte after the 18 text characters must be zero up to kPacketSize.
    EXPECT_EQ(packet.mid(18), QByteArray(kPacketSize - 18, '\0'));
}

struct VerdictCase
{
    friend void PrintTo(const VerdictCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    QByteArray reply;
    bool confirmed;
};

class ChecksumVerdict : public ::testing::TestWithParam<VerdictCase>
{ };

TEST_P(ChecksumVerdict, OnlyOkAtCharactersEightAndNine)
{
    QByteArray packet = GetParam().reply;
    // The reply is padded with zeros to a full packet, as a device read delivers it.
    packet.resize(kPacketSize, '\0');
    EXPECT_EQ(ChecksumConfirmed(packet), GetParam().confirmed);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ChecksumVerdict,
    ::testing::Values(VerdictCase {"Ok", "#0007F5OKCS$", true}, VerdictCase {"Ng", "#0007F5NGCS$", false},
                      VerdictCase {"LowerCase", "#0007F5okCS$", false},
                      VerdictCase {"OkOneCharacterLate", "#0008F5 OKCS$", false}, VerdictCase {"Nothing", "", false},
                      VerdictCase {"CutBeforeVerdict", "#0007F5O", false},
                      // Text ends at the first zero byte.
                      VerdictCase {"ZeroBeforeVerdict", QByteArray("#0007F5\0OK", 10), false}),
    [](const ::testing::TestParamInfo<VerdictCase> &info) { return std::string(info.param.name); });

struct VersionCase
{
    friend void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    const char *device;
    const char *file;
    bool older;
};

class VersionOrder : public ::testing::TestWithParam<VersionCase>
{ };

TEST_P(VersionOrder, PlainTextComparison)
{
    // IsOlderVersion(device, file) is true only when the device text sorts before the file text.
    // An empty file version never counts as newer, and "1.0A" is older than "1.0a" because 'A'
    // sorts before 'a'.
    EXPECT_EQ(IsOlderVersion(QString::fromLatin1(GetParam().device), QString::fromLatin1(GetParam().file)),
              GetParam().older);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionOrder,
                         ::testing::Values(VersionCase {"Equal", "1.02", "1.02", false},
                                           VersionCase {"LastCharacterLower", "1.01", "1.02", true},
                                           VersionCase {"Newer", "1.03", "1.02", false},
                                           VersionCase {"NoFileVersion", "1.02", "", false},
                                           VersionCase {"PrefixIsLess", "1.0", "1.02", true},
                                           // Text, not numbers: "10" sorts before "9".
                                           VersionCase {"TextNotNumber", "9.00", "10.00", false},
                                           VersionCase {"CaseCounts", "1.0A", "1.0a", true}),
                         [](const ::testing::TestParamInfo<VersionCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(FirmwareFrames, ModesMapToClassAndStart)
{
    // ASSERT stops the test before a null result would be dereferenced below.
    ASSERT_NE(RulesForMode(QStringLiteral("BIN")), nullptr);
    EXPECT_EQ(RulesForMode(QStringLiteral("BIN"))->cls, QStringLiteral("F5"));
    EXPECT_EQ(RulesForMode(QStringLiteral("BIN"))->startOffset, 0);
    ASSERT_NE(RulesForMode(QStringLiteral("FRM")), nullptr);
    EXPECT_EQ(RulesForMode(QStringLiteral("FRM"))->cls, QStringLiteral("F7"));
    EXPECT_EQ(RulesForMode(QStringLiteral("FRM"))->startOffset, 16);
    // The lookup is case-sensitive: lowercase "bin" has no rules.
    EXPECT_EQ(RulesForMode(QStringLiteral("bin")), nullptr);
}

} // namespace
} // namespace zel
