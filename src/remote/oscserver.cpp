/*
 * Runs the OSC server. A datagram from the UDP socket, or a message handed straight to Handle,
 * passes Admit (allow-list and per-host rate), is decoded by DecodeOscRequest, and is then
 * answered, refused or applied through SetField. A field edit that arrives within kSendGapMs of
 * the store's last group send waits in m_held, and the single-shot timer set by Arm lets Flush
 * send it later. The store observer calls StoreChanged, which compares every field with
 * m_sentRows, queues changed rows for each subscriber, and Flush sends each field at most once per
 * kSubscribeGapMs.
 */
#include "remote/oscserver.h"

#include "core/link/linkclock.h"
#include "core/tracelog.h"
#include "remote/oscwire.h"
#include "remote/udpendpoint.h"
#include "sections/fieldedit.h"
#include "state/edithistory.h"
#include "state/store.h"

#include <QSocketNotifier>

#include <limits>

namespace zel {

namespace {

QString KeyOf(const OscPeer &peer)
{
    // Subscribers and known clients are keyed by host and port, while m_rate counts per host
    // alone.
    return peer.host + u':' + peer.port;
}

QString SurfaceOf(const OscPeer &peer)
{
    return peer.phone ? QStringLiteral("Phone") : QStringLiteral("OSC");
}

int IndexOf(const FieldRef &field)
{
    // A linear search. The index found is what m_held and the subscriber tables store, and what
    // Flush turns back into a field through EveryField.
    const auto fields = EveryField();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == field)
            return int(i);
    }
    return -1;
}

OscMessage FieldMessage(const ParameterStore &store, const FieldRef &field, int row)
{
    OscMessage m;
    m.address = QLatin1StringView(kOscFieldPrefix) + OscFieldName(field);
    // A field message carries the value text first, then the row.
    m.args.push_back(OscArg {'s', 0, 0.0F, OscValueText(store, field, row)});
    m.args.push_back(OscArg {'i', row, 0.0F, {}});
    return m;
}

OscMessage TextMessage(const QString &address, const QString &text)
{
    return OscMessage {address, {OscArg {'s', 0, 0.0F, text}}};
}

bool Online(const ParameterStore &store)
{
    return store.Link.P_bUSB_OpenYn.load();
}

} // namespace

OscServer::OscServer(ParameterStore &store, EditHistory &history, LinkClock &clock, TraceSink &log,
                     RemoteWindowRoads roads, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_history(history)
    , m_clock(clock)
    , m_log(log)
    , m_roads(std::move(roads))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OscServer::Flush);
    // With no socket bound, the default sink drops replies.
    m_replySink = [this](const OscPeer &peer, const OscMessage &message) {
        if (m_socket)
            m_socket->Send(peer.host, peer.port, OscBytesOf(message));
    };
    // The observer ignores its arguments, so every store change leads to a full scan in
    // StoreChanged.
    m_observer = m_store.Observers.Add([this](int, int, const void *) { StoreChanged(); });
}

OscServer::~OscServer()
{
    // Removed first, so no store change reaches StoreChanged while the server is being torn down.
    m_store.Observers.Remove(m_observer);
    m_notifier.reset();
}

bool OscServer::Listen(const RemoteSettings &settings)
{
    // The allow-list and the logged problems take effect even when no port is set and false is
    // returned.
    m_allow = settings.allow;
    for (const QString &problem : settings.problems)
        m_log.Memo_Add(QStringLiteral("OSC: ") + problem);
    if (settings.oscPort == 0)
        return false;
    auto socket = std::make_unique<UdpEndpoint>();
    QString error;
    if (!socket->Bind(settings.bind, settings.oscPort, &error)) {
        m_log.Memo_Add(
            QStringLiteral("OSC: cannot listen on %1 port %2: %3").arg(settings.bind).arg(settings.oscPort).arg(error));
        return false;
    }
    m_socket = std::move(socket);
    m_notifier = std::make_unique<QSocketNotifier>(m_socket->Fd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &OscServer::ReadSocket);
    m_log.Memo_Add(QStringLiteral("OSC: listening on %1 port %2").arg(settings.bind).arg(Port()));
    return true;
}

quint16 OscServer::Port() const
{
    return m_socket ? m_socket->Port() : 0;
}

void OscServer::ReadSocket()
{
    // The datagrams that are there, without waiting for another; a flood
    // wakes the notifier again for the rest.
    for (int n = 0; m_socket && n < kDatagramsPerWake; ++n) {
        const std::optional<Datagram> d = m_socket->Receive(kMaxOscPacketBytes);
        if (!d)
            return;
        const OscPeer peer {d->host, d->port};
        QString why;
        // A truncated datagram is never parsed.
        const std::optional<OscMessage> message = d->truncated ? std::nullopt : OscMessageOfBytes(d->bytes, &why);
        // Handle runs Admit itself. A datagram that fails to parse is answered only if Admit lets
        // its sender in, so a disallowed or over-rate sender gets no reply.
        if (message)
            Handle(*message, peer);
        else if (Admit(peer))
            Refuse(peer, d->truncated ? QStringLiteral("message longer than %1 bytes").arg(kMaxOscPacketBytes) : why);
    }
}

void OscServer::Reply(const OscPeer &peer, const OscMessage &message)
{
    const ReplySink &sink = peer.phone ? m_phoneSink : m_replySink;
    if (sink)
        sink(peer, message);
}

void OscServer::Forget(const OscPeer &peer)
{
    // m_rate is keyed by host, so forgetting one port also resets the rate count of every other
    // port on that host.
    m_subscribers.erase(KeyOf(peer));
    m_known.remove(KeyOf(peer));
    m_rate.remove(peer.host);
}

void OscServer::Refuse(const OscPeer &peer, const QString &why)
{
    m_log.Memo_Add(QStringLiteral("%1 %2 refused: %3").arg(SurfaceOf(peer), KeyOf(peer), why));
    Reply(peer, TextMessage(QStringLiteral("/zel100/error"), why));
}

bool OscServer::RateAllows(const OscPeer &peer, qint64 now)
{
    // operator[] starts a new host at {0, 0}. Example: with 200 per 1000 ms, the 201st message
    // inside one window makes count 201 and is refused.
    auto &[start, count] = m_rate[peer.host];
    if (now - start >= kRateWindowMs) {
        start = now;
        count = 0;
    }
    return ++count <= kRateMessages;
}

bool OscServer::Admit(const OscPeer &peer)
{
    // The tables are emptied whole rather than pruned, which also resets every host's rate count.
    if (m_known.size() >= kMaxPeers)
        m_known.clear();
    if (m_rate.size() >= kMaxPeers)
        m_rate.clear();
    // m_known holds bare hosts for refused senders and host:port keys for admitted ones; the
    // bare-host entry keeps the refusal logged once per host.
    if (!peer.phone && !Allowed(m_allow, peer.host)) {
        if (!m_known.contains(peer.host))
            m_log.Memo_Add(QStringLiteral("OSC: ignored %1, not in OSC_ALLOW").arg(peer.host));
        m_known.insert(peer.host, false);
        return false;
    }
    if (!RateAllows(peer, m_clock.NowMs())) {
        // Told once per window, then quiet: answering a flood is a flood.
        if (m_rate[peer.host].second == kRateMessages + 1)
            Refuse(peer, QStringLiteral("too many messages; slow down"));
        return false;
    }
    // value() gives false for a missing key, so a sender's first admission is logged.
    if (!m_known.value(KeyOf(peer))) {
        m_known.insert(KeyOf(peer), true);
        m_log.Memo_Add(QStringLiteral("%1: new client %2").arg(SurfaceOf(peer), KeyOf(peer)));
    }
    return true;
}

void OscServer::Handle(const OscMessage &message, const OscPeer &peer)
{
    if (!Admit(peer))
        return;
    const qint64 now = m_clock.NowMs();
    const RemoteRequest request = DecodeOscRequest(message, m_store);
    using Kind = RemoteRequest::Kind;
    // Only edits need the device; asks, subscriptions, preset names and state are served while
    // off-line too.
    const bool edits = request.kind == Kind::FieldSet || request.kind == Kind::Mute || request.kind == Kind::PresetLoad;
    if (edits && !Online(m_store)) {
        Refuse(peer, QStringLiteral("OFF-LINE: the device is not connected; nothing changed"));
        return;
    }
    switch (request.kind) {
    case Kind::Error:
        Refuse(peer, request.error);
        return;
    case Kind::FieldAsk:
        Answer(peer, request.field);
        return;
    case Kind::FieldSet: {
        // The row passed decoding against the field's full range, but the store's volume limit may
        // cap it lower.
        if (request.row > FieldTopRow(m_store, request.field)) {
            Refuse(peer,
                   QStringLiteral("%1 is limited to row %2 by its volume limit")
                       .arg(OscFieldName(request.field))
                       .arg(FieldTopRow(m_store, request.field)));
            return;
        }
        // Example: last group send 10 ms ago gives a wait of 27 - 10 = 17, so the edit is held. At
        // 30 ms ago the wait is -3, and the edit is sent at once unless something is already held.
        const qint64 wait = kSendGapMs - (now - m_store.P_tGrp_Last_Time);
        if (wait <= 0 && m_held.empty()) {
            SetNow(request.field, request.row, peer);
        } else {
            // The newest value of a burst replaces the one before; it is sent
            // when the spacing ends.
            m_held[IndexOf(request.field)] = Held {request.row, peer};
            Arm();
        }
        return;
    }
    case Kind::Subscribe: {
        // operator[] creates the subscriber on its first subscribe; repeating the subscribe only
        // moves its deadline.
        auto &[who, sub] = m_subscribers[KeyOf(peer)];
        who = peer;
        sub.until = peer.phone ? std::numeric_limits<qint64>::max() : now + kSubscribeMs;
        // The first subscriber seeds m_sentRows with a scan that queues nothing, so subscribers
        // receive later changes, not the current values.
        if (m_sentRows.empty())
            StoreChanged();
        return;
    }
    case Kind::Mute: {
        // An unset road gives a refusal instead of a call.
        const QString refusal
            = m_roads.setMute ? m_roads.setMute(request.mute, request.on) : QStringLiteral("mutes are not served");
        if (!refusal.isEmpty())
            Refuse(peer, refusal);
        return;
    }
    case Kind::PresetLoad: {
        const QString refusal
            = m_roads.loadPreset ? m_roads.loadPreset(request.preset) : QStringLiteral("preset loads are not served");
        if (!refusal.isEmpty())
            Refuse(peer, refusal);
        return;
    }
    case Kind::PresetNames:
        SendPresetNames(peer);
        return;
    case Kind::State:
        SendState(peer);
        return;
    }
}

void OscServer::SetNow(const FieldRef &field, int row, const OscPeer &peer)
{
    // Begin and End bracket only the SetField call, so a refused edit still closes the bracket.
    m_history.Begin();
    const FieldEdit edit = SetField(m_store, field, row, this);
    m_history.End();
    if (!edit.refusal.isEmpty()) {
        Refuse(peer, edit.refusal);
        return;
    }
    // The send time moves only when commands were produced, so an edit that changes nothing does
    // not delay the next one.
    if (!edit.commands.isEmpty())
        m_store.P_tGrp_Last_Time = m_clock.NowMs();
}

void OscServer::Answer(const OscPeer &peer, const FieldRef &field)
{
    Reply(peer, FieldMessage(m_store, field, FieldValue(m_store, field)));
}

void OscServer::SendState(const OscPeer &peer)
{
    OscMessage m = TextMessage(QStringLiteral("/zel100/state"),
                               Online(m_store) ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"));
    // The selected preset number follows the ON-LINE or OFF-LINE text.
    m.args.push_back(OscArg {'i', m_store.Link.P_iPreset_Sel_No.load(), 0.0F, {}});
    Reply(peer, m);
}

void OscServer::SendPresetNames(const OscPeer &peer)
{
    OscMessage m {QStringLiteral("/zel100/preset/names"), {}};
    const DeviceStatus status = m_store.Link.Status();
    for (int n = 1; n <= kPresetCount; ++n)
        m.args.push_back(OscArg {'s', 0, 0.0F, status.Preset_Names[std::size_t(n)]});
    Reply(peer, m);
}

void OscServer::Flush()
{
    const qint64 now = m_clock.NowMs();
    // One held edit per call, lowest field index first. Arm at the end restarts the timer for the
    // rest, with no wait if this edit moved no send time.
    if (!m_held.empty() && now - m_store.P_tGrp_Last_Time >= kSendGapMs) {
        const auto first = m_held.begin();
        const FieldRef field = EveryField()[std::size_t(first->first)];
        const Held held = first->second;
        m_held.erase(first);
        // The device may have gone off-line while the edit was held.
        if (Online(m_store))
            SetNow(field, held.row, held.peer);
        else
            Refuse(held.peer, QStringLiteral("OFF-LINE: the device is not connected; nothing changed"));
    }
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        auto &[peer, sub] = it->second;
        // Expiry is checked only here, so an expired subscriber stays in the table until the next
        // flush.
        if (now >= sub.until) {
            it = m_subscribers.erase(it);
            continue;
        }
        for (auto w = sub.waiting.begin(); w != sub.waiting.end();) {
            // A field never sent defaults to -kSubscribeGapMs, so it is due at once. Example: sent
            // at 100 ms, a newer row queued at 110 waits until 120.
            if (now - sub.lastSent.value(w.key(), -kSubscribeGapMs) >= kSubscribeGapMs) {
                Reply(peer, FieldMessage(m_store, EveryField()[std::size_t(w.key())], w.value()));
                sub.lastSent[w.key()] = now;
                w = sub.waiting.erase(w);
            } else {
                ++w;
            }
        }
        ++it;
    }
    Arm();
}

void OscServer::StoreChanged()
{
    // Nobody follows: no scan; the next subscriber starts from the store.
    if (m_subscribers.empty()) {
        m_sentRows.clear();
        return;
    }
    const auto fields = EveryField();
    // On the first scan every row is recorded but nothing is queued.
    const bool first = m_sentRows.empty();
    if (first)
        m_sentRows.resize(fields.size());
    bool any = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int row = FieldValue(m_store, fields[i]);
        if (!first && row == m_sentRows[i])
            continue;
        m_sentRows[i] = row;
        if (first)
            continue;
        // Each subscriber gets the change, which overwrites any older unsent row for that field.
        for (auto &[key, entry] : m_subscribers)
            entry.second.waiting[int(i)] = row;
        any = true;
    }
    // Flush sends what is due and re-arms the timer for the rest.
    if (any)
        Flush();
}

void OscServer::Arm()
{
    const qint64 now = m_clock.NowMs();
    // -1 means nothing waits. Example: with edits held and the last send 20 ms ago, wait is 7.
    // Queued subscriber rows cap it at 20, so min(7, 20) gives 7.
    qint64 wait = -1;
    if (!m_held.empty())
        wait = std::max<qint64>(0, kSendGapMs - (now - m_store.P_tGrp_Last_Time));
    for (const auto &[key, entry] : m_subscribers) {
        if (!entry.second.waiting.isEmpty())
            wait = wait < 0 ? kSubscribeGapMs : std::min(wait, kSubscribeGapMs);
    }
    if (wait >= 0)
        m_timer.start(int(wait));
    else
        m_timer.stop();
}

} // namespace zel
