// The state analysis on images built here: every mapped field, the rows
// used for unknown codes, system modes and status switches, the hand-over
// and its failures.

#include "analysis_support.h"

#include "state/analysis.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

#include <optional>

namespace zel {
namespace {

using test::AllFieldCases;
using test::FieldCase;

// Each test gets a fresh store rooted in its own temporary folder and a recording window side, so
// files, queued commands and notifications from one test never reach another.
class AnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters because the dumps are expected at "Down/ZEL100_B5.Hex" and
        // "Down/ZEL100_A5.Hex" directly under this path.
        store.P_sPath = dir.path() + u'/';
        store.P_eMain_Mode = MainMode::Mic;
        store.P_eECH_REV = EffectMode::Echo;
        ui.Observe(store);
    }

    void SetStatus(const QString &text, const QString &lock = QStringLiteral("LOCK"),
                   const QString &power = QStringLiteral("INIT"))
    {
        DeviceStatus st;
        st.Status_Text = text;
        st.System_Lock = lock;
        st.System_Power_Mode = power;
        store.Link.SetStatus(st);
    }

    // Drains the command queue and empties it, so a second call returns only what was queued
    // since. Each entry is the command and its value joined by one space, for example "F1 EACH".
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store.P_tCmd_Queue.TryTake())
            out.append(m->sCmd + u' ' + m->sVal);
        return out;
    }

    // Hands a "B5" reply over as the port thread does.
    void HandOver(const QByteArray &recv)
    {
        // Setting the tag after the buffer mirrors the port thread. TM_CMDTimer only looks at the
        // buffer when the tag is 1 and puts it back to 0 once it has taken the reply.
        store.Link.SetRecvBuffer(recv);
        store.Link.CmdTimerTag = 1;
    }

    static QByteArray Reply(const stDSP3716 &image)
    {
        // The hex text starts at index 7, right after the seven-character header, with two
        // characters per image byte; the failure cases below count their positions from this
        // layout.
        return QByteArrayLiteral("#0597B5") + ImageToHex(image) + QByteArrayLiteral("00$");
    }

    test::TempDir dir;
    ParameterStore store;
    test::RecordingAnalysisUi ui;
};

TEST_F(AnalysisTest, EveryMappedFieldLandsInItsStoreItem)
{
    // DistinctImage gives each field its own row, never the default and the first row with its
    // code, so a field that lands in the wrong item, or is left at its default, shows up as a line
    // in the comparison.
    B5_Analyze(store, ui, test::DistinctImage(), true);
    EXPECT_EQ(test::CompareToDistinct(store), "");
}

// A code that is in no table gives each field its own default row.
TEST_F(AnalysisTest, UnknownCodesGiveTheDefaultRows)
{
    stDSP3716 image {};
    for (const FieldCase &c : AllFieldCases()) {
        // Only scaled cases can take row -1. Raw cases have no table, so the all-zero image
        // already gives them their zero byte.
        if (c.scale)
            c.put(image, -1);
    }
    B5_Analyze(store, ui, image, true);
    for (const FieldCase &c : AllFieldCases()) {
        if (c.scale) {
            // The expectation goes through Stored because some items hold a value derived from the
            // row, not the row itself.
            EXPECT_EQ(c.get(store), c.Stored(c.def)) << c.name;
        }
    }
}

TEST_F(AnalysisTest, BandNumbersFollowTheirRows)
{
    stDSP3716 image = test::DistinctImage();
    // SubDSP is counted from 0 and the store's microphones from 1, so this code is expected in
    // MicPeqBand[2][0]. Row 199 is what the test expects for a frequency code outside the table.
    image.Mic.SubDSP[1].PEQFreq[0] = {0x7E, 0x7E}; // not in the frequency table
    B5_Analyze(store, ui, image, true);

    const TEQ_BAND &missing = store.MicPeqBand[2][0];
    EXPECT_EQ(missing.FreqIdx, 199);
    EXPECT_FLOAT_EQ(missing.Freq, Scales::PeqFreq().Num(199));
    // For every band the number held must be the scale's number for the row held, whether the row
    // came from a code found in the table or from the default.
    for (int mic = 1; mic <= kMicCount; ++mic) {
        for (int j = 0; j < kEqBandCount; ++j) {
            const TEQ_BAND &peq = store.MicPeqBand[mic][j];
            EXPECT_FLOAT_EQ(peq.Freq, Scales::PeqFreq().Num(peq.FreqIdx)) << mic << ' ' << j;
            EXPECT_FLOAT_EQ(peq.Q, Scales::PeqQ().Num(peq.QIdx));
            EXPECT_FLOAT_EQ(peq.Gain, Scales::EqGain().Num(peq.GainIdx));
            EXPECT_FLOAT_EQ(store.MicGeqBand[mic][j].Gain, Scales::EqGain().Num(store.MicGeqBand[mic][j].GainIdx));
        }
    }
    const TOUT_CHANNEL &center = store.OutChannel[2];
    EXPECT_FLOAT_EQ(center.Hpf.Freq, Scales::OutFilter().Num(center.Hpf.FreqIdx));
    EXPECT_FLOAT_EQ(center.Lpf.Freq, Scales::CenterLpf().Num(center.Lpf.FreqIdx));
    EXPECT_FLOAT_EQ(store.OutChannel[3].Lpf.Freq, Scales::OutFilter().Num(store.OutChannel[3].Lpf.FreqIdx));
    // The band faders are drawn from these rows once the tables are told.
    EXPECT_TRUE(ui.Notified(StoreItem::EqBands));
}

TEST_F(AnalysisTest, OutputHighPassOfZeroBytesIsTheFirstRow)
{
    stDSP3716 image = test::DistinctImage();
    // Both high-pass codes are zeroed, and the test expects outputs 2 and 3 to take row 0 from
    // them. A code of zero bytes is therefore read as the first row, not as a missing code.
    image.Speaker.HPFFreq[0] = {0x00, 0x00};
    image.Speaker.HPFFreq[1] = {0x00, 0x00};
    B5_Analyze(store, ui, image, true);
    EXPECT_EQ(store.OutChannel[2].Hpf.FreqIdx, 0);
    EXPECT_EQ(store.OutChannel[3].Hpf.FreqIdx, 0);
    EXPECT_FLOAT_EQ(store.OutChannel[2].Hpf.Freq, Scales::OutFilter().Num(0));
}

TEST_F(AnalysisTest, ToneGainsMissingFromTheTableStoreTheirDefaults)
{
    stDSP3716 image {};
    // 0xFF is in neither table. The two effects fall back to different rows, 48 for the reverb and
    // 0 for the echo.
    image.Mic.Reverb.ToneGain = 0xFF;
    image.Mic.Echo.ToneGain = 0xFF;
    B5_Analyze(store, ui, image, true);
    EXPECT_EQ(store.Reverb.ToneGain, 48);
    EXPECT_EQ(store.Echo.ToneGain, 0);
}

struct TypeCase
{
    quint8 revPreset;
    std::optional<int> revItem; // selected list item, none: unchanged
    int revSel;
    quint8 echoPreset;
    std::optional<int> echoItem;
    int echoSel;
};

class EffectTypeTest : public AnalysisTest, public ::testing::WithParamInterface<TypeCase>
{ };

TEST_P(EffectTypeTest, PresetSelectsTheListItem)
{
    const TypeCase &t = GetParam();
    // Before the analysis the selections are set to 7 and 2, so the last two cases can show that
    // codes outside the lists leave them alone.
    store.P_iEffect_Type_Revb_Sel = 7;
    store.P_iEffect_Type_Echo_Sel = 2;
    stDSP3716 image {};
    image.Mic.Reverb.Preset = t.revPreset;
    image.Mic.Echo.Preset = t.echoPreset;
    B5_Analyze(store, ui, image, true);

    EXPECT_EQ(store.P_iEffect_Type_Revb_Sel, t.revSel);
    EXPECT_EQ(store.P_iEffect_Type_Echo_Sel, t.echoSel);
    // The lists follow the store; the type is taken over without sending.
    EXPECT_TRUE(ui.Notified(StoreItem::EffectTypes));
    // Only the A1 commands are checked, because the mode confirmation from the analysis is still
    // queued.
    EXPECT_EQ(Queued().filter(u"A1"_qs), QStringList());
}

// In every mapped case the selection is one more than the list item, for example reverb preset 27
// gives item 15 and selection 16, and echo preset 4 gives item 4 and selection 5.
INSTANTIATE_TEST_SUITE_P(Types, EffectTypeTest,
                         ::testing::Values(TypeCase {27, 15, 16, 0, 0, 1}, // spring reverb, echo off
                                           TypeCase {14, 14, 15, 4, 4, 5}, // cathedral, multi tap
                                           TypeCase {0, 0, 1, 2, 2, 3},
                                           // Codes beyond the lists keep the selections.
                                           TypeCase {16, std::nullopt, 7, 5, std::nullopt, 2},
                                           TypeCase {0xFF, std::nullopt, 7, 0x7F, std::nullopt, 2}));

TEST_F(AnalysisTest, ReverbShownLeavesTheEchoTypeUnsent)
{
    store.P_eECH_REV = EffectMode::Reverb;
    B5_Analyze(store, ui, stDSP3716 {}, true);
    // The all-zero image has echo preset 0, which gives selection 1. Its MicEachOrAll is 0, so the
    // only queued command is the "F1 EACH" confirmation.
    EXPECT_EQ(store.P_iEffect_Type_Echo_Sel, 1);
    EXPECT_EQ(Queued(), QStringList {u"F1 EACH"_qs});
}

struct MicModeCase
{
    quint8 micEachOrAll;
    bool all;
    bool mic2, mic3;
    const char *confirm;
};

class MicModeTest : public AnalysisTest, public ::testing::WithParamInterface<MicModeCase>
{ };

TEST_P(MicModeTest, ButtonsAndConfirmation)
{
    const MicModeCase &m = GetParam();
    // The selection starts at microphone 3 so the test can show that the analysis always resets it
    // to microphone 1.
    store.P_iMIC_Sel_No = 3;
    B5_Analyze(store, ui, test::DistinctImage(m.micEachOrAll), true);
    EXPECT_EQ(store.P_bMIC_ALL_Mode_Yn, m.all);
    EXPECT_TRUE(ui.Notified(StoreItem::MicMode));
    EXPECT_TRUE(ui.Notified(StoreItem::EqModes));
    EXPECT_EQ(store.P_iMIC_Sel_No, 1);
    EXPECT_EQ(Queued(), QStringList {QString::fromLatin1(m.confirm)});
    // The EQ modes come from the system record (1 = GEQ).
    EXPECT_EQ(store.P_aMIC_PEQ_GEQ_SEL[1], EqMode::Graphic);
    EXPECT_EQ(store.P_aMIC_PEQ_GEQ_SEL[2], EqMode::Parametric);
    EXPECT_EQ(store.P_aMIC_PEQ_GEQ_SEL[3], EqMode::Graphic);
    EXPECT_EQ(store.P_eMSC_PEQ_GEQ, EqMode::Parametric);
}

// Only the value 1 gives the all-microphones mode. Both 0 and 2 give each-microphone mode and
// queue "F1 EACH".
INSTANTIATE_TEST_SUITE_P(Modes, MicModeTest,
                         ::testing::Values(MicModeCase {1, true, true, true, "F1 ALL"},
                                           MicModeCase {0, false, false, false, "F1 EACH"},
                                           MicModeCase {2, false, false, false, "F1 EACH"}));

struct StatusCase
{
    const char *text;
    bool bgm, eft, mic, msc;
};

class StatusSwitchTest : public AnalysisTest, public ::testing::WithParamInterface<StatusCase>
{ };

TEST_P(StatusSwitchTest, MusicInputAndMutes)
{
    const StatusCase &c = GetParam();
    SetStatus(QString::fromLatin1(c.text));
    B5_Analyze(store, ui, stDSP3716 {}, true);
    EXPECT_EQ(store.MusicSourceBgm, c.bgm);
    EXPECT_EQ(store.MuteEffect, c.eft);
    EXPECT_EQ(store.MuteMic, c.mic);
    EXPECT_EQ(store.MuteMusic, c.msc);
    EXPECT_TRUE(ui.Notified(StoreItem::StatusSwitches));
    EXPECT_TRUE(ui.Notified(StoreItem::SystemWords));
}

INSTANTIATE_TEST_SUITE_P(Texts, StatusSwitchTest,
                         ::testing::Values(StatusCase {"INPUT:BGM EF:ON MI:ON MU:ON", true, true, true, true},
                                           StatusCase {"INPUT:AUX EF:OFF MI:ON MU:OFF", false, false, true, false},
                                           StatusCase {"INPUT:BGM EF:ON MI:OFF MU:ON", true, true, false, true},
                                           StatusCase {"", false, true, true, true}));

TEST_F(AnalysisTest, VolumeLimitsOnlyFromAVolField)
{
    // Both arrays are filled with 9 as a marker, so any channel the analysis writes to stops
    // reading 9.
    store.VolLimitStart.Fill(9);
    store.VolLimitMax.Fill(9);
    SetStatus(QStringLiteral("INPUT:BGM EF:ON MI:ON MU:ON"));
    B5_Analyze(store, ui, stDSP3716 {}, true);
    for (int c = 0; c <= 5; ++c) {
        EXPECT_EQ(store.VolLimitStart[c], 9);
        EXPECT_EQ(store.VolLimitMax[c], 9);
    }
    EXPECT_FALSE(ui.calls.contains(u"Volume_Limit_Display"_qs));

    // Only the microphone key: only the microphone master changes.
    const Scale &vol = Scales::Vol();
    // The Vol scale's code for row 20 gives a start limit of 35 - 20 = 15, and row 30 gives a
    // maximum of 5. The other five channels keep their marker.
    SetStatus(QStringLiteral("INPUT:BGM VOL(MI:%1 %2)").arg(vol.Val(20), vol.Val(30)));
    B5_Analyze(store, ui, stDSP3716 {}, true);
    EXPECT_EQ(store.VolLimitStart[0], 35 - 20);
    EXPECT_EQ(store.VolLimitMax[0], 35 - 30);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(store.VolLimitStart[c], 9);
        EXPECT_EQ(store.VolLimitMax[c], 9);
    }
    EXPECT_TRUE(ui.log.contains(QStringLiteral("SYS VOL : VOL(MI:%1 %2)").arg(vol.Val(20), vol.Val(30))));
    EXPECT_TRUE(ui.Notified(StoreItem::VolumeLimits));
}

TEST_F(AnalysisTest, VolumeLimitsOfEveryKeyAndOfDamagedCodes)
{
    const Scale &vol = Scales::Vol();
    QString field = QStringLiteral("VOL(");
    // The key order gives the channel index from 0 to 5. Channel c is sent start row c and maximum
    // row 35 - c, so it must hold 35 - c and c. For c = 0 that is 35 and 0.
    const char *keys[] = {"MI:", "EF:", "MU:", "CE:", "SB:", "SU:"};
    for (int c = 0; c < 6; ++c)
        field += QStringLiteral("%1%2%3 %4").arg(c ? " " : "", QLatin1StringView(keys[c]), vol.Val(c), vol.Val(35 - c));
    SetStatus(QStringLiteral("INPUT:AUX MI:ON ") + field + u')');
    B5_Analyze(store, ui, stDSP3716 {}, true);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(store.VolLimitStart[c], 35 - c) << c;
        EXPECT_EQ(store.VolLimitMax[c], c) << c;
    }

    // Unknown or cut codes give row 35 (limit 0); the text may end anywhere.
    SetStatus(QStringLiteral("VOL(MI:ZZZZZZ 10F000 EF:00F0"));
    // "ZZZZZZ" and "10F000" are not Vol codes, and "00F0" is cut short with no closing bracket.
    // The test expects a limit of 0 for each of them.
    B5_Analyze(store, ui, stDSP3716 {}, true);
    EXPECT_EQ(store.VolLimitStart[0], 0);
    EXPECT_EQ(store.VolLimitStart[1], 0);
    EXPECT_EQ(store.VolLimitMax[1], 0);
}

TEST_F(AnalysisTest, LogLinesAlwaysAndWithDetail)
{
    B5_Analyze(store, ui, test::DistinctImage(), true);
    const QStringList speaker = ui.log.filter(u"tB5.Speaker : "_qs);
    EXPECT_EQ(speaker, (QStringList {"tB5.Speaker : 0", "tB5.Speaker : 4", "tB5.Speaker : 5", "tB5.Speaker : 2"}));
    EXPECT_EQ(ui.log.first(), "B5_Analyze Strart");
    EXPECT_TRUE(ui.log.filter(u"FBC"_qs).isEmpty());

    // A second recorder with detail on is used so its log holds only this run. The store is reused
    // on purpose, because it has no effect on which lines get written.
    test::RecordingAnalysisUi detailed;
    detailed.detail = true;
    stDSP3716 image = test::DistinctImage();
    // With detail on, each field gets two log lines: one with its raw code in hex, and a second,
    // indented line with the row it gave, here 40 and then 10.
    image.Mic.MicFreqSftAmount = 0x40; // row 10
    image.System.MicEachOrAll = 1;
    B5_Analyze(store, detailed, image, true);
    EXPECT_TRUE(detailed.log.contains(u"tB5.Mic.MicFreqSftAmount FBC : 40"_qs));
    EXPECT_TRUE(detailed.log.contains(u"                         FBC : 10"_qs));
    EXPECT_TRUE(detailed.log.contains(u"tB5.System.MicEachOrAll [01]"_qs));
    EXPECT_EQ(detailed.log.filter(u"tB5.Speaker : "_qs), speaker);
    // One frequency line is logged per band for each of four band sets, which are the three
    // microphones and the music.
    EXPECT_EQ(detailed.log.filter(u".PEQFreq["_qs).size(), 4 * kEqBandCount);
}

TEST_F(AnalysisTest, RedrawAndEndOfTheLoad)
{
    // Tag 25 is expected to move the preset list to page 3.
    store.LedPresetTag = 25;
    // The load-in-progress state is set by hand (message shown, editor disabled) so the test can
    // check that the end of the analysis hides the message and enables the editor again.
    ui.delayVisible = true;
    ui.enabled = false;
    store.P_eMain_Mode = MainMode::Out;
    B5_Analyze(store, ui, test::DistinctImage(), true);
    EXPECT_EQ(store.P_iPreset_Sel_Page, 3);
    EXPECT_FALSE(ui.delayVisible);
    EXPECT_TRUE(ui.enabled);
    const auto at = [&](const QString &call) { return ui.calls.indexOf(call); };
    const QString outputs = QStringLiteral("Notify %1").arg(int(StoreItem::Outputs));
    const QString presets = QStringLiteral("Notify %1").arg(int(StoreItem::Presets));
    const QString page = QStringLiteral("Mode_Change %1").arg(int(MainMode::Out));
    const QString micMode = QStringLiteral("Notify %1").arg(int(StoreItem::MicMode));
    // The output panels must be notified before the page is changed back to the current mode, and
    // the presets only after that.
    EXPECT_GE(at(outputs), 0);
    EXPECT_LT(at(outputs), at(page));
    EXPECT_LT(at(page), at(presets));
    // The wait comes after the last redraw, then the panels, then the messages.
    EXPECT_LT(at(micMode), at(u"Sleep 277"_qs));
    EXPECT_LT(at(u"Sleep 277"_qs), at(u"Enabled 1"_qs));
    EXPECT_EQ(ui.calls.last(), "Process");
    // Every parameter that changed was told with its channel.
    EXPECT_TRUE(ui.calls.contains(u"Param FBC 0"_qs));
    EXPECT_TRUE(ui.calls.contains(u"Param INPUT 3"_qs));
    // Output balls were placed: the filter balls of CENTER sit at their spots.
    EXPECT_NE(store.OutChannel[2].Hpf.BallLeft, 0);
}

TEST_F(AnalysisTest, AFailingRedrawStillGivesTheEditorBack)
{
    ui.delayVisible = true;
    ui.enabled = false;
    // Call runs onCall before it records, so the failing Mode_Change is never added to ui.calls.
    // Everything the analysis would have done after it is skipped, while the end of the load still
    // runs.
    ui.onCall = [](const QString &call) {
        if (call.startsWith(u"Mode_Change"))
            throw std::runtime_error("redraw failed");
    };
    B5_Analyze(store, ui, test::DistinctImage(), true);
    EXPECT_FALSE(ui.delayVisible);
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(ui.calls.contains(u"Sleep 277"_qs));
    // Steps after the failure were skipped: no confirmation was queued; the
    // log says why.
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(ui.log.contains(u"B5_Analyze ERR : redraw failed"_qs));
}

TEST_F(AnalysisTest, DumpFileNamesTheSource)
{
    const stDSP3716 image = test::DistinctImage();
    B5_Analyze(store, ui, image, true);
    QFile b5(dir.file(u"Down/ZEL100_B5.Hex"_qs));
    ASSERT_TRUE(b5.open(QIODevice::ReadOnly));
    EXPECT_EQ(b5.readAll(), ImageBytes(image));
    // The last argument picks the dump name: true writes the B5 file and false the A5 file, so
    // only one of them exists after the first run.
    EXPECT_FALSE(QFile::exists(dir.file(u"Down/ZEL100_A5.Hex"_qs)));

    B5_Analyze(store, ui, stDSP3716 {}, false);
    QFile a5(dir.file(u"Down/ZEL100_A5.Hex"_qs));
    ASSERT_TRUE(a5.open(QIODevice::ReadOnly));
    // The A5 dump of the all-zero image is expected to hold 713 zero bytes.
    EXPECT_EQ(a5.readAll(), QByteArray(713, '\0'));

    // A dump that cannot be written does not stop the analysis.
    QFile blocker(dir.file(u"blocker"_qs));
    // A plain file named "blocker" sits where the dump folder would have to be created, so the
    // dump under "blocker/Down" cannot be written.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    store.P_sPath = dir.file(u"blocker/"_qs);
    B5_Analyze(store, ui, image, true);
    EXPECT_EQ(test::CompareToDistinct(store), "");
}

TEST_F(AnalysisTest, WithoutAProgramFolderNoDumpIsWritten)
{
    // The tools analyse images with no program folder: nothing may land in
    // whatever folder they were started from.
    const QString cwdDump = QDir::current().filePath(u"Down/ZEL100_A5.Hex"_qs);
    QFile::remove(cwdDump);
    // With an empty path a relative "Down" folder would point into the current folder. The test
    // removes any old dump first, so its absence afterwards proves nothing was written.
    store.P_sPath.clear();
    B5_Analyze(store, ui, test::DistinctImage(), false);
    EXPECT_FALSE(QFile::exists(cwdDump));
    EXPECT_EQ(test::CompareToDistinct(store), "");
}

TEST_F(AnalysisTest, HandOverAnalysesAWaitingImage)
{
    // With no reply handed over, the timer returns false and writes nothing to the log.
    EXPECT_FALSE(TM_CMDTimer(store, ui));
    EXPECT_TRUE(ui.log.isEmpty());

    HandOver(Reply(test::DistinctImage()));
    EXPECT_TRUE(TM_CMDTimer(store, ui));
    EXPECT_EQ(store.Link.CmdTimerTag.load(), 0);
    // The log starts with the tag line, then a blank line, then the analysis start. This shows the
    // reply was parsed and analysed during the same timer call.
    EXPECT_EQ(ui.log.mid(0, 3), (QStringList {"TM_CMD.Tag = 1", "", "B5_Analyze Strart"}));
    EXPECT_EQ(test::CompareToDistinct(store), "");
    EXPECT_TRUE(QFile::exists(dir.file(u"Down/ZEL100_B5.Hex"_qs)));
}

struct BadReplyCase
{
    const char *name;
    std::function<QByteArray(QByteArray)> damage; // of a good reply
    const char *errLine;
};

class HandOverFailureTest : public AnalysisTest, public ::testing::WithParamInterface<BadReplyCase>
{ };

TEST_P(HandOverFailureTest, EndsTheLoadWithoutAnalysing)
{
    const BadReplyCase &c = GetParam();
    // MicVolume 17 is a marker: if a bad reply reached the analysis, the store would be rewritten
    // and the marker would change.
    store.MicVolume = 17;
    ui.delayVisible = true;
    ui.enabled = false;
    HandOver(c.damage(Reply(test::DistinctImage())));
    EXPECT_FALSE(TM_CMDTimer(store, ui));
    // The error line gives the 1-based position of the first character of the bad hex pair, then
    // the pair's two characters. A character that is missing is printed as a space.
    EXPECT_TRUE(ui.log.contains(QString::fromLatin1(c.errLine))) << ui.log.join('\n').toStdString();
    EXPECT_FALSE(ui.log.contains(u"B5_Analyze Strart"_qs));
    EXPECT_EQ(store.MicVolume, 17);
    EXPECT_FALSE(ui.delayVisible);
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file(u"Down/ZEL100_B5.Hex"_qs)));
}

INSTANTIATE_TEST_SUITE_P(Replies, HandOverFailureTest,
                         ::testing::Values(BadReplyCase {"pair", [](QByteArray r) { return r.replace(9, 2, "G7"); },
                                                         "B5 ERR : 10  -  G  -  7"},
                                           BadReplyCase {"second", [](QByteArray r) { return r.replace(1432, 1, "x"); },
                                                         "B5 ERR : 1,432  -  0  -  x"},
                                           BadReplyCase {"unplug", [](QByteArray r) { return r.left(7 + 640); },
                                                         "B5 ERR : 648  -  "
                                                         " "
                                                         "  -  "
                                                         " "},
                                           BadReplyCase {"odd",
                                                         [](QByteArray r) {
                                                             // Truncating to 648 characters and setting the last
                                                             // one to 'A' leaves half a pair at position 648.
                                                             r.truncate(7 + 641);
                                                             r[7 + 640] = 'A';
                                                             return r;
                                                         },
                                                         "B5 ERR : 648  -  A  -  "
                                                         " "},
                                           BadReplyCase {"empty", [](QByteArray) { return QByteArray(); },
                                                         "B5 ERR : 8  -  "
                                                         " "
                                                         "  -  "
                                                         " "}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zel
