#pragma once

// The four operations the editor needs from the device, behind one small
// interface so the port thread and the connection logic can be driven by a
// scripted fake in tests and by the driver library in the program.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

namespace zel {

class TraceSink;

// A failure inside the transport that the caller cannot act on; the port
// thread logs it as "USB ERR : " and ends.
class UsbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class UsbTransport
{
public:
    virtual ~UsbTransport() = default;

    // 0 when the device is open and ready for transfers.
    virtual int Open() = 0;
    // Why the last Open could not use the settings, for the user (what is
    // wrong and where); empty when it did not say.
    virtual QString OpenProblem() const { return {}; }
    // Harmless when nothing is open.
    virtual void Close() = 0;
    // One bulk OUT transfer of exactly these bytes.
    virtual void Write(QByteArrayView bytes) = 0;
    // One 64-byte packet; bytes that did not arrive are zero. Returns within
    // a bounded time even when the device sends nothing.
    virtual QByteArray Read() = 0;
    // Where the transport's own lines go (why an open failed, a lost
    // device); nullptr: its default. Safe to call from the window thread.
    virtual void SetTrace(TraceSink *sink) { (void)sink; }
};

} // namespace zel
