// The effect section's logic without a window: every row of every effect
// filter fader lands where it should and back, the OFF ends stand without a
// unit, a type chosen without sending changes only the selection, and the
// tap store reset tells the observers.
#include "sections/effectsection.h"

#include "controls/nearfind.h"
#include "controls/scales.h"
#include "state/paramedit.h"
#include "state/store.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using namespace Qt::StringLiterals;

struct FaderKind
{
    EffectFader fader;
    EffectMode mode;
    const char *address; // of the one command a move sends
};

const FaderKind kKinds[] = {
    {EffectFader::LowPass, EffectMode::Echo, "D0"},    {EffectFader::HighPass, EffectMode::Echo, "C4"},
    {EffectFader::HighPass, EffectMode::Reverb, "B6"}, {EffectFader::ToneGain, EffectMode::Echo, "C5"},
    {EffectFader::ToneGain, EffectMode::Reverb, "B5"}, {EffectFader::ToneFreq, EffectMode::Echo, "C6"},
    {EffectFader::ToneFreq, EffectMode::Reverb, "B4"},
};

// Each fader and mode runs on a new store, so every kind starts from the start values, and every
// pixel of the rule's table is fed through Effect_Fader_Move; the stored parameter and the row
// read back must match that pixel's row.
TEST(EffectSection, EveryFaderRowGoesToItsStoredRowAndBack)
{
    for (const FaderKind &k : kKinds) {
        SCOPED_TRACE(k.address);
        ParameterStore store;
        SetStartValues(store);
        const auto rule = Effect_Fader_Rule(k.fader, k.mode);
        ASSERT_TRUE(rule);
        const std::vector<int> &table = Pixel_Table(rule->table);
        const Scale &scale = Scale_Of(Param(rule->param).scale);
        // The pixel table must hold one entry per scale row, so that a row index can be used for
        // both.
        ASSERT_EQ(int(table.size()), scale.Rows());
        // From the bottom up, so every step is a change.
        for (int r = int(table.size()) - 1; r >= 0; --r) {
            // Where the table gives two rows one pixel (the bottom end of the
            // 128-row faders), the pixel stands for the later row.
            int row = r;
            // For example, if table[5] equals table[6], the pixel at r = 5 is expected to land on
            // row 6.
            while (row + 1 < int(table.size()) && table[std::size_t(row + 1)] == table[std::size_t(r)])
                ++row;
            const EffectFaderEdit edit = Effect_Fader_Move(store, k.fader, k.mode, table[std::size_t(r)], nullptr);
            // GetParam reads the rule's parameter straight from the store, so this checks the
            // stored form, not only the row the section reports.
            const int stored = GetParam(store, rule->param, 0);
            // A reversed rule stores the row counted from the other end: with scale.Last() of 127,
            // row 0 is stored as 127 and row 127 as 0.
            EXPECT_EQ(stored, rule->reversed ? scale.Last() - row : row) << r;
            EXPECT_EQ(Effect_Fader_Row(store, *rule), row);
            EXPECT_EQ(edit.pixel, table[std::size_t(r)]);
            // The commands and the LED text are checked only when the move reports a change.
            if (edit.changed) {
                ASSERT_EQ(edit.commands.size(), 1);
                EXPECT_TRUE(edit.commands[0].sVal.startsWith(QLatin1StringView(k.address)));
                EXPECT_EQ(edit.ledLine2, Effect_Fader_Text(*rule, row));
            }
            // The queue is emptied after each step, so the next step's commands are not mixed with
            // this one's.
            store.P_tCmd_Queue.Clear();
        }
    }
}

// The point a + (b - a) / 2 uses integer division: rows 2 pixels apart give a + 1, exactly between
// them, which must go to r + 1; rows 3 pixels apart give a + 1 as well, which is nearer a and must
// stay on r.
TEST(EffectSection, APointBetweenTwoRowsTakesTheNearerTheUpperOnATie)
{
    ParameterStore store;
    SetStartValues(store);
    const auto rule = Effect_Fader_Rule(EffectFader::ToneGain, EffectMode::Echo);
    const std::vector<int> &table = Pixel_Table(rule->table);
    // The tone gain rows lie two or three pixels apart.
    for (int r = 0; r + 1 < int(table.size()); ++r) {
        const int a = table[std::size_t(r)];
        const int b = table[std::size_t(r + 1)];
        Effect_Fader_Move(store, EffectFader::ToneGain, EffectMode::Echo, a + (b - a) / 2, nullptr);
        const int expected = (b - a) % 2 == 0 ? r + 1 : r; // exactly between: the upper entry
        // Tone gain is stored as the row itself here, so the stored value can be compared with the
        // row index.
        EXPECT_EQ(store.Echo.ToneGain, expected) << r;
    }
}

struct TextCase
{
    EffectFader fader;
    EffectMode mode;
    int row;
    QString text;
};

TEST(EffectSection, TheOffEndsStandWithoutUnit)
{
    // The two OFF texts differ in their spacing (" OFF " at the low-pass bottom, "OFF" at the
    // high-pass top), and neither has a unit. The rows next to them show a scale entry with "Hz",
    // picked by an index that differs per fader.
    const TextCase cases[] = {
        {EffectFader::LowPass, EffectMode::Echo, 0, u" OFF "_s},
        {EffectFader::LowPass, EffectMode::Echo, 1, Scales::EchoLpf().Txt(66) + u"Hz"_s},
        {EffectFader::HighPass, EffectMode::Reverb, 127, u"OFF"_s},
        {EffectFader::HighPass, EffectMode::Echo, 126, Scales::FxHpf().Txt(1) + u"Hz"_s},
        {EffectFader::ToneGain, EffectMode::Echo, 0, u"12.0dB"_s},
        {EffectFader::ToneGain, EffectMode::Reverb, 24, u"0.0dB"_s},
        {EffectFader::ToneGain, EffectMode::Echo, 48, u"-12.0dB"_s},
        {EffectFader::ToneFreq, EffectMode::Echo, 0, Scales::EchoTone().Txt(111) + u"Hz"_s},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Effect_Fader_Text(*Effect_Fader_Rule(c.fader, c.mode), c.row), c.text);
    }
    // No rule exists for a reverb low-pass, so the lookup comes back empty.
    EXPECT_FALSE(Effect_Fader_Rule(EffectFader::LowPass, EffectMode::Reverb));
}

TEST(EffectSection, TheLowPassIsNotTheReverbs)
{
    ParameterStore store;
    SetStartValues(store);
    // Asking for a move on that missing fader changes nothing and queues no command.
    const EffectFaderEdit edit = Effect_Fader_Move(store, EffectFader::LowPass, EffectMode::Reverb, 0, nullptr);
    EXPECT_FALSE(edit.changed);
    EXPECT_FALSE(store.P_tCmd_Queue.TryTake());
}

TEST(EffectSection, ATypeTakenFromTheDeviceSendsNothing)
{
    ParameterStore store;
    SetStartValues(store);
    // The tap selection is set to 3 first, so the test can see whether a type change resets it.
    store.P_iECH_TAB = 3;
    EXPECT_TRUE(Select_Echo_Type(store, 1, false).isEmpty());
    // The stored selection is one more than the type passed in: type 1 is stored as 2, and reverb
    // type 15 as 16.
    EXPECT_EQ(store.P_iEffect_Type_Echo_Sel, 2);
    EXPECT_EQ(store.P_iECH_TAB, 3); // no taps: the tap selection stays
    EXPECT_TRUE(Select_Echo_Type(store, 4, false).isEmpty());
    // This type has taps, so the tap selection goes back to 1.
    EXPECT_EQ(store.P_iECH_TAB, 1);
    EXPECT_TRUE(Select_Reverb_Type(store, 15, false).isEmpty());
    EXPECT_EQ(store.P_iEffect_Type_Revb_Sel, 16);
    EXPECT_FALSE(store.P_tCmd_Queue.TryTake());
    // With sending on, the call returns the commands, and the first one carries the reverb type.
    EXPECT_EQ(Select_Reverb_Type(store, 15, true)[0].sVal, u"B31B"_s);
}

TEST(EffectSection, TheTapResetIsTheSameForEveryTypeAndIsHeard)
{
    ParameterStore store;
    QList<int> heard;
    // The observer records the channel of each tap-time notification, so the order and count of
    // the reset's reports can be checked.
    store.Observers.Add([&heard](int item, int channel, const void *) {
        if (item == int(ParamId::EchoTapTime))
            heard.append(channel);
    });
    Reset_Tap_Store(store);
    // The reset tells the observers once per tap, taps 1 to 4 in order.
    EXPECT_EQ(heard, (QList<int> {1, 2, 3, 4}));
    const int times[] = {102, 76, 64, 127};
    const int pans[] = {0, 100, 0, 100};
    // The tap arrays are indexed from 1, so tap 1 reads times[0] and pans[0].
    for (int tap = 1; tap <= 4; ++tap) {
        EXPECT_EQ(store.EchoTapTime[tap], times[tap - 1]);
        EXPECT_EQ(store.EchoTapPan[tap], pans[tap - 1]);
    }
    // Only type 4 of those checked has taps (three); types 1, 2 and 9 have none.
    EXPECT_EQ(Echo_Type_Taps(1), 0);
    EXPECT_EQ(Echo_Type_Taps(2), 0);
    EXPECT_EQ(Echo_Type_Taps(4), 3);
    EXPECT_EQ(Echo_Type_Taps(9), 0);
}

} // namespace
} // namespace zel
