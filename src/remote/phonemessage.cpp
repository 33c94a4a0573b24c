/*
 * Translates the phone page's JSON requests into PhoneRequest values, mostly OSC messages under
 * /zel100 addresses, and turns OSC replies back into JSON objects. DecodePhoneMessage checks size
 * and JSON shape, then tries the keys in a fixed order (set, ask, mute, load, presets, state,
 * fields), so an object holding several is read by the first that matches. Field names are
 * normalised to OSC names before the field prefix is added. PhoneJsonOf picks the JSON shape from
 * the reply's address.
 */
#include "remote/phonemessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace zel {

namespace {

using Kind = PhoneRequest::Kind;

// Kind is already Error by default, so only the reason is set.
PhoneRequest Error(const QString &text)
{
    PhoneRequest r;
    r.error = text;
    return r;
}

PhoneRequest Osc(const QString &address, std::vector<OscArg> args = {})
{
    PhoneRequest r;
    r.kind = Kind::Osc;
    r.message = OscMessage {address, std::move(args)};
    return r;
}

// A JSON number that is a whole int, or nothing.
std::optional<qint32> WholeNumber(const QJsonValue &v)
{
    // Only JSON numbers count, not strings of digits. For example 12.0 gives 12, while 12.5 or 3e9
    // give nothing, the latter being past the int32 range.
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return qint32(d);
}

// "MIC VOL" and "mic_vol" alike.
QString OscNameOf(const QString &name)
{
    return name.trimmed().toLower().replace(u' ', u'_');
}

PhoneRequest FieldMessage(const QJsonObject &o, const QString &name, bool set)
{
    const QString address = QLatin1StringView(kOscFieldPrefix) + OscNameOf(name);
    if (!set)
        return Osc(address);
    const QJsonValue value = o.value(u"value");
    // A text value wins when both value and row are given; text goes out as an s argument, a row
    // as an i argument.
    if (value.isString())
        return Osc(address, {OscArg {'s', 0, 0.0F, value.toString()}});
    if (const std::optional<qint32> row = WholeNumber(o.value(u"row")))
        return Osc(address, {OscArg {'i', *row, 0.0F, {}}});
    return Error(QStringLiteral("\"set\" takes a \"value\" text or a whole \"row\""));
}

} // namespace

PhoneRequest DecodePhoneMessage(QByteArrayView text)
{
    if (text.size() > kMaxPhoneMessageBytes)
        return Error(QStringLiteral("message longer than %1 bytes").arg(kMaxPhoneMessageBytes));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toByteArray(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return Error(QStringLiteral("malformed JSON: %1").arg(parse.errorString()));
    if (!doc.isObject())
        return Error(QStringLiteral("a message is a JSON object"));
    const QJsonObject o = doc.object();
    // set is looked for before ask, so an object with both is a set; the first letter of the word
    // tells them apart.
    for (const char *word : {"set", "ask"}) {
        const QJsonValue name = o.value(QLatin1StringView(word));
        if (name.isUndefined())
            continue;
        if (!name.isString() || name.toString().size() > kMaxOscAddressChars)
            return Error(QStringLiteral("\"%1\" takes a field name").arg(QLatin1StringView(word)));
        return FieldMessage(o, name.toString(), word[0] == 's');
    }
    if (o.contains(u"mute")) {
        const QJsonValue channel = o.value(u"mute");
        const QJsonValue on = o.value(u"on");
        // After a length check the channel text becomes the last part of the address as it stands;
        // true is sent as 1 and false as 0.
        if (!channel.isString() || channel.toString().size() > kMaxOscStringChars || !on.isBool())
            return Error(QStringLiteral("\"mute\" takes \"mic\", \"music\" or \"effect\" and \"on\": true or false"));
        return Osc(QStringLiteral("/zel100/mute/") + channel.toString(), {OscArg {'i', on.toBool() ? 1 : 0, 0.0F, {}}});
    }
    if (o.contains(u"load")) {
        const std::optional<qint32> preset = WholeNumber(o.value(u"load"));
        if (!preset)
            return Error(QStringLiteral("\"load\" takes a preset number"));
        return Osc(QStringLiteral("/zel100/preset/load"), {OscArg {'i', *preset, 0.0F, {}}});
    }
    if (o.contains(u"presets"))
        return Osc(QStringLiteral("/zel100/preset/names"));
    if (o.contains(u"state"))
        return Osc(QStringLiteral("/zel100/state"));
    // The field list is answered by the server itself, so no OSC message is filled in.
    if (o.contains(u"fields")) {
        PhoneRequest r;
        r.kind = Kind::FieldList;
        return r;
    }
    return Error(QStringLiteral("unknown request"));
}

QJsonObject PhoneJsonOf(const OscMessage &m)
{
    const QLatin1StringView fieldPrefix(kOscFieldPrefix);
    // Missing arguments read as empty text or 0, so a short reply still yields every key.
    const auto text = [&](std::size_t i) { return i < m.args.size() ? m.args[i].s : QString(); };
    const auto number = [&](std::size_t i) { return i < m.args.size() ? m.args[i].i : 0; };
    // A field reply carries its text at index 0 and its row at index 1; the field name is the
    // address past the prefix.
    if (m.address.startsWith(fieldPrefix))
        return {{QStringLiteral("field"), m.address.mid(fieldPrefix.size())},
                {QStringLiteral("text"), text(0)},
                {QStringLiteral("row"), number(1)}};
    if (m.address == u"/zel100/error")
        return {{QStringLiteral("error"), text(0)}};
    if (m.address == u"/zel100/state")
        return {{QStringLiteral("state"), text(0)}, {QStringLiteral("preset"), number(1)}};
    if (m.address == u"/zel100/preset/names") {
        QJsonArray names;
        for (const OscArg &a : m.args)
            names.append(a.s);
        return {{QStringLiteral("presets"), names}};
    }
    return {{QStringLiteral("error"), QStringLiteral("unexpected reply %1").arg(m.address)}};
}

} // namespace zel
