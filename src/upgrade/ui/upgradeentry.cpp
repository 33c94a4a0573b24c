/*
 * Carries out the UPGRADE key's choice. It shows TFupg_msg first. For the software choice it
 * starts the updater program. For the hardware choice it checks the connection and versions, then
 * runs the progress window with a new UpgradeRunner. Every window goes through RunModal, which
 * dresses it, centres it and runs its modal loop, with the context's showHook queued to run once
 * that loop is going. The result tells the caller which way the choice ended.
 */
#include "upgradeentry.h"

#include "tfupg_msg.h"
#include "tfupg_sts.h"

#include "core/linkstate.h"
#include "ui/dialogs/dialogservice.h"
#include "upgrade/preciseclock.h"
#include "upgrade/updaterlauncher.h"
#include "upgrade/upgraderunner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace zel {

namespace {

// Centres the dialog over the given widget's frame, or over the primary screen's free area when
// there is none. An 800x500 dialog over an area centred at (960, 540) moves to (560, 290). With no
// valid area the dialog stays where it is.
void Place(QWidget &dialog, const QWidget *over)
{
    QRect area;
    if (over)
        area = over->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

// ownPicture: the window keeps the picture drawn for its own layout (the
// blue progress window) instead of the program's dialog picture.
void RunModal(ZelDialog &dialog, const UpgradeEntryContext &context, bool ownPicture = false)
{
    if (context.look && !ownPicture)
        context.look(dialog);
    Place(dialog, context.parent);
    if (context.showHook)
        QTimer::singleShot(0, &dialog, [&dialog, &context] { context.showHook(dialog); });
    dialog.exec();
}

void Notice(const UpgradeEntryContext &context, const QString &text)
{
    if (context.dialogs)
        context.dialogs->X_Msg(text, QStringLiteral("Message"), 1, 2, 0);
}

} // namespace

UpgradeEntryResult BT_UPGRADEClick(const UpgradeEntryContext &context)
{
    int select = TFupg_msg::SelectClose;
    {
        TFupg_msg dialog(context.parent);
        RunModal(dialog, context);
        select = dialog.p_iSelect;
    }
    if (select == TFupg_msg::SelectSoftware) {
        const QString updater = FindUpdater(context.sPath);
        if (updater.isEmpty())
            return UpgradeEntryResult::UpdaterMissing;
        // A startProgram set in the context replaces the detached start.
        const auto start = context.startProgram ? context.startProgram : StartProgramDetached;
        return start(updater) ? UpgradeEntryResult::UpdaterStarted : UpgradeEntryResult::UpdaterFailed;
    }
    if (select == TFupg_msg::SelectHardware)
        return FirmwareUpgradeChoice(context);
    return UpgradeEntryResult::Closed;
}

UpgradeEntryResult FirmwareUpgradeChoice(const UpgradeEntryContext &context)
{
    // A missing state is treated the same as a closed device.
    if (!context.state || !context.state->P_bUSB_OpenYn.load()) {
        Notice(context, QStringLiteral("The USB device is not connected."));
        return UpgradeEntryResult::NotConnected;
    }
    // Without a versions callback, default-constructed versions go to AnyUpgradeNeeded.
    const UpgradeVersions versions = context.versions ? context.versions() : UpgradeVersions {};
    if (!AnyUpgradeNeeded(versions)) {
        Notice(context, QStringLiteral("No need to upgrade."));
        return UpgradeEntryResult::NoNeed;
    }
    // The pause after each block is most of the transfer's time; the
    // precise clock keeps it from rounding up to the next millisecond.
    static PreciseLinkClock preciseClock;
    LinkClock &clock = context.clock ? *context.clock : preciseClock;
    // The runner receives the context's timings, so tests can shorten the waits.
    auto runner = std::make_unique<UpgradeRunner>(*context.usb, *context.state, clock, versions, context.sPath,
                                                  context.timings);
    TFupg_sts window(std::move(runner), context.parent);
    RunModal(window, context, true);
    // FirmwareShown is returned once the window closes, whatever the transfer's outcome was.
    return UpgradeEntryResult::FirmwareShown;
}

} // namespace zel
