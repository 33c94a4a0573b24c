// The read-back check on the whole road: the editor ON-LINE with the device
// simulator, a register of the device made to stick through the
// simulator's control socket, then a preset file sent ("A5") and a preset
// saved; the editor must name the parameter the device did not take, in the
// log and in a message, and say nothing when all agree.
#include "showwindow.h"
#include "simdevice.h"
#include "testsupport.h"

#include "core/link/drivertransport.h"
#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/usb/zel100_winusb.h"
#include "sim/devicestate.h"
#include "state/imagefields.h"
#include "state/store.h"
#include "ui/dialogs/tfedit_msg.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/logwindow/tflog.h"
#include "ui/mainwindow/frontstrip.h"
#include "ui/mainwindow/presetpanel.h"
#include "ui/mainwindow/sidecolumn.h"
#include "ui/mainwindow/tfmain.h"
#include "ui/multiimagebutton.h"

#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zel::test {
namespace {

using namespace Qt::StringLiterals;

class ReadbackSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.UseForDriver();
        USB_Configure(dir.path().toUtf8().constData());
        window = std::make_unique<TFmain>(*store, usb, clock, TFmain::Options {dir.path() + u'/', true, 1.0});
        window->Session().Start();
        window->Dialogs().SetShowHook([this](ZelDialog &dialog) {
            if (auto *box = qobject_cast<TFmsg *>(&dialog))
                messages.append(box->p_sMsg);
            if (auto *edit = qobject_cast<TFedit_msg *>(&dialog); edit && !name.isEmpty()) {
                edit->ED_EDT->setText(name);
                edit->BT_YES->click();
            }
            if (dialog.isVisible())
                dialog.reject();
        });
        ASSERT_TRUE(zel::test::ShowMainWindow(*window));
        Click(window->Front().power);
        ASSERT_TRUE(PumpUntil([&] { return Idle() && window->LED_Preset_Tag() >= 1; }, std::chrono::seconds(30)));
        // The MEMORY panel on the first user page.
        Click(window->Front().menuKey);
        Click(window->Side().menuKeys[1]);
        Click(window->Presets().dots[2]);
    }

    void TearDown() override
    {
        window->Session().Stop();
        usb.Close();
        window.reset();
        sim.Stop();
    }

    bool Idle() const
    {
        return window->Front().power->isEnabled() && !window->Delay_Message_Visible()
            && store->P_tCmd_Queue.Count() == 0 && store->Link.PowerButtonTag.load() == FollowUpNone;
    }

    static void Click(QWidget *key) { QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center()); }

    // Waits for the check's next verdict line on `what` and returns it
    // (without the time).
    QString Verdict(const QString &what)
    {
        const QString head = u"]READBACK : "_s + what + u" - "_s;
        const int seenBefore = verdicts.value(what);
        QString line;
        const bool seen = PumpUntil(
            [&] {
                const QStringList found = window->Log().Lines().filter(head);
                if (found.size() <= seenBefore)
                    return false;
                line = found[seenBefore].mid(found[seenBefore].indexOf(u']') + 1);
                return true;
            },
            std::chrono::seconds(20));
        EXPECT_TRUE(seen) << what.toStdString();
        verdicts[what] = seenBefore + 1;
        return line;
    }

    // Sticks the device's byte of a field at a code of another row.
    void Stick(const ImageField &field, quint8 byte)
    {
        EXPECT_EQ(sim.Control(u"stuck %1 %2"_s.arg(field.offset).arg(byte, 2, 16, QChar(u'0'))), u"OK"_s);
    }

    QString PresetFile(const stDSP3716 &image)
    {
        const QString file = dir.path() + u"/song.zpr"_s;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ImageToHex(image) + "\r\n");
        return file;
    }

    void Upload(const QString &file)
    {
        PresetPanel &memory = window->Presets();
        Click(memory.store); // PC mode
        memory.SetFileDialogHook([file](const FileDialogRequest &) { return file; });
        Click(memory.pcOpen);
    }

    TempDir dir;
    SimDevice sim {dir.path()};
    std::unique_ptr<ParameterStore> store = std::make_unique<ParameterStore>();
    DriverTransport usb;
    SteadyLinkClock clock;
    std::unique_ptr<TFmain> window;
    QStringList messages;
    QString name;
    QHash<QString, int> verdicts; // verdict lines seen per operation
};

TEST_F(ReadbackSim, AnUploadTheDeviceDidNotTakeWhollyNamesTheParameter)
{
    const ImageField &vol = *FindImageField(u"MIC VOL"_s);
    stDSP3716 image = sim::FactoryImage();
    ASSERT_TRUE(WriteFieldRow(vol, image, 20));
    const QString file = PresetFile(image);

    Upload(file);
    EXPECT_EQ(Verdict(u"A5 song.zpr"_s), u"READBACK : A5 song.zpr - OK"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // The MSB of the volume sticks at 00: the device holds another row.
    Stick(vol, 0x00);
    Upload(file);
    EXPECT_EQ(Verdict(u"A5 song.zpr"_s), u"READBACK : A5 song.zpr - 1 DIFFERENCES"_s);
    stDSP3716 held = image;
    reinterpret_cast<quint8 *>(&held)[vol.offset] = 0x00;
    const QString line
        = u"MIC VOL : sent %1, device %2"_s.arg(FieldText(vol, 20), FieldText(vol, FieldRow(vol, held), &held));
    EXPECT_EQ(window->Log().Lines().filter(u"READBACK DIFF : "_s + line).size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(line)) << messages[0].toStdString();
}

TEST_F(ReadbackSim, APresetSaveIsCheckedAgainstWhatTheEditorSent)
{
    name = u"MY SONG"_s;
    Click(window->Presets().plates[0]); // 25
    Click(window->Presets().save);
    EXPECT_EQ(Verdict(u"PRESET SAV 25 MY SONG"_s), u"READBACK : PRESET SAV 25 MY SONG - OK"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    const ImageField &echo = *FindImageField(u"ECHO LEVEL"_s);
    Stick(echo, 0x01);
    name = u"OTHER"_s;
    Click(window->Presets().plates[1]); // 26
    Click(window->Presets().save);
    EXPECT_EQ(Verdict(u"PRESET SAV 26 OTHER"_s), u"READBACK : PRESET SAV 26 OTHER - 1 DIFFERENCES"_s);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"ECHO LEVEL : sent "_s)) << messages[0].toStdString();
    // The device's state was compared, not shown: the editor keeps its own.
    EXPECT_EQ(FieldText(echo, echo.storeRow(*store)), FieldText(echo, FieldRow(echo, sim::FactoryImage())));
}

} // namespace
} // namespace zel::test
