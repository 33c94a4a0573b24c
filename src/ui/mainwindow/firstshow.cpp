/*
 * Puts the main window into its start look. It places the side panels, writes the store's start
 * values and has each knob, fader, compressor curve and page redraw from them. It then brings the
 * microphone page and its dynamics panel to the front and writes the LED. The covered panels are
 * drawn by ShowCoveredStart, which ShowStartState calls only when they are already built.
 */
#include "firstshow.h"

#include "dynamicspanel.h"
#include "effectpage.h"
#include "eqpage.h"
#include "faderdesk.h"
#include "frontstrip.h"
#include "knobdesk.h"
#include "outpage.h"
#include "pages.h"
#include "sidecolumn.h"
#include "tfmain.h"
#include "volumelimitpanel.h"

#include "sections/effectsection.h"
#include "state/store.h"
#include "ui/multiimagebutton.h"

namespace zel {

void FirstShow::ShowStartState()
{
    for (QWidget *panel : m_w.m_side->panels)
        panel->setGeometry(894, 251, 371, 482);
    m_w.m_side->column->lower();
    m_w.m_pages->ShowStartLook();
    for (TMultiImageButton *on :
         {m_w.m_front->pageKeys[std::size_t(MainMode::Mic)], m_w.m_side->bgm, m_w.m_side->menuKeys[0]})
        on->setA_Button_Flip_Yn(true);

    ParameterStore &store = m_w.m_store;
    // Start values go in before any redraw, because every ShowAll and display call below reads the
    // store.
    SetStartValues(store);
    store.Observers.Notify(StoreItem::Presets); // the MEMORY panel shows the selection
    // Every knob, fader and curve shows its start row.
    m_w.m_knobDesk->ShowAll();
    m_w.m_faderDesk->ShowAll();
    m_w.m_dynamics[0]->Compressor_Display();
    Reset_Tap_Store(store);
    // When the covered panels are not built yet, ShowCoveredStart is left for whoever builds them.
    if (m_w.m_coveredBuilt)
        ShowCoveredStart();
    ModeSwitch &modes = *m_w.m_modes;
    modes.Page_Front(m_w.m_pages->mic);
    modes.Side_Panel_Front(SidePanel::MicDynamics);
    modes.MIC_All_Each_Button_Display();
    m_w.m_eqPage->ShowAll();
    modes.LED_Display(QStringLiteral("QK MEDIA"), QStringLiteral("ZEL-100"));
}

void FirstShow::ShowCoveredStart()
{
    m_w.m_outPage->ShowStart();
    m_w.m_knobDesk->ShowAll();
    m_w.m_faderDesk->ShowAll();
    // Dynamics panel 0 is drawn by ShowStartState, so this starts at 1.
    for (std::size_t i = 1; i < m_w.m_dynamics.size(); ++i)
        m_w.m_dynamics[i]->Compressor_Display();
    m_w.m_volumeLimits->Volume_Limit_Display();
    m_w.m_effectPage->EFFECT_Mode_Change(false);
}

} // namespace zel
