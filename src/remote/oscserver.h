#pragma once

// The OSC surface: a UDP socket read on the window thread whenever
// its socket has a datagram, so a remote edit is one more window event and
// takes the road of a hand on a knob (SetField, one undo step per message,
// the 27 ms send spacing with the last value always sent). Senders outside
// the allow-list are ignored, each sender has a rate limit, and every
// refusal goes back as "/zel100/error s MESSAGE" with nothing changed.

#include "remote/oscrequest.h"
#include "remote/remotesettings.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace zel {

class EditHistory;
class LinkClock;
class TraceSink;
class UdpEndpoint;
struct ParameterStore;

// What only the window can do: the same roads as its keys. Each returns
// empty when done, else why not.
struct RemoteWindowRoads
{
    std::function<QString(MuteChannel channel, bool on)> setMute;
    std::function<QString(int preset)> loadPreset;
};

struct OscPeer
{
    QString host; // numeric; for a phone page, its client name
    QString port;
    // A phone page's WebSocket: it showed the token, so the allow-list does
    // not apply, its replies go to the phone sink, and it follows every
    // change for as long as it is connected.
    bool phone = false;
    bool operator==(const OscPeer &) const = default;
};

class OscServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSendGapMs = 27;
    static constexpr qint64 kSubscribeMs = 60'000;
    static constexpr qint64 kSubscribeGapMs = 20;
    // Datagrams read at one wake of the socket: a flood is read in slices,
    // the window's own events running in between.
    static constexpr int kDatagramsPerWake = 64;
    // Per sender: at most this many messages in a window of kRateWindowMs.
    static constexpr int kRateMessages = 200;
    static constexpr qint64 kRateWindowMs = 1000;
    // Senders remembered for the log and the rate limit: past this many (a
    // scan, forged source addresses) they are forgotten and start afresh.
    static constexpr int kMaxPeers = 1024;

    OscServer(ParameterStore &store, EditHistory &history, LinkClock &clock, TraceSink &log,
              RemoteWindowRoads roads = {}, QObject *parent = nullptr);
    ~OscServer() override;

    // Opens the UDP socket when the settings name a port; false (with the
    // reason logged) when it cannot.
    bool Listen(const RemoteSettings &settings);
    bool Listening() const { return m_socket != nullptr; }
    quint16 Port() const;

    // One decoded message from a sender (what the socket hands on).
    void Handle(const OscMessage &message, const OscPeer &peer);
    // Sends what waits for its spacing and is due; the timer calls it, tests
    // call it after steering the clock.
    void Flush();

    int RememberedPeers() const { return int(m_known.size() + m_rate.size()); }

    // Where the replies go; by default out of the server's socket.
    using ReplySink = std::function<void(const OscPeer &, const OscMessage &)>;
    void SetReplySink(ReplySink sink) { m_replySink = std::move(sink); }
    // Where a phone page's replies go.
    void SetPhoneSink(ReplySink sink) { m_phoneSink = std::move(sink); }
    // A peer gone: it follows nothing any more and is no longer remembered.
    void Forget(const OscPeer &peer);

private:
    struct Held
    {
        int row = 0;
        OscPeer peer;
    };
    struct Subscriber
    {
        qint64 until = 0;
        QHash<int, qint64> lastSent; // field index -> time
        QHash<int, int> waiting; // field index -> row, sent when its gap ends
    };

    void ReadSocket();
    // Whether a sender is heard at all: allowed and within its rate.
    bool Admit(const OscPeer &peer);
    void Reply(const OscPeer &peer, const OscMessage &message);
    void Refuse(const OscPeer &peer, const QString &why);
    bool RateAllows(const OscPeer &peer, qint64 now);
    void SetNow(const FieldRef &field, int row, const OscPeer &peer);
    void Answer(const OscPeer &peer, const FieldRef &field);
    void SendState(const OscPeer &peer);
    void SendPresetNames(const OscPeer &peer);
    void StoreChanged();
    void Arm();

    ParameterStore &m_store;
    EditHistory &m_history;
    LinkClock &m_clock;
    TraceSink &m_log;
    RemoteWindowRoads m_roads;
    std::vector<AllowedNet> m_allow;
    std::unique_ptr<UdpEndpoint> m_socket;
    std::unique_ptr<QSocketNotifier> m_notifier;
    ReplySink m_replySink;
    ReplySink m_phoneSink;
    std::map<int, Held> m_held; // field index -> newest row waiting for the send spacing
    QHash<QString, std::pair<qint64, int>> m_rate; // peer -> window start, count
    QHash<QString, bool> m_known; // peers seen (logged once)
    std::map<QString, std::pair<OscPeer, Subscriber>> m_subscribers;
    std::vector<int> m_sentRows; // every field's row as last seen by subscribers
    int m_observer = -1;
    QTimer m_timer;
};

} // namespace zel
