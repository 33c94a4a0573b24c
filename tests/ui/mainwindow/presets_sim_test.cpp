// The MEMORY and SETTING panels and the remote setup window driven through
// their keys against the device simulator: the frames the device gets, what
// the panels and LED lines show, and what the device keeps afterwards.
#include "simwindowfixture.h"

#include "sim/devicestate.h"
#include "ui/dialogs/tfnum_msg.h"
#include "ui/dialogs/tfpass_msg.h"
#include "ui/mainwindow/settingpanel.h"
#include "ui/remocon/tfremocon.h"

namespace zel::test {
namespace {

// Saves a picture of the widget when ZEL_SCREENSHOT_DIR names a folder.
void Shot(QWidget *widget, const char *name)
{
    const QByteArray dir = qgetenv("ZEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QString::fromLocal8Bit(dir) + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

class PresetsSim : public SimWindowTest
{
protected:
    SimWindowOptions FixtureOptions() const override
    {
        // The simulator is started with --state and this test's own file, so that DeviceKeeps can
        // later read back what the device holds.
        return {.simArguments = {QStringLiteral("--state"), StatePath()},
                .quickSilence = false,
                .confirmUnanswered = false,
                .onlyMessagesUnanswered = false,
                .titledMessages = true,
                .onLine = true};
    }

    // This path lies in the fixture's temporary folder, so each test starts from a fresh device
    // state and leaves nothing behind.
    QString StatePath() const { return dir.path() + QStringLiteral("/device.json"); }

    bool Settle()
    {
        // Returns false if the window is not idle within 20 seconds. Callers assert on it, so a
        // stuck exchange ends the test instead of letting it check a half-done state.
        return PumpUntil([&] { return Idle(); }, std::chrono::seconds(20));
    }

    sim::DeviceState DeviceKeeps()
    {
        // Asks the simulator to write its state, then reads and parses the file. Failures are only
        // EXPECTs, so the function still returns a default-built state and the field checks that
        // follow fail on it.
        EXPECT_TRUE(sim.Control(QStringLiteral("save")).startsWith(u"OK"));
        QFile file(StatePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        sim::DeviceState state;
        QString error;
        EXPECT_TRUE(sim::StateFromJson(file.readAll(), &state, &error)) << error.toStdString();
        return state;
    }

    // Text of the front LED line, for example "[ PRESET 25 : MY SONG ]".
    QString Led() const { return window->Front().ledPreset->text(); }
};

TEST_F(PresetsSim, PlatesShowTheDeviceNamesAndTheStepKeysWalkThem)
{
    // Menu key 2 brings the MEMORY panel into the side column.
    OpenMenu(2);
    EXPECT_EQ(window->Modes().Front_Side_Panel(), window->Side().Panel(SidePanel::Presets));
    EXPECT_EQ(Plate(1)->Caption(), QStringLiteral("STANDARD"));
    EXPECT_EQ(Plate(12)->Caption(), QStringLiteral("LECTURE"));
    EXPECT_TRUE(Plate(1)->A_Picture02_Yn()); // the device's current preset
    EXPECT_TRUE(Memory().dots[0]->A_Picture02_Yn());
    EXPECT_EQ(Memory().title->text(), QStringLiteral("SYSTEM PRESET"));
    EXPECT_FALSE(Memory().edit->isVisible());
    Shot(window.get(), "memory_page1");

    // Down from 1 wraps past the empty user presets to the last named one.
    const qsizetype framesBefore = sim.Received().size();
    // Stepping down from preset 1 wraps past the unnamed 25 to 60 and lands on 24. With twelve
    // presets a page, 24 is plate 12 of page 2 (13 to 24), so the second dot lights.
    Click(window->Front().presetDown);
    EXPECT_EQ(store->Link.P_iPreset_Sel_No.load(), 24);
    EXPECT_EQ(store->P_iPreset_Sel_Page, 2);
    EXPECT_EQ(Plate(12)->Caption(), QStringLiteral("SPEECH"));
    EXPECT_TRUE(Plate(12)->A_Picture02_Yn());
    EXPECT_TRUE(Memory().dots[1]->A_Picture02_Yn());
    Click(window->Front().presetUp);
    EXPECT_EQ(store->Link.P_iPreset_Sel_No.load(), 1);
    EXPECT_EQ(Plate(1)->Caption(), QStringLiteral("STANDARD"));
    // Gives any frame a step might send time to arrive before the count is compared.
    QTest::qWait(100);
    EXPECT_EQ(sim.Received().size(), framesBefore); // stepping sends nothing

    // Page 5: 49 to 60, user keys offered.
    Click(Memory().dots[4]);
    // The fifth dot shows page 5, so plates 1 and 12 read 49 and 60. From page 3 on the page holds
    // user presets, which offer edit, remove and store.
    EXPECT_EQ(Plate(1)->B_sVal01(), QStringLiteral("49"));
    EXPECT_EQ(Plate(12)->B_sVal01(), QStringLiteral("60"));
    EXPECT_EQ(Memory().title->text(), QStringLiteral("USER PRESET"));
    EXPECT_TRUE(Memory().edit->isVisible() && Memory().remove->isVisible() && Memory().store->isVisible());
    Shot(window.get(), "memory_page5");

    // Preset 1 is still selected but not on this page.
    messages.clear();
    Click(Memory().load);
    EXPECT_EQ(messages, QStringList {QStringLiteral("Message|No selected preset.")});
}

TEST_F(PresetsSim, SaveRenameDeleteAndLoadReachTheDevice)
{
    OpenMenu(2);
    Click(Memory().dots[2]);
    Click(Plate(1)); // 25
    // The save key opens the name dialog, and the queued answer types the name into it. The frame
    // carries the command, the preset number and this name.
    answers = {Name(QStringLiteral("MY SONG"))};
    Click(Memory().save);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("F1").last(), QStringLiteral("PRESET SAV 25 MY SONG"));
    EXPECT_EQ(Plate(1)->Caption(), QStringLiteral("MY SONG"));
    EXPECT_EQ(Led(), QStringLiteral("[ PRESET 25 : MY SONG ]"));
    // Saving also makes 25 the current preset, which is why deleting it is refused below.
    EXPECT_EQ(window->Modes().LED_Preset_Tag(), 25);

    // The current preset cannot be deleted.
    messages.clear();
    Click(Memory().remove);
    EXPECT_EQ(
        messages,
        QStringList {QStringLiteral("Message|This preset can not be deleted.(CURRENT PRESET)\r\n\r\n25 : MY SONG")});

    // A second one becomes the current preset; renaming it rewrites the LED
    // line, and the first one can now be deleted.
    Click(Plate(2));
    answers = {Name(QStringLiteral("SECOND"))};
    Click(Memory().save);
    EXPECT_EQ(Led(), QStringLiteral("[ PRESET 26 : SECOND ]"));
    answers = {Name(QStringLiteral("RENAMED"))};
    Click(Memory().edit);
    EXPECT_EQ(Led(), QStringLiteral("[ PRESET 26 : RENAMED ]"));
    EXPECT_EQ(Plate(2)->Caption(), QStringLiteral("RENAMED"));
    Click(Plate(1));
    answers = {Press(QStringLiteral("YES"))};
    Click(Memory().remove);
    ASSERT_TRUE(Settle());
    // The slice starts at the first save. It checks that the four frames went out once each, in
    // the order the keys were pressed: a rename as REN, a delete as DEL with the number only.
    EXPECT_EQ(Sent("F1").mid(Sent("F1").indexOf(QStringLiteral("PRESET SAV 25 MY SONG"))),
              (QStringList {QStringLiteral("PRESET SAV 25 MY SONG"), QStringLiteral("PRESET SAV 26 SECOND"),
                            QStringLiteral("PRESET REN 26 RENAMED"), QStringLiteral("PRESET DEL 25")}));
    // The status after the delete brought the new list to the plates and
    // the log.
    EXPECT_EQ(Plate(1)->Caption(), QString());
    EXPECT_EQ(Plate(2)->Caption(), QStringLiteral("RENAMED"));
    EXPECT_EQ(window->Log().Lines().filter(QStringLiteral("PRESET 26 : RENAMED")).size(), 1);

    // Load a system preset: the device switches and the whole state is read.
    Click(Memory().dots[0]);
    Click(Plate(5));
    answers = {Press(QStringLiteral("YES"))};
    // B5 frames are counted first, so the wait below ends only after a new one, which is the full
    // read that follows a load.
    const qsizetype imagesBefore = Sent("B5").size();
    Click(Memory().load);
    ASSERT_TRUE(Settle());
    // Settle alone can return between the load and that read, so this wait needs both a new B5
    // frame and an idle window.
    ASSERT_TRUE(PumpUntil([&] { return Sent("B5").size() > imagesBefore && Idle(); }, std::chrono::seconds(20)));
    // The preset number goes out as two digits: 5 becomes "05".
    EXPECT_EQ(Sent("F1").filter(QStringLiteral("PRESET 05")).size(), 1);
    EXPECT_EQ(Led(), QStringLiteral("[ PRESET 05 : JAZZ ]"));

    const sim::DeviceState kept = DeviceKeeps();
    // The kept list starts at zero, so preset n is presets[n - 1]: 24 is the deleted 25, and 25 is
    // the renamed 26.
    EXPECT_EQ(kept.presets[24].name, QString());
    EXPECT_EQ(kept.presets[25].name, QStringLiteral("RENAMED"));
    EXPECT_EQ(kept.currentPreset, 5);
}

TEST_F(PresetsSim, PcModeSwapsTheKeysAndSavesTheStateToAFile)
{
    OpenMenu(2);
    Click(Memory().dots[2]);
    Click(Plate(1));
    answers = {Name(QStringLiteral("MY SONG"))};
    Click(Memory().save);
    ASSERT_TRUE(Settle());

    // The store key switches the panel to PC mode, which hides save, load and edit and shows the
    // PC keys.
    Click(Memory().store);
    EXPECT_TRUE(Memory().PcMode());
    EXPECT_EQ(Memory().title->text(), QStringLiteral("STORE"));
    EXPECT_TRUE(Memory().pcSave->isVisible() && Memory().pcOpen->isVisible() && Memory().pcBack->isVisible());
    EXPECT_FALSE(Memory().save->isVisible() || Memory().load->isVisible() || Memory().edit->isVisible());
    Shot(window.get(), "memory_pc_mode");

    const QString file = dir.path() + QStringLiteral("/MY SONG.zpr");
    // The hook stands in for the file dialog. It checks that the offered name is the preset's name
    // and returns a path in the temporary folder.
    Memory().SetFileDialogHook([&](const FileDialogRequest &request) {
        EXPECT_EQ(request.fileName, QStringLiteral("MY SONG"));
        return file;
    });
    Click(Memory().pcSave);
    // The file's size is checked together with idleness, so the wait ends only once the whole file
    // is written and the exchange is over.
    ASSERT_TRUE(PumpUntil([&] { return QFile(file).size() == 1428 && Idle(); }, std::chrono::seconds(20)));

    Click(Memory().pcBack);
    EXPECT_FALSE(Memory().PcMode());
    EXPECT_EQ(Memory().title->text(), QStringLiteral("USER PRESET"));
    EXPECT_TRUE(Memory().save->isVisible() && Memory().edit->isVisible());
    EXPECT_FALSE(Memory().pcSave->isVisible());
}

TEST_F(PresetsSim, SettingsReachTheDeviceOnceEach)
{
    OpenMenu(3);
    SettingPanel &set = window->Settings();
    EXPECT_EQ(set.lockLabel->Caption(), QStringLiteral("UNLOCK")); // from the status at ON-LINE
    EXPECT_EQ(set.powerLabel->Caption(), QStringLiteral("LAST"));
    Shot(window.get(), "setting_panel");

    // Each key opens one dialog, answered in turn: LOCK for the lock, INITIAL for power-on, then
    // the password dialog.
    answers = {Press(QStringLiteral("LOCK"))};
    Click(set.lock);
    answers = {Press(QStringLiteral("INITIAL"))};
    Click(set.power);
    answers = {[](ZelDialog &dialog) {
        // The password dialog is filled with the current code 0000 and the new one twice, then
        // confirmed.
        auto &d = static_cast<TFnum_msg &>(dialog);
        d.ED_CUR->setText(QStringLiteral("0000"));
        d.ED_NEW->setText(QStringLiteral("4321"));
        d.ED_CNF->setText(QStringLiteral("4321"));
        d.BT_YES->click();
    }};
    Click(set.password);
    // Escape in the lock dialog: nothing sent, the label keeps the state.
    Click(set.lock);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(set.lockLabel->Caption(), QStringLiteral("LOCK"));
    EXPECT_EQ(set.powerLabel->Caption(), QStringLiteral("INITIAL"));
    const QStringList f1 = Sent("F1");
    // Exactly one frame each: the escaped lock dialog added none, and the INITIAL choice goes out
    // as INIT.
    EXPECT_EQ(f1.filter(QStringLiteral("SYSTEM LOCK")), QStringList {QStringLiteral("SYSTEM LOCK LOCK")});
    EXPECT_EQ(f1.filter(QStringLiteral("SYSTEM SETUP")), QStringList {QStringLiteral("SYSTEM SETUP INIT")});
    EXPECT_EQ(f1.filter(QStringLiteral("SYSTEM PASSWD")), QStringList {QStringLiteral("SYSTEM PASSWD 4321")});
    sim::DeviceState kept = DeviceKeeps();
    EXPECT_EQ(kept.lock, QStringLiteral("LOCK"));
    EXPECT_EQ(kept.power, QStringLiteral("INIT"));
    EXPECT_EQ(kept.password, QStringLiteral("4321"));

    // The factory reset: the new password confirms it, the device is read
    // again afterwards.
    const qsizetype imagesBefore = Sent("B5").size();
    answers = {[](ZelDialog &dialog) {
        // The factory reset asks for the password, and the new 4321 is what confirms it.
        auto &d = static_cast<TFpass_msg &>(dialog);
        d.ED_EDT->setText(QStringLiteral("4321"));
        d.BT_YES->click();
    }};
    Click(set.factory);
    // By the time the click returns, the reset may still be running or its frame may already be
    // out; either shows that it started.
    EXPECT_TRUE(store->Link.System_Default_Running.load() || Sent("F1").contains(QStringLiteral("SYSTEM DEFAULT")));
    ASSERT_TRUE(PumpUntil([&] { return Sent("B5").size() > imagesBefore && Idle(); }, std::chrono::seconds(30)));
    EXPECT_EQ(Sent("F1").filter(QStringLiteral("SYSTEM DEFAULT")).size(), 1);
    // After the reset and the fresh read, the labels and the device are back at UNLOCK, LAST and
    // 0000.
    EXPECT_EQ(set.lockLabel->Caption(), QStringLiteral("UNLOCK"));
    EXPECT_EQ(set.powerLabel->Caption(), QStringLiteral("LAST"));
    kept = DeviceKeeps();
    EXPECT_EQ(kept.lock, QStringLiteral("UNLOCK"));
    EXPECT_EQ(kept.password, QStringLiteral("0000"));
}

TEST_F(PresetsSim, RemoteWindowReadsChecksWritesAndResetsTheKeyTable)
{
    OpenMenu(3);
    SettingPanel &set = window->Settings();
    const int selected = store->Link.P_iPreset_Sel_No.load();
    bool ran = false;
    // The hook gets the remote window while it is shown; ran proves afterwards that it was called.
    set.SetRemoconHook([&](TFremocon &w) {
        ran = true;
        // The table arrives after the window shows.
        ASSERT_TRUE(PumpUntil([&] { return w.fields[58]->text() == u"7A"; }));
        EXPECT_EQ(w.fields[0]->text(), QStringLiteral("40"));
        // The table reply cleared the request flag and was not taken as a status.
        EXPECT_FALSE(store->Link.Remocon_Status_Requested.load());
        // The table reply is no status: names and the current preset stay.
        EXPECT_EQ(store->Link.Status().Preset_Names[1], QStringLiteral("STANDARD"));
        EXPECT_EQ(store->Link.P_iPreset_Sel_No.load(), selected);
        Shot(&w, "remote_window");

        const qsizetype sentBefore = Sent("F1").size();
        // Field 5 set to 41 now repeats field 1, which holds 0x40 + 1.
        w.fields[5]->setText(QStringLiteral("41")); // field 2 holds 41 already
        answers = {Press(QStringLiteral("OK"))};
        Click(w.saveKey);
        EXPECT_EQ(messages.last(), QStringLiteral("Error|The same value exists in two arrays."));
        // Only the two clashing fields are marked.
        EXPECT_TRUE(w.IsMarked(1) && w.IsMarked(5));
        EXPECT_FALSE(w.IsMarked(0));

        w.fields[5]->setText(QStringLiteral("00"));
        w.fields[6]->setText(QStringLiteral("00")); // two unassigned keys are fine
        // A single digit is refused as out of range, even though 00 repeated in two fields passes.
        w.fields[0]->setText(QStringLiteral("7"));
        answers = {Press(QStringLiteral("OK"))};
        Click(w.saveKey);
        EXPECT_EQ(messages.last(), QStringLiteral("Error|Wrong values for field (Value range : 00~FF)"));
        EXPECT_TRUE(w.IsMarked(0));
        EXPECT_FALSE(w.IsMarked(1));
        // Neither refused save sent a frame.
        EXPECT_EQ(Sent("F1").size(), sentBefore);

        w.fields[0]->clear();
        w.fields[0]->setFocus();
        // Letters typed in lower case show in upper case.
        QTest::keyClicks(w.fields[0], QStringLiteral("ab"));
        EXPECT_EQ(w.fields[0]->text(), QStringLiteral("AB"));
        QTest::keyClick(w.fields[0], Qt::Key_Return); // Enter moves on
        EXPECT_EQ(w.focusWidget(), w.fields[1]);
        // This third save passes, and the device keeps AB in key 0.
        Click(w.saveKey);
    });
    Click(set.remote);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(Settle());
    sim::DeviceState kept = DeviceKeeps();
    EXPECT_EQ(kept.remote[0], 0xAB);
    EXPECT_EQ(kept.remote[5], 0x00);
    EXPECT_EQ(kept.remote[6], 0x00);
    EXPECT_EQ(kept.remote[58], 0x40 + 58);
    // The key table goes out once, on F3, not F1.
    EXPECT_EQ(Sent("F3").filter(QStringLiteral("SYSTEM REMOCON")).size(), 1);

    // RESET restores the device's table and reads it again.
    set.SetRemoconHook([&](TFremocon &w) {
        // The second window opens on the table the device now holds, with AB first.
        ASSERT_TRUE(PumpUntil([&] { return w.fields[0]->text() == u"AB"; }));
        Click(w.resetKey);
        ASSERT_TRUE(PumpUntil([&] { return w.fields[0]->text() == u"40"; }));
        EXPECT_EQ(w.fields[5]->text(), QStringLiteral("45"));
        QTest::keyClick(w.fields[5], Qt::Key_Escape); // not a way out
        EXPECT_TRUE(w.isVisible());
        Click(w.closeKey);
    });
    Click(set.remote);
    ASSERT_TRUE(Settle());
    // RESET is sent once on F1, after which the device's key 0 is 0x40 again.
    EXPECT_EQ(Sent("F1").filter(QStringLiteral("SYSTEM REMOCON RESET")).size(), 1);
    EXPECT_EQ(DeviceKeeps().remote[0], 0x40);
    // The reset and the table reads leave the preset names untouched.
    EXPECT_EQ(store->Link.Status().Preset_Names[1], QStringLiteral("STANDARD"));
}

} // namespace
} // namespace zel::test
