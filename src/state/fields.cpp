/*
 * Builds, once, the list of every copy of every parameter-table and record-table field, each
 * definition expanded over its scope's channels and, for records, its bands, plus a hash from each
 * copy's name to its place in that list. FieldName writes a name from the definition and channel,
 * FindField inverts it through the hash, and FieldSpokenName rewrites each word of the name
 * through a fixed word list. The other functions branch on whether the reference points into the
 * parameter or the record table to read its scale, row count or store value.
 */
#include "state/fields.h"

#include "controls/scale.h"
#include "state/store.h"

#include <QHash>

#include <vector>

namespace zel {

namespace {

// The side of an output whose image fields the store's copy is read from
// (outputs 1..4; RECORD has no limiter or EQ).
constexpr const char16_t *kOutputSides[] = {u"MAIN L", u"CENTER", u"SUBWOOFER", u"SURROUND L"};

// Adds the channel by scope: an input copy at channel 2 named NOISE GATE becomes "MIC2 NOISE
// GATE", a tap copy at 3 gets " 3" appended, and an output copy at channel 2 is prefixed "CENTER".
QString ParamCopyName(const ParamDef &def, int channel)
{
    const QString name = QString::fromUtf16(def.name);
    switch (def.scope) {
    case ParamScope::Single:
        return name;
    case ParamScope::Input:
        return (channel == kMusicChannel ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(channel)) + u' '
            + name;
    case ParamScope::Tap:
        return name + u' ' + QString::number(channel);
    case ParamScope::Output:
        return QString::fromUtf16(kOutputSides[channel - 1]) + u' ' + name;
    }
    return name;
}

// The words of the fields' names as they are spoken.
struct SpokenWord
{
    const char16_t *word;
    const char16_t *spoken;
};
constexpr SpokenWord kSpokenWords[] = {
    {u"COMP", u"compressor"},
    {u"DELEY", u"delay"},
    {u"FBC", u"frequency shift"},
    {u"FREQ", u"frequency"},
    {u"GEQ", u"graphic EQ"},
    {u"H.DAMP", u"high damping"},
    {u"HPF", u"high-pass"},
    {u"L", u"left"},
    {u"L.DAMP", u"low damping"},
    {u"LPF", u"low-pass"},
    {u"MIC", u"microphone"},
    {u"MIC1", u"microphone 1"},
    {u"MIC2", u"microphone 2"},
    {u"MIC3", u"microphone 3"},
    {u"OUT", u"output"},
    {u"PEQ", u"parametric EQ"},
    {u"R", u"right"},
    {u"VOL", u"master volume"},
    {u"EQ", u"EQ"},
    {u"Q", u"Q"},
};

// Whole-word lookup where the first match wins; an unlisted word is tried as a number, and
// anything else is lowercased, so "BAND" becomes "band".
QString Spoken(const QString &word)
{
    for (const SpokenWord &w : kSpokenWords)
        if (word == QStringView(w.word))
            return QString::fromUtf16(w.spoken);
    bool number = false;
    const int n = word.toInt(&number);
    return number ? QString::number(n) : word.toLower(); // "06" is said "6"
}

struct Book
{
    std::vector<FieldRef> fields;
    QHash<QString, std::size_t> byName;
};

const Book &TheBook()
{
    // The lambda runs once, on first use, and names the fields only after all of them are listed.
    static const Book book = [] {
        Book b;
        for (const ParamDef &def : ParamTable()) {
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch)
                b.fields.push_back(FieldRef::Of(def.id, ch));
        }
        for (const RecordDef &def : RecordTable()) {
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
                for (int i = 0; i < IndexCount(def.scope); ++i)
                    b.fields.push_back(FieldRef::Of(def.id, ch, i));
            }
        }
        for (std::size_t i = 0; i < b.fields.size(); ++i)
            b.byName.insert(FieldName(b.fields[i]), i);
        // QHash::insert replaces an existing key, so two copies sharing a name would leave fewer
        // hash entries than fields; the assertion catches that in debug builds.
        Q_ASSERT(std::size_t(b.byName.size()) == b.fields.size()); // one name per copy
        return b;
    }();
    return book;
}

} // namespace

std::span<const FieldRef> EveryField()
{
    return TheBook().fields;
}

bool FieldExists(const FieldRef &f)
{
    // Ids are range-checked before Param() or Record() is called; a parameter copy must also have
    // band 0.
    if (f.IsParam()) {
        if (f.id < 0 || f.id >= kParamCount || f.index != 0)
            return false;
        const ParamScope scope = f.Param().scope;
        return f.channel >= FirstChannel(scope) && f.channel <= LastChannel(scope);
    }
    if (f.id < 0 || f.id >= kRecordCount)
        return false;
    const RecordScope scope = f.Record().scope;
    return f.channel >= FirstChannel(scope) && f.channel <= LastChannel(scope) && f.index >= 0
        && f.index < IndexCount(scope);
}

QString FieldName(const FieldRef &f)
{
    // A copy that does not exist has an empty name, which FieldSpokenName turns into an empty
    // string too.
    if (!FieldExists(f))
        return {};
    return f.IsParam() ? ParamCopyName(f.Param(), f.channel) : RecordName(f.Record(), f.channel, f.index);
}

QString FieldSpokenName(const FieldRef &f)
{
    QStringList words;
    for (const QString &word : FieldName(f).split(u' ', Qt::SkipEmptyParts))
        words.append(Spoken(word));
    QString spoken = words.join(u' ');
    // Guards the capital letter, since an empty name leaves nothing to index.
    if (!spoken.isEmpty())
        spoken[0] = spoken[0].toUpper();
    return spoken;
}

std::optional<FieldRef> FindField(QStringView name)
{
    const Book &book = TheBook();
    const auto it = book.byName.constFind(name.toString());
    if (it == book.byName.constEnd())
        return std::nullopt;
    return book.fields[*it];
}

// Like FieldRows and FieldValue, this does not call FieldExists, so the copy must exist.
ScaleId FieldScale(const FieldRef &f)
{
    return f.IsParam() ? f.Param().scale : RecordScale(f.Record(), f.channel);
}

int FieldRows(const FieldRef &f)
{
    if (f.IsParam()) {
        const ParamDef &def = f.Param();
        // ScaleId::Count marks an on/off flag, which takes two rows.
        return def.scale == ScaleId::Count ? 2 : Scale_Of(def.scale).Rows();
    }
    return RecordRowCount(f.Record(), f.channel);
}

int FieldValue(const ParameterStore &store, const FieldRef &f)
{
    return f.IsParam() ? f.Param().get(store, f.channel) : f.Record().get(store, f.channel, f.index);
}

int FieldStartRow(const FieldRef &f)
{
    struct Fresh
    {
        ParameterStore store;
        Fresh() { SetStartValues(store); }
    };
    // Built once with the start values and kept for every later call; a copy that does not exist
    // gives 0.
    static const Fresh fresh;
    return FieldExists(f) ? FieldValue(fresh.store, f) : 0;
}

} // namespace zel
