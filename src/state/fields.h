#pragma once

// Every editable value of the device, one copy at a time: a row of the
// parameter table or of the record table, at a channel (and, for the EQ
// bands, a band), called by the name the preset tool, the state image's
// named fields and the remote surfaces use ("MIC VOL", "MIC2 NOISE GATE",
// "MIC1 PEQ BAND 06 GAIN", "CENTER LPF FREQ").
//
// What an edit of a field does (limits, LED lines, commands) is the section
// logic's `SetField`; this is only the address book.

#include "state/paramtable.h"
#include "state/recordtable.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace zel {

struct ParameterStore;

struct FieldRef
{
    enum class Table : std::uint8_t { Param, Record };

    Table table = Table::Param;
    int id = 0;
    int channel = 0;
    int index = 0; // the band of a band field, else 0

    static constexpr FieldRef Of(ParamId param, int channel = 0) { return {Table::Param, int(param), channel, 0}; }
    static constexpr FieldRef Of(RecordId record, int channel = 0, int index = 0)
    {
        return {Table::Record, int(record), channel, index};
    }

    bool IsParam() const { return table == Table::Param; }
    const ParamDef &Param() const { return zel::Param(ParamId(id)); }
    const RecordDef &Record() const { return zel::Record(RecordId(id)); }

    bool operator==(const FieldRef &) const = default;
};

// Every copy of every field, the parameter table's first, each table in
// its order and a field's copies by channel, then band.
std::span<const FieldRef> EveryField();

// Whether the copy exists (a channel and band its scope has).
bool FieldExists(const FieldRef &field);
QString FieldName(const FieldRef &field);
// The name in words a screen reader speaks ("Microphone master volume",
// "Microphone 1 parametric EQ band 6 gain").
QString FieldSpokenName(const FieldRef &field);
// The copy of a name, exactly as FieldName writes it.
std::optional<FieldRef> FindField(QStringView name);

// The rows the copy takes (2 for an on/off flag) and its scale
// (ScaleId::Count for a flag or a field counted in rows).
int FieldRows(const FieldRef &field);
ScaleId FieldScale(const FieldRef &field);

// The row the store holds.
int FieldValue(const ParameterStore &store, const FieldRef &field);
// The row the copy starts at: what a fresh device holds, and what a
// double-click on its knob goes back to.
int FieldStartRow(const FieldRef &field);

} // namespace zel
