// The four device operations of the MEMORY panel with a scripted window:
// every refusal and question in its order, the commands queued, and the
// names and LED preset line they leave.
#include "presets/presetoperations.h"

#include "core/link/statusreader.h"
#include "presets/presetpanelview.h"
#include "queuedrain.h"
#include "state/store.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace zel {
namespace {

using test::Drain;

// Records every call the operations make to their window; questions take their answers from the
// front of answers, and a question with none left gets NO.
struct ScriptedUi : PresetOperationsUi
{
    QStringList messages; // "title|text"
    std::deque<bool> answers; // YES/NO of the questions, in order
    bool nameAccepted = true;
    QString typedName = QStringLiteral("MY SONG");
    QStringList nameDialogs; // "title|start"
    QStringList wait; // delay texts shown
    QStringList led;
    int ledTag = -1;
    int redraws = 0;
    int sleptMs = 0;
    bool enabled = true;
    ParameterStore *store = nullptr;
    std::function<void()> onSleep;

    // Only a call with two buttons is treated as a question and takes an answer; every other
    // message returns true.
    bool X_Msg(const QString &sMsg, const QString &sTit, int buttons, int, int) override
    {
        messages.append(sTit + u'|' + sMsg);
        if (buttons != 2)
            return true;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // When accepted, the typed name is written out; when refused, the out-parameter is left alone.
    bool X_Edit_Msg(const QString &, const QString &sTit, const QString &start, QString *name) override
    {
        nameDialogs.append(sTit + u'|' + start);
        if (nameAccepted)
            *name = typedName;
        return nameAccepted;
    }
    // Only texts that are being shown are recorded, not the calls that hide them.
    void Delay_Message_Display(const QString &sMsg, bool bView) override
    {
        if (bView)
            wait.append(sMsg);
    }
    void Form_Enabled_Process(bool bEnabled) override { enabled = bEnabled; }
    // Copies the tag into the store, so later operations see the preset that was just made
    // current.
    void LED_Preset_Line(const QString &text, int tag) override
    {
        led.append(text);
        ledTag = tag;
        store->LedPresetTag = tag;
    }
    // onSleep lets a test check the state while the pause is still running.
    void X_Sleep(unsigned iMs) override
    {
        sleptMs += int(iMs);
        if (onSleep)
            onSleep();
    }
    void Redraw() override { ++redraws; }
};

class PresetOperationsTest : public ::testing::Test
{
protected:
    // Link open; presets 1..24 named "SYS n", user presets 30 and 41 named, all others empty;
    // preset 1 is current.
    void SetUp() override
    {
        ui.store = store.get();
        store->Link.P_bUSB_OpenYn = true;
        DeviceStatus status;
        for (int i = 1; i <= 24; ++i)
            status.Preset_Names[std::size_t(i)] = QStringLiteral("SYS %1").arg(i);
        status.Preset_Names[30] = QStringLiteral("MY BAND");
        status.Preset_Names[41] = QStringLiteral("TALK");
        store->Link.SetStatus(status);
        store->LedPresetTag = 1;
    }
    // Pages hold 12 presets: number 30 gives (30 - 1) / 12 + 1 = 3, number 5 gives page 1.
    void Select(int number)
    {
        store->Link.P_iPreset_Sel_No = number;
        store->P_iPreset_Sel_Page = (number - 1) / 12 + 1;
    }
    QString Name(int number) const { return store->Link.Status().Preset_Names[std::size_t(number)]; }

    // Declared before ui and ops, so the store and the window exist when ops is built with
    // references to them.
    std::unique_ptr<ParameterStore> store = std::make_unique<ParameterStore>();
    ScriptedUi ui;
    PresetOperations ops {*store, ui};
};

using Op = void (PresetOperations::*)();

TEST_F(PresetOperationsTest, RefusalsShowTheirMessageAndQueueNothing)
{
    const QString notConnected = QStringLiteral("Message|The USB device is not connected.");
    const QString noSelection = QStringLiteral("Message|No selected preset.");
    const struct
    {
        const char *what;
        Op op;
        int selected;
        int page; // 0: the selection's page
        bool open;
        QString message;
    } cases[] = {
        {"load closed", &PresetOperations::BT_PRS_LODClick, 5, 0, false, notConnected},
        {"save closed", &PresetOperations::BT_PRS_SAVClick, 30, 0, false, notConnected},
        {"rename closed", &PresetOperations::BT_PRS_EDTClick, 30, 0, false, notConnected},
        {"delete closed", &PresetOperations::BT_PRS_DELClick, 41, 0, false, notConnected},
        {"load off page", &PresetOperations::BT_PRS_LODClick, 30, 1, true, noSelection},
        {"load empty", &PresetOperations::BT_PRS_LODClick, 31, 0, true, noSelection},
        {"save off page", &PresetOperations::BT_PRS_SAVClick, 30, 5, true, noSelection},
        {"save system", &PresetOperations::BT_PRS_SAVClick, 7, 0, true,
         QStringLiteral("Message|System preset can not be saved.")},
        {"rename blank", &PresetOperations::BT_PRS_EDTClick, 31, 0, true,
         QStringLiteral("Message|This preset is blank.")},
        {"rename system", &PresetOperations::BT_PRS_EDTClick, 3, 0, true,
         QStringLiteral("Message|The system preset can not be renamed. ")},
        {"delete system", &PresetOperations::BT_PRS_DELClick, 9, 0, true,
         QStringLiteral("Message|System preset can not be deleted.")},
        {"delete empty", &PresetOperations::BT_PRS_DELClick, 33, 0, true,
         QStringLiteral("Message|This preset can not be deleted.(EMPTY PRESET)")},
        {"delete off page", &PresetOperations::BT_PRS_DELClick, 41, 3, true, noSelection},
    };
    // A non-zero page moves the panel away from the selection's page, e.g. preset 30 sits on page
    // 3 but page 1 is shown, which counts as no selection.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        store->Link.P_bUSB_OpenYn = c.open;
        Select(c.selected);
        if (c.page)
            store->P_iPreset_Sel_Page = c.page;
        ui.messages.clear();
        (ops.*c.op)();
        EXPECT_EQ(ui.messages, QStringList {c.message});
        // A refusal queues no command, sets no follow-up marker, and opens no name dialog.
        EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());
        EXPECT_EQ(store->Link.PowerButtonTag.load(), FollowUpNone);
        EXPECT_TRUE(ui.nameDialogs.isEmpty());
    }
}

TEST_F(PresetOperationsTest, LoadAsksThenQueuesThePresetAndTheStatusWithTheFollowUp)
{
    Select(5);
    // NO to the question: nothing is queued.
    ui.answers = {false};
    ops.BT_PRS_LODClick();
    EXPECT_EQ(ui.messages,
              QStringList {QStringLiteral("Notification|Do you want to load this preset?\r\n\r\n05 : SYS 5")});
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());

    ui.answers = {true};
    ops.BT_PRS_LODClick();
    // The preset number goes out with two digits, followed by a status request whose reply the
    // follow-up marker tells the program to treat as a load.
    EXPECT_EQ(Drain(store->P_tCmd_Queue), (QStringList {QStringLiteral("F1:PRESET 05"), QStringLiteral("F3:")}));
    EXPECT_EQ(store->Link.PowerButtonTag.load(), FollowUpLoadState);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(
        ui.wait,
        QStringList {QStringLiteral("System State is loading.\r\n\r\nCould take a few minutes...\r\n\r\n05 : SYS 5")});
}

TEST_F(PresetOperationsTest, SaveToAnEmptyUserPresetNamesItAndMakesItCurrent)
{
    // Preset 25 has no name, so saving there asks no overwrite question.
    Select(25);
    ops.BT_PRS_SAVClick();
    EXPECT_TRUE(ui.messages.isEmpty()); // no overwrite question for an empty place
    EXPECT_EQ(ui.nameDialogs, QStringList {QStringLiteral("PRESET SAVE|")});
    // The save, then the read-back check's state read.
    EXPECT_EQ(Drain(store->P_tCmd_Queue),
              (QStringList {QStringLiteral("F1:PRESET SAV 25 MY SONG"), QStringLiteral("B5:")}));
    // The save starts a read-back check, which is why a state read follows the save command.
    EXPECT_TRUE(store->Readback.pending);
    // The saved name is written into the status at once, and the preset becomes the LED line's
    // current one.
    EXPECT_EQ(Name(25), QStringLiteral("MY SONG"));
    EXPECT_EQ(ui.led, QStringList {QStringLiteral("[ PRESET 25 : MY SONG ]")});
    EXPECT_EQ(ui.ledTag, 25);
    EXPECT_EQ(ui.redraws, 1);
}

TEST_F(PresetOperationsTest, SavingOverANamedPresetAsksFirstAndOffersTheOldName)
{
    Select(30);
    // NO to the overwrite question: the name dialog never opens.
    ui.answers = {false};
    ops.BT_PRS_SAVClick();
    EXPECT_EQ(
        ui.messages,
        QStringList {QStringLiteral("Notification|Do you really want to overwrite this preset? \r\n\r\n30 : MY BAND")});
    EXPECT_TRUE(ui.nameDialogs.isEmpty());

    ui.answers = {true};
    ui.nameAccepted = false; // the name dialog refuses or is left
    ops.BT_PRS_SAVClick();
    // Overwriting offers the old name as the dialog's start text.
    EXPECT_EQ(ui.nameDialogs, QStringList {QStringLiteral("PRESET SAVE|MY BAND")});
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());
    // A refused dialog queues nothing and keeps the old name.
    EXPECT_EQ(Name(30), QStringLiteral("MY BAND"));
}

TEST_F(PresetOperationsTest, FullMemoryRefusesEvenAnOverwrite)
{
    DeviceStatus status = store->Link.Status();
    // Every preset named, so no user space is left.
    for (int i = 1; i <= kPresetCount; ++i)
        status.Preset_Names[std::size_t(i)] = QStringLiteral("N%1").arg(i);
    store->Link.SetStatus(status);
    Select(30);
    // Preset 30 already has a name, yet the full memory refuses the save before any overwrite
    // question.
    ops.BT_PRS_SAVClick();
    EXPECT_EQ(ui.messages,
              QStringList {QStringLiteral(
                  "Notification|The user preset space is full.\r\n\r\nTry again after deleting unnecessary presets.")});
    EXPECT_TRUE(ui.nameDialogs.isEmpty());
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());
}

TEST_F(PresetOperationsTest, RenamingTheCurrentPresetRewritesTheLedLine)
{
    store->LedPresetTag = 30;
    Select(30);
    ui.typedName = QStringLiteral("NEW NAME");
    ops.BT_PRS_EDTClick();
    // Unlike a save, the rename dialog starts blank.
    EXPECT_EQ(ui.nameDialogs, QStringList {QStringLiteral("PRESET EDIT(RENAME)|")});
    EXPECT_EQ(Drain(store->P_tCmd_Queue), QStringList {QStringLiteral("F1:PRESET REN 30 NEW NAME")});
    EXPECT_EQ(ui.led, QStringList {QStringLiteral("[ PRESET 30 : NEW NAME ]")});

    // Another preset: the LED line stays.
    ui.led.clear();
    // Preset 41 is not the current one.
    Select(41);
    ops.BT_PRS_EDTClick();
    EXPECT_EQ(Drain(store->P_tCmd_Queue), QStringList {QStringLiteral("F1:PRESET REN 41 NEW NAME")});
    EXPECT_TRUE(ui.led.isEmpty());
    // The new name is kept in the status at once, unlike a delete.
    EXPECT_EQ(Name(41), QStringLiteral("NEW NAME"));
}

TEST_F(PresetOperationsTest, DeleteRefusesTheCurrentPresetThenAsksAndQueuesWithThePause)
{
    // The current preset cannot be deleted, so only the refusal appears.
    store->LedPresetTag = 41;
    Select(41);
    ops.BT_PRS_DELClick();
    EXPECT_EQ(ui.messages,
              QStringList {QStringLiteral("Message|This preset can not be deleted.(CURRENT PRESET)\r\n\r\n41 : TALK")});
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());

    // Moves the current preset away so the delete can go ahead.
    store->LedPresetTag = 1;
    ui.messages.clear();
    ui.answers = {true};
    // The marker must still be off while the pause runs: the status request
    // only follows it.
    ui.onSleep = [this] { EXPECT_EQ(store->Link.PowerButtonTag.load(), FollowUpNone); };
    ops.BT_PRS_DELClick();
    EXPECT_EQ(
        ui.messages,
        QStringList {QStringLiteral("Notification|Do you really want to delete this preset?\r\n\r\n[41 : TALK]")});
    EXPECT_EQ(ui.wait, QStringList {QStringLiteral("Delete Preset\r\n\r\n41 : TALK")});
    // Exactly one pause of kDeleteWaitMs before the status request.
    EXPECT_EQ(ui.sleptMs, int(PresetOperations::kDeleteWaitMs));
    EXPECT_EQ(Drain(store->P_tCmd_Queue), (QStringList {QStringLiteral("F1:PRESET DEL 41"), QStringLiteral("F3:")}));
    // The follow-up marker is set only after the pause, as the check inside onSleep confirms.
    EXPECT_EQ(store->Link.PowerButtonTag.load(), FollowUpPresetList);
    // The name goes only when the device's status says so.
    EXPECT_EQ(Name(41), QStringLiteral("TALK"));
}

} // namespace
} // namespace zel
