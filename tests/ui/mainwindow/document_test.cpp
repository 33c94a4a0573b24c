// A preset file edited on the window without the device: opened, edited by
// wheel and by a ball drag, saved; what the saved file differs in, the
// title, the unsaved-changes question, drops and refused files.
#include "controlfixture.h"
#include "dialoganswers.h"

#include "presets/presetjson.h"
#include "sections/eqedit.h"
#include "sim/devicestate.h"
#include "state/imagefields.h"
#include "ui/mainwindow/documentcontroller.h"
#include "ui/mainwindow/eqpage.h"
#include "ui/mainwindow/presetpanel.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of throwing or failing here.
QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The device's factory state with the microphones in EACH mode and
// microphone 1 on its parametric EQ, so one band drag edits one field.
stDSP3716 EditableImage()
{
    stDSP3716 image = sim::FactoryImage();
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's ASSERT macros only work in
    // functions returning void; a failed write is recorded and the image is still returned.
    EXPECT_TRUE(WriteFieldRow(*FindImageField(u"MIC MODE"_s), image, 0));
    EXPECT_TRUE(WriteFieldRow(*FindImageField(u"MIC1 EQ MODE"_s), image, 0));
    return image;
}

// Every test runs with two hooks. Dialogs are answered from `answers` in order, and the file
// dialog returns `chosenFile` whatever it asks for.
class DocumentTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Records each dialog's text before answering it: the message of a TFmsg box, otherwise
        // the dialog's object name. Tests can then check both what was asked and how many dialogs
        // there were.
        window->Dialogs().SetShowHook([this](ZelDialog &dialog) {
            auto *box = qobject_cast<TFmsg *>(&dialog);
            shown.append(box ? box->p_sMsg : dialog.objectName());
            // Each dialog is saved under the same file name, so with several dialogs only the last
            // picture remains.
            if (const QByteArray shots = qgetenv("ZEL_SCREENSHOT_DIR"); !shots.isEmpty())
                dialog.grab().save(QString::fromLocal8Bit(shots) + u"/question.png"_s);
            // A dialog with no answer queued fails the test and is rejected, so the test goes on
            // instead of waiting on a modal dialog.
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected dialog: " << shown.last().toStdString();
                dialog.reject();
                return;
            }
            // Answers are used once each, in the order the dialogs appear.
            answers.takeFirst()(dialog);
        });
        // `chosenFile` stays empty until a test sets it, as SaveAs does below.
        window->Document().SetFileDialogHook([this](const FileDialogRequest &) { return chosenFile; });
    }

    // Writes into the test's home folder and overwrites any file of that name. The path is
    // returned even if opening failed, which is then recorded as a failure.
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString file = home.file(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // The editable image as hex with a CRLF line end, which Open takes as a valid preset file.
    QString SongFile() { return WriteFile(u"song.zpr"_s, ImageToHex(EditableImage()) + "\r\n"); }
    DocumentController &Document() { return window->Document(); }
    QWidget *Page() const { return Ctl(u"PN_MIC"_s); }

    // The ball of a band dragged straight up by `up` pixels.
    void DragBallUp(int band, int up)
    {
        TMultiImageButton *ball = Key(BallName(band).toLatin1().constData());
        // The centre is taken in page coordinates, so the target is straight above it on the page
        // and is then mapped back into the ball's own coordinates for the move and the release.
        const QPoint centre = ball->mapTo(Page(), ball->rect().center());
        QTest::mousePress(ball, Qt::LeftButton, {}, ball->rect().center());
        clock.Advance(30);
        QTest::mouseMove(ball, ball->mapFrom(Page(), centre - QPoint(0, up)));
        // Runs the graph-move timer's tick by hand, so the dragged position reaches the store
        // before the release.
        window->Eq().TM_GRPTimer();
        QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(Page(), centre - QPoint(0, up)));
        // Advances the clock past the drag, so the next edit in the test starts with a fresh time.
        clock.Advance(100);
    }

    // One wheel notch down on the microphone master after selecting it. The first test shows
    // MicVolume dropping by exactly 1.
    void EditMicMaster()
    {
        Select(Key("NB_UNT_MIC"));
        Wheel(Key("NB_UNT_MIC"), false);
        clock.Advance(100);
    }

    QList<DialogAnswer> answers;
    QStringList shown;
    QString chosenFile;
};

TEST_F(DocumentTest, AnEditedFileSavesExactlyTheFieldsEdited)
{
    const QString file = SongFile();
    const QByteArray before = ReadAll(file);
    // Records the command queue's last pushed entry, so the test can later show that the edits
    // pushed nothing.
    const quint64 pushedBefore = store->P_tCmd_Queue.LastPushed();
    ASSERT_TRUE(Document().Open(file));
    EXPECT_EQ(window->windowTitle(), u"song.zpr  -  ZEL-100   [2014.02.27]"_s);
    EXPECT_TRUE(Key("NB_UNT_MIC")->isEnabled());
    EXPECT_TRUE(Key("BT_MIC_BAL_04")->isEnabled());
    EXPECT_EQ(store->P_aMIC_PEQ_GEQ_SEL[1], EqMode::Parametric);

    const int volume = store->MicVolume;
    EditMicMaster();
    EXPECT_EQ(store->MicVolume, volume - 1);
    EXPECT_EQ(Led1(), u"MIC VOL"_s); // the LED shows the edit as it does ON-LINE
    const int gainRow = store->MicPeqBand[1][3].GainIdx;
    const int freqRow = store->MicPeqBand[1][3].FreqIdx;
    // Store index 3 is the band named "BAND 04" in the diff below. A drag straight up changes the
    // gain row and leaves the frequency row where it was.
    DragBallUp(3, 40);
    EXPECT_NE(store->MicPeqBand[1][3].GainIdx, gainRow);
    EXPECT_EQ(store->MicPeqBand[1][3].FreqIdx, freqRow);
    // The edits stay in the store: nothing was queued for a device.
    EXPECT_EQ(store->P_tCmd_Queue.LastPushed(), pushedBefore);
    EXPECT_TRUE(Queued().isEmpty());
    // The " *" after the file name marks unsaved changes; Save removes it again.
    EXPECT_EQ(window->windowTitle(), u"song.zpr *  -  ZEL-100   [2014.02.27]"_s);
    // For a look at the window (ZEL_SCREENSHOT_DIR=folder).
    if (const QByteArray shots = qgetenv("ZEL_SCREENSHOT_DIR"); !shots.isEmpty())
        window->grab().save(QString::fromLocal8Bit(shots) + u"/preset-file-open.png"_s);

    ASSERT_TRUE(Document().Save());
    EXPECT_EQ(window->windowTitle(), u"song.zpr  -  ZEL-100   [2014.02.27]"_s);
    // Both the bytes written before and the bytes saved are parsed, and DiffPresetImages gives one
    // entry per field that differs.
    const PresetImage old = ReadPresetImage(file, before);
    const PresetImage now = ReadPresetImage(file, ReadAll(file));
    ASSERT_TRUE(old.ok() && now.ok());
    const QStringList diff = DiffPresetImages(old.image, now.image);
    // Exactly two fields differ: the band's gain and the master volume. Their order is not fixed,
    // so the gain is looked for in either place.
    ASSERT_EQ(diff.size(), 2) << diff.join(u'|').toStdString();
    EXPECT_TRUE(diff[0].startsWith(u"MIC1 PEQ BAND 04 GAIN: "_s) || diff[1].startsWith(u"MIC1 PEQ BAND 04 GAIN: "_s))
        << diff.join(u'|').toStdString();
    EXPECT_TRUE(diff.filter(u"MIC VOL: "_s).size() == 1) << diff.join(u'|').toStdString();
    EXPECT_EQ(ReadAll(file).size(), 1428);
}

// Opening and saving with no edit writes the same bytes. SaveAs to `chosenFile` copies them,
// renames the window and puts the new file first in the recent list.
TEST_F(DocumentTest, AFileOpenedAndSavedUnchangedKeepsEveryByte)
{
    const QString file = SongFile();
    const QByteArray before = ReadAll(file);
    ASSERT_TRUE(Document().Open(file));
    ASSERT_TRUE(Document().Save());
    EXPECT_EQ(ReadAll(file), before);
    chosenFile = home.file(u"copy.zpr"_s);
    ASSERT_TRUE(Document().SaveAs());
    EXPECT_EQ(ReadAll(chosenFile), before);
    EXPECT_EQ(window->windowTitle(), u"copy.zpr  -  ZEL-100   [2014.02.27]"_s);
    EXPECT_EQ(Document().RecentFiles(), (QStringList {chosenFile, file}));
}

TEST_F(DocumentTest, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel)
{
    const QString file = SongFile();
    const QByteArray before = ReadAll(file);
    ASSERT_TRUE(Document().Open(file));
    EditMicMaster();

    // CANCEL keeps the window open: no end code is recorded and the file is untouched.
    answers = {zel::test::Press(u"CANCEL"_s)};
    window->close();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"song.zpr"_s) && shown[0].contains(u"not saved"_s)) << shown[0].toStdString();
    EXPECT_TRUE(endCodes.isEmpty());
    EXPECT_EQ(ReadAll(file), before);

    // SAVE writes the file and lets the window end with code 0. Only one more dialog appears, so
    // the close asks a single question.
    answers = {zel::test::Press(u"SAVE"_s)};
    window->close();
    EXPECT_EQ(endCodes, QList<int> {0});
    EXPECT_EQ(shown.size(), 2); // the program's own question is not asked as well
    EXPECT_NE(ReadAll(file), before);
}

TEST_F(DocumentTest, DiscardingOnCloseLeavesTheFile)
{
    const QString file = SongFile();
    const QByteArray before = ReadAll(file);
    ASSERT_TRUE(Document().Open(file));
    EditMicMaster();
    answers = {zel::test::Press(u"DISCARD"_s)};
    window->close();
    EXPECT_EQ(endCodes, QList<int> {0});
    EXPECT_EQ(ReadAll(file), before);
}

// CANCEL refuses the new open and keeps the first file with its edit in the store. DISCARD drops
// the edit and opens the second file.
TEST_F(DocumentTest, OpeningAnotherFileWithUnsavedChangesAsksFirst)
{
    const QString first = SongFile();
    const QString second = WriteFile(u"other.zpr"_s, ImageToHex(sim::FactoryImage()) + "\r\n");
    ASSERT_TRUE(Document().Open(first));
    EditMicMaster();
    const int edited = store->MicVolume;

    answers = {zel::test::Press(u"CANCEL"_s)};
    EXPECT_FALSE(Document().Open(second));
    EXPECT_EQ(Document().Document().FileName(), first);
    EXPECT_EQ(store->MicVolume, edited);

    answers = {zel::test::Press(u"DISCARD"_s)};
    EXPECT_TRUE(Document().Open(second));
    EXPECT_EQ(Document().Document().FileName(), second);
    EXPECT_EQ(window->windowTitle(), u"other.zpr  -  ZEL-100   [2014.02.27]"_s);
}

TEST_F(DocumentTest, ADamagedFileIsRefusedAndChangesNothing)
{
    // "ZZ" is not hex, so the file cannot be read. One dialog names the file, nothing opens, the
    // store keeps its value and the title has no file name.
    const QString file = WriteFile(u"bad.zpr"_s, "0011ZZ\r\n");
    const int volume = store->MicVolume;
    answers = {zel::test::Press(u"OK"_s)};
    EXPECT_FALSE(Document().Open(file));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"bad.zpr"_s));
    EXPECT_FALSE(Document().IsOpen());
    EXPECT_EQ(store->MicVolume, volume);
    EXPECT_EQ(window->windowTitle(), u"ZEL-100   [2014.02.27]"_s);
}

TEST_F(DocumentTest, OpenFromFileOffLineOpensTheFileForEditing)
{
    const QString file = SongFile();
    PresetPanel &memory = window->Presets();
    memory.SetFileDialogHook([file](const FileDialogRequest &) { return file; });
    Press(memory.store); // the PC view
    // The panel's own file dialog hook gives the file here, not `chosenFile`. Opening it from the
    // PC view edits the file and queues nothing for a device.
    Press(memory.pcOpen);
    ASSERT_TRUE(Document().IsOpen());
    EXPECT_EQ(Document().Document().FileName(), file);
    EXPECT_EQ(window->windowTitle(), u"song.zpr  -  ZEL-100   [2014.02.27]"_s);
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(DocumentTest, AFileDroppedOnTheWindowOpens)
{
    const QString file = SongFile();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // The window has to accept the drag enter before a drop is delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The open can finish after the drop event returns, so the test waits until a file is open
    // before checking its name.
    ASSERT_TRUE(PumpUntil([&] { return Document().IsOpen(); }));
    EXPECT_EQ(Document().Document().FileName(), file);
}

} // namespace
} // namespace zel::test
