/*
 * Queues a change's commands in list order, each after the first with the fixed gap, and keeps
 * pushing after a refused push.
 */
#include "controls/commandsender.h"

namespace zel {

bool SendCommands(CommandQueue &queue, const CommandList &commands)
{
    bool all = true;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        TCOMMAND_MSG cmd = commands[i];
        cmd.gapMs = i > 0 ? quint32(kCommandGap.count()) : 0;
        all = queue.Cmd_Push(std::move(cmd)) && all;
    }
    return all;
}

} // namespace zel
