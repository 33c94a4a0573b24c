/*
 * Binds the main window's rows of the action table. Each handler keeps a pointer to the window and
 * forwards to its log, gestures, document or presets part.
 */
#include "mainwindowkeys.h"

#include "documentcontroller.h"
#include "gesturefilter.h"
#include "presetpanel.h"
#include "tfmain.h"
#include "windowplacement.h"

#include "ui/actions/actionkeys.h"
#include "ui/logwindow/tflog.h"

namespace zel {

void BindMainWindowKeys(TFmain &window, ActionKeys &keys)
{
    // The bound handlers hold this raw pointer, so the window must outlive any call through keys.
    TFmain *w = &window;
    keys.Bind(Action::ShowLog, [w] {
        // Beside the main window; the focus stays with the main window.
        w->Log().setGeometry(LogWindowBeside(w->frameGeometry(), TFlog::kWidth, FrameMargins(*w)));
        w->Log().show();
        w->activateWindow();
        w->setFocus();
    });
    // UndoKey's flag picks the direction: false undoes, true redoes.
    keys.Bind(Action::Undo, [w] { w->Gestures().UndoKey(false); });
    keys.Bind(Action::Redo, [w] { w->Gestures().UndoKey(true); });
    keys.Bind(Action::SavePresetFile, [w] { w->Document().Save(); });
    keys.Bind(Action::SavePresetFileAs, [w] { w->Document().SaveAs(); });
    keys.Bind(Action::OpenPresetFile, [w] { w->Document().OpenWithDialog(); });
    keys.Bind(Action::CompareFileWithDevice, [w] { w->Document().CompareWithDevice(); });
    keys.Bind(Action::WriteSetupSheet, [w] { w->Presets().WriteSetupSheet(); });
}

} // namespace zel
