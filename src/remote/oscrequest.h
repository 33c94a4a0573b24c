#pragma once

// What an OSC message asks of the editor, decoded without a socket or a
// window: the address map of every field ("/zel100/field/mic_vol"), the
// other addresses, and a field's row from a value text, a row or a number
// in the field's unit. A message that asks for nothing known decodes to an
// error in words for the sender.

#include "sections/inputswitches.h"
#include "state/fields.h"

#include <QString>

#include <optional>
#include <vector>

namespace zel {

struct ParameterStore;

// Limits of what is decoded at all; larger is an error, never a cut.
inline constexpr int kMaxOscPacketBytes = 1024;
inline constexpr int kMaxOscAddressChars = 96;
inline constexpr int kMaxOscArgs = 2;
inline constexpr int kMaxOscStringChars = 32;

inline constexpr const char *kOscFieldPrefix = "/zel100/field/";

struct OscArg
{
    char type = 0; // 's', 'i', 'f' (anything else is refused)
    qint32 i = 0;
    float f = 0.0F;
    QString s;
};

struct OscMessage
{
    QString address;
    std::vector<OscArg> args;
};

// "MIC1 PEQ BAND 06 GAIN" -> "mic1_peq_band_06_gain".
QString OscFieldName(const FieldRef &field);
std::optional<FieldRef> FindOscField(QStringView oscName);

// The text a field's row goes out as: the scale's text, trimmed; else its
// number ("412"); else what the LED shows for a parameter's row; else the
// row's number.
QString OscValueText(const ParameterStore &store, const FieldRef &field, int row);
// A field's row from a value text (the scale's or the LED's, with or
// without its unit: "-3", "412Hz", "412"), or nothing.
std::optional<int> RowOfText(const ParameterStore &store, const FieldRef &field, const QString &text);
// The row nearest a number in the field's unit.
int RowOfNumber(const ParameterStore &store, const FieldRef &field, float number);

struct RemoteRequest
{
    enum class Kind { Error, FieldSet, FieldAsk, Subscribe, Mute, PresetLoad, PresetNames, State };

    Kind kind = Kind::Error;
    QString error; // for Kind::Error
    FieldRef field;
    int row = 0; // FieldSet: the row, range unchecked beyond the field's rows
    MuteChannel mute = MuteChannel::Mic;
    bool on = false; // Mute
    int preset = 0; // PresetLoad: 1-based
};

RemoteRequest DecodeOscRequest(const OscMessage &message, const ParameterStore &store);

} // namespace zel
