// The read-back check: what it arms, what it compares, what it says.

#include "core/frame.h"
#include "sim/devicestate.h"
#include "state/analysis.h"
#include "state/imagefields.h"
#include "state/nullanalysisui.h"
#include "state/readback.h"
#include "state/store.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

// Keeps the log lines; everything else shows nothing.
class Lines : public NullAnalysisUi
{
public:
    void Memo_Add(const QString &sT) override { log.append(sT); }
    QStringList log;
};

class ReadbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetStartValues(store);
        store.P_sPath = dir.path() + u'/';
        B5_Analyze(store, ui, device, true); // the editor knows the device's state
        while (store.P_tCmd_Queue.TryTake()) { }
        ui.log.clear();
        store.Link.P_bUSB_OpenYn = true;
    }

    // The device answers the read queued first with `image`, handed over
    // as the port thread does.
    void Answer(const stDSP3716 &image) { Answer("#0599B5" + ImageToHex(image) + "00$"); }
    void Answer(const QByteArray &reply)
    {
        (void)store.P_tCmd_Queue.TryTake();
        store.Link.RecvCommand = store.P_tCmd_Queue.LastTaken();
        store.Link.SetRecvBuffer(reply);
        store.Link.CmdTimerTag = 1;
    }

    static stDSP3716 With(stDSP3716 image, const QString &field, int row)
    {
        EXPECT_TRUE(WriteFieldRow(*FindImageField(field), image, row)) << field.toStdString();
        return image;
    }

    test::TempDir dir;
    ParameterStore store;
    Lines ui;
    const stDSP3716 device = sim::FactoryImage();
};

TEST_F(ReadbackTest, AnUploadThatTheDeviceKeptIsReportedOkWithoutAMessage)
{
    RequestReadback(store, device, u"A5 song.zpr"_s);
    ASSERT_EQ(store.P_tCmd_Queue.TryTake()->sCmd, u"B5");
    Answer(device);
    const ReadbackReport r = TakeReadback(store, ui);
    EXPECT_TRUE(r.taken);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(ui.log, QStringList {u"READBACK : A5 song.zpr - OK"_s});
    EXPECT_EQ(store.Link.CmdTimerTag.load(), 0);
    EXPECT_FALSE(store.Readback.pending);
}

TEST_F(ReadbackTest, EveryDifferingParameterIsNamedWithBothValues)
{
    const stDSP3716 sent = With(With(device, u"ECHO LEVEL"_s, 80), u"MIC2 PEQ BAND 05 GAIN"_s, 30);
    RequestReadback(store, sent, u"A5 song.zpr"_s);
    Answer(device);
    const ReadbackReport r = TakeReadback(store, ui);
    const ImageField &echo = *FindImageField(u"ECHO LEVEL"_s);
    const ImageField &band = *FindImageField(u"MIC2 PEQ BAND 05 GAIN"_s);
    const QString echoLine
        = u"ECHO LEVEL : sent %1, device %2"_s.arg(FieldText(echo, 80), FieldText(echo, FieldRow(echo, device)));
    const QString bandLine = u"MIC2 PEQ BAND 05 GAIN : sent %1, device %2"_s.arg(
        FieldText(band, 30), FieldText(band, FieldRow(band, device)));
    EXPECT_EQ(ui.log,
              (QStringList {u"READBACK : A5 song.zpr - 2 DIFFERENCES"_s, u"READBACK DIFF : "_s + echoLine,
                            u"READBACK DIFF : "_s + bandLine}));
    EXPECT_TRUE(r.message.contains(echoLine)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(bandLine));
}

TEST_F(ReadbackTest, APresetSaveIsComparedWithWhatTheEditorHolds)
{
    RequestReadbackOfStore(store, u"PRESET SAV 25 MY SONG"_s);
    Answer(device);
    EXPECT_TRUE(TakeReadback(store, ui).message.isEmpty());
    EXPECT_EQ(ui.log, QStringList {u"READBACK : PRESET SAV 25 MY SONG - OK"_s});

    // An edit the device did not take.
    store.MicVolume = store.MicVolume == 3 ? 4 : 3;
    RequestReadbackOfStore(store, u"PRESET SAV 25 MY SONG"_s);
    Answer(device);
    const ReadbackReport r = TakeReadback(store, ui);
    EXPECT_TRUE(
        r.message.contains(u"MIC VOL : sent %1"_s.arg(FieldText(*FindImageField(u"MIC VOL"_s), store.MicVolume))))
        << r.message.toStdString();
    EXPECT_EQ(ui.log.filter(u"READBACK DIFF"_s).size(), 1);
}

// With the microphones edited together the editor sends microphone 1's EQ
// and filters once and keeps them in microphone 1's items; the device takes
// them for all three.
TEST_F(ReadbackTest, MicrophonesEditedTogetherAreComparedWithMicrophoneOne)
{
    stDSP3716 edited = device; // what the editor holds: microphone 1 changed
    stDSP3716 held = device; // what the device holds: all three changed
    for (const QString &name : {u"GEQ BAND 01 GAIN"_s, u"HPF"_s}) {
        const int row = FieldRow(*FindImageField(u"MIC1 "_s + name), device) == 0 ? 1 : 0;
        edited = With(edited, u"MIC1 "_s + name, row);
        for (const QString &mic : {u"MIC1 "_s, u"MIC2 "_s, u"MIC3 "_s})
            held = With(held, mic + name, row);
    }
    B5_Analyze(store, ui, edited, true);
    for (const bool together : {true, false}) {
        store.P_bMIC_ALL_Mode_Yn = together;
        const ImageField &mode = *FindImageField(u"MIC MODE"_s);
        const QStringList differences
            = ReadbackDifferencesFromStore(store, With(held, mode.name, mode.storeRow(store)));
        EXPECT_EQ(differences.size(), together ? 0 : 4) << differences.join(u'\n').toStdString();
    }
}

TEST_F(ReadbackTest, ALongListIsCutInTheMessageButNotInTheLog)
{
    stDSP3716 sent = device;
    int changed = 0;
    for (int band = 1; band <= 15; ++band) {
        const QString name = u"MUSIC PEQ BAND %1 GAIN"_s.arg(band, 2, 10, QChar(u'0'));
        const ImageField &f = *FindImageField(name);
        sent = With(sent, name, FieldRow(f, device) == 0 ? 1 : 0);
        ++changed;
    }
    RequestReadback(store, sent, u"A5 x.zpr"_s);
    Answer(device);
    const ReadbackReport r = TakeReadback(store, ui);
    EXPECT_EQ(ui.log.filter(u"READBACK DIFF"_s).size(), changed);
    EXPECT_TRUE(r.message.contains(u"... and 3 more (see the log)"_s)) << r.message.toStdString();
}

TEST_F(ReadbackTest, OnlyTheChecksOwnReadIsTakenAndAnyOtherImageIsLeftToTheAnalysis)
{
    Answer(device);
    EXPECT_FALSE(TakeReadback(store, ui).taken);
    EXPECT_EQ(store.Link.CmdTimerTag.load(), 1); // the analysis gets it

    // A state load's read queued before the check: its image is analysed and
    // the check waits for its own.
    store.P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    RequestReadback(store, device, u"A5 x.zpr"_s);
    Answer(device);
    EXPECT_FALSE(TakeReadback(store, ui).taken);
    EXPECT_EQ(store.Link.CmdTimerTag.load(), 1);
    EXPECT_TRUE(store.Readback.pending);
    Answer(device);
    EXPECT_TRUE(TakeReadback(store, ui).taken);
    EXPECT_EQ(ui.log.last(), u"READBACK : A5 x.zpr - OK"_s);

    // The check's read never came back (the link ended and its queue was
    // emptied): the next image, a new ON-LINE's, is analysed.
    RequestReadback(store, device, u"A5 y.zpr"_s);
    store.P_tCmd_Queue.Clear();
    store.P_tCmd_Queue.Cmd_Push(u"B5"_s, QString());
    Answer(device);
    EXPECT_FALSE(TakeReadback(store, ui).taken);
    EXPECT_EQ(store.Link.CmdTimerTag.load(), 1);
    EXPECT_FALSE(store.Readback.pending);
    EXPECT_EQ(ui.log.last(), u"READBACK : A5 y.zpr - DROPPED (NOT READ)"_s);

    // A broken reply is reported, and the image is not analysed either.
    RequestReadback(store, device, u"A5 x.zpr"_s);
    Answer("#0599B5" + QByteArray(100, '0') + "$");
    const ReadbackReport broken = TakeReadback(store, ui);
    EXPECT_TRUE(broken.taken);
    EXPECT_FALSE(broken.message.isEmpty());
    EXPECT_TRUE(ui.log.last().startsWith(u"READBACK : A5 x.zpr - NO STATE"));

    // OFF-LINE nothing is armed or queued.
    while (store.P_tCmd_Queue.TryTake()) { }
    store.Link.P_bUSB_OpenYn = false;
    RequestReadbackOfStore(store, u"x"_s);
    EXPECT_FALSE(store.Readback.pending);
    EXPECT_FALSE(store.P_tCmd_Queue.TryTake());
}

} // namespace
} // namespace zel
