// The phone page on the editor's window over the device simulator: the page
// and its WebSocket need the token, a WebSocket edit reaches the device and
// moves the window's knob, a knob moved in the window reaches the page, and
// what a hand could not do is answered with an error and changes nothing.

#include "simwindowfixture.h"

#include "controls/scales.h"
#include "sections/fieldedit.h"
#include "sections/inputswitches.h"
#include "ui/controls/knobcontrol.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/remotesurface.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWheelEvent>

namespace zel::test {
namespace {

using Qt::StringLiterals::operator""_s;

// Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
// scope, leaving the port for the server. Returns 0 if listening fails.
quint16 FreeTcpPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// A page's WebSocket: every message it got, in order.
class PageSocket
{
public:
    explicit PageSocket(const QUrl &url)
    {
        // Both handlers are connected before open, so no message or state change from the
        // handshake is missed.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&socket, &QWebSocket::stateChanged, [this](QAbstractSocket::SocketState state) {
            // Both flags stay true once set. `closed` can be true while `opened` never was, which
            // the token test relies on.
            opened = opened || state == QAbstractSocket::ConnectedState;
            closed = closed || state == QAbstractSocket::UnconnectedState;
        });
        socket.open(url);
    }
    bool Open()
    {
        // True only if the socket reached the connected state without closing first. A refused
        // handshake ends the wait early and gives false.
        return PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) && !closed;
    }
    void Send(const QByteArray &json) { socket.sendTextMessage(QString::fromUtf8(json)); }
    // The first message (not yet taken) that has the key; those before it
    // are passed over.
    std::optional<QJsonObject> Next(const QString &key)
    {
        std::optional<QJsonObject> found;
        PumpUntil([&] {
            // Messages passed over are removed for good; a later call starts after the one
            // returned here.
            while (!received.isEmpty()) {
                const QJsonObject m = received.takeFirst();
                if (m.contains(key)) {
                    found = m;
                    return true;
                }
            }
            return false;
        });
        // Empty when PumpUntil gives up before a matching message arrives.
        return found;
    }

    QWebSocket socket;
    QList<QJsonObject> received;
    bool opened = false;
    bool closed = false;
};

class PhoneSim : public SimWindowTest
{
protected:
    SimWindowOptions FixtureOptions() const override
    {
        SimWindowOptions options;
        // With the simulated link on line, edits from the page reach the device and its command
        // log.
        options.onLine = true;
        return options;
    }
    void SetUp() override
    {
        SimWindowTest::SetUp();
        // The base fixture's fatal failure is final, so the remote surface is not built over a
        // broken window.
        if (HasFatalFailure())
            return;
        RemoteSettings settings;
        // A fresh free port per test, so tests do not contend for a fixed port.
        settings.httpPort = FreeTcpPort();
        settings.token = token;
        remote = std::make_unique<RemoteSurface>(*window, clock, settings, dir.file(u"Setup_ZEL100.INI"_s));
        // Every test here assumes the phone server is up.
        ASSERT_TRUE(remote->Phone().Listening());
    }
    void TearDown() override
    {
        // The remote surface holds the window and clock by reference, so it is destroyed before
        // the base fixture tears them down.
        remote.reset();
        SimWindowTest::TearDown();
    }

    QUrl Url(const QString &scheme, const QString &query) const
    {
        QUrl url(u"%1://127.0.0.1:%2/"_s.arg(scheme).arg(remote->Phone().Port()));
        url.setQuery(query);
        return url;
    }
    std::unique_ptr<PageSocket> Connected()
    {
        // The token travels in the query, the form the WebSocket handshake is checked against.
        auto page = std::make_unique<PageSocket>(Url(u"ws"_s, u"token="_s + token));
        EXPECT_TRUE(page->Open());
        // The server pushes the LED state first on connect; taking it here keeps later Next calls
        // on the test's own messages.
        EXPECT_TRUE(page->Next(u"led"_s)) << "a page is told the LED lines first";
        return page;
    }

    KnobControl *MicKnob() const { return window->Front().micVolume; }

    const QString token = NewRemoteToken();
    std::unique_ptr<RemoteSurface> remote;
};

int VolRowOf(const QString &text)
{
    // Linear search of the volume scale by trimmed display text. Returns -1 when no row shows that
    // text.
    for (int row = 0; row < Scales::Vol().Rows(); ++row) {
        if (Scales::Vol().Txt(row).trimmed() == text)
            return row;
    }
    return -1;
}

TEST_F(PhoneSim, ThePageNeedsItsToken)
{
    QString wrong = token;
    // Flips only the first character between '0' and '1', so the wrong token has the same length
    // and differs in one place.
    wrong[0] = wrong[0] == u'0' ? u'1' : u'0';
    const struct
    {
        const char *what;
        QString query;
        QByteArray authorization;
        int status;
    } cases[] = {
        {"no token", {}, {}, 401},
        {"a wrong token", u"token="_s + wrong, {}, 401},
        {"the token cut short", u"token="_s + token.left(31), {}, 401},
        {"a wrong bearer", {}, "Bearer " + wrong.toLatin1(), 401},
        {"the token in the address", u"token="_s + token, {}, 200},
        {"the token as a bearer", {}, "Bearer " + token.toLatin1(), 200},
    };
    QNetworkAccessManager net;
    for (const auto &c : cases) {
        QNetworkRequest request(Url(u"http"_s, c.query));
        // The Authorization header is set only for the bearer cases, so the query-token cases test
        // the address alone.
        if (!c.authorization.isEmpty())
            request.setRawHeader("Authorization", c.authorization);
        // The reply is owned here and deleted at the end of each loop pass.
        std::unique_ptr<QNetworkReply> reply(net.get(request));
        ASSERT_TRUE(PumpUntil([&] { return reply->isFinished(); })) << c.what;
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status) << c.what;
        const QByteArray body = reply->readAll();
        // The page's HTML title appears only in a 200 answer; a refusal carries no page.
        EXPECT_EQ(body.contains("<title>ZEL-100</title>"), c.status == 200) << c.what;
    }
    // Four refused requests produce a single log line.
    EXPECT_EQ(window->Log().Lines().filter(u"Phone 127.0.0.1 refused: request without a valid token"_s).size(), 1)
        << "four refusals, one line: guessing does not flood the log";
    EXPECT_FALSE(LogContains(token)) << "the token never goes to the log";
}

TEST_F(PhoneSim, NothingListensAndNoTokenIsMadeByDefault)
{
    const QString ini = dir.file(u"Default_ZEL100.INI"_s);
    // Default settings: no port and no token, with an INI path that does not exist yet.
    RemoteSurface off(*window, clock, RemoteSettings {}, ini);
    EXPECT_FALSE(off.Phone().Listening());
    EXPECT_FALSE(off.Osc().Listening());
    EXPECT_FALSE(QFile::exists(ini)) << "the token is made only once the page is wanted";
}

TEST_F(PhoneSim, ARequestTooLargeIsDropped)
{
    // Headers that never end: without a limit the server would keep them all.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, remote->Phone().Port());
    ASSERT_TRUE(PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    // A valid request line and token, followed by headers that never end with a blank line.
    socket.write("GET /?token=" + token.toLatin1() + " HTTP/1.1\r\nHost: x\r\n");
    const QByteArray header = "X-Filler: " + QByteArray(1000, 'f') + "\r\n";
    // Up to about 64 KB of filler, stopping as soon as the server drops the connection.
    for (int i = 0; i < 64 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
        socket.write(header);
        socket.flush();
    }
    EXPECT_TRUE(PumpUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(PhoneSim, IdleConnectionsDoNotPileUp)
{
    // Each connection sends half a request and waits; a page that is open
    // meanwhile keeps its WebSocket.
    const auto page = Connected();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // One more idle connection than the server allows open at once.
    for (int i = 0; i < PhoneServer::kMaxOpenConnections + 1; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, remote->Phone().Port());
        ASSERT_TRUE(PumpUntil([&] { return idle.back()->state() == QAbstractSocket::ConnectedState; }));
        // Half a request, with no blank line, so each connection stays idle in the server.
        idle.back()->write("GET / HTTP/1.1\r\n");
        idle.back()->flush();
    }
    // The oldest idle connection is the one dropped, while the newest stays.
    EXPECT_TRUE(PumpUntil([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(idle.back()->state(), QAbstractSocket::ConnectedState);
    // The page's WebSocket must still answer after the idle connections were pruned.
    page->Send(R"({"ask":"mic_vol"})");
    EXPECT_TRUE(page->Next(u"field"_s)) << "the page's WebSocket is not among them";
}

TEST_F(PhoneSim, AWebSocketWithoutTheTokenIsClosedUnheard)
{
    // Checks both no token and a well-formed but wrong one.
    for (const QString &query : {QString(), u"token=0123456789abcdef0123456789abcdef"_s}) {
        PageSocket page(Url(u"ws"_s, query));
        ASSERT_TRUE(PumpUntil([&] { return page.closed; })) << query.toStdString();
        EXPECT_FALSE(page.opened) << "refused before the handshake";
        EXPECT_TRUE(page.received.isEmpty());
        // A refused socket is never counted as a client.
        EXPECT_EQ(remote->Phone().Clients(), 0);
    }
    EXPECT_TRUE(LogContains(u"WebSocket without a valid token"_s));
}

TEST_F(PhoneSim, AValueTextReachesTheDeviceAndMovesTheKnob)
{
    const int row = VolRowOf(u"-3"_s);
    ASSERT_GE(row, 0);
    const auto page = Connected();
    page->Send(R"({"set":"MIC VOL","value":"-3"})");
    // The value text "-3" is turned into its volume row, which goes out as an A9 command with that
    // row's code.
    EXPECT_TRUE(PumpUntil([&] { return Sent("A1").contains(u"A9"_s + Scales::Vol().Val(row)); }));
    // The window knob shows row + 1, as every knob does.
    EXPECT_EQ(MicKnob()->Value(), row + 1);
    // The page hears its own change like any other.
    const std::optional<QJsonObject> change = page->Next(u"field"_s);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->value(u"field"_s).toString(), u"mic_vol"_s);
    EXPECT_EQ(change->value(u"row"_s).toInt(), row);
    EXPECT_TRUE(LogContains(u"Phone: new client 127.0.0.1#"_s));
}

TEST_F(PhoneSim, AKnobMovedInTheWindowArrivesOnThePage)
{
    const auto page = Connected();
    const int before = store->MicVolume;
    QWidget *knob = MicKnob()->Button();
    // A click selects the knob, and the clock advance keeps the wheel notch out of the spacing
    // that would hold it back.
    QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
    clock.Advance(100);
    const QPointF at = knob->rect().center();
    // Turns up from row 0 and down otherwise, so the value always changes.
    QWheelEvent wheel(at, knob->mapToGlobal(at), QPoint(), QPoint(0, before == 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(knob, &wheel);
    clock.Advance(100);
    ASSERT_NE(store->MicVolume, before);
    const std::optional<QJsonObject> change = page->Next(u"field"_s);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->value(u"field"_s).toString(), u"mic_vol"_s);
    EXPECT_EQ(change->value(u"row"_s).toInt(), store->MicVolume);
    // The page receives both the row and the trimmed display text of the new value.
    EXPECT_EQ(change->value(u"text"_s).toString(), Scales::Vol().Txt(store->MicVolume).trimmed());
}

TEST_F(PhoneSim, WhatAHandCannotDoIsAnsweredAndChangesNothing)
{
    const FieldRef micVol = *FindField(u"MIC VOL");
    store->VolLimitMax[0] = 10; // as the VOLUME LIMIT panel leaves it
    // The highest row the limit allows.
    const int top = FieldTopRow(*store, micVol);
    // Ensures top + 1 is a real row, so the refusal below comes from the volume limit rather than
    // the field's range.
    ASSERT_LT(top + 1, FieldRows(micVol));
    const struct
    {
        const char *what;
        QByteArray message;
        QString says;
    } cases[] = {
        {"above the volume limit", u"{\"set\":\"mic_vol\",\"row\":%1}"_s.arg(top + 1).toUtf8(), u"volume limit"_s},
        {"unknown field", R"({"set":"mic_volume","row":1})", u"unknown field mic_volume"_s},
        {"malformed JSON", R"({"set":"mic_vol","row":)", u"malformed JSON"_s},
        {"not an object", R"([1,2])", u"JSON object"_s},
        {"a row that is not whole", R"({"set":"mic_vol","row":1.5})", u"whole"_s},
        {"too long", "{\"set\":\"mic_vol\",\"value\":\"" + QByteArray(2000, 'x') + "\"}", u"longer than"_s},
    };
    const auto page = Connected();
    for (const auto &c : cases) {
        // Snapshot taken before each message, so every case must leave both the command log and
        // the store unchanged.
        const qsizetype sent = Sent("A1").size();
        const int row = store->MicVolume;
        page->Send(c.message);
        // Skips any other messages until the error reply.
        const std::optional<QJsonObject> reply = page->Next(u"error"_s);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_TRUE(reply->value(u"error"_s).toString().contains(c.says))
            << c.what << ": " << reply->value(u"error"_s).toString().toStdString();
        EXPECT_EQ(store->MicVolume, row) << c.what;
        EXPECT_EQ(Sent("A1").size(), sent) << c.what;
    }
    EXPECT_TRUE(LogContains(u"Phone 127.0.0.1#"_s));
}

} // namespace
} // namespace zel::test

namespace zel::test {
namespace {

TEST_F(PhoneSim, ThePageLearnsEveryFieldTheLedAndTheLink)
{
    auto page = std::make_unique<PageSocket>(Url(u"ws"_s, u"token="_s + token));
    ASSERT_TRUE(page->Open());
    const std::optional<QJsonObject> led = page->Next(u"led"_s);
    ASSERT_TRUE(led);
    // The first LED line the page receives matches the store's.
    EXPECT_EQ(led->value(u"led"_s).toArray().at(0).toString(), store->P_sLED_Line1);
    EXPECT_TRUE(led->value(u"online"_s).toBool());
    EXPECT_FALSE(led->value(u"mutes"_s).toObject().value(u"mic"_s).toBool());

    page->Send(R"({"fields":true})");
    const std::optional<QJsonObject> list = page->Next(u"fields"_s);
    ASSERT_TRUE(list);
    const QJsonArray fields = list->value(u"fields"_s).toArray();
    // The field list has one entry per editable field.
    EXPECT_EQ(std::size_t(fields.size()), EveryField().size());
    const FieldRef micVol = *FindField(u"MIC VOL");
    EXPECT_TRUE(fields.contains(QJsonObject {{u"name"_s, u"mic_vol"_s}, {u"rows"_s, FieldRows(micVol)}}));

    // A mute from the page shows on the window and comes back with the LED.
    page->Send(R"({"mute":"mic","on":true})");
    // The mute reaches the store, which the window shows.
    EXPECT_TRUE(PumpUntil([&] { return Muted(*store, MuteChannel::Mic); }));
    std::optional<QJsonObject> muted;
    // LED messages are taken one by one until one reports the microphone muted; earlier ones may
    // still show it unmuted.
    ASSERT_TRUE(PumpUntil([&] {
        muted = page->Next(u"led"_s);
        return muted && muted->value(u"mutes"_s).toObject().value(u"mic"_s).toBool();
    }));
}

TEST_F(PhoneSim, OffLineThePageIsToldAndEditsAreRefused)
{
    const auto page = Connected();
    // Powering off drops the link; the page must learn it through an LED message with online
    // false.
    ClickPower();
    ASSERT_TRUE(PumpUntil([&] { return !store->Link.P_bUSB_OpenYn.load(); }));
    std::optional<QJsonObject> led;
    ASSERT_TRUE(PumpUntil([&] {
        led = page->Next(u"led"_s);
        return led && !led->value(u"online"_s).toBool();
    })) << "the page's banner comes from this";
    const int row = store->MicVolume;
    page->Send(R"({"set":"mic_vol","row":1})");
    const std::optional<QJsonObject> reply = page->Next(u"error"_s);
    ASSERT_TRUE(reply);
    // Edits are refused with an OFF-LINE error and leave the store as it was.
    EXPECT_TRUE(reply->value(u"error"_s).toString().startsWith(u"OFF-LINE"_s));
    EXPECT_EQ(store->MicVolume, row);
}

TEST_F(PhoneSim, APageThatFloodsIsToldOnceAndIgnored)
{
    const auto page = Connected();
    // Twenty messages more than the rate window allows.
    for (int i = 0; i < PhoneServer::kRateMessages + 20; ++i)
        page->Send(R"({"ask":"mic_vol"})");
    // Expected so far: kRateMessages answers plus one warning; the rest are dropped.
    ASSERT_TRUE(PumpUntil([&] { return page->received.size() >= PhoneServer::kRateMessages + 1; }));
    // Anything late would come with the next events; a reply to a question
    // after the flood shows they are all in.
    clock.Advance(PhoneServer::kRateWindowMs);
    page->Send(R"({"ask":"mic_vol"})");
    ASSERT_TRUE(PumpUntil([&] { return page->received.size() >= PhoneServer::kRateMessages + 2; }));
    int answers = 0, warnings = 0;
    for (const QJsonObject &m : page->received) {
        answers += m.contains(u"field"_s);
        warnings += m.value(u"error"_s).toString().contains(u"too many messages"_s);
    }
    // Counts the answers from the first window plus the one after it, and exactly one warning for
    // the whole flood.
    EXPECT_EQ(answers, PhoneServer::kRateMessages + 1);
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace zel::test
