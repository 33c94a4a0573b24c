#include "state/tracedecode.h"

#include "controls/registermap_rows.h"
#include "state/paramtable.h"
#include "state/recordtable.h"
#include "state/store.h"

#include <QHash>

#include <functional>
#include <vector>

namespace zel {

namespace {

// How the code at the end of a command is read.
enum class Column {
    Val, // a row of the scale's code column
    Val2, // a switch of the scale's second column ("00" off, anything else on)
    Flag, // "7F" on, "00" off
    FlagInverted, // "00" on (bypassed), "7F" off
};

struct Entry
{
    QString name; // "MIC1 THRESHOLD"
    ScaleId scale = ScaleId::Count;
    Column column = Column::Val;
    int codeLength = 2;
};

constexpr const char16_t *kOutNames[] = {u"", u"MAIN", u"CENTER", u"SUBWOOFER", u"SURROUND", u"RECORD"};

QString Joined(const QString &label, const QString &name)
{
    return label.isEmpty() ? name : label + u' ' + name;
}

class Decoder
{
public:
    Decoder()
    {
        AddParamTable();
        AddRecordTable();
        AddEffects();
    }

    const Entry *Find(const QString &prefix) const
    {
        const auto it = m_entries.constFind(prefix);
        return it == m_entries.cend() ? nullptr : &*it;
    }

private:
    // Every command of `commands` (built for row 0 of `scale`, or for the
    // flag on) gives its text without the code as a prefix.
    void Add(const QString &name, ScaleId scale, const CommandList &commands, bool flag = false)
    {
        for (const TCOMMAND_MSG &c : commands) {
            Entry e {name, scale, Column::Val, 2};
            if (flag) {
                e.column = c.sVal.endsWith(u"00") ? Column::FlagInverted : Column::Flag;
            } else {
                const Scale &s = Scale_Of(scale);
                if (s.Has_Val2() && c.sVal.endsWith(s.Val2(0)) && !c.sVal.endsWith(s.Val(0)))
                    e.column = Column::Val2;
                e.codeLength = int((e.column == Column::Val2 ? s.Val2(0) : s.Val(0)).size());
            }
            const QString prefix = c.sCmd + u':' + c.sVal.chopped(e.codeLength);
            if (!m_entries.contains(prefix))
                m_entries.insert(prefix, e);
        }
    }

    void AddParamTable()
    {
        for (const ParamDef &def : ParamTable()) {
            const QString name = QString::fromUtf16(def.name);
            const bool flag = def.scale == ScaleId::Count;
            // The value whose register row is 0 (the tone gains count from
            // the other end), or the switch on.
            const int value = flag ? 1 : def.code == ImageCode::InvertedGain ? kEqGainLastRow : 0;
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
                QString label;
                InputTarget target = InputTarget::Music();
                switch (def.scope) {
                case ParamScope::Single:
                    break;
                case ParamScope::Input:
                    label = ch == 0 ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(ch);
                    if (ch != 0)
                        target = InputTarget::Microphones(false, ch);
                    break;
                case ParamScope::Tap:
                    break; // the tap number follows the name
                case ParamScope::Output:
                    label = QString::fromUtf16(kOutNames[ch]);
                    break;
                }
                const QString full
                    = def.scope == ParamScope::Tap ? name + QStringLiteral(" %1").arg(ch) : Joined(label, name);
                Add(full, def.scale, BuildParamCommands(def, target, ch, value), flag);
            }
        }
    }

    // The record fields the decoder names from the record table: every
    // copy's commands for row 0, built from a scratch store holding it.
    void AddRecordTable()
    {
        ParameterStore store;
        for (const RecordDef &def : RecordTable()) {
            if (!def.traceTitle)
                continue;
            for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
                for (int i = 0; i < IndexCount(def.scope); ++i) {
                    def.set(store, ch, i, 0);
                    Add(RecordTraceTitle(def, ch, i), RecordScale(def, ch),
                        BuildRecordCommands(def, store, InputTarget::Music(), ch, i));
                }
            }
        }
    }

    void AddEffects()
    {
        for (int tap = 1; tap <= kEchoTapCount; ++tap) {
            const CommandList pan = BuildEchoTapPan(tap, u"00", u"00");
            if (pan.size() == 2) {
                Add(QStringLiteral("ECHO TAP %1 LEFT LEVEL").arg(tap), ScaleId::PctRev, {pan[0]});
                Add(QStringLiteral("ECHO TAP %1 RIGHT LEVEL").arg(tap), ScaleId::Pct, {pan[1]});
            }
        }
        // The echo type is the type number less one; only its first
        // command is the type, the others are the taps above.
        const CommandList echo = BuildEchoType(1);
        if (!echo.isEmpty())
            m_entries.insert(echo[0].sCmd + u':' + echo[0].sVal.chopped(2), Entry {QStringLiteral("ECHO TYPE")});
    }

    QHash<QString, Entry> m_entries;
};

const Decoder &TheDecoder()
{
    static const Decoder decoder;
    return decoder;
}

QString RowText(ScaleId id, int row)
{
    const Scale &scale = Scale_Of(id);
    if (scale.Has_Txt())
        return scale.Txt(row).trimmed();
    if (scale.Has_Num())
        return QString::number(double(scale.Num(row)));
    return QString::number(row + 1); // a list entry (the reverb types)
}

QString ValueText(const Entry &e, const QString &code)
{
    switch (e.column) {
    case Column::Flag:
    case Column::FlagInverted: {
        if (code != kCodeOn && code != kCodeOff)
            return {};
        const bool on = (code == kCodeOn) == (e.column == Column::Flag);
        return on ? QStringLiteral("ON") : QStringLiteral("OFF");
    }
    case Column::Val2:
        return code == kCodeOff ? QStringLiteral("OFF") : QStringLiteral("ON");
    case Column::Val:
        break;
    }
    if (e.scale == ScaleId::Count) { // the echo type
        bool ok = false;
        const int type = code.toInt(&ok, 16);
        return ok && type < kEchoTypeCount ? QString::number(type + 1) : QString();
    }
    const int row = Scale_Of(e.scale).Row_Of_Val(code, -1);
    return row < 0 ? QString() : RowText(e.scale, row);
}

QString DecodeA3(const QString &value)
{
    // Channel, band, gain, two-part frequency, Q.
    if (value.size() != 14)
        return {};
    bool ok = false;
    const int channel = value.first(2).toInt(&ok, 16);
    if (!ok || channel > 3)
        return {};
    const int band = value.sliced(2, 2).toInt(&ok, 16);
    if (!ok || band >= 15)
        return {};
    const QString gainCode = value.sliced(4, 2);
    const QString freqCode = value.sliced(6, 6);
    const QString qCode = value.sliced(12, 2);
    // A graphic band carries the fixed Q code and a graphic frequency.
    const int geqFreq = Scales::GeqFreq().Row_Of_Val(freqCode, -1);
    const bool graphic = qCode == kGraphicEqQ && geqFreq >= 0;
    const int gain = Scales::EqGain().Row_Of_Val(gainCode, -1);
    const int freq = graphic ? geqFreq : Scales::PeqFreq().Row_Of_Val(freqCode, -1);
    const int q = Scales::PeqQ().Row_Of_Val(qCode, -1);
    if (gain < 0 || freq < 0 || (!graphic && q < 0))
        return {};
    const QString input = channel == 3 ? QStringLiteral("MUSIC") : QStringLiteral("MIC%1").arg(channel + 1);
    QString text
        = QStringLiteral("%1 %2 BAND %3  GAIN %4  FREQ %5")
              .arg(input, graphic ? QStringLiteral("GEQ") : QStringLiteral("PEQ"))
              .arg(band + 1, 2, 10, QChar(u'0'))
              .arg(RowText(ScaleId::EqGain, gain), RowText(graphic ? ScaleId::GeqFreq : ScaleId::PeqFreq, freq));
    if (!graphic)
        text += QStringLiteral("  Q ") + RowText(ScaleId::PeqQ, q);
    return text;
}

QString DecodeA1(const QString &value)
{
    const Decoder &d = TheDecoder();
    for (int codeLength : {2, 6}) {
        if (value.size() <= codeLength)
            continue;
        const Entry *e = d.Find(QString(kClassParam) + u':' + value.chopped(codeLength));
        if (!e || e->codeLength != codeLength)
            continue;
        const QString text = ValueText(*e, value.right(codeLength));
        if (!text.isEmpty())
            return e->name + QStringLiteral("  ") + text;
    }
    return {};
}

} // namespace

QString DecodeRegisterCommand(const QString &cls, const QString &value)
{
    const QString upper = value.trimmed().toUpper();
    QString decoded;
    if (cls == kClassParam)
        decoded = DecodeA1(upper);
    else if (cls == kClassEqBand)
        decoded = DecodeA3(upper);
    return decoded.isEmpty() ? QString() : cls + u' ' + upper + QStringLiteral(" = ") + decoded;
}

QString DecodeTraceLine(const QString &line)
{
    // "A1-<value>": the port thread's line for a command it sent.
    if (line.size() < 4 || line.at(2) != u'-')
        return {};
    return DecodeRegisterCommand(line.first(2), line.sliced(3));
}

} // namespace zel
