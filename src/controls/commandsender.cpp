#include "controls/commandsender.h"

#include <thread>

namespace zel {

bool SendCommands(CommandQueue &queue, const CommandList &commands, const CommandPause &pause)
{
    bool all = true;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        if (i > 0) {
            if (pause)
                pause(kCommandGap);
            else
                std::this_thread::sleep_for(kCommandGap);
        }
        const TCOMMAND_MSG &cmd = commands[i];
        all = queue.Cmd_Push(cmd.sCmd, cmd.sVal, cmd.iVal) && all;
    }
    return all;
}

} // namespace zel
