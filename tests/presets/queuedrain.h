#pragma once

// The commands a test's queue holds, as "class:value" texts, oldest first.

#include "core/commandqueue.h"

#include <QStringList>

namespace zel::test {

inline QStringList Drain(CommandQueue &queue)
{
    QStringList out;
    while (auto cmd = queue.TryTake())
        out.append(cmd->sCmd + u':' + cmd->sVal);
    return out;
}

} // namespace zel::test
