// The remote setup window without a device: the request it queues once
// shown, the replies it takes and leaves, and the command it writes.
#include "testsupport.h"

#include "core/commandqueue.h"
#include "core/linkstate.h"
#include "sim/statustext.h"
#include "ui/dialogs/dialogkey.h"
#include "ui/remocon/tfremocon.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

class RemoconTest : public ::testing::Test
{
protected:
    // Retries TryTake through PumpUntil for up to five seconds; returns an empty optional if no
    // command arrives.
    std::optional<TCOMMAND_MSG> NextCommand()
    {
        std::optional<TCOMMAND_MSG> cmd;
        PumpUntil([&] { return bool(cmd = queue.TryTake()); }, std::chrono::seconds(5));
        return cmd;
    }

    CommandQueue queue;
    LinkState link;
    QStringList messages;
    // The message callback records each message as "title|message" and reports it as accepted.
    TFremocon window {queue, link,
                      [this](const QString &m, const QString &t, int, int, int) {
                          messages.append(t + u'|' + m);
                          return true;
                      },
                      nullptr};
};

TEST_F(RemoconTest, AsksOnceShownAndTakesOnlyATableReply)
{
    EXPECT_EQ(queue.Count(), 0);
    window.show();
    // Showing the window queues the F3 "SYSTEM REMOCON" request and raises
    // Remocon_Status_Requested.
    const std::optional<TCOMMAND_MSG> ask = NextCommand();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->sCmd, QStringLiteral("F3"));
    EXPECT_EQ(ask->sVal, QStringLiteral("SYSTEM REMOCON"));
    EXPECT_TRUE(link.Remocon_Status_Requested.load());
    // After 300 ms the queue is still empty, so the request is not repeated.
    QTest::qWait(300);
    EXPECT_EQ(queue.Count(), 0); // the start timer runs once

    // A status that got in first is no table: the fields keep their text and
    // the request stands for the table's own reply.
    window.Sts_Value_Process(QString::fromLatin1(sim::WrapStatusReply("F3CURPRESET:01 PRS01 : STANDARD")));
    // Field 0 keeps its initial "00", and the request stays raised.
    EXPECT_EQ(window.fields[0]->text(), QStringLiteral("00"));
    EXPECT_TRUE(link.Remocon_Status_Requested.load());

    // Key k gets value k+1, so field 0 reads "01" and field 58 reads 59, shown in hex as "3B".
    std::array<quint8, sim::kRemoteKeyCount> table {};
    for (int k = 0; k < sim::kRemoteKeyCount; ++k)
        table[std::size_t(k)] = quint8(k + 1);
    window.Sts_Value_Process(QString::fromLatin1(sim::WrapStatusReply("F3" + sim::RemoteWireForm(table))));
    EXPECT_FALSE(link.Remocon_Status_Requested.load());
    EXPECT_EQ(window.fields[0]->text(), QStringLiteral("01"));
    EXPECT_EQ(window.fields[58]->text(), QStringLiteral("3B"));
}

TEST_F(RemoconTest, SavesTheFieldsWithTheirMarkersAndCloses)
{
    window.show();
    ASSERT_TRUE(NextCommand());
    // The first seven fields get 01 to 07 and the rest get 00; in the command, these values follow
    // the HD, TL and RE markers.
    for (int k = 0; k < kRemoteFieldCount; ++k)
        window.fields[std::size_t(k)]->setText(k < 7 ? QStringLiteral("0%1").arg(k + 1) : QStringLiteral("00"));
    window.saveKey->click();
    const std::optional<TCOMMAND_MSG> save = NextCommand();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->sCmd, QStringLiteral("F1"));
    EXPECT_EQ(save->sVal, QStringLiteral("SYSTEM REMOCON HD010203TL040506RE073B") + QString(104, u'0'));
    EXPECT_TRUE(messages.isEmpty());
    // A valid save sends F1, shows no message and hides the window.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RemoconTest, ALetterBeyondFIsRefusedAndNothingIsSent)
{
    window.show();
    ASSERT_TRUE(NextCommand());
    // "0G" is not a hex byte; the save shows the range error, marks field 3, keeps the window open
    // and queues nothing.
    window.fields[3]->setText(QStringLiteral("0G"));
    window.saveKey->click();
    EXPECT_EQ(messages, QStringList {QStringLiteral("Error|Wrong values for field (Value range : 00~FF)")});
    EXPECT_TRUE(window.IsMarked(3));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(queue.Count(), 0);
    // The next try starts with every field white again.
    window.fields[3]->setText(QStringLiteral("0F"));
    // With the value corrected, the next save clears the mark on field 3.
    window.saveKey->click();
    EXPECT_FALSE(window.IsMarked(3));
}

TEST_F(RemoconTest, TheThreeKeysStandApartInsideTheWindow)
{
    const QRect keys[] = {window.saveKey->geometry(), window.resetKey->geometry(), window.closeKey->geometry()};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(window.rect().contains(keys[i])) << i;
        if (i > 0) {
            // QRect::right() is left+width-1, so the gap is the next key's left minus the previous
            // key's right minus 1; for example, right 99 and left 108 give a gap of 8.
            EXPECT_GE(keys[i].left() - keys[i - 1].right() - 1, 8) << "keys " << i - 1 << " and " << i << " touch";
        }
    }
}

} // namespace
} // namespace zel::test
