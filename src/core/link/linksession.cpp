#include "core/link/linksession.h"

#include "core/link/drivertransport.h"

namespace zel {

LinkSession::LinkSession(CommandQueue &queue, LinkState &state, UsbTransport &usb, ConnectionUi &window,
                         QObject *context, LinkClock &clock, Options options)
    : m_queue(queue)
    , m_state(state)
    , m_usb(usb)
    , m_clock(clock)
    , m_options(std::move(options))
    , m_portUi(std::make_unique<QueuedLinkUi>(window, context))
    , m_connection(std::make_unique<Connection>(queue, state, usb, window, clock, m_options.sPath))
{
    if (m_options.watchDevice)
        m_detector = ConnectDetector(*m_connection);
    // Why the driver could not open or lost the device belongs in the log
    // window, beside the trace of what the editor did.
    m_usb.SetTrace(m_portUi.get());
    PortHooks hooks;
    hooks.ensureRunning = [this] { return EnsurePortRunning(); };
    hooks.waitDone = [this](quint64 number) {
        // Bounded: a port thread stuck in a long exchange must not hold the
        // window for ever.
        return !m_port || m_queue.WaitDone(number, std::chrono::seconds(10));
    };
    m_connection->SetPortHooks(std::move(hooks));
}

LinkSession::~LinkSession()
{
    m_detector.reset();
    m_usb.SetTrace(nullptr);
    Stop();
}

void LinkSession::Start()
{
    if (m_port)
        return;
    m_port = MakePortThread();
    m_port->Start();
}

std::unique_ptr<TUSBPortThread> LinkSession::MakePortThread()
{
    const PortTimings timings = m_options.timings
        ? *m_options.timings
        : LoadPortTimings(m_options.sPath + QStringLiteral("Setup_ZEL100.INI"));
    return std::make_unique<TUSBPortThread>(m_queue, m_state, m_usb, *m_portUi, m_clock, timings);
}

bool LinkSession::EnsurePortRunning()
{
    // Not started (a window without a link): nothing to mend.
    if (!m_port || !m_port->Finished())
        return true;
    // The thread ended on an error. Nothing may wait for it, so the next
    // ON-LINE gets a new one; what was queued while none ran belongs to the
    // old connection and is dropped the way OFF-LINE commands are.
    m_port.reset();
    m_queue.ResetStop();
    m_portUi->Memo_Add(QStringLiteral("USB PORT THREAD RESTART"));
    m_port = MakePortThread();
    while (const std::optional<TCOMMAND_MSG> stale = m_queue.TryTake())
        m_port->Process(*stale);
    m_port->Start();
    return true;
}

void LinkSession::Stop()
{
    if (m_port)
        m_port->Terminate();
}

bool LinkSession::Running() const
{
    return m_port && !m_port->Finished();
}

} // namespace zel
