// A preset file opened OFF-LINE meets the device simulator: ON-LINE asks
// whether to send the file or to read the device, and does only what was
// answered.
#include "simwindowfixture.h"

#include "sim/devicestate.h"
#include "state/imagefields.h"
#include "ui/mainwindow/documentcontroller.h"

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

// Starts with the window off-line, unlike an on-line opening, so each test chooses when ClickPower
// brings the device on-line. The simulator gets a "--state" JSON path in the test folder, and
// DeviceImage reads the device's memory back from that file.
class DocumentSim : public SimWindowTest
{
protected:
    SimWindowOptions FixtureOptions() const override
    {
        return {.simArguments = {u"--state"_s, StatePath()},
                .quickSilence = false,
                .confirmUnanswered = true,
                .onlyMessagesUnanswered = true,
                .onLine = false};
    }

    QString StatePath() const { return dir.path() + u"/device.json"_s; }

    // Asks the simulator to save, then parses the saved JSON and returns its image. Failures are
    // recorded as non-fatal expectations, so the test goes on with a default image and the byte
    // comparisons that follow fail too.
    stDSP3716 DeviceImage()
    {
        EXPECT_TRUE(sim.Control(u"save"_s).startsWith(u"OK"));
        QFile file(StatePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        sim::DeviceState state;
        QString error;
        EXPECT_TRUE(sim::StateFromJson(file.readAll(), &state, &error)) << error.toStdString();
        return state.image;
    }

    // A file that differs from the device's factory state in a few fields.
    QString SongFile()
    {
        // Starting from the factory image limits the differences to MIC VOL at row 20 and MUSIC
        // VOL at row 12. fileImage keeps a copy so the tests can check the device against it after
        // a send.
        stDSP3716 image = sim::FactoryImage();
        EXPECT_TRUE(WriteFieldRow(*FindImageField(u"MIC VOL"_s), image, 20));
        EXPECT_TRUE(WriteFieldRow(*FindImageField(u"MUSIC VOL"_s), image, 12));
        fileImage = image;
        const QString file = dir.path() + u"/song.zpr"_s;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is the image as one hex line ended by CRLF, which is what Open reads back.
        f.write(ImageToHex(image) + "\r\n");
        return file;
    }

    // Both conditions must hold together within 30 seconds: the link is ON-LINE and Idle() reports
    // nothing pending. Checks of the device made before this could see it half written.
    bool Settled()
    {
        return PumpUntil([&] { return window->Link().State() == ConnectionStateKind::OnLine && Idle(); },
                         std::chrono::seconds(30));
    }

    stDSP3716 fileImage {};
};

TEST_F(DocumentSim, SendingTheFilePutsItOnTheDevice)
{
    const stDSP3716 deviceBefore = DeviceImage();
    ASSERT_TRUE(window->Document().Open(SongFile()));
    // Opening off-line already puts the file's row 20 in the store.
    EXPECT_EQ(store->MicVolume, 20);
    // Nothing reaches the device before the question is answered.
    EXPECT_TRUE(Sent("A5").isEmpty());
    EXPECT_EQ(ImageBytes(DeviceImage()), ImageBytes(deviceBefore));

    // The queued answer is handed to the question that ClickPower raises.
    answers = {Press(u"SEND"_s)};
    ClickPower();
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return LogContains(u"READBACK : A5 song.zpr - OK"_s); }));
    // Comparing the whole image catches any field the send changed besides the two that were set.
    EXPECT_EQ(ImageBytes(DeviceImage()), ImageBytes(fileImage));
    EXPECT_EQ(Sent("A5").size(), 1);
    EXPECT_EQ(store->MicVolume, 20); // the window shows the file
    EXPECT_TRUE(window->Document().IsOpen());
    EXPECT_FALSE(window->Document().Modified());
    // The question, and no read-back complaint.
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].contains(u"SEND it to the device"_s));

    // The device and the file agree field by field.
    ASSERT_TRUE(window->Document().CompareWithDevice());
    ASSERT_TRUE(PumpUntil([&] { return LogContains(u"READBACK : COMPARE song.zpr - OK"_s); }));
}

TEST_F(DocumentSim, ReadingTheDeviceLeavesTheDeviceAsItWas)
{
    const stDSP3716 deviceBefore = DeviceImage();
    ASSERT_TRUE(window->Document().Open(SongFile()));
    EXPECT_EQ(store->MicVolume, 20);

    answers = {Press(u"READ"_s)};
    ClickPower();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Sent("A5").isEmpty());
    EXPECT_EQ(ImageBytes(DeviceImage()), ImageBytes(deviceBefore));
    EXPECT_FALSE(window->Document().IsOpen());
    // The store now holds the device's MIC VOL row, taken from the image saved before the read,
    // not the file's 20.
    EXPECT_EQ(store->MicVolume, FieldRow(*FindImageField(u"MIC VOL"_s), deviceBefore)); // the window shows the device
    EXPECT_EQ(window->windowTitle(), u"ZEL-100   [2014.02.27]"_s);
}

TEST_F(DocumentSim, CancellingTheQuestionStaysOffLine)
{
    ASSERT_TRUE(window->Document().Open(SongFile()));
    answers = {Press(u"CANCEL"_s)};
    ClickPower();
    // One pass of events lets the click and its cancelled question finish before checking that the
    // USB link stayed closed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store->Link.P_bUSB_OpenYn.load());
    EXPECT_TRUE(window->Document().IsOpen());
    EXPECT_TRUE(sim.Received().isEmpty());
}

TEST_F(DocumentSim, ComparingNamesTheFieldsTheDeviceHoldsOtherwise)
{
    ASSERT_TRUE(window->Document().Open(SongFile()));
    answers = {Press(u"SEND"_s)};
    ClickPower();
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return LogContains(u"READBACK : A5 song.zpr - OK"_s); }));

    // The device's microphone master now holds another code.
    const ImageField &vol = *FindImageField(u"MIC VOL"_s);
    // The simulator's "stuck" control is given the field's offset and "00", so the device holds a
    // code that differs from the sent file. The compare should then report exactly 1 difference.
    ASSERT_EQ(sim.Control(u"stuck %1 00"_s.arg(vol.offset)), u"OK"_s);
    ASSERT_TRUE(window->Document().CompareWithDevice());
    ASSERT_TRUE(PumpUntil([&] { return LogContains(u"READBACK : COMPARE song.zpr - 1 DIFFERENCES"_s); }));
    EXPECT_TRUE(LogContains(u"MIC VOL : sent"_s));
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString(); // the question, then the list
    EXPECT_TRUE(messages[1].contains(u"MIC VOL"_s)) << messages[1].toStdString();
}

// On-line, Open asks itself. With NO it returns false, opens nothing and sends no A5. With YES it
// sends the file once, which is shown by a single A5 and the matching image.
TEST_F(DocumentSim, AFileOpenedOnLineIsSentOnlyWhenTheUserSaysSo)
{
    ClickPower();
    ASSERT_TRUE(Settled());
    const stDSP3716 deviceBefore = DeviceImage();
    const QString file = SongFile();

    answers = {Press(u"NO"_s)};
    EXPECT_FALSE(window->Document().Open(file));
    EXPECT_FALSE(window->Document().IsOpen());
    EXPECT_TRUE(Sent("A5").isEmpty());
    EXPECT_EQ(ImageBytes(DeviceImage()), ImageBytes(deviceBefore));

    answers = {Press(u"YES"_s)};
    ASSERT_TRUE(window->Document().Open(file));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return LogContains(u"READBACK : A5 song.zpr - OK"_s); }));
    EXPECT_EQ(ImageBytes(DeviceImage()), ImageBytes(fileImage));
    EXPECT_EQ(Sent("A5").size(), 1);
}

} // namespace
} // namespace zel::test
