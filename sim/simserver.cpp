/*
 * Runs the simulated device for the driver. Start loads any saved state, opens the optional trace
 * and control socket, then Plug binds the SOCK_SEQPACKET listener whose path marks the device as
 * attached. Accept keeps a single connection, and ReadConnection hands each received message to
 * the DeviceModel and queues the Emissions it returns. Drain sends those Emissions in order once
 * each deadline passes, or turns one into an unplug. The model's generation counter is compared
 * with the last saved one, so changes reach the state file 200 ms after a burst begins, and on
 * Stop if still unsaved. Control answers one text command per control-socket line.
 */
#include "sim/simserver.h"

#include "core/unixaddress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zel::sim {

namespace {

// Size of the receive buffer; a larger message is detected through MSG_TRUNC and dropped whole.
constexpr int kMaxMessage = 65536;

// Makes bytes fit on one trace line: printable ASCII stays, anything else becomes \xNN in
// lower-case hex, and the backslash is escaped too so escapes stay unambiguous. For example, "A\n"
// becomes "A\x0a" and "\" becomes "\x5c".
QByteArray Printable(QByteArrayView bytes)
{
    // Trailing NUL padding is dropped so padded packets don't fill the trace with \x00.
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    QByteArray out;
    for (char c : bytes) {
        if (uchar(c) >= 0x20 && uchar(c) < 0x7F && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    }
    return out;
}

// Removes a leftover socket of an earlier run, but never another kind of file.
bool RemoveStaleSocket(const QByteArray &path, QString *error)
{
    struct stat st
    { };
    // Any lstat failure, not only a missing path, counts as nothing to remove.
    if (lstat(path.constData(), &st) != 0)
        return true;
    // A regular file or directory at the path is reported, not deleted.
    if (!S_ISSOCK(st.st_mode)) {
        *error = QStringLiteral("%1 exists and is not a socket").arg(QString::fromLocal8Bit(path));
        return false;
    }
    // ENOENT counts as success, because the socket may have vanished between lstat and unlink.
    return unlink(path.constData()) == 0 || errno == ENOENT;
}

// Accepts exactly "on" or "off" and writes *value only then; any other word leaves *value as it
// was and returns false.
bool OnOff(const QString &word, bool *value)
{
    if (word == QLatin1String("on") || word == QLatin1String("off")) {
        *value = word == QLatin1String("on");
        return true;
    }
    return false;
}

} // namespace

SimServer::SimServer(DeviceModel &model, ServerOptions options, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_options(std::move(options))
{
    // Single-shot because Drain restarts it with the wait for whichever reply is now at the head
    // of the queue.
    m_drainTimer.setSingleShot(true);
    connect(&m_drainTimer, &QTimer::timeout, this, &SimServer::Drain);
    m_saveTimer.setSingleShot(true);
    // Debounce: the save happens 200 ms after the first unsaved change, so a burst of writes costs
    // one file write.
    m_saveTimer.setInterval(200);
    connect(&m_saveTimer, &QTimer::timeout, this, &SimServer::SaveState);
    // Notes from the model go both to the trace, marked "--", and to stderr.
    m_model.SetNoteSink([this](const QString &note) {
        Trace("--", note.toUtf8());
        fprintf(stderr, "zel100-devsim: %s\n", qPrintable(note));
    });
}

SimServer::~SimServer()
{
    // Saves unsaved state and removes the socket path, so the driver sees the device leave when
    // the simulator ends.
    Stop();
}

bool SimServer::Start(QString *error)
{
    // The trace opens first so that Plug's "plugged" line below is already recorded.
    if (!m_options.tracePath.isEmpty()) {
        m_trace.setFileName(m_options.tracePath);
        if (!m_trace.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            *error = QStringLiteral("cannot open trace %1: %2").arg(m_options.tracePath, m_trace.errorString());
            return false;
        }
    }
    if (!m_options.statePath.isEmpty() && QFileInfo::exists(m_options.statePath)) {
        QFile f(m_options.statePath);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read state %1: %2").arg(m_options.statePath, f.errorString());
            return false;
        }
        QString why;
        // A failed parse aborts Start before anything is saved, so the damaged file is never
        // replaced.
        if (!StateFromJson(f.readAll(), &m_model.State(), &why)) {
            // Never overwrite a file we could not read: the user may want it.
            *error = QStringLiteral("state file %1 is damaged (%2); move it away to start afresh")
                         .arg(m_options.statePath, why);
            return false;
        }
    }
    // Taken after loading, so the loaded state is not counted as an unsaved change.
    m_savedGeneration = m_model.Generation();
    if (!m_options.controlPath.isEmpty()) {
        // Only a socket left by an earlier run is removed, never a file.
        if (!RemoveStaleSocket(QFile::encodeName(m_options.controlPath), error))
            return false;
        // Owned by this object; Stop deletes it explicitly.
        m_control = new QLocalServer(this);
        if (!m_control->listen(m_options.controlPath)) {
            *error = QStringLiteral("cannot listen on control socket %1: %2")
                         .arg(m_options.controlPath, m_control->errorString());
            return false;
        }
        connect(m_control, &QLocalServer::newConnection, this, &SimServer::ControlConnection);
    }
    if (m_options.startUnplugged)
        return true;
    // Start fails if the device socket cannot be made, even though the control socket is already
    // listening.
    return Plug(error);
}

void SimServer::Stop()
{
    // Compared rather than relying on the save timer, so a change still waiting on the 200 ms
    // debounce is written too.
    if (m_model.Generation() != m_savedGeneration)
        SaveState();
    Unplug();
    if (m_control) {
        m_control->close();
        delete m_control;
        m_control = nullptr;
    }
}

bool SimServer::Plug(QString *error)
{
    // Already plugged: a second "replug" is a no-op that reports success.
    if (m_listenFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_options.socketPath);
    // Bound under a temporary name and renamed into place once listening:
    // whoever sees the path appear (the driver's arrival) can connect at once.
    const QByteArray staging = path + ".new";
    sockaddr_un addr;
    // The staging name is one of the two paths checked because it is the longer one; if it fits in
    // sun_path, the final path fits too.
    if (path.isEmpty() || !UnixSocketAddress(staging, addr)) {
        *error = QStringLiteral("socket path empty or too long: %1").arg(m_options.socketPath);
        return false;
    }
    if (!RemoveStaleSocket(path, error) || !RemoveStaleSocket(staging, error))
        return false;
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SOCK_SEQPACKET keeps message boundaries, so each recv yields one whole message. The path
    // only appears at rename, after listen has succeeded.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0
        || rename(staging.constData(), path.constData()) != 0) {
        *error = QStringLiteral("cannot listen on %1: %2")
                     .arg(m_options.socketPath, QString::fromLocal8Bit(strerror(errno)));
        // Failure at any step closes the descriptor and removes the staging name, so nothing
        // half-made stays behind.
        if (fd >= 0)
            close(fd);
        unlink(staging.constData());
        return false;
    }
    m_listenFd = fd;
    m_listenNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &SimServer::Accept);
    Trace("--", "plugged");
    return true;
}

void SimServer::Unplug()
{
    // Dropped before the listener so the model hears Disconnected even when the device is pulled
    // mid-session.
    DropConnection();
    if (m_listenFd < 0)
        return;
    // Possibly inside this notifier's own signal: let Qt delete it later.
    m_listenNotifier->setEnabled(false);
    m_listenNotifier->deleteLater();
    m_listenNotifier = nullptr;
    close(m_listenFd);
    m_listenFd = -1;
    // Removing the path is what tells the driver the device has gone.
    unlink(QFile::encodeName(m_options.socketPath).constData());
    Trace("--", "unplugged");
}

void SimServer::Accept()
{
    // A failed accept, such as EAGAIN after a spurious wakeup, is ignored; the notifier fires
    // again on the next connection.
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // The editor holds one connection; a new open replaces the old one.
    DropConnection();
    m_connFd = fd;
    m_connNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_connNotifier, &QSocketNotifier::activated, this, &SimServer::ReadConnection);
    Trace("--", "connected");
}

void SimServer::DropConnection()
{
    // The queue and timer are cleared even with no connection, so no reply scheduled for a dropped
    // peer is sent to a later one.
    m_outgoing.clear();
    m_drainTimer.stop();
    if (m_connFd < 0)
        return;
    // Disabled before deleteLater because this can run inside this notifier's own activated signal
    // (from ReadConnection).
    m_connNotifier->setEnabled(false);
    m_connNotifier->deleteLater();
    m_connNotifier = nullptr;
    close(m_connFd);
    m_connFd = -1;
    // Called only when a connection really existed.
    m_model.Disconnected();
    Trace("--", "disconnected");
}

void SimServer::ReadConnection()
{
    QByteArray buffer(kMaxMessage, '\0');
    for (;;) {
        // MSG_TRUNC makes recv return the datagram's full length even when it exceeds the buffer;
        // that is how an oversized message is spotted. The loop reads until the socket is empty.
        const ssize_t n = recv(m_connFd, buffer.data(), size_t(buffer.size()), MSG_TRUNC);
        // Zero means the peer closed; any error except a would-block or an interrupt ends the
        // connection too. EINTR falls through to the return below, so the rest waits for the next
        // notifier activation.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            DropConnection();
            return;
        }
        if (n < 0)
            return;
        if (n > buffer.size()) {
            Trace("--", "message over 64 KiB dropped");
            continue;
        }
        const QByteArrayView message(buffer.constData(), n);
        Trace("RX", message);
        // Handle may queue an unplug that Drain carries out at once, which closes m_connFd; the
        // check below stops the loop reading a closed descriptor.
        Schedule(m_model.Handle(message));
        StateMaybeChanged();
        if (m_connFd < 0)
            return;
    }
}

void SimServer::Schedule(const QList<Emission> &emissions)
{
    // Each deadline is at least the remaining time of the last queued one. Example: a reply still
    // 50 ms away, then one with delayMs 0, gets 50 ms, not 0.
    for (const Emission &e : emissions) {
        // Replies keep their order: none is due before the one ahead of it.
        qint64 ms = e.delayMs;
        if (!m_outgoing.isEmpty())
            ms = std::max(ms, m_outgoing.back().due.remainingTime());
        m_outgoing.enqueue(Pending {e, QDeadlineTimer(ms, Qt::PreciseTimer)});
    }
    // Sends at once whatever is already due, including zero-delay replies.
    Drain();
}

void SimServer::Drain()
{
    while (!m_outgoing.isEmpty()) {
        // The head is always the earliest deadline, because Schedule never queues one before its
        // predecessor.
        const qint64 wait = m_outgoing.head().due.remainingTime();
        if (wait > 0) {
            m_drainTimer.start(int(wait));
            return;
        }
        const Emission e = m_outgoing.dequeue().emission;
        if (e.action == Emission::Unplug) {
            // Unplug calls DropConnection, which empties the queue, so nothing after this emission
            // is sent.
            Unplug();
            return;
        }
        // Without a connection the remaining replies have no receiver and are discarded.
        if (m_connFd < 0) {
            m_outgoing.clear();
            return;
        }
        Trace("TX", e.packet);
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; any send error
        // drops the connection.
        if (send(m_connFd, e.packet.constData(), size_t(e.packet.size()), MSG_NOSIGNAL) < 0) {
            DropConnection();
            return;
        }
    }
}

void SimServer::Trace(const char *direction, QByteArrayView bytes)
{
    if (!m_trace.isOpen())
        return;
    m_trace.write(QByteArray(direction) + ' ' + Printable(bytes) + '\n');
    // Flushed per line so the trace can be followed while the simulator runs.
    m_trace.flush();
}

void SimServer::StateMaybeChanged()
{
    // An active timer is left running, so a stream of changes cannot postpone the save
    // indefinitely.
    if (!m_options.statePath.isEmpty() && m_model.Generation() != m_savedGeneration && !m_saveTimer.isActive())
        m_saveTimer.start();
}

void SimServer::SaveState()
{
    if (m_options.statePath.isEmpty())
        return;
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed write
    // leaves the old state file whole.
    QSaveFile f(m_options.statePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(StateToJson(m_model.State())) < 0 || !f.commit()) {
        fprintf(stderr, "zel100-devsim: cannot write state %s: %s\n", qPrintable(m_options.statePath),
                qPrintable(f.errorString()));
        return;
    }
    // Updated only on success, so a failed save is retried on the next change or on Stop.
    m_savedGeneration = m_model.Generation();
}

void SimServer::ControlConnection()
{
    while (QLocalSocket *s = m_control->nextPendingConnection()) {
        // Each control client is deleted when it disconnects, so none is tracked here.
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            while (s->canReadLine()) {
                const QString line = QString::fromUtf8(s->readLine()).trimmed();
                // Every complete line gets exactly one answer line.
                s->write(Control(line).toUtf8() + '\n');
            }
            if (s->bytesAvailable() > 4096) // no line end in sight: not a client of ours
                s->disconnectFromServer();
        });
    }
}

QString SimServer::ControlHelp()
{
    return QStringLiteral("  unplug [N]            unplug now, or after N packets of the next \"B5\" reply\n"
                          "  at N KIND [P]         fault at the N-th frame from now (1 = next): unplug,\n"
                          "                        silent, garble (noise in the reply's head) or cut (only\n"
                          "                        the first P packets of the reply, default 1)\n"
                          "  frames                frames received since the last \"at\"\n"
                          "  replug                make the socket path appear again\n"
                          "  silent on|off         stop / resume answering\n"
                          "  garble on|off         garbled \"F3\" status text\n"
                          "  nonhex on|off         non-hexadecimal state image\n"
                          "  empty-version on|off  empty \"F5\"/\"F7\" version replies\n"
                          "  checksum-ng on|off    firmware checksum answered \"NG\"\n"
                          "  slow MS               delay every reply by MS milliseconds\n"
                          "  stuck OFFSET HEX|off  the image byte at OFFSET holds HEX whatever is written\n"
                          "  default-delay MS      delay of the factory-reset answer\n"
                          "  save                  write the state file now\n"
                          "  status                one line: plugged, connected, preset, versions\n"
                          "  quit                  save and end the simulator\n");
}

QString SimServer::Control(const QString &line)
{
    // w[1] is parsed as a decimal integer up front; number tells whether it was one, and each
    // command decides whether it needs it.
    const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty())
        return QStringLiteral("ERR empty command");
    const QString cmd = w[0];
    Faults &f = m_model.FaultSettings();
    bool number = false;
    const int arg = w.size() > 1 ? w[1].toInt(&number) : 0;
    struct Switch
    {
        const char *name;
        bool Faults::*flag;
    };
    // Maps each on/off command to a bool member of Faults through a member pointer, so one loop
    // handles all five switches.
    static constexpr Switch kSwitches[] = {{"silent", &Faults::silent},
                                           {"garble", &Faults::garbleStatus},
                                           {"nonhex", &Faults::nonHexImage},
                                           {"empty-version", &Faults::emptyVersion},
                                           {"checksum-ng", &Faults::checksumNg}};
    for (const Switch &s : kSwitches) {
        if (cmd == QLatin1String(s.name)) {
            if (w.size() != 2 || !OnOff(w[1], &(f.*s.flag)))
                return QStringLiteral("ERR usage: %1 on|off").arg(cmd);
            return QStringLiteral("OK");
        }
    }
    if (cmd == QLatin1String("unplug")) {
        if (w.size() == 1) {
            Unplug();
            return QStringLiteral("OK");
        }
        // "unplug 5" arms the fault in the model rather than unplugging now.
        if (!number || arg < 0)
            return QStringLiteral("ERR usage: unplug [N]");
        f.unplugAfterB5Packets = arg;
        return QStringLiteral("OK");
    }
    if (cmd == QLatin1String("at")) {
        // at N unplug|silent|garble|cut [P]
        FrameFault fault;
        bool keepOk = true;
        // Example: "at 2 cut 3" gives atFrame 2, kind Cut and keepPackets 3.
        fault.kind = w.size() >= 3 ? FrameFaultKind(w[2]) : FrameFault::None;
        fault.atFrame = arg;
        if (w.size() == 4)
            fault.keepPackets = w[3].toInt(&keepOk);
        // Only Cut may take the optional P (three or four words); every other kind must be exactly
        // three words, so "at 1 garble 2" is refused.
        const bool cutArgs = fault.kind == FrameFault::Cut ? w.size() <= 4 : w.size() == 3;
        if (!number || arg < 1 || fault.kind == FrameFault::None || !cutArgs || !keepOk || fault.keepPackets < 0)
            return QStringLiteral("ERR usage: at N unplug|silent|garble|cut [P]");
        m_model.ArmFrameFault(fault);
        return QStringLiteral("OK");
    }
    if (cmd == QLatin1String("frames"))
        return QStringLiteral("OK %1").arg(m_model.FramesSinceArmed());
    if (cmd == QLatin1String("replug")) {
        QString error;
        return Plug(&error) ? QStringLiteral("OK") : QStringLiteral("ERR ") + error;
    }
    if (cmd == QLatin1String("slow") || cmd == QLatin1String("default-delay")) {
        if (!number || arg < 0 || arg > 600000)
            return QStringLiteral("ERR usage: %1 MS").arg(cmd);
        if (cmd == QLatin1String("slow"))
            f.slowMs = arg;
        else
            m_model.SetFactoryDefaultDelay(arg);
        return QStringLiteral("OK");
    }
    if (cmd == QLatin1String("stuck")) {
        if (w.size() == 2 && w[1] == QLatin1String("off")) {
            f.stuckOffset = -1;
            return QStringLiteral("OK");
        }
        bool hex = false;
        // OFFSET is decimal and HEX is base 16, so "stuck 10 ff" makes byte 10 read 0xFF.
        const uint value = w.size() == 3 ? w[2].toUInt(&hex, 16) : 0;
        if (!number || arg < 0 || arg >= kImageSize || !hex || value > 0xFF)
            return QStringLiteral("ERR usage: stuck OFFSET HEX|off (OFFSET 0..%1)").arg(kImageSize - 1);
        f.stuckOffset = arg;
        f.stuckValue = quint8(value);
        return QStringLiteral("OK");
    }
    if (cmd == QLatin1String("save")) {
        SaveState();
        return QStringLiteral("OK");
    }
    if (cmd == QLatin1String("status")) {
        const DeviceState &s = m_model.State();
        return QStringLiteral("OK plugged=%1 connected=%2 preset=%3 bin=%4 frm=%5")
            .arg(Plugged())
            .arg(m_connFd >= 0)
            .arg(s.currentPreset)
            .arg(s.binVersion, s.frmVersion);
    }
    if (cmd == QLatin1String("quit")) {
        // Queued so this OK line is written back before the event loop ends.
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        return QStringLiteral("OK");
    }
    // simplified() folds the multi-line help into one line, because each command gets exactly one
    // answer line.
    return QStringLiteral("ERR unknown command; try: ") + ControlHelp().simplified();
}

} // namespace zel::sim
