/*
 * Produces the text replies the simulated device gives to "F3": the status text with the current
 * preset, named presets, system settings, mutes and volume limits, and the remote-control key
 * table. Both are framed by WrapStatusReply. The table's wire form is written by RemoteWireForm
 * and read back by ParseRemoteWireForm using the same kWireGroups layout, so the two stay
 * symmetric.
 */
#include "sim/statustext.h"

#include "core/frame.h"

namespace zel::sim {

namespace {

// Index order must match the limit channels in state.limits, since BuildStatusText pairs them by
// position.
const char *const kLimitKeys[kLimitCount] = {"MI:", "EF:", "MU:", "CE:", "SB:", "SU:"};

QByteArray OnOff(bool on)
{
    return on ? QByteArrayLiteral("ON") : QByteArrayLiteral("OFF");
}

struct WireGroup
{
    const char *marker; // placed before the group
    int first, count;
};
// "3B" follows the third group's single code and precedes the fourth group.
constexpr WireGroup kWireGroups[] = {{"HD", 0, 3}, {"TL", 3, 3}, {"RE", 6, 1}, {"3B", 7, 52}};

} // namespace

QByteArray WrapStatusReply(const QByteArray &body)
{
    // Header (5) + body + tail "00$" (3): the editor reads this total.
    const int total = 5 + int(body.size()) + 3;
    // Example: body "F3AB" has 4 characters, so total = 5 + 4 + 3 = 12 and the reply is "#000C" +
    // "F3AB" + "00$", 12 characters in all.
    return '#' + QByteArray::number(total, 16).toUpper().rightJustified(4, '0') + body + "00$";
}

QByteArray BuildStatusText(const DeviceState &state)
{
    QByteArray body = "F3";
    body += "CURPRESET:" + QByteArray::number(state.currentPreset).rightJustified(2, '0') + ' ';
    for (int n = 1; n <= kPresetCount; ++n) {
        const QString &name = state.presets[size_t(n - 1)].name;
        // Presets with no name are left out of the status text entirely.
        if (name.isEmpty())
            continue;
        body += "PRS" + QByteArray::number(n).rightJustified(2, '0') + " : "
            + name.toLatin1().leftJustified(kPresetNameMax, ' ', true) + ' ';
    }
    body += "SYSTEM(" + state.password.toLatin1() + ' ' + state.lock.toLatin1() + ' ' + state.power.toLatin1() + ") ";
    body += "INPUT:" + QByteArray(state.musicBgm ? "BGM" : "AUX");
    body += " EF:" + OnOff(state.muteEffect) + " MI:" + OnOff(state.muteMic) + " MU:" + OnOff(state.muteMusic);
    body += " VOL(";
    for (int c = 0; c < kLimitCount; ++c) {
        const VolumeLimit &l = state.limits[size_t(c)];
        body += (c ? " " : "") + QByteArray(kLimitKeys[c]) + l.start.toLatin1() + ' ' + l.max.toLatin1();
    }
    body += ')';
    return WrapStatusReply(body);
}

QByteArray RemoteWireForm(const std::array<quint8, kRemoteKeyCount> &table)
{
    QByteArray out;
    for (const WireGroup &g : kWireGroups) {
        out += g.marker;
        for (int k = g.first; k < g.first + g.count; ++k)
            out += ByteToHex(table[size_t(k)]).toLatin1();
    }
    return out;
}

bool ParseRemoteWireForm(QByteArrayView text, std::array<quint8, kRemoteKeyCount> *table)
{
    // 4 markers of 2 characters plus 3 + 3 + 1 + 52 = 59 codes of 2 hex digits: 8 + 118 = 126.
    constexpr int kWireSize = 126;
    if (text.size() != kWireSize)
        return false;
    // Decoded into a local copy so that *table is written only once the whole text has been
    // checked.
    std::array<quint8, kRemoteKeyCount> parsed {};
    int pos = 0;
    for (const WireGroup &g : kWireGroups) {
        if (text.sliced(pos, 2) != QByteArrayView(g.marker))
            return false;
        pos += 2;
        for (int k = g.first; k < g.first + g.count; ++k, pos += 2) {
            int v = 0;
            if (!ParseHexField(text.sliced(pos, 2), &v))
                return false;
            parsed[size_t(k)] = quint8(v);
        }
    }
    *table = parsed;
    return true;
}

QByteArray BuildRemoconReply(const DeviceState &state)
{
    return WrapStatusReply("F3" + RemoteWireForm(state.remote));
}

} // namespace zel::sim
