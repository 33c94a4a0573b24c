#pragma once

// The one worker that talks to the device for every queued command: takes
// commands from the queue, frames and writes them, waits what each class
// needs, reads the reply in 64-byte packets and acts on it.

#include "core/commandqueue.h"
#include "core/linkstate.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <limits>
#include <optional>
#include <thread>

namespace zel {

class LinkClock;
class LinkUi;
class UsbTransport;

struct PortTimings
{
    quint32 ackWaitMs = 7; // after every write that gets a reply
    quint32 statusExtraWaitMs = 577; // "F3": on top of the 7 ms
    quint32 dumpWaitMs = 300; // "BF"
    quint32 defaultPollMs = 1000; // factory default: between empty reads
    // A device that stays attached but goes silent must not keep the editor
    // loading for ever; these bound the silence (settings of the program).
    qint64 imageSilenceLimitMs = 10'000;
    qint64 defaultSilenceLimitMs = 120'000;
};

// The two silence limits from the [LINK] section of the settings file
// (keys IMAGE_SILENCE_MS and DEFAULT_SILENCE_MS, in milliseconds), and the
// wait after each acknowledged command (ACK_WAIT_MS, default 7: lower it for
// the simulator only); a missing or unusable value keeps the default.
PortTimings LoadPortTimings(const QString &iniFile);

class TUSBPortThread
{
public:
    TUSBPortThread(CommandQueue &queue, LinkState &state, UsbTransport &usb, LinkUi &ui, LinkClock &clock,
                   PortTimings timings = {});
    ~TUSBPortThread();
    TUSBPortThread(const TUSBPortThread &) = delete;
    TUSBPortThread &operator=(const TUSBPortThread &) = delete;

    void Start();
    // Asks the loop to end and waits for it; a wait in progress ends at its
    // next packet or pause.
    void Terminate();
    // The loop has ended, or is ending: terminated, or given up on an error
    // (a new thread must then be started).
    bool Finished() const { return m_finished.load(); }

    // One pass of the loop for a command already taken from the queue.
    // Returns false when an error ended the thread's work.
    bool Process(const TCOMMAND_MSG &msg);

private:
    void Execute();
    void Handle(const QString &cls, const QByteArray &frame, quint32 gapMs);
    // Waits until the command asking for a gap is that far from the last write.
    void KeepGap(quint32 gapMs);
    void ExchangeAck(const QByteArray &frame);
    void ExchangeStatus(const QByteArray &frame);
    void ExchangeImage(const QString &cls, const QByteArray &frame);
    void ExchangeUpload();
    void ReadStatus();
    void RunFollowUp();
    void FactoryDefaultWait();
    void FinishWaitWithoutReply(const QString &logLine);
    void StopOnError(const QString &reason);

    enum class ImageEnd { Complete, Unplugged, Silent, Terminated };
    ImageEnd ReceiveImage(const QString &cls, QByteArray *buffer);
    void DeliverB5(const QByteArray &buffer, ImageEnd end);
    void DeliverBF(const QByteArray &buffer);

    CommandQueue &m_queue;
    LinkState &m_state;
    UsbTransport &m_usb;
    LinkUi &m_ui;
    LinkClock &m_clock;
    const PortTimings m_timings;

    std::atomic<bool> m_terminate {false};
    std::atomic<bool> m_finished {false};
    // The command being carried out is the "B5" of a save to a PC file.
    bool m_imageToFile = false;
    // When the last exchange began writing (NowMs); long ago at first.
    qint64 m_lastWriteMs = std::numeric_limits<qint64>::min() / 2;
    std::thread m_thread;
};

// The image text of a received "B5"/"BF" buffer: the bytes from offset 7 up
// to the fourth-last byte; empty when the buffer holds fewer than 11 bytes.
QByteArray ImageTextOf(const QByteArray &buffer);

// Writes the image text and a line end to the file whole or not at all.
// Returns an empty text on success, otherwise the reason.
QString WriteImageFile(const QString &fileName, const QByteArray &imageText);

} // namespace zel
