#pragma once

// Frames of the firmware transfer and the small decisions around them:
//
//   data block   '#' LLLL CC "WRITE " OOOOOOOO ' ' NNNNNNNN ' ' hex "CS" '$'
//   checksum     '#' LLLL CC "CHECKSUM" "CS" '$', zero-padded to 64 bytes
//
// LLLL counts the characters after itself up to and including '$'. Data is
// cut into blocks of 1024 bytes; the last block carries the r remaining
// bytes (0 to 1023) and its count field says r + 1, so a transfer always
// ends with a short block, empty when the data fills whole blocks.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zel {

inline constexpr qsizetype kFirmwareBlockBytes = 1024;
// Bytes 8 to 15 of both image files hold their version text.
inline constexpr qsizetype kFirmwareVersionOffset = 8;
inline constexpr qsizetype kFirmwareVersionLength = 8;
inline constexpr qsizetype kFirmwareHeaderBytes = 16;

enum class FirmwareKind { Bin, Frm };

// What one image kind means on the wire.
struct FirmwareImageRules
{
    FirmwareKind kind;
    QString mode; // "BIN" or "FRM"
    QString cls; // command class: "F5" or "F7"
    qsizetype startOffset; // BIN goes out whole, FRM without its header
    QString fileName; // under the program's System folder
    int verifySeconds; // what the device announces for its verification
};

// The rules of "BIN" or "FRM"; nullptr for any other mode.
const FirmwareImageRules *RulesForMode(const QString &sMode);
const FirmwareImageRules &RulesFor(FirmwareKind kind);

struct FirmwareBlock
{
    qint64 offset = 0; // in the sent data
    qint64 count = 0; // the count field (r + 1 for the last block)
    qsizetype dataBytes = 0; // bytes carried

    friend bool operator==(const FirmwareBlock &, const FirmwareBlock &) = default;
};

// Every block of a transfer of dataLength bytes, in order.
QList<FirmwareBlock> PlanFirmwareBlocks(qint64 dataLength);

// The data block frame; `data` holds block.dataBytes bytes.
QByteArray BuildFirmwareBlockFrame(QStringView cls, const FirmwareBlock &block, QByteArrayView data);

// The 64-byte checksum request.
QByteArray BuildChecksumRequest(QStringView cls);

// The device confirmed the checksum: characters 8 and 9 (from 1) of the
// reply text are "OK".
bool ChecksumConfirmed(QByteArrayView reply);

// Versions compare as plain text, code unit by code unit; "older" is less.
bool IsOlderVersion(const QString &deviceVersion, const QString &fileVersion);

// Eight upper-case hex digits.
QByteArray Hex8(qint64 value);

} // namespace zel
