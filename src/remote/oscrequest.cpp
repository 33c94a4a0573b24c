/*
 * Turns a decoded OSC message into a RemoteRequest, and maps a field's rows to and from the texts
 * or numbers a sender may use. DecodeOscRequest enforces the size limits first, then dispatches on
 * the address. The field prefix goes through FindOscField and FieldRequest, the mute prefix
 * through MuteRequest, and the fixed addresses through Plain or the preset-load check. RowOfText
 * and RowOfNumber both scan the rows through OscValueText, so a sender can echo back exactly what
 * a field sends out.
 */
#include "remote/oscrequest.h"

#include "controls/scales.h"
#include "core/linkstate.h"
#include "sections/fieldedit.h"

#include <QHash>

#include <cmath>

namespace zel {

namespace {

using Kind = RemoteRequest::Kind;

const QHash<QString, FieldRef> &OscFieldMap()
{
    // Built once on first use. QHash insert replaces, so if two fields lowered to the same name,
    // the later one in EveryField would win.
    static const QHash<QString, FieldRef> map = [] {
        QHash<QString, FieldRef> m;
        for (const FieldRef &f : EveryField())
            m.insert(OscFieldName(f), f);
        return m;
    }();
    return map;
}

bool HasScaleText(const FieldRef &f)
{
    const ScaleId id = FieldScale(f);
    // A field whose scale id is Count is never looked up in a scale.
    return id != ScaleId::Count && Scale_Of(id).Has_Txt();
}

// "412Hz" -> "412", "-3dB" -> "-3": the LED glues the unit on, the scale
// does not write it.
QString WithoutUnit(const QString &text)
{
    // Only trailing letters are stripped. The result is empty both when there is no unit ("412")
    // and when the text is all letters ("on": end reaches 0, so left(0) is empty), so callers read
    // empty as "no unit found".
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isLetter())
        --end;
    return end == text.size() ? QString() : text.left(end);
}

RemoteRequest Error(const QString &text)
{
    RemoteRequest r;
    r.error = text;
    return r;
}

RemoteRequest FieldRequest(const ParameterStore &store, const FieldRef &f, const std::vector<OscArg> &args)
{
    RemoteRequest r;
    r.field = f;
    // No argument means asking for the current value; row stays 0.
    if (args.empty()) {
        r.kind = Kind::FieldAsk;
        return r;
    }
    const OscArg &a = args.front();
    const QString name = OscFieldName(f);
    switch (a.type) {
    case 'i':
        // An int is the row itself; the range test below is its only check.
        r.row = a.i;
        break;
    case 'f':
        // With NaN, every distance comparison in RowOfNumber is false, and row 0 would be picked
        // silently.
        if (!std::isfinite(a.f))
            return Error(QStringLiteral("%1 takes a finite number").arg(name));
        r.row = RowOfNumber(store, f, a.f);
        break;
    case 's': {
        const std::optional<int> row = RowOfText(store, f, a.s);
        if (!row)
            return Error(QStringLiteral("%1 has no value \"%2\"").arg(name, a.s));
        r.row = *row;
        break;
    }
    default:
        return Error(QStringLiteral("%1 takes a string, an int or a float").arg(name));
    }
    // Each of the three branches ends here. An int outside 0 to FieldRows-1 is refused, and so is
    // any row of a field that has no rows.
    if (r.row < 0 || r.row >= FieldRows(f))
        return Error(QStringLiteral("%1 takes rows 0 to %2").arg(name).arg(FieldRows(f) - 1));
    r.kind = Kind::FieldSet;
    return r;
}

std::optional<int> IntArg(const std::vector<OscArg> &args)
{
    // Exactly one int: a float 1.0 or a string "1" does not count.
    if (args.size() != 1 || args.front().type != 'i')
        return std::nullopt;
    return args.front().i;
}

RemoteRequest MuteRequest(QStringView which, const std::vector<OscArg> &args)
{
    static const std::pair<const char *, MuteChannel> kChannels[]
        = {{"mic", MuteChannel::Mic}, {"music", MuteChannel::Music}, {"effect", MuteChannel::Effect}};
    for (const auto &[word, channel] : kChannels) {
        // which is the address tail after the mute prefix; an unknown tail falls through to the
        // error after the loop.
        if (which != QLatin1StringView(word))
            continue;
        const std::optional<int> value = IntArg(args);
        if (!value || (*value != 0 && *value != 1))
            return Error(QStringLiteral("/zel100/mute/%1 takes i 0 or 1").arg(which));
        RemoteRequest r;
        r.kind = Kind::Mute;
        r.mute = channel;
        r.on = *value == 1;
        return r;
    }
    return Error(QStringLiteral("unknown address /zel100/mute/%1").arg(which));
}

RemoteRequest Plain(Kind kind, const std::vector<OscArg> &args, const QString &address)
{
    if (!args.empty())
        return Error(QStringLiteral("%1 takes no arguments").arg(address));
    RemoteRequest r;
    r.kind = kind;
    return r;
}

} // namespace

QString OscFieldName(const FieldRef &field)
{
    // Lowercase, with spaces turned into underscores; other characters pass through as they are.
    return FieldName(field).toLower().replace(u' ', u'_');
}

std::optional<FieldRef> FindOscField(QStringView oscName)
{
    const auto &map = OscFieldMap();
    const auto it = map.constFind(oscName.toString());
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}

QString OscValueText(const ParameterStore &store, const FieldRef &field, int row)
{
    const ScaleId id = FieldScale(field);
    // Order of preference: scale text, then scale number, then LED text, then the row number.
    if (HasScaleText(field))
        return Scale_Of(id).Txt(row).trimmed();
    if (id != ScaleId::Count && Scale_Of(id).Has_Num())
        return QString::number(double(Scale_Of(id).Num(row)), 'g', 6);
    // A record's LED shows the store's whole record, not one row: only a
    // parameter's LED value names the row.
    const QString led = field.IsParam() ? FieldLedValue(store, field, row).trimmed() : QString();
    return led.isEmpty() ? QString::number(row) : led;
}

std::optional<int> RowOfText(const ParameterStore &store, const FieldRef &field, const QString &text)
{
    const QString t = text.trimmed();
    // Blank text, or text longer than kMaxOscStringChars, gives no row.
    if (t.isEmpty() || t.size() > kMaxOscStringChars)
        return std::nullopt;
    const int rows = FieldRows(field);
    // Exactly as sent out first, then without regard to case or spaces, then
    // without the unit the LED glues on ("412Hz" and "412" alike).
    const QString squeezed = QString(t).remove(u' ');
    const QString bare = WithoutUnit(squeezed);
    // In each pass the lowest matching row wins.
    for (int row = 0; row < rows; ++row) {
        if (OscValueText(store, field, row) == t)
            return row;
    }
    for (int row = 0; row < rows; ++row) {
        const QString own = OscValueText(store, field, row).remove(u' ');
        // Example: "412 hz" squeezes to "412hz" with bare "412". It matches an LED text "412Hz" by
        // the case-insensitive compare, and a scale text "412" by bare. The isEmpty guard stops
        // two unitless texts from matching through their empty WithoutUnit results.
        if (own.compare(squeezed, Qt::CaseInsensitive) == 0 || own.compare(bare, Qt::CaseInsensitive) == 0
            || (!bare.isEmpty() && WithoutUnit(own) == bare) || WithoutUnit(own) == squeezed)
            return row;
    }
    // Tried only after no row text matched, so a two-row field keeps its own words. Otherwise "on"
    // is row 1 and "off" is row 0.
    if (rows == 2 && (t.compare(u"on", Qt::CaseInsensitive) == 0 || t.compare(u"off", Qt::CaseInsensitive) == 0))
        return t.compare(u"on", Qt::CaseInsensitive) == 0 ? 1 : 0;
    return std::nullopt;
}

int RowOfNumber(const ParameterStore &store, const FieldRef &field, float number)
{
    const int rows = FieldRows(field);
    const ScaleId id = FieldScale(field);
    const bool scaleNumbers = id != ScaleId::Count && Scale_Of(id).Has_Num();
    // A row's number: the scale's, else the number of its text, else the row.
    const auto numberOf = [&](int row) -> double {
        if (scaleNumbers)
            return Scale_Of(id).Num(row);
        bool ok = false;
        const QString text = OscValueText(store, field, row).remove(u' ');
        const QString bare = WithoutUnit(text);
        const double value = (bare.isEmpty() ? text : bare).toDouble(&ok);
        return ok ? value : double(row);
    };
    int best = 0;
    // best moves only on a strictly smaller distance, so ties go to the lower row. For example,
    // 1.5 between rows numbered 1 and 2 gives the first. A field with no rows returns 0.
    for (int row = 1; row < rows; ++row) {
        if (std::fabs(numberOf(row) - number) < std::fabs(numberOf(best) - number))
            best = row;
    }
    return best;
}

RemoteRequest DecodeOscRequest(const OscMessage &message, const ParameterStore &store)
{
    const QString &address = message.address;
    // The limits are checked before any address matching, so an unknown address that is also too
    // long gets the length message.
    if (address.size() > kMaxOscAddressChars)
        return Error(QStringLiteral("address longer than %1 characters").arg(kMaxOscAddressChars));
    if (int(message.args.size()) > kMaxOscArgs)
        return Error(QStringLiteral("%1 takes at most %2 arguments").arg(address).arg(kMaxOscArgs));
    for (const OscArg &a : message.args) {
        if (a.type == 's' && a.s.size() > kMaxOscStringChars)
            return Error(QStringLiteral("a string longer than %1 characters").arg(kMaxOscStringChars));
    }
    const QLatin1StringView prefix(kOscFieldPrefix);
    if (address.startsWith(prefix)) {
        const QStringView name = QStringView(address).mid(prefix.size());
        const std::optional<FieldRef> field = FindOscField(name);
        if (!field)
            return Error(QStringLiteral("unknown field %1").arg(name));
        // A field address takes at most one argument, even though kMaxOscArgs allows two.
        if (message.args.size() > 1)
            return Error(QStringLiteral("%1 takes one argument or none").arg(address));
        return FieldRequest(store, *field, message.args);
    }
    const QLatin1StringView mutePrefix("/zel100/mute/");
    if (address.startsWith(mutePrefix))
        return MuteRequest(QStringView(address).mid(mutePrefix.size()), message.args);
    // These fixed addresses must match exactly and carry no arguments.
    if (address == u"/zel100/subscribe")
        return Plain(Kind::Subscribe, message.args, address);
    if (address == u"/zel100/preset/names")
        return Plain(Kind::PresetNames, message.args, address);
    if (address == u"/zel100/state")
        return Plain(Kind::State, message.args, address);
    if (address == u"/zel100/preset/load") {
        const std::optional<int> number = IntArg(message.args);
        // Presets are 1-based here, with kPresetCount as the highest number.
        if (!number || *number < 1 || *number > kPresetCount)
            return Error(QStringLiteral("/zel100/preset/load takes i 1 to %1").arg(kPresetCount));
        RemoteRequest r;
        r.kind = Kind::PresetLoad;
        r.preset = *number;
        return r;
    }
    return Error(QStringLiteral("unknown address %1").arg(address));
}

} // namespace zel
