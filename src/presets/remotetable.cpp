/*
 * Names, parses, checks and serializes the remote table of two-digit hex codes. A status reply is
 * read group by group into RemoteCodes, and the same group order, each group with its marker,
 * builds the wire form for the save command. Check_Remote_Table finds the first field that is out
 * of range or repeats another field's code.
 */
#include "presets/remotetable.h"

#include "core/systemcommand.h"

#include <QHash>

namespace zel {

namespace {

struct FieldRun
{
    const char *prefix;
    int count;
};
// The runs expand to 59 names, such as ED_SND_01 to ED_SND_07, in this order.
constexpr FieldRun kFieldRuns[] = {{"ED_SND_", 7}, {"ED_VEF_", 3}, {"ED_VMC_", 3},  {"ED_VMS_", 3},
                                   {"ED_FBC_", 2}, {"ED_INP_", 2}, {"ED_MSC_", 17}, {"ED_PRS_", 22}};

// The reply's header: '#', four length digits and "F3".
constexpr int kReplyHeader = 7;

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

} // namespace

const std::array<QString, kRemoteFieldCount> &Remote_Field_Names()
{
    static const std::array<QString, kRemoteFieldCount> names = [] {
        std::array<QString, kRemoteFieldCount> out;
        std::size_t k = 0;
        for (const FieldRun &run : kFieldRuns)
            for (int i = 1; i <= run.count; ++i)
                out[k++] = QString::fromLatin1(run.prefix) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return out;
    }();
    return names;
}

std::optional<RemoteCodes> Remote_Codes_Of_Reply(const QString &reply)
{
    RemoteCodes codes;
    int at = kReplyHeader;
    for (const RemoteGroup &g : kRemoteGroups) {
        // Each group starts with its two-character marker. A wrong marker, a short reply or a code
        // that is not two upper-case hex digits gives no table.
        if (reply.mid(at, 2) != QLatin1String(g.marker))
            return std::nullopt;
        at += 2;
        for (int k = g.first; k < g.first + g.count; ++k, at += 2) {
            const QString code = reply.mid(at, 2);
            if (code.size() != 2 || !IsHexDigit(code[0]) || !IsHexDigit(code[1]))
                return std::nullopt;
            codes[std::size_t(k)] = code;
        }
    }
    return codes;
}

QString Check_Size_Value(const QString &sT)
{
    const QString t = sT.trimmed();
    // -1 for a wrong length after trimming, -3 for a bad first digit, -2 for a bad second.
    // Lower-case letters count as bad, so "0a" gives -2.
    if (t.size() != 2)
        return QStringLiteral("-1");
    if (!IsHexDigit(t[0]))
        return QStringLiteral("-3");
    if (!IsHexDigit(t[1]))
        return QStringLiteral("-2");
    return t;
}

RemoteTableCheck Check_Remote_Table(const RemoteCodes &fields)
{
    RemoteTableCheck check;
    QHash<QString, int> seen;
    for (int k = 0; k < kRemoteFieldCount; ++k) {
        const QString code = Check_Size_Value(fields[std::size_t(k)]);
        if (code.startsWith(u'-')) {
            check.fault = RemoteTableCheck::Range;
            check.field = k;
            check.message = QStringLiteral("Wrong values for field (Value range : 00~FF)");
            return check;
        }
        // 00 may repeat in any number of fields; any other code may be used once, and earlier
        // holds the field that used it first.
        if (code == u"00")
            continue;
        if (const auto it = seen.constFind(code); it != seen.cend()) {
            check.fault = RemoteTableCheck::Duplicate;
            check.field = k;
            check.earlier = *it;
            check.message = QStringLiteral("The same value exists in two arrays.");
            return check;
        }
        seen.insert(code, k);
    }
    return check;
}

QString Remote_Wire_Form(const RemoteCodes &fields)
{
    QString out;
    for (const RemoteGroup &g : kRemoteGroups) {
        out += QLatin1String(g.marker);
        for (int k = g.first; k < g.first + g.count; ++k)
            out += fields[std::size_t(k)].trimmed();
    }
    return out;
}

QString Remote_Save_Value(const RemoteCodes &fields)
{
    return systemcommand::RemoteSave(Remote_Wire_Form(fields)).sVal;
}

} // namespace zel
