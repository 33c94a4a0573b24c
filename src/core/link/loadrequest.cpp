/*
 * Shared steps of long device operations: the wait-panel texts and the request that makes the port
 * thread read the whole state.
 */
#include "loadrequest.h"

#include "core/commandqueue.h"
#include "core/linkstate.h"
#include "linkui.h"

namespace zel {

QString LoadingMessage()
{
    return QStringLiteral("System State is loading.\r\n\r\nCould take a few minutes...");
}

QString SystemDefaultProgressText(int iCnt)
{
    // A negative count would give a negative remainder; the dots stay 1 to 3.
    const int dots = ((iCnt % 3) + 3) % 3 + 1;
    // For iCnt 4: 4 % 3 is 1, so two dots.
    return QStringLiteral("System initializing") + QString(dots, u'.');
}

void System_Default_Ing(LinkUi &ui, int iCnt)
{
    ui.Delay_Message_Text(SystemDefaultProgressText(iCnt));
}

void RequestFullStateLoad(LinkUi &ui, LinkState &state, CommandQueue &queue)
{
    ui.Form_Enabled_Process(false);
    ui.Delay_Message_Display(LoadingMessage(), true);
    // Stored before F3 is queued, so the port thread's follow-up after the status reply already
    // sees it and queues B5.
    state.PowerButtonTag.store(FollowUpLoadState);
    queue.Cmd_Push(QStringLiteral("F3"), QString());
}

void System_Default_After_Load(LinkUi &ui, LinkState &state, CommandQueue &queue)
{
    RequestFullStateLoad(ui, state, queue);
}

} // namespace zel
