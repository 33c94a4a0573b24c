#pragma once

// What the UPGRADE key of the settings panel does after its click test:
// offers the two upgrades and carries out the one chosen. The window that
// owns the key supplies this context once.

#include "upgrade/firmwareupgrade.h"
#include "upgrade/upgradesequence.h"

#include <QString>

#include <functional>

class QWidget;

namespace zel {

class DialogService;
class LinkClock;
class LinkState;
class UsbTransport;
class ZelDialog;

struct UpgradeEntryContext
{
    QWidget *parent = nullptr; // the main window; the dialogs centre over it
    DialogService *dialogs = nullptr; // X_Msg
    UsbTransport *usb = nullptr;
    LinkState *state = nullptr; // P_bUSB_OpenYn and the device lock
    LinkClock *clock = nullptr; // the transfer's waits; none: a PreciseLinkClock
    QString sPath; // the program folder, with its trailing separator
    std::function<UpgradeVersions()> versions; // as the connection identified them
    // Dresses each window before it shows (the main window gives the choice
    // dialog its grey picture).
    std::function<void(ZelDialog &)> look;
    // Runs on each window once it shows inside its modal loop (tests).
    std::function<void(ZelDialog &)> showHook;
    // Starts a program; replaced in tests.
    std::function<bool(const QString &)> startProgram;
    UpgradeTimings timings;
};

enum class UpgradeEntryResult {
    Closed, // CLOSE or Escape
    UpdaterStarted,
    UpdaterMissing, // the choice does nothing then
    UpdaterFailed,
    NotConnected, // "The USB device is not connected."
    NoNeed, // "No need to upgrade."
    FirmwareShown, // the progress window ran
};

// BT_UPGRADEClick after its click test.
UpgradeEntryResult BT_UPGRADEClick(const UpgradeEntryContext &context);

// Only the firmware part: the checks of the "ZEL100 H/W" choice and the
// progress window.
UpgradeEntryResult FirmwareUpgradeChoice(const UpgradeEntryContext &context);

} // namespace zel
