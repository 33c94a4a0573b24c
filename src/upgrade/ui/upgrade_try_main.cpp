// zel_upgrade_try: the UPGRADE key's road without the main window, against
// the device (or the simulator) the driver library is set up for. Opens the
// device as ON-LINE does, reads its versions and the image files under
// System, and shows the choice dialog. With --screenshot DIR it runs
// offscreen by itself: chooses "ZEL100 H/W" and saves both windows during
// the transfer as PNG files.
#include "tfupg_msg.h"
#include "tfupg_sts.h"
#include "upgradeentry.h"

#include "core/app/programfolders.h"
#include "core/commandqueue.h"
#include "core/link/connection.h"
#include "core/link/drivertransport.h"
#include "core/link/nulllinkui.h"
#include "core/linkstate.h"
#include "core/usb/zel100_winusb.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/imagestore.h"
#include "upgrade/preciseclock.h"
#include "upgrade/upgraderunner.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>

#include <cstdio>

namespace {

// The connection's window side on standard error.
class TryUi : public zel::NullConnectionUi
{
public:
    // Memo lines, LED text and the version plates all go to standard error, so a run without the
    // main window can still be followed.
    void Memo_Add(const QString &sT) override { Print(sT); }
    void LED_Display(const QString &line1, const QString &line2) override
    {
        Print(line1 + QStringLiteral(" / ") + line2);
    }
    void Version_SW_Plate(const QString &text) override { Print(text); }
    void Version_HW_Plate(const QString &text) override { Print(text); }
    // The connection calls this during its waits; processing events here keeps the dialogs and
    // timers alive.
    void Process_Messages() override { QCoreApplication::processEvents(); }

private:
    // UTF-8 keeps non-ASCII text intact on the way to standard error.
    static void Print(const QString &line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }
};

// Processes events until the condition holds or the time is up.
bool Pump(const std::function<bool()> &done, int ms)
{
    // The condition is tested before the time check, so it is tried at least once. Each pass
    // processes events for up to 10 ms, and a condition that is never true turns this into a pause
    // of about ms.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The firmware upgrade against the configured device."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Run unattended and save PNG files into DIR."),
                      QStringLiteral("DIR")});
    parser.process(app);
    const QString shots = parser.value(QStringLiteral("screenshot"));

    // The driver is configured with the program folder before any transport or connection object
    // is created.
    const QString sPath = zel::ProgramPath(QCoreApplication::applicationDirPath());
    USB_Configure(sPath.toUtf8().constData());
    zel::CommandQueue queue;
    zel::LinkState state;
    zel::DriverTransport usb;
    zel::PreciseLinkClock clock;
    TryUi ui;
    zel::Connection connection(queue, state, usb, ui, clock, sPath);
    // The detector is kept as a local so it lives for the whole run.
    const auto detector = zel::ConnectDetector(connection);
    // This power-on click opens the device and fills the connection's version fields before the
    // versions callback below reads them.
    connection.IM_UNT_PWRClick();

    // The pictures are drawn at twice the size, matching the progress window's own picture.
    const zel::TFimage_form pictures(2.0);
    zel::DialogService dialogs(nullptr, queue, zel::DialogContextFrom(state));
    // Only the choice dialog is dressed here; RunModal skips the look for the progress window,
    // which keeps its blue picture.
    const auto look = [&pictures](zel::ZelDialog &dialog) {
        if (qobject_cast<zel::TFupg_msg *>(&dialog))
            dialog.SetBackground(pictures.MessagePicture(zel::MessageColour::Grey, false));
    };
    // Message dialogs named "TFmsg" get the red picture; all others get grey.
    dialogs.SetLookHook([&](zel::ZelDialog &dialog) {
        const bool red = dialog.objectName() == QLatin1String("TFmsg");
        dialog.SetBackground(pictures.MessagePicture(red ? zel::MessageColour::Red : zel::MessageColour::Grey, red));
    });

    zel::UpgradeEntryContext context;
    context.dialogs = &dialogs;
    context.usb = &usb;
    context.state = &state;
    context.clock = &clock;
    context.sPath = sPath;
    context.look = look;
    // The versions are read from the connection when the callback runs, not when the context is
    // filled.
    context.versions = [&connection] {
        return zel::UpgradeVersions {connection.P_sVersion_HW_Bin, connection.P_sVersion_HW_Frm,
                                     connection.P_sVersion_SW_Bin, connection.P_sVersion_SW_Frm};
    };

    bool shotsTaken = false;
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // In screenshot mode every message dialog is rejected as soon as it shows, so a notice
        // cannot block the unattended run.
        dialogs.SetShowHook([](zel::ZelDialog &dialog) { dialog.reject(); });
        context.showHook = [&](zel::ZelDialog &dialog) {
            if (auto *choice = qobject_cast<zel::TFupg_msg *>(&dialog)) {
                // The 200 ms pause lets the dialog paint before it is grabbed.
                Pump([] { return false; }, 200);
                choice->grab().save(shots + QStringLiteral("/upgrade_choice.png"));
                // BT_SW carries the "ZEL100 H/W" caption, so this takes the firmware path.
                choice->BT_SW->click();
                return;
            }
            auto *progress = qobject_cast<zel::TFupg_sts *>(&dialog);
            if (!progress)
                return;
            // Midway through the BIN image, then at the end.
            const bool midway
                = Pump([&] { return progress->C_BIN_PRG->value() > progress->C_BIN_PRG->maximum() * 2 / 5; }, 60000);
            progress->grab().save(shots + QStringLiteral("/upgrade_progress_running.png"));
            // Both conditions are awaited, for up to two minutes, so the final grab shows the
            // enabled close key.
            Pump([&] { return !progress->Running() && progress->C_BT_CLS->isEnabled(); }, 120000);
            Pump([] { return false; }, 200);
            progress->grab().save(shots + QStringLiteral("/upgrade_progress_done.png"));
            // The run counts as successful only if the midway shot caught the bar in motion.
            shotsTaken = midway;
            progress->C_BT_CLS->click();
        };
    }

    const zel::UpgradeEntryResult result = zel::BT_UPGRADEClick(context);
    std::fprintf(stderr, "result: %d\n", int(result));
    {
        // The device is closed under the device lock, so no transfer can be using it at that
        // moment.
        std::lock_guard lock(state.DeviceLock);
        usb.Close();
    }
    // Without screenshots the exit code is always 0; with them, it is 1 unless the midway shot was
    // taken.
    return shots.isEmpty() || shotsTaken ? 0 : 1;
}
