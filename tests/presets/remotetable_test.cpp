// The remote key table: the field order, reading the device's reply (as the
// simulator builds it), the field checks and the write command.
#include "presets/remotetable.h"

#include "core/link/statusreader.h"
#include "sim/statustext.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(RemoteTable, FieldsFollowTheTableOrder)
{
    // The names come in table order: indices 0 to 6 are ED_SND, index 7 starts ED_VEF, index 20
    // starts ED_MSC, and indices 37 to 58 are ED_PRS_01 to ED_PRS_22.
    const auto &names = Remote_Field_Names();
    EXPECT_EQ(names[0], QStringLiteral("ED_SND_01"));
    EXPECT_EQ(names[6], QStringLiteral("ED_SND_07"));
    EXPECT_EQ(names[7], QStringLiteral("ED_VEF_01"));
    EXPECT_EQ(names[19], QStringLiteral("ED_INP_02"));
    EXPECT_EQ(names[20], QStringLiteral("ED_MSC_01"));
    EXPECT_EQ(names[37], QStringLiteral("ED_PRS_01"));
    EXPECT_EQ(names[58], QStringLiteral("ED_PRS_22"));
}

TEST(RemoteTable, ReplyIsReadAtItsFixedPlaces)
{
    // Each key gets its own byte 0xA0+k, so a field read from the wrong place would show up as the
    // wrong code.
    std::array<quint8, sim::kRemoteKeyCount> table {};
    for (int k = 0; k < sim::kRemoteKeyCount; ++k)
        table[std::size_t(k)] = quint8(0xA0 + k);
    // The simulator builds the same reply the device sends: "F3" followed by the table in wire
    // form, wrapped as a status reply.
    const QString reply = QString::fromLatin1(sim::WrapStatusReply("F3" + sim::RemoteWireForm(table)));
    const std::optional<RemoteCodes> codes = Remote_Codes_Of_Reply(reply);
    ASSERT_TRUE(codes);
    for (int k = 0; k < kRemoteFieldCount; ++k)
        EXPECT_EQ((*codes)[std::size_t(k)], QStringLiteral("%1").arg(0xA0 + k, 2, 16).toUpper()) << k;
    // What is written back is what was read.
    EXPECT_EQ(Remote_Wire_Form(*codes), QString::fromLatin1(sim::RemoteWireForm(table)));
    // The status reader knows this reply is no status.
    EXPECT_TRUE(ParseStatusText(reply).remoteTable);

    // A plain status, a cut reply or a damaged digit is not a table.
    EXPECT_FALSE(Remote_Codes_Of_Reply(QStringLiteral("#0020F3CURPRESET:01 PRS01 : STANDARD")));
    EXPECT_FALSE(ParseStatusText(QStringLiteral("#0020F3CURPRESET:01 PRS01 : STANDARD")).remoteTable);
    // Keeping only the first 100 characters cuts the reply inside its table.
    EXPECT_FALSE(Remote_Codes_Of_Reply(reply.left(100)));
    QString damaged = reply;
    // 'G' is not a hex digit. Putting it in the table text makes the whole reply fail.
    damaged[40] = u'G';
    EXPECT_FALSE(Remote_Codes_Of_Reply(damaged));
    EXPECT_FALSE(Remote_Codes_Of_Reply(QString()));
}

TEST(RemoteTable, CheckSizeValue)
{
    const struct
    {
        const char *text;
        const char *result;
    } cases[] = {
        {"0A", "0A"}, {" FF ", "FF"}, {"7", "-1"},  {"", "-1"},   {"ABC", "-1"},
        {"G1", "-3"}, {"1G", "-2"},   {"a1", "-3"}, {"GZ", "-3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Check_Size_Value(QLatin1String(c.text)), QLatin1String(c.result)) << c.text;
}

// Every field set to "00" is a table that passes the check, and each test changes only the fields
// it needs.
RemoteCodes AllZero()
{
    RemoteCodes codes;
    codes.fill(QStringLiteral("00"));
    return codes;
}

TEST(RemoteTable, TableCheckStopsAtTheFirstFault)
{
    RemoteCodes codes = AllZero();
    EXPECT_EQ(Check_Remote_Table(codes).fault, RemoteTableCheck::None); // "00" may repeat

    codes[4] = QStringLiteral("1C");
    codes[30] = QStringLiteral("1C");
    codes[40] = QStringLiteral("X"); // later than the duplicate: not reached
    // The duplicate pair is reported with the earlier index (4) and the later index (30). The bad
    // value at field 40 comes after it and is never seen.
    RemoteTableCheck check = Check_Remote_Table(codes);
    EXPECT_EQ(check.fault, RemoteTableCheck::Duplicate);
    EXPECT_EQ(check.earlier, 4);
    EXPECT_EQ(check.field, 30);
    EXPECT_EQ(check.message, QStringLiteral("The same value exists in two arrays."));

    // Field 10 comes before field 30, so its range fault is now the first fault found. Range
    // faults carry earlier = -1.
    codes[10] = QStringLiteral("5");
    check = Check_Remote_Table(codes);
    EXPECT_EQ(check.fault, RemoteTableCheck::Range);
    EXPECT_EQ(check.field, 10);
    EXPECT_EQ(check.earlier, -1);
    EXPECT_EQ(check.message, QStringLiteral("Wrong values for field (Value range : 00~FF)"));
}

TEST(RemoteTable, SaveValueHasTheMarkersAndNoSeparators)
{
    RemoteCodes codes = AllZero();
    for (int k = 0; k < 7; ++k)
        codes[std::size_t(k)] = QStringLiteral("0%1").arg(k + 1);
    // The spaces around " 01 " are trimmed in the saved value.
    codes[0] = QStringLiteral(" 01 ");
    // Codes 1 to 3 follow HD, codes 4 to 6 follow TL, code 7 follows RE and then 3B. The remaining
    // 52 "00" codes make up the 104 zeros.
    EXPECT_EQ(Remote_Save_Value(codes), QStringLiteral("SYSTEM REMOCON HD010203TL040506RE073B") + QString(104, u'0'));
    // Without separators, 59 two-digit codes plus four two-character marks come to 126 characters.
    EXPECT_EQ(Remote_Wire_Form(codes).size(), 126);
}

} // namespace
} // namespace zel
