// The SETTING panel's handlers with scripted dialogs: what reaches the
// store, the labels and the queue.
#include "presets/systemsettings.h"

#include "queuedrain.h"
#include "state/store.h"

#include <gtest/gtest.h>

#include <memory>

namespace zel {
namespace {

using test::Drain;

// Stands in for the dialogs and records what the handlers show. Like the real dialogs, it pushes
// its own command onto the store's queue, so a test can tell whether a handler adds a second copy.
struct ScriptedUi : SystemSettingsUi
{
    CommandQueue *queue = nullptr;
    QStringList messages;
    QString choice; // empty: the dialog was left with Escape
    bool passwordChanged = false;
    bool defaultConfirmed = false;
    QStringList dialogs;
    QString lockLabel = QStringLiteral("---"), powerLabel = QStringLiteral("---");
    QStringList waitTexts;
    bool waitShown = false;
    bool enabled = true;

    // Each message is recorded as "title|text", and the dialog always reports that it was
    // accepted.
    bool X_Msg(const QString &sMsg, const QString &sTit, int, int, int) override
    {
        messages.append(sTit + u'|' + sMsg);
        return true;
    }
    // Like the real dialogs: they queue their own commands.
    bool X_Pass_Msg() override
    {
        dialogs.append(QStringLiteral("PASS"));
        if (passwordChanged)
            queue->Cmd_Push(QStringLiteral("F1"), QStringLiteral("SYSTEM PASSWD 4321"));
        return passwordChanged;
    }
    // For LOCK the whole choice is queued. For the power mode only the first four letters are
    // queued, so "INITIAL" becomes "SYSTEM SETUP INIT".
    bool X_System_Select_Msg(const QString &sMode, QString *out) override
    {
        dialogs.append(sMode);
        if (choice.isEmpty())
            return false;
        *out = choice;
        queue->Cmd_Push(QStringLiteral("F1"),
                        sMode == u"LOCK" ? QStringLiteral("SYSTEM LOCK ") + choice
                                         : QStringLiteral("SYSTEM SETUP ") + choice.left(4));
        return true;
    }
    bool X_System_Default_Msg() override
    {
        dialogs.append(QStringLiteral("DEFAULT"));
        return defaultConfirmed;
    }
    void Delay_Message_Display(const QString &sMsg, bool bView) override
    {
        waitShown = bView;
        waitTexts.append(sMsg);
    }
    void Delay_Message_Text(const QString &sMsg) override { waitTexts.append(sMsg); }
    void Form_Enabled_Process(bool bEnabled) override { enabled = bEnabled; }
    void Show_Lock(const QString &text) override { lockLabel = text; }
    void Show_Power(const QString &text) override { powerLabel = text; }
};

// The device is open, and the stored status says LOCK and LAST before any handler runs.
class SystemSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripted dialogs push to the same queue the handlers use, so a single Drain sees
        // both.
        ui.queue = &store->P_tCmd_Queue;
        store->Link.P_bUSB_OpenYn = true;
        DeviceStatus status;
        status.System_Lock = QStringLiteral("LOCK");
        status.System_Power_Mode = QStringLiteral("LAST");
        store->Link.SetStatus(status);
    }
    std::unique_ptr<ParameterStore> store = std::make_unique<ParameterStore>();
    ScriptedUi ui;
    // Members are initialised in the order they are declared, so store and ui already exist when
    // settings takes references to them.
    SystemSettings settings {*store, ui};
};

TEST_F(SystemSettingsTest, ClosedDeviceRefusesEveryKeyBeforeAnyDialog)
{
    // Every handler checks the connection before any dialog opens. The result is four "not
    // connected" messages, no dialogs, an unchanged label and an empty queue.
    store->Link.P_bUSB_OpenYn = false;
    for (auto op : {&SystemSettings::BT_SET_PSWClick, &SystemSettings::BT_SET_LCKClick,
                    &SystemSettings::BT_SET_PWRClick, &SystemSettings::BT_SET_DFTClick})
        (settings.*op)();
    EXPECT_EQ(ui.messages.size(), 4);
    EXPECT_EQ(ui.messages.front(), QStringLiteral("Message|The USB device is not connected."));
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_EQ(ui.lockLabel, QStringLiteral("---"));
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());
}

TEST_F(SystemSettingsTest, ChoicesAreStoredShownAndQueuedOnce)
{
    const struct
    {
        void (SystemSettings::*op)();
        const char *choice;
        const char *command; // empty: nothing queued
        const char *label;
    } cases[] = {
        {&SystemSettings::BT_SET_LCKClick, "UNLOCK", "F1:SYSTEM LOCK UNLOCK", "UNLOCK"},
        {&SystemSettings::BT_SET_LCKClick, "", "", "UNLOCK"}, // Escape: the stored state
        {&SystemSettings::BT_SET_PWRClick, "INITIAL", "F1:SYSTEM SETUP INIT", "INITIAL"},
        {&SystemSettings::BT_SET_PWRClick, "", "", "INITIAL"},
    };
    // The rows share one fixture and run in order. Each Escape row expects the label to keep the
    // choice the row before it stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        ui.choice = QLatin1String(c.choice);
        (settings.*c.op)();
        const QStringList queued = Drain(store->P_tCmd_Queue);
        // An accepted choice leaves exactly one command, the dialog's own, and Escape leaves none.
        EXPECT_EQ(queued, *c.command ? QStringList {QLatin1String(c.command)} : QStringList {});
        const bool lock = c.op == &SystemSettings::BT_SET_LCKClick;
        EXPECT_EQ(lock ? ui.lockLabel : ui.powerLabel, QLatin1String(c.label));
    }
    // The store keeps the accepted choices. The Escape rows do not reset them.
    EXPECT_EQ(store->Link.Status().System_Lock, QStringLiteral("UNLOCK"));
    EXPECT_EQ(store->Link.Status().System_Power_Mode, QStringLiteral("INITIAL"));

    // A changed password queues only the command the dialog pushed itself.
    ui.passwordChanged = true;
    settings.BT_SET_PSWClick();
    EXPECT_EQ(Drain(store->P_tCmd_Queue), QStringList {QStringLiteral("F1:SYSTEM PASSWD 4321")});
}

TEST_F(SystemSettingsTest, FactoryResetNeedsTheConfirmationThenWaitsWithTwoDots)
{
    // When the dialog is not confirmed, nothing is queued, the running flag stays off and the form
    // stays enabled.
    settings.BT_SET_DFTClick();
    EXPECT_TRUE(Drain(store->P_tCmd_Queue).isEmpty());
    EXPECT_FALSE(store->Link.System_Default_Running.load());
    EXPECT_TRUE(ui.enabled);

    ui.defaultConfirmed = true;
    // Once confirmed, the reset is queued and flagged as running, and the form is disabled. The
    // wait message is shown first with empty text and then set to the initializing text.
    settings.BT_SET_DFTClick();
    EXPECT_EQ(Drain(store->P_tCmd_Queue), QStringList {QStringLiteral("F1:SYSTEM DEFAULT")});
    EXPECT_TRUE(store->Link.System_Default_Running.load());
    EXPECT_FALSE(ui.enabled);
    EXPECT_TRUE(ui.waitShown);
    EXPECT_EQ(ui.waitTexts, (QStringList {QString(), QStringLiteral("System initializing..")}));
}

} // namespace
} // namespace zel
