#pragma once

// The editor's one device link: the command queue's consumer (the port
// thread), the connection that opens, identifies and loads the device, the
// device detector, and the queued view the port thread has of the window.
// The program, the screenshot tool, the tests and the benchmarks all build
// the link through this class.
//
// Two roads meet here:
//   - a reply: the port thread reads it and tells the window through the
//     queued view, in the order it happened; a complete state image is the
//     event State_Image_Ready, after the lines that led to it;
//   - an edit: the window pushes commands to the queue and returns. The
//     window never takes the device lock; only the port thread does, and the
//     two direct exchanges (the version requests of the connection and the
//     firmware transfer) take it for their own exchange.

#include "core/link/connection.h"
#include "core/link/portthread.h"

#include <QString>

#include <memory>
#include <optional>

class QObject;

namespace zel {

class UsbDetector;

class LinkSession
{
public:
    struct Options
    {
        QString sPath; // program folder with its trailing separator
        bool watchDevice = true; // create the device detector
        // The port thread's timings; unset: the defaults with the silence
        // limits of the settings file (benchmarks set the waits themselves).
        std::optional<PortTimings> timings;
    };

    // `window` is told on its own thread (`context`'s); the port thread's
    // silence limits come from the settings file in the program folder.
    LinkSession(CommandQueue &queue, LinkState &state, UsbTransport &usb, ConnectionUi &window, QObject *context,
                LinkClock &clock, Options options);
    ~LinkSession();
    LinkSession(const LinkSession &) = delete;
    LinkSession &operator=(const LinkSession &) = delete;

    // Starts the queue's consumer; until then commands wait in the queue.
    void Start();
    // Asks the port thread to end and waits for it.
    void Stop();

    Connection &Link() { return *m_connection; }
    const Connection &Link() const { return *m_connection; }
    // The port thread's view of the window.
    LinkUi &PortUi() { return *m_portUi; }
    bool Running() const;
    // Starts a new port thread if the last one ended on an error.
    bool EnsurePortRunning();

private:
    std::unique_ptr<TUSBPortThread> MakePortThread();

    CommandQueue &m_queue;
    LinkState &m_state;
    UsbTransport &m_usb;
    LinkClock &m_clock;
    Options m_options;
    std::unique_ptr<QueuedLinkUi> m_portUi;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<UsbDetector> m_detector;
    std::unique_ptr<TUSBPortThread> m_port;
};

} // namespace zel
