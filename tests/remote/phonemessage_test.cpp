// The phone page's WebSocket messages without a socket: each request becomes
// the OSC message that asks the same, every malformed one an error in words,
// each reply its JSON; and the token is asked for the way a page shows it.

#include "remote/phonemessage.h"
#include "remote/phoneserver.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;
using Kind = PhoneRequest::Kind;

// Each case pairs a JSON request with the OSC message it must decode to. A "value" string travels
// as one 's' argument and a "row" number as one 'i' argument, while "ask", "presets" and "state"
// carry none. The field name of "set" and "ask" is lowercased with spaces turned into underscores,
// so "MIC1 PEQ BAND 06 GAIN" becomes /zel100/field/mic1_peq_band_06_gain. A "mute" flag becomes 1
// or 0, and "load" passes its number through.
TEST(PhoneMessage, RequestsBecomeTheirOscMessages)
{
    const struct
    {
        QByteArray json;
        QString address;
        char type; // of the one argument, or 0 for none
        QString text;
        int number;
    } cases[] = {
        {R"({"set":"mic_vol","value":"-3"})", u"/zel100/field/mic_vol"_s, 's', u"-3"_s, 0},
        {R"({"set":"MIC1 PEQ BAND 06 GAIN","row":12})", u"/zel100/field/mic1_peq_band_06_gain"_s, 'i', {}, 12},
        {R"({"set":"mic_vol","row":-1})", u"/zel100/field/mic_vol"_s, 'i', {}, -1},
        {R"({"ask":"center_lpf_freq"})", u"/zel100/field/center_lpf_freq"_s, 0, {}, 0},
        {R"({"mute":"music","on":true})", u"/zel100/mute/music"_s, 'i', {}, 1},
        {R"({"mute":"mic","on":false})", u"/zel100/mute/mic"_s, 'i', {}, 0},
        {R"({"load":7})", u"/zel100/preset/load"_s, 'i', {}, 7},
        {R"({"presets":true})", u"/zel100/preset/names"_s, 0, {}, 0},
        {R"({"state":1})", u"/zel100/state"_s, 0, {}, 0},
    };
    for (const auto &c : cases) {
        const PhoneRequest r = DecodePhoneMessage(c.json);
        // ASSERT ends the whole test on a wrong kind, because the checks on the message below
        // would mean nothing for an error or field-list result.
        ASSERT_EQ(r.kind, Kind::Osc) << c.json.constData() << ": " << r.error.toStdString();
        EXPECT_EQ(r.message.address, c.address) << c.json.constData();
        // The argument count is asserted before args[0] is read, so a message that came back
        // without arguments is never indexed.
        ASSERT_EQ(r.message.args.size(), c.type ? 1U : 0U) << c.json.constData();
        // Requests with no argument have nothing further to compare.
        if (!c.type)
            continue;
        EXPECT_EQ(r.message.args[0].type, c.type) << c.json.constData();
        // Both the string and the number are compared whatever the type, so an 'i' argument must
        // keep an empty string and an 's' argument a zero number. For example
        // {"mute":"music","on":true} must give type 'i', i 1 and an empty s.
        EXPECT_EQ(r.message.args[0].s, c.text) << c.json.constData();
        EXPECT_EQ(r.message.args[0].i, c.number) << c.json.constData();
    }
    // A "fields" request is not turned into OSC at all but gets a kind of its own.
    EXPECT_EQ(DecodePhoneMessage(R"({"fields":true})").kind, Kind::FieldList);
}

// Each malformed request must decode to Kind::Error, and its text must contain the given phrase.
// Only that phrase is checked, so the wording around it can change. A "row" of 1.5, 1e12 or the
// string "3" counts as not whole. A 200-letter name is refused like a name that is not text. A
// value of kMaxPhoneMessageBytes digits pushes the whole message over the size limit.
TEST(PhoneMessage, MalformedRequestsAreErrorsInWords)
{
    const struct
    {
        QByteArray json;
        QString says;
    } cases[] = {
        {"", u"malformed JSON"_s},
        {"{\"set\":", u"malformed JSON"_s},
        {"\"mic_vol\"", u"JSON"_s},
        {"[]", u"JSON object"_s},
        {"{}", u"unknown request"_s},
        {R"({"set":12,"row":1})", u"field name"_s},
        {R"({"set":"mic_vol"})", u"\"value\" text or a whole \"row\""_s},
        {R"({"set":"mic_vol","row":1.5})", u"whole"_s},
        {R"({"set":"mic_vol","row":1e12})", u"whole"_s},
        {R"({"set":"mic_vol","row":"3"})", u"whole"_s},
        {R"({"mute":"mic"})", u"\"on\""_s},
        {R"({"mute":"mic","on":1})", u"\"on\""_s},
        {R"({"load":"7"})", u"preset number"_s},
        {"{\"ask\":\"" + QByteArray(200, 'a') + "\"}", u"field name"_s},
        {"{\"set\":\"mic_vol\",\"value\":\"" + QByteArray(kMaxPhoneMessageBytes, '1') + "\"}", u"longer than"_s},
    };
    for (const auto &c : cases) {
        const PhoneRequest r = DecodePhoneMessage(c.json);
        // Only the first 60 bytes name the case in a failure, so the long inputs do not flood the
        // log.
        EXPECT_EQ(r.kind, Kind::Error) << c.json.left(60).constData();
        EXPECT_TRUE(r.error.contains(c.says)) << c.json.left(60).constData() << ": " << r.error.toStdString();
    }
}

// Replies go the other way: the address decides the JSON keys, and the arguments fill them in
// order.
TEST(PhoneMessage, RepliesBecomeTheirJson)
{
    // The OscArg initializers are type, number, float and text. So this reply carries the text
    // "-3" and then row 33, and the JSON takes the field name from the address's last part.
    const OscMessage field {u"/zel100/field/mic_vol"_s, {OscArg {'s', 0, 0.0F, u"-3"_s}, OscArg {'i', 33, 0.0F, {}}}};
    EXPECT_EQ(PhoneJsonOf(field), (QJsonObject {{u"field"_s, u"mic_vol"_s}, {u"text"_s, u"-3"_s}, {u"row"_s, 33}}));
    const OscMessage state {u"/zel100/state"_s, {OscArg {'s', 0, 0.0F, u"OFF-LINE"_s}, OscArg {'i', 4, 0.0F, {}}}};
    EXPECT_EQ(PhoneJsonOf(state), (QJsonObject {{u"state"_s, u"OFF-LINE"_s}, {u"preset"_s, 4}}));
    const OscMessage error {u"/zel100/error"_s, {OscArg {'s', 0, 0.0F, u"no"_s}}};
    EXPECT_EQ(PhoneJsonOf(error), (QJsonObject {{u"error"_s, u"no"_s}}));
    // An empty string argument still takes a slot in the "presets" array, so the array keeps one
    // entry per argument.
    const OscMessage names {u"/zel100/preset/names"_s, {OscArg {'s', 0, 0.0F, u"A"_s}, OscArg {'s', 0, 0.0F, {}}}};
    EXPECT_EQ(PhoneJsonOf(names), (QJsonObject {{u"presets"_s, QJsonArray {u"A"_s, u""_s}}}));
    // A reply cut short reads as empty, never past its arguments.
    EXPECT_EQ(PhoneJsonOf(OscMessage {u"/zel100/field/mic_vol"_s, {}}).value(u"row"_s).toInt(), 0);
}

// The expected token must appear exactly, either as the token query item or after "Bearer " in the
// authorization header. A prefix, an extra character, upper case or another scheme is refused. A
// wrong token in the address refuses access even when the bearer is right.
TEST(PhoneToken, AskedInTheAddressOrAsABearer)
{
    const QString token = u"0123456789abcdef0123456789abcdef"_s;
    const struct
    {
        const char *what;
        QString query;
        QByteArray authorization;
        bool shown;
    } cases[] = {
        {"in the address", u"token="_s + token, {}, true},
        {"as a bearer", {}, "Bearer " + token.toLatin1(), true},
        {"nothing", {}, {}, false},
        {"empty", u"token="_s, {}, false},
        {"one digit off", u"token=0123456789abcdef0123456789abcdee"_s, {}, false},
        {"a prefix", u"token="_s + token.left(16), {}, false},
        {"longer", u"token="_s + token + u'0', {}, false},
        {"upper case", u"token="_s + token.toUpper(), {}, false},
        {"another scheme", {}, "Basic " + token.toLatin1(), false},
        {"a wrong address wins over a right bearer", u"token=x"_s, "Bearer " + token.toLatin1(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TokenShown(token, QUrlQuery(c.query), c.authorization), c.shown) << c.what;
    // With an empty expected token every request is refused, including one that offers no token at
    // all.
    EXPECT_FALSE(TokenShown(QString(), QUrlQuery(), QByteArray())) << "no token: nobody gets in";
}

} // namespace
} // namespace zel
