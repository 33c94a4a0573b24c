#pragma once

// Sending a table's commands straight to the simulator's device model, for
// the tests that check the tables against the device's own decoding.

#include "controls/registermap.h"
#include "core/frame.h"
#include "sim/devicemodel.h"

#include <gtest/gtest.h>

namespace zel::test {

// Channel a copy is written to: one microphone alone (EACH mode), or music.
inline InputTarget TargetFor(int channel)
{
    return channel == 0 ? InputTarget::Music() : InputTarget::Microphones(false, channel);
}

inline void Send(sim::DeviceModel &device, const CommandList &commands)
{
    for (const TCOMMAND_MSG &c : commands) {
        const FrameResult f = BuildFrame(c.sCmd, c.sVal);
        ASSERT_TRUE(f.ok()) << f.error.toStdString();
        device.Handle(f.frame);
    }
}

} // namespace zel::test
