// The OSC server over a store as the window holds it: a remote edit takes
// the road of a hand on a knob (rules, one undo step, the send spacing with
// the last value of a burst always sent), a refusal changes nothing and is
// answered, subscribers follow every change at most once per field each
// 20 ms with the latest value last, and the socket is opened only when asked
// and read without a thread.

#include "controls/scales.h"
#include "core/link/linkclock.h"
#include "core/tracelog.h"
#include "loclient.h"
#include "remote/oscserver.h"
#include "remote/oscwire.h"
#include "sections/fieldedit.h"
#include "state/edithistory.h"
#include "state/store.h"

#include <QDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// Time moves only when a test changes now. Sleep adds its milliseconds instead of waiting, so the
// spacing checks do not depend on real time.
class HandClock : public LinkClock
{
public:
    qint64 NowMs() override { return now; }
    void Sleep(quint32 ms) override { now += ms; }
    qint64 now = 100'000;
};

struct Sent
{
    // Pairs each reply with the peer it was addressed to.
    OscPeer peer;
    OscMessage message;
};

OscArg S(const QString &s)
{
    return OscArg {'s', 0, 0.0F, s};
}
OscArg I(int i)
{
    return OscArg {'i', i, 0.0F, {}};
}

int VolRow(const QString &text)
{
    // Uses the row whose text matches exactly when there is one. Otherwise it searches for the row
    // whose trimmed display text matches, and returns -1 if neither is found.
    return Scales::Vol().Row_Of_Txt(text, -1) >= 0 ? Scales::Vol().Row_Of_Txt(text, -1) : [&] {
        for (int row = 0; row < Scales::Vol().Rows(); ++row) {
            if (Scales::Vol().Txt(row).trimmed() == text)
                return row;
        }
        return -1;
    }();
}

class OscServerTest : public ::testing::Test
{
protected:
    // Puts the start values in place with the device open, captures replies into sent, and allows
    // loopback only with no port. The tests call Handle directly, so no socket is involved.
    void SetUp() override
    {
        SetStartValues(store);
        store.Link.P_bUSB_OpenYn = true;
        server.SetReplySink([this](const OscPeer &p, const OscMessage &m) { sent.push_back({p, m}); });
        RemoteSettings settings; // loopback only, no port
        settings.allow.push_back(*ParseAllowedNet(u"127.0.0.0/8"_s));
        server.Listen(settings);
    }

    // Empties the queue and gives each command as "class value".
    QStringList Commands()
    {
        QStringList out;
        while (auto m = store.P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    // Collects the first string argument of each reply sent to /zel100/error.
    QStringList Errors()
    {
        QStringList out;
        for (const Sent &s : sent) {
            if (s.message.address == u"/zel100/error")
                out.append(s.message.args.at(0).s);
        }
        return out;
    }

    ParameterStore store;
    EditHistory history {store};
    HandClock clock;
    RecordingTrace log;
    // Members are initialised in declaration order, so store, history, clock and log exist before
    // server takes them.
    OscServer server {store, history, clock, log};
    std::vector<Sent> sent;
    const OscPeer client {u"127.0.0.1"_s, u"53000"_s};
};

TEST_F(OscServerTest, AValueTextSetsTheFieldSendsItAndIsOneUndoStep)
{
    const int row = VolRow(u"-3"_s);
    ASSERT_GE(row, 0);
    server.Handle({u"/zel100/field/mic_vol"_s, {S(u"-3"_s)}}, client);
    EXPECT_EQ(store.MicVolume, row);
    // The command carries A9 followed by the scale's value for the chosen row.
    EXPECT_EQ(Commands(), QStringList {u"A1 A9"_s + Scales::Vol().Val(row)});
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_TRUE(log.Contains(u"OSC: new client 127.0.0.1:53000"_s));
    EXPECT_TRUE(history.CanUndo());
}

TEST_F(OscServerTest, ABurstKeepsTheSpacingAndAlwaysSendsItsLastValue)
{
    // The first value goes out at once. Values arriving 5 ms apart fall inside kSendGapMs and are
    // held. Only the latest held value (12) is sent when the gap has passed, and 11 is never sent.
    server.Handle({u"/zel100/field/mic_vol"_s, {I(10)}}, client);
    clock.now += 5;
    server.Handle({u"/zel100/field/mic_vol"_s, {I(11)}}, client);
    clock.now += 5;
    server.Handle({u"/zel100/field/mic_vol"_s, {I(12)}}, client);
    EXPECT_EQ(Commands(), QStringList {u"A1 A9"_s + Scales::Vol().Val(10)});
    // Flush sends nothing until kSendGapMs has passed since the last send.
    server.Flush(); // too early: still held
    EXPECT_TRUE(Commands().isEmpty());
    clock.now += OscServer::kSendGapMs;
    server.Flush();
    EXPECT_EQ(Commands(), QStringList {u"A1 A9"_s + Scales::Vol().Val(12)});
    EXPECT_EQ(store.MicVolume, 12);
}

TEST_F(OscServerTest, AHeldValueThatCannotGoIsRefusedNotLost)
{
    server.Handle({u"/zel100/field/mic_vol"_s, {I(10)}}, client);
    server.Handle({u"/zel100/field/mic_vol"_s, {I(12)}}, client); // held for the spacing
    (void)Commands();
    store.Link.P_bUSB_OpenYn = false;
    clock.now += OscServer::kSendGapMs;
    // When the held 12 comes due the device is closed, so it is refused with an OFF-LINE error and
    // the store keeps 10.
    server.Flush();
    EXPECT_EQ(store.MicVolume, 10);
    EXPECT_TRUE(Commands().isEmpty());
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().startsWith(u"OFF-LINE"_s));
}

TEST_F(OscServerTest, RefusalsAreAnsweredAndChangeNothing)
{
    const struct
    {
        const char *what;
        std::function<void(ParameterStore &)> prepare;
        OscMessage message;
        const char *says;
    } cases[] = {
        {"above the volume limit",
         [](ParameterStore &s) { s.VolLimitMax[0] = 10; },
         {u"/zel100/field/mic_vol"_s, {I(30)}},
         "by its volume limit"},
        {"unknown field", nullptr, {u"/zel100/field/mic_loudness"_s, {I(3)}}, "unknown field mic_loudness"},
        {"wrong type", nullptr, {u"/zel100/field/mic_vol"_s, {OscArg {'b', 0, 0.0F, {}}}}, "takes a string"},
        {"out of range", nullptr, {u"/zel100/field/mic_vol"_s, {I(9999)}}, "takes rows"},
        {"OFF-LINE",
         [](ParameterStore &s) { s.Link.P_bUSB_OpenYn = false; },
         {u"/zel100/field/mic_vol"_s, {I(3)}},
         "OFF-LINE"},
        {"muted master",
         [](ParameterStore &s) { Mute_Toggle(s, MuteChannel::Mic); },
         {u"/zel100/field/mic_vol"_s, {I(3)}},
         "muted"},
    };
    for (const auto &c : cases) {
        // SetUp runs again for each row to restore the start values and the open device. sent is
        // then cleared, so earlier replies do not count.
        SetUp();
        sent.clear();
        if (c.prepare)
            c.prepare(store);
        (void)Commands();
        // A snapshot taken before the request must equal the one taken after, which shows that no
        // field changed.
        const EditSnapshot before = TakeSnapshot(store);
        server.Handle(c.message, client);
        EXPECT_EQ(TakeSnapshot(store), before) << c.what;
        EXPECT_TRUE(Commands().isEmpty()) << c.what;
        ASSERT_EQ(Errors().size(), 1) << c.what;
        EXPECT_TRUE(Errors().front().contains(QString::fromUtf8(c.says))) << Errors().front().toStdString();
        EXPECT_TRUE(log.Contains(u"refused"_s)) << c.what;
        // The clock moves past the send gap so that no row falls inside the spacing left by the
        // one before it.
        clock.now += OscServer::kSendGapMs;
    }
}

TEST_F(OscServerTest, StrangersAreIgnoredAndFloodsSlowed)
{
    server.Handle({u"/zel100/field/mic_vol"_s, {I(3)}}, {u"192.168.1.9"_s, u"1000"_s});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Commands().isEmpty());
    EXPECT_TRUE(log.Contains(u"ignored 192.168.1.9"_s));

    // The first kRateMessages requests are answered and the next one gets a single "slow down"
    // error. After that the sender gets silence, which makes kRateMessages + 1 replies.
    for (int i = 0; i < OscServer::kRateMessages + 50; ++i)
        server.Handle({u"/zel100/state"_s, {}}, client);
    EXPECT_EQ(int(sent.size()), OscServer::kRateMessages + 1);
    EXPECT_EQ(Errors(), QStringList {u"too many messages; slow down"_s});
    sent.clear();
    clock.now += OscServer::kRateWindowMs;
    // Once kRateWindowMs has passed the sender is answered again. With the device open, the state
    // reply says ON-LINE.
    server.Handle({u"/zel100/state"_s, {}}, client);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front().message.args.at(0).s, u"ON-LINE"_s);
}

TEST_F(OscServerTest, ManySendersAreNotRememberedWithoutBound)
{
    // 3·kMaxPeers different addresses and 3·kMaxPeers different loopback ports each send a
    // request. Afterwards at most 2·kMaxPeers peers are remembered.
    for (int i = 0; i < 3 * OscServer::kMaxPeers; ++i) {
        const QString a = u"10.%1.%2.1"_s.arg(i / 256).arg(i % 256);
        server.Handle({u"/zel100/state"_s, {}}, {a, u"9"_s});
        server.Handle({u"/zel100/state"_s, {}}, {u"127.0.0.1"_s, QString::number(1000 + i)});
    }
    EXPECT_LE(server.RememberedPeers(), 2 * OscServer::kMaxPeers);
}

TEST_F(OscServerTest, AskingAnswersTheSender)
{
    // The answer goes to the sender with the trimmed scale text first and the row second.
    store.MicVolume = 20;
    server.Handle({u"/zel100/field/mic_vol"_s, {}}, client);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].peer, client);
    EXPECT_EQ(sent[0].message.address, u"/zel100/field/mic_vol"_s);
    EXPECT_EQ(sent[0].message.args.at(0).s, Scales::Vol().Txt(20).trimmed());
    EXPECT_EQ(sent[0].message.args.at(1).i, 20);
}

TEST_F(OscServerTest, SubscribersFollowChangesAtMostOncePerFieldEach20msLatestLast)
{
    server.Handle({u"/zel100/subscribe"_s, {}}, client);
    const int knob = 0; // the window's knob as the origin of its edits
    // After subscribing, the first change of each field is sent at once, so two fields give two
    // messages.
    SetField(store, *FindField(u"MIC VOL"), 10, &knob);
    SetField(store, *FindField(u"MUSIC VOL"), 4, &knob);
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].message.address, u"/zel100/field/mic_vol"_s);
    EXPECT_EQ(sent[0].message.args.at(1).i, 10);
    EXPECT_EQ(sent[1].message.address, u"/zel100/field/music_vol"_s);

    clock.now += 5;
    // 11 and 12 arrive inside kSubscribeGapMs of the last message and are held. The Flush after
    // the gap sends only the latest value, 12.
    SetField(store, *FindField(u"MIC VOL"), 11, &knob);
    clock.now += 5;
    SetField(store, *FindField(u"MIC VOL"), 12, &knob);
    EXPECT_EQ(sent.size(), 2U) << "within 20 ms of the last";
    clock.now += OscServer::kSubscribeGapMs;
    server.Flush();
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_EQ(sent[2].message.args.at(0).s, Scales::Vol().Txt(12).trimmed());
    EXPECT_EQ(sent[2].message.args.at(1).i, 12);

    // After kSubscribeMs the subscription has expired and changes are no longer sent.
    clock.now += OscServer::kSubscribeMs;
    SetField(store, *FindField(u"MIC VOL"), 13, &knob);
    EXPECT_EQ(sent.size(), 3U) << "the subscription ran out";
}

// Counts this process's open file descriptors whose /proc/self/fd link target begins with
// "socket:".
int SocketLinks()
{
    int count = 0;
    for (const QString &name : QDir(u"/proc/self/fd"_s).entryList(QDir::NoDotAndDotDot | QDir::System)) {
        char target[64] = {};
        const QByteArray path = (u"/proc/self/fd/"_s + name).toUtf8();
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, n).startsWith("socket:"))
            ++count;
    }
    return count;
}

TEST(OscServerSocket, NothingListensByDefault)
{
    ParameterStore store;
    EditHistory history {store};
    HandClock clock;
    RecordingTrace log;
    // The count is taken before the server exists. An equal count after the failed Listen shows
    // that no socket was opened.
    const int before = SocketLinks();
    OscServer server {store, history, clock, log};
    EXPECT_FALSE(server.Listen(RemoteSettings {}));
    EXPECT_FALSE(server.Listening());
    EXPECT_EQ(SocketLinks(), before);
}

TEST(OscServerSocket, MessagesOverUdpAreServedOnTheWindowThread)
{
    ParameterStore store;
    SetStartValues(store);
    store.Link.P_bUSB_OpenYn = true;
    EditHistory history {store};
    HandClock clock;
    RecordingTrace log;
    OscServer server {store, history, clock, log};
    RemoteSettings settings;
    settings.oscPort = 0;
    // Port 0 in the settings turns the server off, so Listen fails.
    ASSERT_FALSE(server.Listen(settings)) << "port 0 in the settings is off";
    settings.oscPort = test::FreeUdpPort();
    settings.allow = {*ParseAllowedNet(u"127.0.0.1"_s)};
    server.Listen(settings);
    ASSERT_TRUE(server.Listening());

    // A successful set sends nothing back to the client, so the first datagram to arrive is the
    // answer to the ask. Next runs the event loop, which lets the server read on this thread.
    test::LoClient client(server.Port());
    client.Send({u"/zel100/field/mic_vol"_s, {S(u"-3"_s)}});
    client.Send({u"/zel100/field/mic_vol"_s, {}});
    const std::optional<OscMessage> answer = client.Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->address, u"/zel100/field/mic_vol"_s);
    EXPECT_EQ(answer->args.at(0).s, u"-3"_s);
    EXPECT_EQ(store.MicVolume, VolRow(u"-3"_s));

    // An unknown field is answered on /zel100/error with the name that was not found.
    client.Send({u"/zel100/field/no_such"_s, {I(1)}});
    const std::optional<OscMessage> error = client.Next();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->address, u"/zel100/error"_s);
    EXPECT_EQ(error->args.at(0).s, u"unknown field no_such"_s);
}

TEST(OscServerSocket, AFloodIsReadInSlicesAndEveryMessageIsServed)
{
    ParameterStore store;
    SetStartValues(store);
    EditHistory history {store};
    HandClock clock;
    RecordingTrace log;
    OscServer server {store, history, clock, log};
    RemoteSettings settings;
    settings.oscPort = test::FreeUdpPort();
    settings.allow = {*ParseAllowedNet(u"127.0.0.1"_s)};
    ASSERT_TRUE(server.Listen(settings));
    int answered = 0;
    // The sink is replaced after Listen, so every reply is counted instead of being sent.
    server.SetReplySink([&answered](const OscPeer &, const OscMessage &) { ++answered; });

    test::LoClient client(server.Port());
    // Three slices' worth of asks are sent, so serving them all takes at least three wakes.
    const int sent = 3 * OscServer::kDatagramsPerWake;
    for (int i = 0; i < sent; ++i)
        client.Send({u"/zel100/field/mic_vol"_s, {}});
    // The pass of the event loop that reads first reads one slice, not the
    // whole flood.
    const QDeadlineTimer deadline(10'000);
    // The loop runs the event loop one pass at a time until the first answers come. One pass reads
    // at most kDatagramsPerWake datagrams.
    while (answered == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(); // one pass each
    EXPECT_GT(answered, 0);
    EXPECT_LE(answered, OscServer::kDatagramsPerWake);
    // Then it waits for the rest in 50 ms slices until every ask is answered or the ten seconds
    // are up.
    while (answered < sent && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(answered, sent);
}

} // namespace
} // namespace zel
