// zel100-devsim: a ZEL-100 on a Unix socket, for the editor's sim backend.

#include "core/usb/simsocketpath.h"
#include "sim/simserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Self-pipe for signals: the handler writes to [1], and a QSocketNotifier on [0] wakes the event
// loop. Both stay -1 if pipe2 fails.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    // write is async-signal-safe, unlike any Qt call. Because the pipe is non-blocking, a full
    // pipe makes the write fail instead of hanging in the handler.
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
}

// SIGINT/SIGTERM end the simulator cleanly (state saved, socket removed).
void QuitOnSignals(QCoreApplication &app)
{
    // Without the pipe no handler is installed, so SIGINT and SIGTERM keep their default action
    // and end the process without the clean stop.
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    // Quitting only makes app.exec return; main then runs sim.Stop.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    // Zero-initialised, so sa_flags is 0.
    struct sigaction sa
    { };
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Returns fallback when the option is absent. A bad or negative value prints a message and clears
// *ok, but is still returned (0 when unparseable). *ok is never set true here, so one flag
// collects several checks.
int IntOption(const QCommandLineParser &p, const QString &name, int fallback, bool *ok)
{
    if (!p.isSet(name))
        return fallback;
    bool good = false;
    const int v = p.value(name).toInt(&good);
    if (!good || v < 0) {
        fprintf(stderr, "zel100-devsim: --%s needs a number >= 0\n", qPrintable(name));
        *ok = false;
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zel100-devsim"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("A simulated ZEL-100 for the editor's \"sim\" USB backend: a SOCK_SEQPACKET Unix socket,\n"
                       "one message per bulk transfer, every reply packet one 64-byte message. The device counts\n"
                       "as plugged in while the socket path exists.\n\nControl socket commands (one per line):\n")
        + zel::sim::SimServer::ControlHelp());
    p.addHelpOption();
    const QString defaultSocket = zel::usb::DefaultSimSocketPath();
    // Options given a default make p.value return it when absent. The others return an empty
    // string, which later means no state file or no trace.
    p.addOptions({
        {"socket", "Socket path of the device (default " + defaultSocket + ").", "PATH", defaultSocket},
        {"control", "Control socket for run-time faults (default: the socket path + \".ctl\"; \"none\" for none).",
         "PATH"},
        {"state", "Keep presets and settings in FILE across restarts (written atomically).", "FILE"},
        {"trace", "Append one line per message received (RX) and sent (TX) to FILE; \"--\" lines are events.", "FILE"},
        {"password", "Factory password, four digits (default 0000).", "DIGITS", "0000"},
        {"bin-version", "Main firmware version reported for \"F5\" (at most 5 characters, default 1.00).", "V", "1.00"},
        {"frm-version", "Second firmware version reported for \"F7\" (default 1.00).", "V", "1.00"},
        {"frm-new-version", "Version reported for \"F7\" after an accepted FRM upgrade (default 1.01).", "V", "1.01"},
        {"default-delay", "Milliseconds before the answer to \"SYSTEM DEFAULT\" (default 3000).", "MS", "3000"},
        {"slow", "Delay every reply by MS milliseconds.", "MS"},
        {"silent", "Answer nothing (a device that stopped answering)."},
        {"garble-status", "Answer \"F3\" with a garbled status text."},
        {"non-hex-image", "Answer \"B5\"/\"BF\" with a non-hexadecimal image."},
        {"empty-version", "Answer the version requests with empty packets."},
        {"checksum-ng", "Answer the firmware checksum request with \"NG\"."},
        {"unplug-after-b5", "Unplug after N packets of the first \"B5\" reply.", "N"},
        {"unplugged", "Start unplugged (no socket path until \"replug\")."},
    });
    p.process(app);

    bool ok = true;
    zel::sim::ModelOptions model;
    model.factory.password = p.value("password");
    model.factory.binVersion = p.value("bin-version");
    model.factory.frmVersion = p.value("frm-version");
    model.frmNewVersion = p.value("frm-new-version");
    // isSet is false for an option that was not given, even one with a default, so the fallback
    // 3000 applies then.
    model.factoryDefaultDelayMs = IntOption(p, "default-delay", 3000, &ok);
    const bool digits = model.factory.password.size() == 4
        && std::all_of(model.factory.password.begin(), model.factory.password.end(),
                       [](QChar c) { return c.isDigit(); });
    if (!digits) {
        fprintf(stderr, "zel100-devsim: --password needs four digits\n");
        ok = false;
    }
    for (const QString &v : {model.factory.binVersion, model.factory.frmVersion, model.frmNewVersion}) {
        // toLatin1 and toUtf8 agree only for pure ASCII: "1.0é" is 4 bytes in Latin-1 but 5 in
        // UTF-8. The size limit counts QChar units.
        if (v.isEmpty() || v.size() > 5 || v.toLatin1() != v.toUtf8()) {
            fprintf(stderr, "zel100-devsim: versions are 1 to 5 ASCII characters\n");
            ok = false;
        }
    }
    // Every option is checked before the return of 2, so all bad options are reported in one run.
    // The model is built first because the fault settings live inside it.
    zel::sim::DeviceModel device(model);
    zel::sim::Faults &faults = device.FaultSettings();
    faults.slowMs = IntOption(p, "slow", 0, &ok);
    // With no option given the fallback -1 is stored, a value the user cannot give because
    // IntOption refuses negatives.
    faults.unplugAfterB5Packets = IntOption(p, "unplug-after-b5", -1, &ok);
    faults.silent = p.isSet("silent");
    faults.garbleStatus = p.isSet("garble-status");
    faults.nonHexImage = p.isSet("non-hex-image");
    faults.emptyVersion = p.isSet("empty-version");
    faults.checksumNg = p.isSet("checksum-ng");
    if (!ok)
        return 2;

    zel::sim::ServerOptions server;
    server.socketPath = p.value("socket");
    // "none" becomes an empty path, for no control socket.
    server.controlPath = p.isSet("control") ? p.value("control") : server.socketPath + ".ctl";
    if (server.controlPath == QLatin1String("none"))
        server.controlPath.clear();
    server.statePath = p.value("state");
    server.tracePath = p.value("trace");
    server.startUnplugged = p.isSet("unplugged");

    // Before any socket appears: whoever sees one may stop the simulator at
    // once, and a stop must still save the state and remove the sockets (a
    // signal that comes during Start is acted on when the loop runs).
    QuitOnSignals(app);
    zel::sim::SimServer sim(device, server);
    QString error;
    // A failed start exits with 1, distinct from the 2 used for bad options.
    if (!sim.Start(&error)) {
        fprintf(stderr, "zel100-devsim: %s\n", qPrintable(error));
        return 1;
    }
    fprintf(stderr, "zel100-devsim: listening on %s\n", qPrintable(server.socketPath));
    const int rc = app.exec();
    // Runs once the event loop has finished, whether a signal or anything else called quit.
    sim.Stop();
    return rc;
}
