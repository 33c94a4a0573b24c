// The switching keys through real mouse presses: the LED lines they write,
// the exact commands they queue, and what they leave in the store and on
// the keys.
#include "windowfixture.h"

#include "ui/mainwindow/switchkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Pauses are recorded in place of being waited out, and the commands queued while the window was
// built are drained so each test sees only its own.
class SwitchKeysTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->Switches().SetPause([this](unsigned ms) { pauses.append(ms); });
        Queued();
    }

    // Empties the command queue, so each call returns only what was queued since the last one;
    // every entry reads as command, space, value.
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store->P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }
    QStringList Led() const { return {Text("LB_LED_01"), Text("LB_LED_02")}; }
    // Whether the key is shown flipped, that is, lit.
    bool On(const char *key) const { return Key(key)->A_Button_Flip_Yn(); }
    // Switches to EACH mode and throws away its F1 EACH command, so the test starts in EACH with
    // an empty queue.
    void ToEachMode()
    {
        Press(Key("BT_MIC_ECH"));
        Queued();
    }

    QList<unsigned> pauses;
};

// Member pointers let one loop set the volume and check the mute flag of whichever master the case
// names.
struct MuteCase
{
    const char *key;
    const char *title;
    const char *word;
    std::int32_t ParameterStore::*volume;
    bool ParameterStore::*muted;
};

TEST_F(SwitchKeysTest, AMuteKeyTogglesItsLightLedAndCommand)
{
    const MuteCase cases[] = {
        {"BT_UNT_EFT_LGH", "EFFECT VOL", "EFFECT", &ParameterStore::EffectVolume, &ParameterStore::MuteEffect},
        {"BT_UNT_MIC_LGH", "MIC VOL", "MIC", &ParameterStore::MicVolume, &ParameterStore::MuteMic},
        {"BT_UNT_MSC_LGH", "MUSIC VOL", "MUSIC", &ParameterStore::MusicVolume, &ParameterStore::MuteMusic},
    };
    for (const MuteCase &c : cases) {
        SCOPED_TRACE(c.key);
        (*store).*c.volume = 20; // -15 dB; the off text is the master's own, not the 0 dB start
        Press(Key(c.key));
        EXPECT_TRUE(On(c.key));
        EXPECT_TRUE((*store).*c.muted);
        // While muted, the second LED line shows MUTE in place of the volume.
        EXPECT_EQ(Led(), (QStringList {QString::fromLatin1(c.title), u"MUTE"_s}));
        EXPECT_EQ(Queued(), QStringList {u"F1 MUTE "_s + QLatin1StringView(c.word) + u" ON"_s});
        Press(Key(c.key));
        EXPECT_FALSE(On(c.key));
        // After unmuting, the volume text comes back padded to four characters, as in " -15".
        EXPECT_EQ(Led(), (QStringList {QString::fromLatin1(c.title), u" -15"_s}));
        EXPECT_EQ(Queued(), QStringList {u"F1 MUTE "_s + QLatin1StringView(c.word) + u" OFF"_s});
    }
    // At 0 dB the volume text keeps the panel's padding.
    store->EffectVolume = 35;
    // Muting and then unmuting at 35, which is 0 dB since 20 is -15 dB, puts the volume text back
    // on the LED.
    Press(Key("BT_UNT_EFT_LGH"));
    Press(Key("BT_UNT_EFT_LGH"));
    EXPECT_EQ(Text("LB_LED_02"), u"   0"_s);
}

TEST_F(SwitchKeysTest, AKeyIsPressedBySpaceEnterOrAScreenReaderAsByTheMouse)
{
    TMultiImageButton *mute = Key("BT_UNT_MIC_LGH");
    // Only Tab gives these keys focus; a click does not.
    EXPECT_EQ(mute->focusPolicy(), Qt::TabFocus);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(mute);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Name), u"Mute microphone"_s);
    EXPECT_FALSE(box->state().checked);
    Queued();

    mute->setFocus(Qt::TabFocusReason);
    // Space and Return each toggle the focused key, so the two presses give mute on, then mute
    // off.
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(mute, &press);
        clock.Advance(100);
    }
    EXPECT_EQ(Queued(), (QStringList {u"F1 MUTE MIC ON"_s, u"F1 MUTE MIC OFF"_s}));

    // The screen reader's press action toggles like a click; the key was off after the two key
    // presses, so it goes on.
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Queued(), QStringList {u"F1 MUTE MIC ON"_s});
    EXPECT_TRUE(store->MuteMic);
    EXPECT_TRUE(box->state().checked);
    // The power key's accessible name follows the connection state shown in the fixture.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Key("IM_UNT_PWR"))->text(QAccessible::Name), u"ON-LINE"_s);
}

TEST_F(SwitchKeysTest, AMutedMasterKnobIgnoresItsWheel)
{
    // Muting the microphone master first, then pressing its knob; the commands from both presses
    // are drained.
    Press(Key("BT_UNT_MIC_LGH"));
    Press(Key("NB_UNT_MIC"));
    clock.Advance(100);
    Queued();
    TMultiImageButton *knob = Key("NB_UNT_MIC");
    const QPointF at = knob->rect().center();
    // One notch down (-120); with the master muted it must leave MicVolume at 35 and queue
    // nothing.
    QWheelEvent notch(at, knob->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(knob, &notch);
    EXPECT_EQ(store->MicVolume, 35);
    EXPECT_TRUE(Queued().isEmpty());
}

struct KeyCase
{
    int from;
    const char *key;
    int to;
    QStringList commands;
};

TEST_F(SwitchKeysTest, TheMusicKeySendsBothCommandsNaturalFirstCoarse)
{
    // The music key runs from 0 to 14, and every press queues two A1 commands, even at an end
    // where the key stays; only when the key lands on 7 does the B1 command go before the B0 one.
    const KeyCase cases[] = {
        {7, "BT_UNT_KEY_UP", 8, {u"A1 B07F"_s, u"A1 B141"_s}},
        {8, "BT_UNT_KEY_DN", 7, {u"A1 B140"_s, u"A1 B000"_s}},
        {6, "BT_UNT_KEY_UP", 7, {u"A1 B140"_s, u"A1 B000"_s}},
        // At either end the key stays and both commands go again.
        {14, "BT_UNT_KEY_UP", 14, {u"A1 B07F"_s, u"A1 B147"_s}},
        {0, "BT_UNT_KEY_DN", 0, {u"A1 B07F"_s, u"A1 B139"_s}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + c.key);
        store->MusicKey = c.from;
        Press(Key(c.key));
        EXPECT_EQ(store->MusicKey, c.to);
        EXPECT_EQ(Led(), (QStringList {u"MUSIC KEY"_s, Scales::Key().Txt(c.to)}));
        EXPECT_EQ(Queued(), c.commands);
    }
    // Key 14's text is a fullwidth number sign followed by 7.
    EXPECT_EQ(Scales::Key().Txt(14), u"\uFF037"_s);
}

TEST_F(SwitchKeysTest, AMicrophoneKeySelectsOnlyInEachModeOnTheMicrophonePage)
{
    // ALL mode: nothing.
    Press(Key("BT_MIC_02"));
    // In ALL mode the press leaves microphone 1 selected and all three microphone keys lit.
    EXPECT_EQ(store->P_iMIC_Sel_No, 1);
    EXPECT_EQ(Led(), (QStringList {u"QK MEDIA"_s, u"ZEL-100"_s}));
    EXPECT_TRUE(On("BT_MIC_01") && On("BT_MIC_02") && On("BT_MIC_03"));

    ToEachMode();
    // Marking microphone 2's bypass lets the check below see that the page follows the selected
    // microphone.
    store->InChannel[2].EqBypass = 1;
    Press(Key("BT_MIC_02"));
    EXPECT_EQ(store->P_iMIC_Sel_No, 2);
    EXPECT_EQ(Led(), (QStringList {u"MIC2 MODE"_s, u"-"_s}));
    EXPECT_FALSE(On("BT_MIC_01"));
    EXPECT_TRUE(On("BT_MIC_02"));
    EXPECT_FALSE(On("BT_MIC_03"));
    EXPECT_TRUE(On("BT_MIC_BPS")); // the page shows microphone 2
    EXPECT_EQ(FrontSide(), u"PN_MIC_NOS"_s);
    // Selecting a microphone only changes the display; nothing goes to the device.
    EXPECT_TRUE(Queued().isEmpty());

    // The music page has no microphone to select.
    Press(Key("BT_UNT_MSC"));
    Press(Key("BT_MIC_03"));
    EXPECT_EQ(store->P_iMIC_Sel_No, 2);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(SwitchKeysTest, EachCopiesMicrophoneOneAndSaysSo)
{
    // Microphones 1 and 3 are given different inputs, so the copy into microphone 3 can be seen.
    store->InChannel[1].Input = 40;
    store->InChannel[3].Input = 10;
    Press(Key("BT_MIC_ECH"));
    EXPECT_FALSE(store->P_bMIC_ALL_Mode_Yn);
    EXPECT_EQ(store->InChannel[3], store->InChannel[1]);
    EXPECT_EQ(Led(), (QStringList {u"MIC1 MODE"_s, u"-"_s}));
    EXPECT_EQ(Queued(), QStringList {u"F1 EACH"_s});
    EXPECT_TRUE(On("BT_MIC_ECH"));
    EXPECT_FALSE(On("BT_MIC_ALL"));
    EXPECT_TRUE(On("BT_MIC_01"));
    EXPECT_FALSE(On("BT_MIC_02") || On("BT_MIC_03"));
    // EACH copies without asking first, unlike ALL.
    EXPECT_TRUE(shownMessages.isEmpty());
    // Already there: nothing more.
    Press(Key("BT_MIC_ECH"));
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(SwitchKeysTest, AllAsksFirstAndNoLeavesEach)
{
    ToEachMode();
    Press(Key("BT_MIC_02"));
    // The fixture answers the question No, so the mode, the selection and the device all stay as
    // they were, and no pause is taken.
    answerYes = false;
    Press(Key("BT_MIC_ALL"));
    EXPECT_EQ(shownMessages, QStringList {u"Do you really want to copy from MIC1 value to MIC2 & 3?"_s});
    EXPECT_FALSE(store->P_bMIC_ALL_Mode_Yn);
    EXPECT_EQ(store->P_iMIC_Sel_No, 2);
    EXPECT_TRUE(On("BT_MIC_ECH"));
    EXPECT_FALSE(On("BT_MIC_ALL"));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(SwitchKeysTest, AllAnsweredYesCopiesWaitsAndLightsEveryMicrophone)
{
    ToEachMode();
    Press(Key("BT_MIC_03"));
    // Microphone 1's compressor and one of its PEQ gains are set, so the copy into microphones 2
    // and 3 can be checked.
    store->InChannel[1].CompOn = 1;
    store->MicPeqBand[1][4].GainIdx = 30;
    answerYes = true;
    Press(Key("BT_MIC_ALL"));
    EXPECT_TRUE(store->P_bMIC_ALL_Mode_Yn);
    EXPECT_EQ(store->P_iMIC_Sel_No, 1);
    EXPECT_EQ(store->InChannel[2], store->InChannel[1]);
    EXPECT_EQ(store->MicPeqBand[3][4].GainIdx, 30);
    EXPECT_EQ(Led(), (QStringList {u"MIC ALL MODE"_s, u"-"_s}));
    EXPECT_EQ(Queued(), QStringList {u"F1 ALL"_s});
    // ALL takes one 1000 ms pause after its command, and the wait panel is down again once the
    // press returns.
    EXPECT_EQ(pauses, QList<unsigned> {1000});
    EXPECT_FALSE(window->Waiting().Delay_Message_Visible());
    EXPECT_TRUE(On("BT_MIC_01") && On("BT_MIC_02") && On("BT_MIC_03"));
    EXPECT_TRUE(On("BT_MIC_ON")); // microphone 1's compressor
}

TEST_F(SwitchKeysTest, TheCopyingPanelIsUpWhileTheDeviceCopies)
{
    ToEachMode();
    answerYes = true;
    QString shown;
    // The pause callback runs while the device copies, so the panel's text is caught at that
    // moment.
    window->Switches().SetPause([&](unsigned) {
        if (window->Waiting().Delay_Message_Visible())
            shown = Text("LB_DLY");
    });
    Press(Key("BT_MIC_ALL"));
    EXPECT_EQ(shown, u"Copying values..."_s);
}

struct BypassCase
{
    const char *page;
    bool each;
    int mic; // selected in EACH mode
    int out; // P_iOUT_SEL on the OUT page
    const char *key;
    QStringList on;
    QStringList off;
};

TEST_F(SwitchKeysTest, BypassGoesToTheChannelsThePageAndModeName)
{
    // The channels that receive the command follow the page and mode: three microphones in ALL,
    // only the selected one in EACH, two music channels, and on OUT whatever P_iOUT_SEL picks.
    const BypassCase cases[] = {
        {"BT_UNT_MIC",
         false,
         1,
         1,
         "BT_MIC_BPS",
         {u"A1 AC0000"_s, u"A1 AC0100"_s, u"A1 AC0200"_s},
         {u"A1 AC007F"_s, u"A1 AC017F"_s, u"A1 AC027F"_s}},
        {"BT_UNT_MIC", true, 2, 1, "BT_MIC_BPS", {u"A1 AC0100"_s}, {u"A1 AC017F"_s}},
        {"BT_UNT_MSC", false, 1, 1, "BT_MIC_BPS", {u"A1 AC0300"_s, u"A1 AC0400"_s}, {u"A1 AC037F"_s, u"A1 AC047F"_s}},
        {"BT_UNT_OUT", false, 1, 1, "BT_OUT_BPS", {u"A1 8C0000"_s, u"A1 8C0100"_s}, {u"A1 8C007F"_s, u"A1 8C017F"_s}},
        {"BT_UNT_OUT", false, 1, 2, "BT_OUT_BPS", {u"A1 8C0400"_s}, {u"A1 8C047F"_s}},
        {"BT_UNT_OUT", false, 1, 5, "BT_OUT_BPS", {}, {}}, // RECORD has no EQ
    };
    for (const BypassCase &c : cases) {
        SCOPED_TRACE(std::string(c.page) + " mic " + std::to_string(c.mic) + " out " + std::to_string(c.out));
        // The window is rebuilt for each case so earlier toggles do not carry over, and the new
        // window needs its pause callback set again.
        Create();
        window->Switches().SetPause([](unsigned) {});
        if (c.each) {
            ToEachMode();
            Press(Key(c.mic == 2 ? "BT_MIC_02" : "BT_MIC_01"));
        }
        // Set before the page is opened, so the OUT page shows that output.
        store->P_iOUT_SEL = c.out;
        Press(Key(c.page));
        // Drops the commands from the page change, so only the switch's own commands are compared.
        Queued();
        Press(Key(c.key));
        EXPECT_TRUE(On(c.key));
        EXPECT_EQ(Queued(), c.on);
        Press(Key(c.key));
        EXPECT_FALSE(On(c.key));
        EXPECT_EQ(Queued(), c.off);
    }
}

// The bypass on microphone 1 is shown again when it is selected once more, and microphone 3 keeps
// its own, unset, bypass.
TEST_F(SwitchKeysTest, BypassIsKeptPerMicrophone)
{
    ToEachMode();
    Press(Key("BT_MIC_BPS"));
    EXPECT_EQ(store->InChannel[1].EqBypass, 1);
    Press(Key("BT_MIC_03"));
    EXPECT_FALSE(On("BT_MIC_BPS"));
    Press(Key("BT_MIC_01"));
    EXPECT_TRUE(On("BT_MIC_BPS"));
    EXPECT_EQ(store->InChannel[3].EqBypass, 0);
}

struct DynamicsCase
{
    const char *page;
    const char *key;
    QStringList on;
    QStringList off;
};

TEST_F(SwitchKeysTest, CompressorAndLimiterSwitchesSendTheirChannels)
{
    const DynamicsCase cases[] = {
        {"BT_UNT_MIC",
         "BT_MIC_ON",
         {u"A1 E6007F"_s, u"A1 E6017F"_s, u"A1 E6027F"_s},
         {u"A1 E60000"_s, u"A1 E60100"_s, u"A1 E60200"_s}},
        {"BT_UNT_MSC", "BT_MSC_ON", {u"A1 E6037F"_s, u"A1 E6047F"_s}, {u"A1 E60300"_s, u"A1 E60400"_s}},
        {"BT_UNT_OUT", "BT_OUT_ON", {u"A1 85007F"_s, u"A1 85017F"_s}, {u"A1 850000"_s, u"A1 850100"_s}},
    };
    for (const DynamicsCase &c : cases) {
        SCOPED_TRACE(c.key);
        Press(Key(c.page));
        Queued();
        Press(Key(c.key));
        EXPECT_TRUE(On(c.key));
        EXPECT_EQ(Queued(), c.on);
        Press(Key(c.key));
        EXPECT_FALSE(On(c.key));
        EXPECT_EQ(Queued(), c.off);
    }
    // In EACH mode with microphone 2 selected, the compressor goes only to its channel and only to
    // InChannel[2] in the store.
    ToEachMode();
    Press(Key("BT_UNT_MIC"));
    Press(Key("BT_MIC_02"));
    Queued();
    Press(Key("BT_MIC_ON"));
    EXPECT_EQ(Queued(), QStringList {u"A1 E6017F"_s});
    EXPECT_EQ(store->InChannel[2].CompOn, 1);
    EXPECT_EQ(store->InChannel[1].CompOn, 0);
}

// The two music source keys exclude each other, and each press tells the device.
TEST_F(SwitchKeysTest, MusicSourceKeysSelectOneAndTellTheDevice)
{
    Press(Key("BT_ETC_AUX"));
    EXPECT_TRUE(On("BT_ETC_AUX"));
    EXPECT_FALSE(On("BT_ETC_BGM"));
    EXPECT_EQ(Queued(), QStringList {u"F1 AUX"_s});
    Press(Key("BT_ETC_BGM"));
    EXPECT_TRUE(On("BT_ETC_BGM"));
    EXPECT_FALSE(On("BT_ETC_AUX"));
    EXPECT_EQ(Queued(), QStringList {u"F1 BGM"_s});
}

TEST_F(SwitchKeysTest, APressOutsideTheClickRectangleIsIgnored)
{
    for (const char *key : {"BT_UNT_EFT_LGH", "BT_UNT_KEY_UP", "BT_ETC_AUX", "BT_MIC_ON"}) {
        SCOPED_TRACE(key);
        // A press at (1,1) falls outside each key's click rectangle: nothing is queued and no key
        // lights.
        PressAt(Key(key), {1, 1});
        EXPECT_TRUE(Queued().isEmpty());
    }
    EXPECT_FALSE(On("BT_UNT_EFT_LGH"));
    EXPECT_FALSE(On("BT_MIC_ON"));
}

TEST_F(SwitchKeysTest, SaveAndLoadShortcutsOpenTheMemoryPanelOnlyWhenConnected)
{
    const char *saves[] = {"BT_MIC_SAV", "BT_MSC_SAV", "BT_EFT_SAV", "BT_OUT_SAV", "BT_OUT_SAV_02"};
    const char *loads[] = {"BT_MIC_LOD", "BT_MSC_LOD", "BT_EFT_LOD", "BT_OUT_LOD", "BT_OUT_LOD_02"};
    for (bool save : {true, false}) {
        for (const char *key : save ? saves : loads) {
            SCOPED_TRACE(key);
            // Each key starts on a fresh window.
            Create();
            shownMessages.clear();
            Press(Key(key));
            EXPECT_EQ(shownMessages, QStringList {u"The USB device is not connected."_s});
            EXPECT_FALSE(store->P_bSetting_Mode);
            EXPECT_EQ(FrontSide(), u"PN_MIC_NOS"_s);

            // Marking the USB as open turns the same press into opening the memory panel: page 3
            // with USER PRESET for save, page 1 with SYSTEM PRESET for load.
            store->Link.P_bUSB_OpenYn = true;
            shownMessages.clear();
            Press(Key(key));
            EXPECT_TRUE(shownMessages.isEmpty());
            EXPECT_TRUE(store->P_bSetting_Mode);
            EXPECT_EQ(store->P_iSetting_Mode_Select, 2);
            EXPECT_EQ(store->P_iPreset_Sel_Page, save ? 3 : 1);
            EXPECT_EQ(FrontSide(), u"PN_MIC_PRS"_s);
            EXPECT_EQ(Text("PN_MIC_PRS_TIT"), save ? u"USER PRESET"_s : u"SYSTEM PRESET"_s);
            EXPECT_FALSE(On("BT_ETC_VOL"));
            EXPECT_TRUE(On("BT_ETC_MEM"));
            EXPECT_FALSE(On("BT_ETC_SET"));
            // Put back so the next key starts out unconnected.
            store->Link.P_bUSB_OpenYn = false;
        }
    }
}

struct HeaderCase
{
    const char *page;
    const char *header;
    const char *left;
    const char *right;
};

TEST_F(SwitchKeysTest, EachInputPageBringsUpItsModeHeader)
{
    const HeaderCase cases[] = {
        {"BT_UNT_MSC", "IM_TT1", "BT_ETC_BGM", "BT_ETC_AUX"},
        {"BT_UNT_MIC", "IM_TT3", "BT_MIC_ALL", "BT_MIC_ECH"},
    };
    // Children later in the parent's list are stacked above earlier ones, so list positions give
    // the drawing order.
    const QObjectList &column = Ctl(u"PN_ETC"_s)->children();
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.page);
        Press(Key(c.page));
        QWidget *header = Ctl(QString::fromLatin1(c.header));
        // Whichever input page is shown, its header and its two keys take the same places.
        EXPECT_EQ(header->pos(), QPoint(6, 15));
        EXPECT_EQ(Key(c.left)->pos(), QPoint(110, 42));
        EXPECT_EQ(Key(c.right)->pos(), QPoint(199, 42));
        // The header lies above the other two, its keys above it.
        for (const char *other : {"IM_TT1", "IM_TT2", "IM_TT3"})
            EXPECT_GE(column.indexOf(header), column.indexOf(Ctl(QString::fromLatin1(other))));
        EXPECT_GT(column.indexOf(Key(c.left)), column.indexOf(header));
        EXPECT_GT(column.indexOf(Key(c.right)), column.indexOf(header));
    }
}

} // namespace
} // namespace zel::test
