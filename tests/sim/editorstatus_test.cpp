// The simulator's status text read by the editor's own status reader.

#include "core/frame.h"
#include "core/link/statusreader.h"
#include "sim/devicemodel.h"
#include "sim/statustext.h"
#include "sim/systemcommands.h"

#include <gtest/gtest.h>

namespace zel::sim {
namespace {

// Preset names, the current preset, the password and the lock and power settings set on the model
// must all reach the editor's parser unchanged.
TEST(DevsimEditorStatus, EditorReaderGetsEveryField)
{
    ModelOptions options;
    options.factory.password = QStringLiteral("8642");
    DeviceModel model(options);
    DeviceState &s = model.State();
    FactoryOptions f = options.factory;
    // Each command is applied to the model's own state, with a copy of the factory options.
    for (const char *command :
         {"PRESET SAV 27 MY SONG", "PRESET SAV 59 Z-9 last", "SYSTEM SETUP INIT", "SYSTEM LOCK LOCK"})
        ASSERT_TRUE(ApplySystemCommand(s, command, f).applied) << command;
    ASSERT_TRUE(ApplySystemCommand(s, "PRESET 27", f).applied);

    // Packets as sent, read as the editor reads them.
    const QList<Emission> reply = model.Handle(BuildFrame(u"F3", u"").frame);
    ASSERT_FALSE(reply.isEmpty());
    // The first packet states how many status packets follow; the loop is bounded by both that
    // count and the packets actually sent.
    const int count = StatusPacketCount(PacketText(reply[0].packet));
    EXPECT_EQ(count, reply.size());
    QByteArray text;
    for (int i = 0; i < count && i < reply.size(); ++i)
        text += PacketText(reply[i].packet).toByteArray();
    EXPECT_EQ(text, BuildStatusText(s));

    const ParsedStatus p = ParseStatusText(QString::fromLatin1(text));
    EXPECT_EQ(p.currentPreset, 27);
    EXPECT_EQ(p.presetNames[27], "MY SONG");
    EXPECT_EQ(p.presetNames[59], "Z-9 last");
    // Preset 1 was never saved yet is reported with the name "STANDARD", while preset 26 is not
    // reported at all.
    EXPECT_EQ(p.presetNames[1], "STANDARD");
    EXPECT_FALSE(p.presetFound[26]);
    EXPECT_TRUE(p.hasSystem);
    EXPECT_EQ(p.password, "8642");
    EXPECT_EQ(p.lock, "LOCK");
    // "SYSTEM SETUP INIT" is read back by the editor as the power mode "INITIAL".
    EXPECT_EQ(p.powerMode, "INITIAL");
}

} // namespace
} // namespace zel::sim
