// The record table against two independent views of the device: every
// record field's commands, built from the table, are decoded by the device
// simulator's own register table and must read back through the named image
// field of the same name; and the named image fields that hold a store row
// must read the record copy they are named after.

#include "controls/scales.h"
#include "core/frame.h"
#include "sim/devicemodel.h"
#include "state/imagefields.h"
#include "state/recordtable.h"
#include "state/store.h"

#include "simsend.h"

#include <gtest/gtest.h>

#include <set>

namespace zel {
namespace {

using Qt::StringLiterals::operator""_s;

using test::Send;
using test::TargetFor;

struct Copy
{
    const RecordDef *def;
    int channel;
    int index;
    QString name;
};

std::vector<Copy> EveryCopy()
{
    std::vector<Copy> copies;
    for (const RecordDef &def : RecordTable()) {
        for (int ch = FirstChannel(def.scope); ch <= LastChannel(def.scope); ++ch) {
            for (int i = 0; i < IndexCount(def.scope); ++i)
                copies.push_back({&def, ch, i, RecordName(def, ch, i)});
        }
    }
    return copies;
}

// The code a row stands for, so that rows sharing a code compare equal.
QString CodeOf(const ImageField &field, int row)
{
    return field.scale == ScaleId::Count ? QString::number(row) : Scale_Of(field.scale).Val(row);
}

TEST(RecordTable, OneRowPerFieldInIdOrderAndOneNamePerCopy)
{
    int i = 0;
    for (const RecordDef &def : RecordTable())
        EXPECT_EQ(int(def.id), i++);
    EXPECT_EQ(i, kRecordCount);
    std::set<QString> names;
    for (const Copy &c : EveryCopy())
        EXPECT_TRUE(names.insert(c.name).second) << c.name.toStdString();
}

TEST(RecordTable, EveryCopyTheDeviceHoldsIsSentAndReadBackThroughItsImageField)
{
    int checked = 0;
    std::set<QString> notSent;
    for (const Copy &c : EveryCopy()) {
        const ImageField *field = FindImageField(c.name);
        // Copies the image has no field of (the right sends of a mono output,
        // RECORD's bands) are the store's alone.
        if (field == nullptr || !field->storeRow)
            continue;
        const int last = RecordRowCount(*c.def, c.channel) - 1;
        for (int row : {0, last / 2, last}) {
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(c.name).arg(row).toStdString());
            ParameterStore store;
            SetStartValues(store);
            c.def->set(store, c.channel, c.index, row);
            sim::DeviceModel device;
            // The device files a band under the EQ mode the input is in.
            if (c.def->scope == RecordScope::InputPeqBand || c.def->scope == RecordScope::InputGeqBand) {
                const quint8 graphic = c.def->scope == RecordScope::InputGeqBand ? 1 : 0;
                stSystem &system = device.State().image.System;
                (c.channel == kMusicChannel ? system.MusicEQMode : system.MicEQMode[c.channel - 1]) = graphic;
            }
            const CommandList commands = BuildRecordCommands(*c.def, store, TargetFor(c.channel), c.channel, c.index);
            if (commands.isEmpty()) {
                notSent.insert(c.name);
                break;
            }
            Send(device, commands);
            const int back = FieldRow(*field, device.State().image);
            ASSERT_NE(back, kUnknownRow);
            EXPECT_EQ(CodeOf(*field, back).toStdString(), CodeOf(*field, row).toStdString());
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // The mono outputs and RECORD have no right-hand send knobs: the device
    // keeps their right sends, which the store reads but never sends.
    const std::set<QString> storeOnly = {
        u"MUSIC R TO CENTER"_s,  u"MUSIC R TO SUBWOOFER"_s,  u"MUSIC R TO RECORD L"_s,
        u"EFFECT R TO CENTER"_s, u"EFFECT R TO SUBWOOFER"_s, u"EFFECT R TO RECORD L"_s,
    };
    EXPECT_EQ(notSent, storeOnly);
}

TEST(RecordTable, AnImageFieldWithAStoreRowReadsTheCopyOfItsName)
{
    ParameterStore store;
    SetStartValues(store);
    for (const Copy &c : EveryCopy()) {
        const ImageField *field = FindImageField(c.name);
        if (field == nullptr || !field->storeRow)
            continue;
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(field->scale, RecordScale(*c.def, c.channel));
        // A row no other copy holds shows which copy the field reads.
        const int before = c.def->get(store, c.channel, c.index);
        const int marked = before == 1 ? 2 : 1;
        c.def->set(store, c.channel, c.index, marked);
        EXPECT_EQ(field->storeRow(store), marked);
        c.def->set(store, c.channel, c.index, before);
        EXPECT_EQ(field->storeRow(store), before);
    }
}

} // namespace
} // namespace zel
