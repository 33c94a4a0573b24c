// The OSC address map and decoder without a socket: every field has one
// address that leads back to it, value texts, rows and numbers become the
// rows they name, and every malformed request is an error in words.

#include "controls/scales.h"
#include "remote/oscrequest.h"
#include "remote/oscwire.h"
#include "sections/fieldedit.h"
#include "sections/outsection.h"
#include "state/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;
using Kind = RemoteRequest::Kind;

// A single store with start values is created on the first call. It is never freed and is shared
// by every Decode in this file.
const ParameterStore &Store()
{
    static const ParameterStore *const store = [] {
        auto *s = new ParameterStore;
        SetStartValues(*s);
        return s;
    }();
    return *store;
}

// Decodes against the shared store, so the field scales are the ones the start values give.
RemoteRequest Decode(const OscMessage &message)
{
    return DecodeOscRequest(message, Store());
}

// These helpers build an argument with its OSC type tag. The slots that the tag does not use are
// left zero or empty.
OscArg S(const QString &s)
{
    return OscArg {'s', 0, 0.0F, s};
}
OscArg I(int i)
{
    return OscArg {'i', i, 0.0F, {}};
}
OscArg F(float f)
{
    return OscArg {'f', 0, f, {}};
}

// Field names become OSC names in lower case with spaces turned into underscores. FindOscField
// maps each name back to its field.
TEST(OscAddressMap, NamesAreLowerCaseWithUnderscores)
{
    const struct
    {
        QString field, osc;
    } cases[] = {
        {u"MIC VOL"_s, u"mic_vol"_s},
        {u"MIC1 PEQ BAND 06 GAIN"_s, u"mic1_peq_band_06_gain"_s},
        {u"CENTER LPF FREQ"_s, u"center_lpf_freq"_s},
    };
    for (const auto &c : cases) {
        const std::optional<FieldRef> field = FindField(c.field);
        ASSERT_TRUE(field) << c.field.toStdString();
        EXPECT_EQ(OscFieldName(*field), c.osc);
        EXPECT_EQ(FindOscField(c.osc), field);
    }
}

TEST(OscAddressMap, EveryFieldHasItsOwnAddress)
{
    std::set<QString> seen;
    // Every field is walked. A name already in the set fails the insert, the name must map back to
    // the same field, and it must not contain a space, '/' or '#'. A '/' would split the address
    // into more parts.
    for (const FieldRef &f : EveryField()) {
        const QString name = OscFieldName(f);
        EXPECT_TRUE(seen.insert(name).second) << "two fields at " << name.toStdString();
        EXPECT_EQ(FindOscField(name), f) << name.toStdString();
        EXPECT_FALSE(name.contains(u' ') || name.contains(u'/') || name.contains(u'#')) << name.toStdString();
    }
}

TEST(OscDecode, ValuesBecomeRows)
{
    const FieldRef micVol = *FindField(u"MIC VOL");
    const Scale &vol = Scale_Of(FieldScale(micVol));
    const FieldRef lpf = *FindField(u"CENTER LPF FREQ");
    // This is the centre filter frequency at row 5. It is sent once as text with "Hz" and once as
    // a number 1 Hz above, and both must land on row 5.
    const float hz5 = OutFilterFreq(OutCenter, true, 5);
    const FieldRef gain = *FindField(u"MIC1 PEQ BAND 06 GAIN");
    const Scale &gains = Scale_Of(FieldScale(gain));

    const struct
    {
        const char *what;
        FieldRef field;
        OscArg arg;
        // Texts and numbers go through the field's scale, so most rows check the decoded row
        // against the scale instead of a fixed number.
        std::function<bool(int row)> expect;
    } cases[] = {
        {"value text", micVol, S(u"-3"_s), [&](int row) { return vol.Txt(row).trimmed() == u"-3"; }},
        {"row", micVol, I(20), [](int row) { return row == 20; }},
        {"number snapped", micVol, F(-3.2F), [&](int row) { return std::fabs(vol.Num(row) + 3.0F) < 0.01F; }},
        {"LED form with unit", gain, S(u"-3dB"_s), [&](int row) { return std::fabs(gains.Num(row) + 3.0F) < 0.01F; }},
        {"frequency with unit", lpf, S(QString::number(double(hz5)) + u"Hz"_s), [](int row) { return row == 5; }},
        {"frequency as a number", lpf, F(hz5 + 1.0F), [](int row) { return row == 5; }},
        {"first row", micVol, I(0), [](int row) { return row == 0; }},
    };
    for (const auto &c : cases) {
        // The address is "/zel100/field/" plus the field's OSC name, with exactly one argument.
        const RemoteRequest r = Decode({u"/zel100/field/"_s + OscFieldName(c.field), {c.arg}});
        ASSERT_EQ(r.kind, Kind::FieldSet) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(r.field, c.field) << c.what;
        EXPECT_TRUE(c.expect(r.row)) << c.what << ": row " << r.row;
    }
}

TEST(OscDecode, NoArgumentAsks)
{
    // A field address with no argument is a question about the current value, not a change.
    const RemoteRequest r = Decode({u"/zel100/field/mic_vol"_s, {}});
    EXPECT_EQ(r.kind, Kind::FieldAsk);
    EXPECT_EQ(r.field, *FindField(u"MIC VOL"));
}

TEST(OscDecode, OtherAddresses)
{
    const struct
    {
        OscMessage message;
        Kind kind;
        MuteChannel mute;
        bool on;
        int preset;
    } cases[] = {
        {{u"/zel100/subscribe"_s, {}}, Kind::Subscribe, MuteChannel::Mic, false, 0},
        {{u"/zel100/mute/music"_s, {I(1)}}, Kind::Mute, MuteChannel::Music, true, 0},
        {{u"/zel100/mute/effect"_s, {I(0)}}, Kind::Mute, MuteChannel::Effect, false, 0},
        {{u"/zel100/preset/load"_s, {I(60)}}, Kind::PresetLoad, MuteChannel::Mic, false, 60},
        {{u"/zel100/preset/names"_s, {}}, Kind::PresetNames, MuteChannel::Mic, false, 0},
        {{u"/zel100/state"_s, {}}, Kind::State, MuteChannel::Mic, false, 0},
    };
    for (const auto &c : cases) {
        const RemoteRequest r = Decode(c.message);
        EXPECT_EQ(r.kind, c.kind) << c.message.address.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.mute, c.mute) << c.message.address.toStdString();
        EXPECT_EQ(r.on, c.on) << c.message.address.toStdString();
        EXPECT_EQ(r.preset, c.preset) << c.message.address.toStdString();
    }
}

TEST(OscDecode, MalformedRequestsAreErrorsInWords)
{
    const struct
    {
        OscMessage message;
        const char *says;
    } cases[] = {
        {{u"/zel100/field/mic_volume"_s, {S(u"-3"_s)}}, "unknown field mic_volume"},
        {{u"/zel100/field/MIC_VOL"_s, {S(u"-3"_s)}}, "unknown field"},
        {{u"/zel100/field/mic_vol"_s, {OscArg {'b', 0, 0.0F, {}}}}, "takes a string, an int or a float"},
        {{u"/zel100/field/mic_vol"_s, {I(-1)}}, "takes rows 0 to"},
        {{u"/zel100/field/mic_vol"_s, {I(100000)}}, "takes rows 0 to"},
        {{u"/zel100/field/mic_vol"_s, {S(u"loud"_s)}}, "has no value \"loud\""},
        {{u"/zel100/field/mic_vol"_s, {F(std::nanf(""))}}, "finite"},
        {{u"/zel100/field/mic_vol"_s, {I(1), I(2)}}, "one argument or none"},
        {{u"/zel100/field/mic_vol"_s, {I(1), I(2), I(3)}}, "at most"},
        {{u"/zel100/field/mic_vol"_s, {S(QString(40, u'1'))}}, "longer than"},
        {{u"/zel100/"_s + QString(200, u'x'), {}}, "longer than"},
        {{u"/zel100/mute/mic"_s, {I(2)}}, "takes i 0 or 1"},
        {{u"/zel100/mute/mic"_s, {S(u"1"_s)}}, "takes i 0 or 1"},
        {{u"/zel100/mute/bass"_s, {I(1)}}, "unknown address"},
        {{u"/zel100/preset/load"_s, {I(0)}}, "takes i 1 to 60"},
        {{u"/zel100/preset/load"_s, {I(61)}}, "takes i 1 to 60"},
        {{u"/zel100/state"_s, {I(1)}}, "takes no arguments"},
        {{u"/zel100"_s, {}}, "unknown address"},
        {{QString(), {}}, "unknown address"},
    };
    for (const auto &c : cases) {
        const RemoteRequest r = Decode(c.message);
        EXPECT_EQ(r.kind, Kind::Error) << c.message.address.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << r.error.toStdString() << " / " << c.says;
    }
}

TEST(OscWire, MessagesGoThroughTheirBytes)
{
    const OscMessage sent {u"/zel100/field/mic_vol"_s, {S(u"-3"_s), I(7)}};
    // Encoding and decoding again must give back the address and both arguments.
    const std::optional<OscMessage> back = OscMessageOfBytes(OscBytesOf(sent));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->address, sent.address);
    ASSERT_EQ(back->args.size(), 2U);
    EXPECT_EQ(back->args[0].s, u"-3"_s);
    EXPECT_EQ(back->args[1].i, 7);
}

TEST(OscWire, BytesThatAreNoMessageAreRefused)
{
    // A valid packet followed by kMaxOscPacketBytes zero bytes is larger than any packet allowed.
    QByteArray tooLong = OscBytesOf({u"/zel100/state"_s, {}});
    tooLong.append(QByteArray(kMaxOscPacketBytes, '\0'));
    QByteArray blob = OscBytesOf({u"/zel100/field/mic_vol"_s, {I(1)}});
    blob.replace(",i", ",b"); // an int's four bytes read as a blob's length
    // Dropping the last four bytes removes the "-3" string, while the type tag still announces it.
    QByteArray cut = OscBytesOf({u"/zel100/field/mic_vol"_s, {S(u"-3"_s)}});
    cut.chop(4);
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"no address", QByteArray("\0\0\0\0", 4)},
        {"text", QByteArray("hello world")},
        {"too long", tooLong},
        {"blob", blob},
        {"cut short", cut},
        {"bundle", QByteArray("#bundle\0\0\0\0\0\0\0\0\1", 16)},
    };
    for (const auto &c : cases) {
        QString why;
        EXPECT_FALSE(OscMessageOfBytes(c.bytes, &why)) << c.what;
        // Every refusal also gives a reason in words.
        EXPECT_FALSE(why.isEmpty()) << c.what;
    }
}

} // namespace
} // namespace zel
