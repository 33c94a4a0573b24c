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
}

LinkSession::~LinkSession()
{
    m_detector.reset();
    Stop();
}

void LinkSession::Start()
{
    if (m_port)
        return;
    const PortTimings timings = LoadPortTimings(m_options.sPath + QStringLiteral("Setup_ZEL100.INI"));
    m_port = std::make_unique<TUSBPortThread>(m_queue, m_state, m_usb, *m_portUi, m_clock, timings);
    m_port->Start();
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
