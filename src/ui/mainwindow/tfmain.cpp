// The main window's composition: its parts built and wired, the covered
// panels built after the first paint.
#include "tfmain.h"

#include "analysisui.h"
#include "clickcheck.h"
#include "closequestion.h"
#include "documentcontroller.h"
#include "dynamicspanel.h"
#include "effectpage.h"
#include "eqpage.h"
#include "faderdesk.h"
#include "firstshow.h"
#include "frontstrip.h"
#include "gesturefilter.h"
#include "knobdesk.h"
#include "knobpages.h"
#include "linkkeys.h"
#include "mainwindowkeys.h"
#include "mainwindowui.h"
#include "outpage.h"
#include "pages.h"
#include "panelstack.h"
#include "presetpanel.h"
#include "settingpanel.h"
#include "skinwidgets.h"
#include "switchkeys.h"
#include "volumelimitpanel.h"
#include "waitpanel.h"
#include "wheelsteps.h"
#include "windowplacement.h"

#include "core/link/linkclock.h"
#include "core/link/linksession.h"
#include "core/link/usbtransport.h"
#include "core/link/xsleep.h"
#include "eq/filtercoef.h"
#include "state/edithistory.h"
#include "state/eqtables.h"
#include "state/store.h"
#include "ui/actions/actionkeys.h"
#include "ui/dialogs/dialoglook.h"
#include "ui/imagestore.h"
#include "ui/logwindow/tflog.h"
#include "ui/multiimagebutton.h"
#include "ui/picturecache.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

namespace zel {

namespace {
const QString kCaption = QStringLiteral("ZEL-100   [2014.02.27]");
// What the preset line shows before any preset is known.
const QString kNoPreset = QStringLiteral("[  ---  ]");
} // namespace

// Order matters throughout: ModeSwitch first, the log and picture stores before the layout, the
// dialog service before anything that asks, BuildWindow before the panel stacks that take its
// panels, BuildSwitches after SettingPanel, and handlers and edit history last, once every part
// they reach exists.
TFmain::TFmain(ParameterStore &store, UsbTransport &usb, LinkClock &clock, Options options)
    : m_store(store)
    , m_usb(usb)
    , m_clock(clock)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    resize(kMainClientSize);
    m_store.P_sPath = m_options.sPath;
    m_modes = std::make_unique<ModeSwitch>(*this);

    // The log window and the picture stores come first: the layout copies
    // pictures, and everything after this point may log.
    m_log = std::make_unique<TFlog>(m_store.P_tCmd_Queue, m_options.sPath);
    // The state analysis takes received images from here on; the trace
    // opens with that, so a log saved right after start is never empty.
    m_log->Memo_Add(QStringLiteral("TM_CMD Timer ON"));
    // PictureRatio picks the ratio from the option and the window's screen; both picture stores
    // draw at it.
    const qreal pictureRatio = PictureRatio(m_options.pictureRatio, screen());
    m_form = std::make_unique<TFimage_form>(pictureRatio);
    m_button = std::make_unique<TFimage_button>(pictureRatio);
    // An empty path leaves both stores without a cache; otherwise one PictureCache is shared by
    // both through the shared_ptr.
    if (!m_options.pictureCache.isEmpty()) {
        const auto cache = std::make_shared<PictureCache>(m_options.pictureCache);
        m_form->SetCache(cache);
        m_button->SetCache(cache);
    }
    m_ui = std::make_unique<MainWindowUi>(*this);
    m_analysisUi = std::make_unique<WindowAnalysisUi>(*this);
    m_session = std::make_unique<LinkSession>(m_store.P_tCmd_Queue, m_store.Link, m_usb, *m_ui, this, m_clock,
                                              LinkSession::Options {m_options.sPath, m_options.watchDevice, {}});
    m_dialogs = std::make_unique<DialogService>(this, m_store.P_tCmd_Queue, DialogContextFrom(m_store.Link));
    // Every dialog the service shows gets the skin's picture for its kind through
    // SetDialogPicture.
    m_dialogs->SetLookHook([this](ZelDialog &dialog) { SetDialogPicture(dialog, *m_form); });
    // A filter that cannot be computed says so in the program's own message box.
    SetGraphErrorSink([this](const QString &text, const QString &title) { m_dialogs->X_Msg(text, title, 1, 2, 0); });
    HideLogOnMinimise(this, m_log.get());
    m_document = new DocumentController(this, m_store, *m_dialogs, *m_analysisUi);
    // CloseQuestion is given these parts by reference, so each must exist before it is made.
    m_close = std::make_unique<CloseQuestion>(
        CloseQuestion::Parts {*m_document, *m_dialogs, m_usb, *m_session, *m_form, *m_button});
    m_firstShow = std::make_unique<FirstShow>(*this);

    // BuildWindow makes m_pages, m_side and m_front, which every step below uses.
    BuildWindow();
    // Covered panels are hidden from the start, so their pictures wait; what
    // the first show puts in front is in front from the start.
    m_stacks = {new PanelStack({m_side->panels.begin(), m_side->panels.end()}, this),
                new PanelStack({m_pages->mic, m_pages->effect, m_pages->out}, this),
                new PanelStack({m_side->sourceHeader, m_side->menuHeader, m_side->micModeHeader}, this)};
    m_modes->Page_Front(m_pages->mic);
    m_modes->Side_Panel_Front(SidePanel::MicDynamics);
    m_settingPanel
        = std::make_unique<SettingPanel>(m_store, m_side->Panel(SidePanel::SystemSettings), *m_form, *m_dialogs, *m_ui);
    // No preset panel yet: it is built with the covered parts, and SetPanels is called again then.
    m_ui->SetPanels(nullptr, m_settingPanel.get());
    BuildSwitches();
    m_side->versionSw->setText(QStringLiteral("SW : ----"));
    m_side->versionHw->setText(QStringLiteral("HW : ----"));
    m_front->led1->clear();
    m_front->led2->clear();
    m_modes->LED_Preset_Line(kNoPreset, 0);

    // The caption height and border width are taken from the style and put in the store before the
    // window is placed below.
    m_store.P_iForm_Caption_Height = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    m_store.P_iForm_Border_Width = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    Program_Excute_Position();

    // Start values first, then an EQ reset of all channels; the key states below are then set by
    // hand.
    SetStartValues(m_store);
    EQ_Reset(m_store, u"ALL", 0);
    // ALL, the three microphone keys and BGM start lit; EACH and AUX start dark.
    for (TMultiImageButton *on :
         {m_side->micAll, m_front->micKeys[0], m_front->micKeys[1], m_front->micKeys[2], m_side->bgm})
        on->setA_Button_Flip_Yn(true);
    for (TMultiImageButton *off : {m_side->micEach, m_side->aux})
        off->setA_Button_Flip_Yn(false);
    m_modes->Menu_Button_Setting_Display();
    // The header the first show puts up, up from the start: the music
    // header's picture is then drawn only when music is chosen.
    m_modes->MIC_All_Each_Button_Display();
    m_front->Position_Display();
    m_modes->LED_Display(QStringLiteral("QK MEDIA ZEL-100"), QStringLiteral("PUSH \"ON-LINE\""));
    // Handlers and the edit history come last, so the gesture filter is installed after the
    // window's own filter and sees each event first.
    ConnectHandlers();
    InstallEditHistory();
}

TFmain::~TFmain()
{
    delete m_gestures; // before the history it reports to
    m_gestures = nullptr;
    // Panels are detached from the UI before the parts they point at are reset.
    m_ui->SetPanels(nullptr, nullptr);
    m_effectPage.reset();
    m_switchKeys.reset();
    m_eqPage.reset();
    // This observer calls m_modes, so it is removed before the members go.
    m_store.Observers.Remove(m_storeObserver);
    // The error sink captures this, so it is cleared before the window goes.
    SetGraphErrorSink({});
    m_session.reset();
    // The window filters the whole application, so it removes itself.
    qApp->removeEventFilter(this);
}

Connection &TFmain::Link()
{
    return m_session->Link();
}

void TFmain::BuildWindow()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("SB_CLIENT"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The client keeps its fixed size inside a scroll area that does not resize it, so a window
    // smaller than the client scrolls instead of squeezing the skin.
    m_scroll->setWidgetResizable(false);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("CLIENT"));
    m_client->setFixedSize(kMainClientSize);
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    // Black on both client and scroll area, so space outside the client shows black too.
    pal.setColor(QPalette::Window, Qt::black);
    m_client->setPalette(pal);
    m_scroll->setPalette(pal);
    m_scroll->setWidget(m_client);

    m_pages = std::make_unique<Pages>(m_client, *m_form, *m_button);
    m_side = std::make_unique<SideColumn>(m_client, *m_form);
    m_front = std::make_unique<FrontStrip>(m_client, *m_form, *m_button);
    // The side column goes below its siblings on the client, so their widgets draw over it where
    // they overlap.
    m_side->column->lower();
    m_wait = std::make_unique<WaitPanel>(*this, *m_front, *m_pages, *m_side, *m_form);

    KnobDesk::Hooks hooks;
    // This led hook is reused by the fader desk and the EQ page.
    hooks.led = [this](const QString &l1, const QString &l2) { m_modes->LED_Display(l1, l2); };
    // A knob counts as muted only when it has a mute key and that key is flipped on.
    hooks.muted = [this](const KnobControl &knob) {
        const TMultiImageButton *mute = m_front->MuteKeyOf(knob);
        return mute && mute->A_Button_Flip_Yn();
    };
    hooks.leaveSettingMode = [this] {
        m_store.P_bSetting_Mode = false;
        m_modes->Menu_Button_Setting_Display();
        m_modes->Side_Panel_Front(SidePanel::OutSettings);
    };
    m_knobDesk = std::make_unique<KnobDesk>(m_store, m_clock, hooks);
    m_knobPages = std::make_unique<KnobPages>(m_store, *m_knobDesk, *m_front, *m_pages, *m_side, *m_button);
    m_faderDesk = std::make_unique<FaderDesk>(m_store, m_clock, hooks.led);
    // Only the microphone dynamics panel is built now; slots 1 and 2 wait for BuildCoveredParts.
    m_dynamics[0] = std::make_unique<DynamicsPanel>(DynamicsPanel::Kind::Mic, m_side->Panel(SidePanel::MicDynamics),
                                                    m_store, m_clock, *m_faderDesk, *m_form);
    // Every store change goes to ModeSwitch::DrawFromStore.
    m_storeObserver
        = m_store.Observers.Add([this](int item, int channel, const void *) { m_modes->DrawFromStore(item, channel); });

    EqPage::Hooks eqHooks;
    eqHooks.led = hooks.led;
    eqHooks.panelFront = [this](QWidget *panel) { m_modes->Side_Panel_Front(panel); };
    eqHooks.ask = [this](const QString &question) {
        return m_dialogs->X_Msg(question, QStringLiteral("Notification"), 2, 3, 0);
    };
    // Music mode shows the BGM/AUX header, any other mode the ALL/EACH one.
    eqHooks.pageHeader = [this] {
        if (m_store.P_eMain_Mode == MainMode::Music)
            m_modes->MUSIC_BGM_AUX_Button_Display();
        else
            m_modes->MIC_All_Each_Button_Display();
    };
    m_eqPage = std::make_unique<EqPage>(m_store, m_clock, *m_pages, *m_side, *m_form, *m_button, *m_knobDesk,
                                        *m_faderDesk, eqHooks);
}

void TFmain::BuildSwitches()
{
    SwitchKeys::Hooks keys;
    keys.led = [this](const QString &l1, const QString &l2) { m_modes->LED_Display(l1, l2); };
    // A question goes to X_Msg with 2, 3 like the window's other questions; a notice with 1, 2
    // like the graph error sink.
    keys.message = [this](const QString &text, const QString &title, bool question) {
        return question ? m_dialogs->X_Msg(text, title, 2, 3, 0) : m_dialogs->X_Msg(text, title, 1, 2, 0);
    };
    keys.waitPanel = [this](const QString &text, bool view) { m_wait->Delay_Message_Display(text, view); };
    keys.pause = [](unsigned ms) { X_Sleep(ms); };
    keys.micPageShown = [this] { m_modes->MicPageShown(); };
    keys.memoryShortcut = [this](int page) { m_modes->MemoryShortcut(page); };
    m_switchKeys = std::make_unique<SwitchKeys>(m_store, *m_front, *m_side, *m_pages, *m_form, keys);
}

void TFmain::BuildCoveredParts()
{
    // Reached from the timer the first paint starts; the flag keeps a second call from building
    // everything twice.
    if (m_coveredBuilt)
        return;
    m_coveredBuilt = true;
    const auto led = [this](const QString &l1, const QString &l2) { m_modes->LED_Display(l1, l2); };
    // Fills the two dynamics slots the window left empty.
    m_dynamics[1] = std::make_unique<DynamicsPanel>(DynamicsPanel::Kind::Music, m_side->Panel(SidePanel::MusicDynamics),
                                                    m_store, m_clock, *m_faderDesk, *m_form);
    m_dynamics[2] = std::make_unique<DynamicsPanel>(DynamicsPanel::Kind::Out, m_side->Panel(SidePanel::OutSettings),
                                                    m_store, m_clock, *m_faderDesk, *m_form);
    PlaceEffectMixFaders(m_pages->effect, *m_faderDesk, *m_form);
    m_volumeLimits = std::make_unique<VolumeLimitPanel>(m_store, m_side->limitFaders, *m_form, led);
    OutPage::Hooks outHooks;
    outHooks.led = led;
    outHooks.sidePanelFront = [this](SidePanel panel) { m_modes->Side_Panel_Front(panel); };
    outHooks.ask = [this](const QString &question) {
        return m_dialogs->X_Msg(question, QStringLiteral("Notification"), 2, 3, 0);
    };
    m_outPage = std::make_unique<OutPage>(m_store, m_clock, *m_pages, *m_side, *m_form, *m_button, *m_knobDesk,
                                          *m_faderDesk, outHooks);
    m_effectPage = std::make_unique<EffectPage>(m_store, m_clock, *m_pages, *m_form,
                                                EffectPage::Hooks {led, [this] { m_knobDesk->ShowAll(); }});
    m_presetPanel = std::make_unique<PresetPanel>(m_store, m_side->Panel(SidePanel::Presets), m_side->presetTitle,
                                                  *m_form, *m_dialogs, *m_ui, *m_analysisUi);
    // The preset panel now exists and replaces the null given in the constructor.
    m_ui->SetPanels(m_presetPanel.get(), m_settingPanel.get());
    // OFF-LINE, "OPEN from File" opens the file for editing.
    m_presetPanel->SetOpenOffLine([this](const QString &file) { m_document->Open(file); });
    // The covered parts were made after the switch keys and would lie above them; this puts the
    // keys back on top.
    m_switchKeys->RaiseKeys();
    // Built after the first show: they show what the store holds now.
    if (m_tag == 1)
        m_firstShow->ShowCoveredStart();
}

void TFmain::resizeEvent(QResizeEvent *event)
{
    // FormCanResize: the size limits hold even where the window manager
    // does not honour the minimum and maximum sizes; a size outside them is
    // taken back.
    if (event->oldSize().isValid()
        && !FormCanResize(m_store.P_bForm_Resize, event->size().grownBy(FrameMargins(*this)))) {
        // Goes back to the old size and skips laying out the scroll area for the refused one.
        resize(event->oldSize());
        return;
    }
    // The scroll area always fills the window.
    m_scroll->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TFmain::ConnectHandlers()
{
    // A tracker of its own for the mode and link keys, apart from the one SwitchKeys uses.
    m_presses = new PressTracker(this);
    m_modes->ConnectKeys(*m_presses);
    new LinkKeys({this, m_store, *m_session, m_usb, *m_dialogs, *m_document, *m_form, *m_presses, m_options.sPath},
                 m_front->power, m_side->upgrade);
    // The window sees its first paint; the wheel steps the knob last pressed.
    qApp->installEventFilter(this);
    new WheelSteps(this, *m_eqPage, *m_knobDesk);
    m_keys = new ActionKeys(ActionWindow::Main, this);
    m_keys->WatchWindow(this);
    BindMainWindowKeys(*this, *m_keys);
}

void TFmain::InstallEditHistory()
{
    m_history = std::make_unique<EditHistory>(m_store);
    GestureFilter::Hooks hooks;
    // The wheel goes to the knob under the watched object, else to the selected knob.
    hooks.wheelTarget = [this](const QObject *watched) -> const void * {
        if (const KnobControl *under = m_knobDesk->KnobOf(watched))
            return under;
        return m_knobDesk->Selected();
    };
    // Only step keys count: they go to the knob of the watched object, else to a fader there, else
    // nowhere.
    hooks.keyTarget = [this](const QObject *watched, const QKeyEvent &key) -> const void * {
        if (!KnobDesk::IsStepKey(key))
            return nullptr;
        if (const KnobControl *knob = m_knobDesk->KnobOf(watched))
            return knob;
        return m_faderDesk->FaderAt(watched);
    };
    hooks.nowMs = [this] { return m_clock.NowMs(); };
    // Gestures are taken only while the power key is enabled.
    hooks.allowed = [this] { return m_front->power->isEnabled(); };
    hooks.led = [this](const QString &l1, const QString &l2) { m_modes->LED_Display(l1, l2); };
    m_gestures = new GestureFilter(this, *m_history, std::move(hooks), this);
    // Installed after the window's own filter, so it sees each event first
    // (before the wheel steps a knob).
    qApp->installEventFilter(m_gestures);
}

void TFmain::Program_Excute_Position()
{
    // Falls back to the primary screen, then, with no screen at all, to a work area of the client
    // size at the origin.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    Program_Excute_Position(screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kMainClientSize));
}

void TFmain::Program_Excute_Position(const QRect &workArea)
{
    PlaceMainWindow(*this, *m_scroll, m_store.P_bForm_Resize, workArea);
}

void TFmain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_tag 0 marks a window never shown; setting it to 1 makes ShowStartState run only once, and
    // BuildCoveredParts checks it.
    if (m_tag == 0) {
        m_tag = 1;
        m_firstShow->ShowStartState();
    }
}

bool TFmain::eventFilter(QObject *watched, QEvent *event)
{
    // Any paint of a widget in this window counts, once: m_coveredQueued keeps later paints from
    // queuing another build.
    if (event->type() == QEvent::Paint && !m_coveredQueued && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        // The first screen is on its way out: what it covers is built in a
        // later pass of the event loop, before any input is read. A timer,
        // not a posted call: posted calls would run in this very pass.
        m_coveredQueued = true;
        auto *later = new QTimer(this);
        later->setSingleShot(true);
        connect(later, &QTimer::timeout, this, [this, later] {
            // The timer deletes itself once it has fired.
            later->deleteLater();
            BuildCoveredParts();
        });
        later->start(0);
    }
    // The base returns false, so every event, paint included, goes on as usual.
    return QWidget::eventFilter(watched, event);
}

void TFmain::closeEvent(QCloseEvent *event)
{
    // The window never closes through the platform: the question decides.
    event->ignore();
    // Ask decides whether the window goes; the ignored event keeps Qt from closing it meanwhile.
    m_close->Ask();
}

} // namespace zel
