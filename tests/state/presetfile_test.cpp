// Preset files on the PC without a device: checking the first line, the
// save request and opening with and without the device ON-LINE.

#include "analysis_support.h"

#include "core/frame.h"
#include "state/presetfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zel {
namespace {

QByteArray GoodLine()
{
    // The hex of the distinct image, without a line end; the accepted cases compare against it in
    // upper case.
    return ImageToHex(test::DistinctImage());
}

// ok is the expected outcome; mention is a piece the error text must contain, empty when the line
// is accepted.
struct LineCase
{
    const char *name;
    std::function<QByteArray()> content; // whole file
    bool ok;
    const char *mention; // part of the error
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class PresetLineTest : public ::testing::TestWithParam<LineCase>
{
protected:
    test::TempDir dir;
};

TEST_P(PresetLineTest, FirstLineIsCheckedBeforeUse)
{
    const LineCase &c = GetParam();
    // The space in the name checks that the error quotes the file name whole.
    const QString name = dir.file(QStringLiteral("MY SONG.zpr"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content());
    f.close();

    const PresetFileLine line = ReadPresetFile(name);
    EXPECT_EQ(line.ok(), c.ok) << line.error.toStdString();
    if (c.ok) {
        // Only the first kImageHexSize digits are compared, ignoring case, so lower-case digits
        // and extra digits after the state still pass.
        EXPECT_EQ(line.line.left(kImageHexSize).toUpper(), GoodLine());
    } else {
        EXPECT_TRUE(line.error.contains(u"MY SONG.zpr")) << line.error.toStdString();
        EXPECT_TRUE(line.error.contains(QLatin1StringView(c.mention))) << line.error.toStdString();
        EXPECT_TRUE(line.line.isEmpty());
    }
}

// Positions in the messages count from 1: replacing index 36 gives character 37, a leading blank
// is character 1, and a CR at index 700 ends the line after 700 digits.
INSTANTIATE_TEST_SUITE_P(
    Files, PresetLineTest,
    ::testing::Values(
        LineCase {"saved", [] { return GoodLine() + "\r\n"; }, true, ""},
        LineCase {"no_line_end", [] { return GoodLine(); }, true, ""},
        LineCase {"lower_case", [] { return GoodLine().toLower() + "\n"; }, true, ""},
        LineCase {"lf_then_junk", [] { return GoodLine() + "\nnot a state\r\n"; }, true, ""},
        LineCase {"longer_line", [] { return GoodLine() + "00FF\r\n"; }, true, ""},
        LineCase {"short", [] { return GoodLine().left(1000) + "\r\n"; }, false,
                  "has 1000 hexadecimal digits; a state needs 1426."},
        LineCase {"one_digit_short", [] { return GoodLine().left(1425) + "\r\n"; }, false,
                  "has 1425 hexadecimal digits; a state needs 1426."},
        LineCase {"cr_inside", [] { return GoodLine().insert(700, '\r'); }, false, "has 700 hexadecimal digits"},
        LineCase {"empty", [] { return QByteArray(); }, false, "has 0 hexadecimal digits"},
        LineCase {"non_hex", [] { return GoodLine().replace(36, 1, "g") + "\r\n"; }, false, "character 37"},
        LineCase {"blank_first", [] { return " " + GoodLine(); }, false, "character 1 "},
        LineCase {"too_long", [] { return GoodLine() + QByteArray(70000, '0'); }, false,
                  "longer than 65530 characters."}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the start of a file is read: the message cannot know the line's
// length, and says so rather than give the read limit as its length.
TEST(PresetLine, AHugeOneLineFileIsLongerThanTheLimit)
{
    test::TempDir dir;
    const QString name = dir.file(QStringLiteral("huge.zpr"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GoodLine());
    // The good line plus 20 MiB of zeros with no line end, one line well past the 65530 limit.
    file.write(QByteArray(20 * 1024 * 1024, '0'));
    file.close();
    const PresetFileLine line = ReadPresetFile(name);
    EXPECT_FALSE(line.ok());
    EXPECT_TRUE(line.error.endsWith(u"the first line is longer than 65530 characters.")) << line.error.toStdString();
}

TEST(PresetLine, MissingFileIsRefusedWithItsName)
{
    test::TempDir dir;
    const PresetFileLine line = ReadPresetFile(dir.file(QStringLiteral("gone.zpr")));
    EXPECT_FALSE(line.ok());
    EXPECT_TRUE(line.error.contains(u"gone.zpr"));
}

class PresetFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash lets P_sPath + "Data" name a subfolder, as the dialog checks expect.
        store.P_sPath = dir.path() + u'/';
        store.P_eMain_Mode = MainMode::Mic;
        // Observing the store makes the interface record the Notify calls the open test looks for.
        ui.Observe(store);
        DeviceStatus st;
        // Preset 25's name becomes the save dialog's default file name; preset 3 is a system
        // preset the refusal cases select.
        st.Preset_Names[25] = QStringLiteral("MY SONG");
        st.Preset_Names[3] = QStringLiteral("SPEECH");
        store.Link.SetStatus(st);
    }

    // Empties the queue; joining command and value with a space and trimming makes a command
    // without a value read as just its command, e.g. "B5".
    QStringList Queued()
    {
        QStringList out;
        while (auto m = store.P_tCmd_Queue.TryTake())
            out.append((m->sCmd + u' ' + m->sVal).trimmed());
        return out;
    }

    QString WriteFile(const QString &name, const QByteArray &content)
    {
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // The full path of the written file, ready to open.
        return f.fileName();
    }

    test::TempDir dir;
    ParameterStore store;
    test::RecordingAnalysisUi ui;
    PresetFiles files {store, ui};
};

// OFF-LINE is refused whatever preset is chosen; ON-LINE, presets 24 and 3 are refused as system
// presets while 25 is accepted in the next test.
struct SaveRefusal
{
    bool online;
    int preset;
    const char *message;
};

class PresetSaveRefusalTest : public PresetFilesTest, public ::testing::WithParamInterface<SaveRefusal>
{ };

TEST_P(PresetSaveRefusalTest, NothingIsQueued)
{
    const SaveRefusal &r = GetParam();
    store.Link.P_bUSB_OpenYn = r.online;
    store.Link.P_iPreset_Sel_No = r.preset;
    files.BT_PRS_PC_SAVEClick();
    // One message, its X_Msg call, no dialog, nothing queued and the last-status flag left
    // unarmed.
    EXPECT_EQ(ui.messages, QStringList {QStringLiteral("Message|") + QLatin1StringView(r.message)});
    EXPECT_TRUE(ui.calls.contains(u"X_Msg 1 2 0"_qs));
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(store.Link.P_bLast_Status_Get.load());
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetSaveRefusalTest,
                         ::testing::Values(SaveRefusal {false, 25, "The USB device is not connected."},
                                           SaveRefusal {true, 24, "System preset can not be stored."},
                                           SaveRefusal {true, 3, "System preset can not be stored."}));

TEST_F(PresetFilesTest, SaveArmsTheNextImageForTheFile)
{
    store.Link.P_bUSB_OpenYn = true;
    store.Link.P_iPreset_Sel_No = 25;
    // A cancelled dialog returns an empty name, which must queue nothing and show no delay.
    ui.dialogAnswer = QString(); // cancelled
    files.BT_PRS_PC_SAVEClick();
    ASSERT_EQ(ui.dialogs.size(), 1);
    const FileDialogRequest &req = ui.dialogs.first();
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.title, "ZEL-100 - FILE SAVE");
    EXPECT_EQ(req.filter, "*.zpr|*.zpr");
    EXPECT_EQ(req.defaultExt, "zpr");
    EXPECT_EQ(req.initialDir, store.P_sPath + "Data");
    EXPECT_EQ(req.fileName, "MY SONG");
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(ui.delayShows, 0);

    const QString chosen = dir.file(QStringLiteral("Data/MY SONG.zpr"));
    ui.dialogAnswer = chosen;
    // With a file chosen the save disables the window, shows the file name only, keeps the full
    // path for the next image and queues one B5 read whose answer is written there.
    files.BT_PRS_PC_SAVEClick();
    EXPECT_FALSE(ui.enabled);
    EXPECT_TRUE(ui.delayVisible);
    EXPECT_EQ(ui.delayText, "Save Preset\r\n\r\nMY SONG.zpr");
    EXPECT_EQ(store.Link.PresetPcFileName(), chosen);
    EXPECT_TRUE(store.Link.P_bLast_Status_Get.load());
    EXPECT_EQ(ui.log, (QStringList {"", "LAST STATUS GET", ""}));
    EXPECT_EQ(Queued(), QStringList {"B5"});
}

TEST_F(PresetFilesTest, OpenOffLineChangesOnlyThePanel)
{
    const QString name = WriteFile(QStringLiteral("state.zpr"), GoodLine() + "\r\n");
    ui.dialogAnswer = name;
    // Starting disabled shows that the open re-enables the window once done.
    ui.enabled = false;
    files.BT_PRS_PC_OPENClick();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.first().title, "ZEL-100 - FILE OPEN");
    EXPECT_EQ(ui.dialogs.first().initialDir, store.P_sPath + "Data");
    EXPECT_FALSE(ui.dialogs.first().save);

    // The preset plates leave the PC view right after the dialog.
    EXPECT_EQ(ui.calls.indexOf(QStringLiteral("Notify %1").arg(int(StoreItem::Presets))), 1);
    // The delay is shown while the file is applied and hidden again afterwards.
    EXPECT_TRUE(ui.calls.contains(u"Delay 1 Sending the data..."_qs));
    EXPECT_FALSE(ui.delayVisible);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(test::CompareToDistinct(store), "");
    // The raw image bytes, not the hex line, are written to the Down folder.
    QFile dump(dir.file(QStringLiteral("Down/ZEL100_A5.Hex")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), ImageBytes(test::DistinctImage()));
    // Only the analysis' own mode confirmation, which waits for a device.
    EXPECT_EQ(Queued(), QStringList {"F1 ALL"});
}

TEST_F(PresetFilesTest, OpenOnLineUploadsTheWholeLineAfterTheAnalysis)
{
    store.Link.P_bUSB_OpenYn = true;
    // Lower-case digits plus an extra 7F check that the line is uploaded as read, not re-encoded
    // from the image.
    const QByteArray line = GoodLine().toLower() + "7F";
    ASSERT_TRUE(files.Open_File(WriteFile(QStringLiteral("state.zpr"), line + "\r\n")));
    // The upload, then the read-back check's state read.
    EXPECT_EQ(Queued(), (QStringList {"F1 ALL", "A5", "B5"}));
    EXPECT_TRUE(store.Readback.pending);
    const QByteArray frame = store.Link.UploadFrame();
    EXPECT_EQ(frame, "#0599A5" + line + "00$");
    EXPECT_EQ(test::CompareToDistinct(store), "");

    // An exact line makes 1436 frame bytes: 23 packets.
    ASSERT_TRUE(files.Open_File(WriteFile(QStringLiteral("exact.zpr"), GoodLine() + "\r\n")));
    // A prefix of 7 characters, 1426 digits and the 3-character 00$ end make 1436.
    EXPECT_EQ(store.Link.UploadFrame().size(), 1436);
    EXPECT_EQ(SplitIntoPackets(store.Link.UploadFrame()).size(), 23);
}

TEST_F(PresetFilesTest, RefusedFileChangesNothing)
{
    store.Link.P_bUSB_OpenYn = true;
    store.MicVolume = 12;
    store.Link.SetUploadFrame("old");
    // The ? at index 99 is reported as character 100.
    const QString name = WriteFile(QStringLiteral("broken.zpr"), GoodLine().replace(99, 1, "?") + "\r\n");
    EXPECT_FALSE(files.Open_File(name));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.first().startsWith(u"Message|"));
    EXPECT_TRUE(ui.messages.first().contains(u"broken.zpr"));
    EXPECT_TRUE(ui.messages.first().contains(u"character 100"));
    EXPECT_EQ(ui.delayShows, 0);
    EXPECT_FALSE(ui.delayVisible);
    // No analysis ran, so the store, the old upload frame, the queue and the dump file all stay as
    // they were.
    EXPECT_FALSE(ui.log.contains(u"B5_Analyze Strart"_qs));
    EXPECT_EQ(store.MicVolume, 12);
    EXPECT_EQ(store.Link.UploadFrame(), "old");
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Down/ZEL100_A5.Hex"))));
}

} // namespace
} // namespace zel
