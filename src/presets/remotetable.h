#pragma once

// The device's table of 59 remote-control key codes: the field names in
// table order, reading the table from the device's reply, checking the
// fields and the command that writes them back.

#include <QString>

#include <array>
#include <optional>

namespace zel {

inline constexpr int kRemoteFieldCount = 59;
using RemoteCodes = std::array<QString, kRemoteFieldCount>;

// P_aBTN: the field names in table order.
const std::array<QString, kRemoteFieldCount> &Remote_Field_Names();

// Groups of the wire form: a marker before the first field of the group.
struct RemoteGroup
{
    const char *marker;
    int first; // 0-based field index
    int count;
};
inline constexpr RemoteGroup kRemoteGroups[] = {{"HD", 0, 3}, {"TL", 3, 3}, {"RE", 6, 1}, {"3B", 7, 52}};

// The codes of a reply ('#', four length digits, "F3", then the wire form):
// the digits at the fixed places between the markers. Nothing when the
// reply is not a key table (too short, markers or digits wrong).
std::optional<RemoteCodes> Remote_Codes_Of_Reply(const QString &reply);

// The trimmed text, or "-1" (not two characters), "-3" (first character not
// a hexadecimal digit) or "-2" (second character not one).
QString Check_Size_Value(const QString &sT);

struct RemoteTableCheck
{
    enum Fault { None, Range, Duplicate };
    Fault fault = None;
    int field = -1; // 0-based: the field to mark and focus
    int earlier = -1; // 0-based: the earlier field holding the same code
    QString message;
};

// Checks the fields in table order and stops at the first fault. "00"
// (no key) may repeat.
RemoteTableCheck Check_Remote_Table(const RemoteCodes &fields);

// "HD" + fields 1-3 + "TL" + 4-6 + "RE" + 7 + "3B" + 8-59, each trimmed.
QString Remote_Wire_Form(const RemoteCodes &fields);
// The value of the write command.
QString Remote_Save_Value(const RemoteCodes &fields);

} // namespace zel
