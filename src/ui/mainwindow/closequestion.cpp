#include "closequestion.h"

#include "documentcontroller.h"

#include "core/app/singleinstance.h"
#include "core/link/linksession.h"
#include "core/link/usbtransport.h"
#include "core/link/xsleep.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/imagestore.h"

namespace zel {

namespace {
constexpr quint32 kCloseWaitMs = 77;
} // namespace

CloseQuestion::CloseQuestion(Parts parts)
    : m_parts(parts)
    , m_endProcess([](int code) { EndProcessNow(code); })
{ }

void CloseQuestion::Ask()
{
    // Unsaved changes of an open file are asked about first; once answered,
    // the program's own question is not asked again.
    const DocumentController::CloseAnswer document = m_parts.document.CloseQuery();
    if (document == DocumentController::CloseAnswer::Cancel)
        return;
    if (document == DocumentController::CloseAnswer::NothingToAsk
        && !m_parts.dialogs.X_Msg(QStringLiteral("Do you really want to close the program?"),
                                  QStringLiteral("Notification"), 2, 3, 0))
        return;
    try {
        m_parts.usb.Close();
        X_Sleep(kCloseWaitMs);
        m_parts.session.Stop();
        // The process ends without destructors.
        m_parts.pictures.KeepQueuedPictures();
        m_parts.knobPictures.KeepQueuedPictures();
    } catch (...) {
        // No setting is saved on the way out; a failure here must not keep
        // the program running.
    }
    m_endProcess(0);
}

} // namespace zel
