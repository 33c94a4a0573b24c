#pragma once

// The simulated ZEL-100: takes the messages the editor writes (one message
// per bulk transfer) and says which 64-byte packets to answer with and when.
// No sockets or timers here; the program around it does the I/O.

#include "sim/devicestate.h"
#include "sim/frameparser.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace zel::sim {

// Things that go wrong, switchable at run time.
struct Faults
{
    bool silent = false; // answers nothing at all
    bool garbleStatus = false; // "F3" status with a non-hex length and broken fields
    bool nonHexImage = false; // "B5"/"BF" image with a non-hexadecimal pair
    bool emptyVersion = false; // "F5"/"F7" version replies are empty packets
    bool checksumNg = false; // the firmware checksum answer is "NG"
    int slowMs = 0; // added before every reply
    int unplugAfterB5Packets = -1; // >= 0: the next "B5" reply stops after so many packets and the device unplugs
    // >= 0: a stuck register; the image byte at this offset holds
    // `stuckValue` whatever was written, as the next state read shows.
    int stuckOffset = -1;
    quint8 stuckValue = 0;
};

// One fault armed for one frame: the N-th frame received after arming
// (1 = the next one), whatever its class, so a test can hit every exchange
// of a road in turn.
struct FrameFault
{
    enum Kind { None, Unplug, Silent, Garble, Cut } kind = None;
    int atFrame = 0; // counted from the arming
    int keepPackets = 1; // Cut: packets of the reply that still go out
};

// The texts of the kinds ("unplug", "silent", "garble", "cut"); None for
// any other text.
FrameFault::Kind FrameFaultKind(const QString &word);

struct Emission
{
    enum Action { Send, Unplug } action = Send;
    QByteArray packet; // 64 bytes for Send
    int delayMs = 0; // after the message that caused it
};

struct ModelOptions
{
    FactoryOptions factory;
    QString frmNewVersion = QStringLiteral("1.01"); // reported after an accepted FRM upgrade
    int factoryDefaultDelayMs = 3000;
};

class DeviceModel
{
public:
    explicit DeviceModel(ModelOptions options = {});

    QList<Emission> Handle(QByteArrayView message);

    DeviceState &State() { return m_state; }
    const DeviceState &State() const { return m_state; }
    Faults &FaultSettings() { return m_faults; }
    const ModelOptions &Options() const { return m_options; }
    void SetFactoryDefaultDelay(int ms) { m_options.factoryDefaultDelayMs = ms; }

    // Called for every notable event (refused commands, malformed frames).
    void SetNoteSink(std::function<void(const QString &)> sink) { m_note = std::move(sink); }
    // Bumped on every change worth persisting.
    quint64 Generation() const { return m_generation; }

    // Connection dropped: forget a half-received frame or firmware transfer.
    void Disconnected();

    // Arms a fault for one coming frame; replaces any armed one.
    void ArmFrameFault(FrameFault fault);
    // Frames received since the last arming.
    int FramesSinceArmed() const { return m_framesSinceArmed; }

private:
    QList<Emission> HandleFrame(const Frame &frame);
    QList<Emission> ApplyFrameFault(QList<Emission> reply);
    QList<Emission> Status(const QByteArray &value);
    QList<Emission> Image(const QByteArray &cls);
    QList<Emission> Firmware(const Frame &frame);
    QList<Emission> FirmwareBlock(const QByteArray &cls, const QByteArray &value);
    QList<Emission> Checksum(const QByteArray &cls);
    void Note(const QString &text);
    void Changed() { ++m_generation; }

    struct Upgrade
    {
        QByteArray cls; // "F5" BIN or "F7" FRM
        qint64 nextOffset = 0;
        bool complete = false;
        bool broken = false;
        QByteArray data;
    };

    ModelOptions m_options;
    DeviceState m_state;
    Faults m_faults;
    FrameAssembler m_assembler;
    Upgrade m_upgrade;
    FrameFault m_frameFault;
    int m_framesSinceArmed = 0;
    std::function<void(const QString &)> m_note;
    quint64 m_generation = 0;
};

// The acknowledgement packet: the class framed with "OK".
QByteArray AckPacket(QByteArrayView cls);

} // namespace zel::sim
