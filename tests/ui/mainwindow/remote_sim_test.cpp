// The OSC surface on the editor's window over the device simulator: a remote
// edit reaches the device and moves the window's knob, a knob moved in the
// window reaches a subscriber, and what a hand could not do is refused.

#include "simwindowfixture.h"

#include "../../remote/loclient.h"

#include "controls/scales.h"
#include "sections/fieldedit.h"
#include "sections/inputswitches.h"
#include "ui/controls/knobcontrol.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/remotesurface.h"
#include "ui/multiimagebutton.h"

#include <QApplication>
#include <QWheelEvent>

namespace zel::test {
namespace {

using Qt::StringLiterals::operator""_s;

// Fixture for these tests: FixtureOptions sets onLine, so the base SetUp is already ON-LINE with
// the device's state loaded before the OSC surface is built on the window.
class RemoteSim : public SimWindowTest
{
protected:
    // Only onLine differs from the defaults; quick silence, confirming unanswered message boxes
    // and failing on other dialogs stay as the base sets them.
    SimWindowOptions FixtureOptions() const override
    {
        SimWindowOptions options;
        options.onLine = true;
        return options;
    }
    void SetUp() override
    {
        SimWindowTest::SetUp();
        // A fatal assertion in the base SetUp can leave window null, and building the surface on
        // *window would then crash instead of reporting.
        if (HasFatalFailure())
            return;
        RemoteSettings settings;
        settings.oscPort = FreeUdpPort();
        settings.allow = {*ParseAllowedNet(u"127.0.0.1"_s)};
        remote = std::make_unique<RemoteSurface>(*window, clock, settings, QString());
        ASSERT_TRUE(remote->Osc().Listening());
        client = std::make_unique<LoClient>(remote->Osc().Port());
    }
    // The surface was built on *window and clock, so it and its client go before the base class
    // destroys the window.
    void TearDown() override
    {
        client.reset();
        remote.reset();
        SimWindowTest::TearDown();
    }

    KnobControl *MicKnob() const { return window->Front().micVolume; }
    // Exact match against the values of every A1 frame the simulator received, not a substring
    // search.
    bool DeviceGot(const QString &value) const { return Sent("A1").contains(value); }

    std::unique_ptr<RemoteSurface> remote;
    std::unique_ptr<LoClient> client;
};

// One wheel notch (120 eighths of a degree) at the widget's centre, delivered synchronously
// through sendEvent.
void Wheel(QWidget *w, bool up)
{
    const QPointF at = w->rect().center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Linear search of the volume scale for the row whose trimmed text equals text; -1 when no row
// does.
int VolRowOf(const QString &text)
{
    for (int row = 0; row < Scales::Vol().Rows(); ++row) {
        if (Scales::Vol().Txt(row).trimmed() == text)
            return row;
    }
    return -1;
}

TEST_F(RemoteSim, AValueTextReachesTheDeviceAndMovesTheKnob)
{
    const int row = VolRowOf(u"-3"_s);
    ASSERT_GE(row, 0);
    // The value travels as text ('s'); the surface has to turn "-3" into its scale row, so the
    // device gets A9 plus that row's value and the knob shows row + 1.
    client->Send({u"/zel100/field/mic_vol"_s, {OscArg {'s', 0, 0.0F, u"-3"_s}}});
    EXPECT_TRUE(PumpUntil([&] { return DeviceGot(u"A9"_s + Scales::Vol().Val(row)); }));
    EXPECT_EQ(MicKnob()->Value(), row + 1);
    EXPECT_TRUE(LogContains(u"OSC: new client 127.0.0.1"_s));
}

TEST_F(RemoteSim, AKnobMovedInTheWindowArrivesAtASubscriber)
{
    // The state request is sent after the subscription, so the first reply read is the state and
    // the next message read is the knob's change.
    client->Send({u"/zel100/subscribe"_s, {}});
    client->Send({u"/zel100/state"_s, {}}); // answered once the subscription is in
    const std::optional<OscMessage> state = client->Next();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->args.at(0).s, u"ON-LINE"_s);

    const int before = store->MicVolume;
    QWidget *knob = MicKnob()->Button();
    QTest::mouseClick(knob, Qt::LeftButton, {}, knob->rect().center());
    clock.Advance(100);
    // Wheel up only from row 0 and down otherwise, so the value can always move away from its
    // current row.
    Wheel(knob, before == 0);
    clock.Advance(100);
    ASSERT_NE(store->MicVolume, before);
    const std::optional<OscMessage> change = client->Next();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->address, u"/zel100/field/mic_vol"_s);
    // A change carries the text of the row first and the row number second.
    EXPECT_EQ(change->args.at(1).i, store->MicVolume);
    EXPECT_EQ(change->args.at(0).s, Scales::Vol().Txt(store->MicVolume).trimmed());
}

TEST_F(RemoteSim, WhatAHandCannotDoIsRefusedAndSendsNothing)
{
    const FieldRef micVol = *FindField(u"MIC VOL");
    // With the limit set, top is the highest row a hand can reach; the assertion makes sure top +
    // 1 still exists in the field, so it is refused by the limit and not by the field's range.
    store->VolLimitMax[0] = 10; // as the VOLUME LIMIT panel leaves it
    const int top = FieldTopRow(*store, micVol);
    ASSERT_LT(top + 1, FieldRows(micVol));
    const struct
    {
        const char *what;
        OscMessage message;
        QString says;
    } cases[] = {
        {"above the volume limit", {u"/zel100/field/mic_vol"_s, {OscArg {'i', top + 1, 0.0F, {}}}}, u"volume limit"_s},
        {"unknown field", {u"/zel100/field/mic_volume"_s, {OscArg {'i', 1, 0.0F, {}}}}, u"unknown field mic_volume"_s},
    };
    // For each case, the A1 count and the mic row are taken before sending, so a refusal must
    // change neither and must leave "refused" in the log.
    for (const auto &c : cases) {
        const qsizetype sent = Sent("A1").size();
        const int row = store->MicVolume;
        client->Send(c.message);
        const std::optional<OscMessage> reply = client->Next();
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->address, u"/zel100/error"_s) << c.what;
        EXPECT_TRUE(reply->args.at(0).s.contains(c.says)) << reply->args.at(0).s.toStdString();
        EXPECT_EQ(store->MicVolume, row) << c.what;
        EXPECT_EQ(Sent("A1").size(), sent) << c.what;
        EXPECT_TRUE(LogContains(u"refused"_s)) << c.what;
    }
}

TEST_F(RemoteSim, MutesAndPresetLoadsTakeTheirKeysRoads)
{
    client->Send({u"/zel100/mute/mic"_s, {OscArg {'i', 1, 0.0F, {}}}});
    EXPECT_TRUE(PumpUntil([&] { return Muted(*store, MuteChannel::Mic); }));
    EXPECT_TRUE(window->Front().muteMic->A_Button_Flip_Yn());

    client->Send({u"/zel100/preset/names"_s, {}});
    const std::optional<OscMessage> names = client->Next();
    ASSERT_TRUE(names);
    ASSERT_EQ(names->args.size(), std::size_t(kPresetCount));
    int named = 0;
    // Counts down from the last preset and stops at the first non-empty name, so named is the
    // highest-numbered named preset, or 0.
    for (int n = kPresetCount; n >= 1 && named == 0; --n)
        named = names->args[std::size_t(n - 1)].s.isEmpty() ? 0 : n;
    ASSERT_GT(named, 0) << "the simulator has a named preset";

    const qsizetype before = Sent("F1").size();
    client->Send({u"/zel100/preset/load"_s, {OscArg {'i', named, 0.0F, {}}}});
    // Status requests go out as F1 too, at any time: wait for the load's.
    EXPECT_TRUE(PumpUntil([&] { return Sent("F1").mid(before).join(u'|').contains(u"PRESET"_s); }));
    // Unanswered questions are confirmed silently by default, so messages is checked to catch a
    // question the load raised.
    EXPECT_TRUE(OnLineLoaded());
    EXPECT_TRUE(messages.isEmpty()) << "no question on the window: " << messages.join(u'|').toStdString();
}

} // namespace
} // namespace zel::test
