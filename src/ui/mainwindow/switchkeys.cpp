// The switching keys: each press goes through the click test to the switch
// logic, and the LED shows what it decided.
#include "switchkeys.h"

#include "clickcheck.h"
#include "frontstrip.h"
#include "pages.h"
#include "sidecolumn.h"
#include "skinwidgets.h"

#include "sections/inputswitches.h"
#include "state/paramtable.h"
#include "state/store.h"
#include "ui/multiimagebutton.h"

namespace zel {

namespace {

// The ON, LOAD and SAVE keys sit in a side panel's top strip, ON at its
// right end, so the inner plate stays free for the panel's own controls.
constexpr QPoint kOnKeyAt {286, 6};
// SAVE, LOAD and ON share one strip row, 72 pixels apart: SAVE at x 142, LOAD at 214, ON at 286.
constexpr QPoint kSaveKeyAt {142, 6};
constexpr QPoint kLoadKeyAt {214, 6};
// On the OUT page itself, not on a side panel like the other keys built here.
constexpr QPoint kOutBypassAt {70, 230};

// The panels of the SAVE/LOAD pairs, in the order of SwitchKeys::saveKeys.
struct ShortcutPlace
{
    SidePanel panel;
    const char *save;
    const char *load;
};

// Row i becomes saveKeys[i] and loadKeys[i] in Build, so the row count must stay within the
// arrays' size of 5.
const ShortcutPlace kShortcuts[] = {
    {SidePanel::MicDynamics, "BT_MIC_SAV", "BT_MIC_LOD"},    {SidePanel::MusicDynamics, "BT_MSC_SAV", "BT_MSC_LOD"},
    {SidePanel::EffectSettings, "BT_EFT_SAV", "BT_EFT_LOD"}, {SidePanel::OutSettings, "BT_OUT_SAV", "BT_OUT_LOD"},
    {SidePanel::OutNone, "BT_OUT_SAV_02", "BT_OUT_LOD_02"},
};

// The preset pages the shortcuts open: the user presets to save into, the
// first system page to load from.
constexpr int kUserPresetPage = 3;
// The number is handed to the memoryShortcut hook as the page to open.
constexpr int kSystemPresetPage = 1;

} // namespace

// Build runs before Connect, which watches the keys Build made; the store observer is added last,
// so Redraw never reaches a key not yet made.
SwitchKeys::SwitchKeys(ParameterStore &store, FrontStrip &front, SideColumn &side, Pages &pages,
                       const TFimage_form &form, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_front(front)
    , m_side(side)
    , m_pages(pages)
    , m_hooks(std::move(hooks))
{
    Build(form);
    Connect();
    m_observer = m_store.Observers.Add([this](int item, int channel, const void *) { Redraw(item, channel); });
}

SwitchKeys::~SwitchKeys()
{
    // The observer captures this, so it is removed before the object goes.
    m_store.Observers.Remove(m_observer);
}

void SwitchKeys::Build(const TFimage_form &form)
{
    // All keys made here are of the Page family; the ON and BYPASS keys toggle, SAVE and LOAD do
    // not.
    outBypass = MakeKey(m_pages.out, form, {"BT_OUT_BPS", KeyFamily::Page, kOutBypassAt, "BYPASS", true});
    micOn = MakeKey(m_side.Panel(SidePanel::MicDynamics), form, {"BT_MIC_ON", KeyFamily::Page, kOnKeyAt, "ON", true});
    musicOn
        = MakeKey(m_side.Panel(SidePanel::MusicDynamics), form, {"BT_MSC_ON", KeyFamily::Page, kOnKeyAt, "ON", true});
    outOn = MakeKey(m_side.Panel(SidePanel::OutSettings), form, {"BT_OUT_ON", KeyFamily::Page, kOnKeyAt, "ON", true});
    // Each SAVE/LOAD pair goes on the side panel its row names.
    for (std::size_t i = 0; i < std::size(kShortcuts); ++i) {
        QWidget *panel = m_side.Panel(kShortcuts[i].panel);
        saveKeys[i] = MakeKey(panel, form, {kShortcuts[i].save, KeyFamily::Page, kSaveKeyAt, "SAVE", false});
        loadKeys[i] = MakeKey(panel, form, {kShortcuts[i].load, KeyFamily::Page, kLoadKeyAt, "LOAD", false});
    }
}

void SwitchKeys::RaiseKeys()
{
    // raise() reorders a key only among its own parent's children, so each key comes above the
    // controls of the same panel.
    for (TMultiImageButton *key : {outBypass, micOn, musicOn, outOn})
        key->raise();
    for (const auto &keys : {saveKeys, loadKeys})
        for (TMultiImageButton *key : keys)
            key->raise();
}

void SwitchKeys::Connect()
{
    // One tracker for every key handled here; the press position it records is what Accepted tests
    // against a key's click rectangle.
    m_presses = new PressTracker(this);
    // Keys wired this way switch at the press, not the release, and only the left button counts.
    const auto onPress = [this](TMultiImageButton *key, void (SwitchKeys::*handler)(TMultiImageButton *)) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnMouseDown, this, [this, key, handler](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                (this->*handler)(key);
        });
    };
    // Keys wired this way switch on OnClick instead.
    const auto onClick = [this](TMultiImageButton *key, auto handler) {
        m_presses->Watch(key);
        connect(key, &TMultiImageButton::OnClick, this, [this, key, handler] { handler(key); });
    };
    // One handler serves each group; the handler tells the keys apart by comparing the sender.
    for (TMultiImageButton *key : {m_front.muteEffect, m_front.muteMic, m_front.muteMusic})
        onPress(key, &SwitchKeys::BT_UNT_EFT_LGHMouseDown);
    for (TMultiImageButton *key : {m_front.keyUp, m_front.keyDown})
        onPress(key, &SwitchKeys::BT_UNT_KEY_UPMouseDown);
    for (TMultiImageButton *key : m_front.micKeys)
        onPress(key, &SwitchKeys::BT_MIC_01MouseDown);
    for (TMultiImageButton *key : {m_side.micAll, m_side.micEach})
        onPress(key, &SwitchKeys::BT_MIC_ALLMouseDown);
    for (TMultiImageButton *key : {m_pages.micBypass, outBypass})
        onPress(key, &SwitchKeys::BT_MIC_BPSMouseDown);
    for (TMultiImageButton *key : {micOn, musicOn, outOn})
        onClick(key, [this](TMultiImageButton *k) { BT_MIC_ONClick(k); });
    for (TMultiImageButton *key : {m_side.bgm, m_side.aux})
        onClick(key, [this](TMultiImageButton *k) { BT_ETC_BGMClick(k); });
    // SAVE and LOAD share one handler, told apart by the bool bound here.
    for (TMultiImageButton *key : saveKeys)
        onClick(key, [this](TMultiImageButton *k) { BT_MIC_SAVClick(k, true); });
    for (TMultiImageButton *key : loadKeys)
        onClick(key, [this](TMultiImageButton *k) { BT_MIC_SAVClick(k, false); });
}

bool SwitchKeys::Accepted(TMultiImageButton *key) const
{
    // A key without its click rectangle accepts any press; with it on, the last press position
    // tracked by m_presses must pass Mouse_Position_Check for that key.
    return !key->C_Click_RectYn() || Mouse_Position_Check(key, m_presses->LastGlobalPos());
}

void SwitchKeys::Show(const SwitchResult &result)
{
    // Nothing shows when the switch logic asks for no LED or no led hook is set.
    if (result.led && m_hooks.led)
        m_hooks.led(result.ledLine1, result.ledLine2);
}

void SwitchKeys::Redraw(int item, int channel)
{
    // The keys whose state lives in the store follow it, whoever changed it.
    Q_UNUSED(channel);
    // Each case redraws its keys from the store whatever the channel; other items leave the keys
    // as they are.
    switch (item) {
    case int(ParamId::InputCompOn):
    case int(StoreItem::MicMode):
        micOn->setA_Button_Flip_Yn(Dynamics_On(m_store, DynamicsSwitch::Mic));
        musicOn->setA_Button_Flip_Yn(Dynamics_On(m_store, DynamicsSwitch::Music));
        break;
    case int(ParamId::OutLimiterOn):
    case int(ParamId::OutEqBypass):
    case int(StoreItem::Outputs):
        outOn->setA_Button_Flip_Yn(Dynamics_On(m_store, DynamicsSwitch::OutLimiter));
        // The OUT bypass key follows the store only while the main mode is Out; in any other mode
        // it keeps what it shows.
        if (m_store.P_eMain_Mode == MainMode::Out)
            outBypass->setA_Button_Flip_Yn(Eq_Bypass_On(m_store));
        break;
    default:
        break;
    }
}

void SwitchKeys::BT_UNT_EFT_LGHMouseDown(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // Any sender that is neither muteEffect nor muteMic is taken as the music mute.
    const MuteChannel channel = sender == m_front.muteEffect ? MuteChannel::Effect
        : sender == m_front.muteMic                          ? MuteChannel::Mic
                                                             : MuteChannel::Music;
    Show(Mute_Toggle(m_store, channel));
}

void SwitchKeys::SetMute(MuteChannel channel, bool on)
{
    // Only a real change goes through Mute_Toggle, so asking for the state already in place shows
    // nothing on the LED.
    if (Muted(m_store, channel) != on)
        Show(Mute_Toggle(m_store, channel));
}

void SwitchKeys::BT_UNT_KEY_UPMouseDown(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // The bool is true only for the key captioned "#".
    Show(Music_Key_Step(m_store, sender->Caption() == QStringLiteral("#")));
}

void SwitchKeys::BT_MIC_01MouseDown(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // The number is the end of the key's name (BT_MIC_01 .. 03).
    const SwitchResult result = Mic_Select(m_store, sender->objectName().mid(7, 2).toInt());
    // Example: BT_MIC_02 gives mid(7, 2) "02", so 2. When the result asks for no LED, the handler
    // stops here and the fader selection and microphone page stay as they were.
    if (!result.led)
        return;
    // The selected fader is cleared before micPageShown redraws the page.
    m_store.P_bSel_Fader = false;
    m_store.P_sSel_Fader.clear();
    Show(result);
    if (m_hooks.micPageShown)
        m_hooks.micPageShown();
}

void SwitchKeys::BT_MIC_ALLMouseDown(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // Both keys are flipped to show the pressed choice before the store is checked, so pressing
    // the key already chosen only redraws the pair.
    const bool all = sender == m_side.micAll;
    m_side.micAll->setA_Button_Flip_Yn(all);
    m_side.micEach->setA_Button_Flip_Yn(!all);
    if (all == m_store.P_bMIC_ALL_Mode_Yn)
        return;
    if (all) {
        // Without a message hook yes stays false, so ALL is refused and the keys go back to EACH.
        const bool yes = m_hooks.message
            && m_hooks.message(QStringLiteral("Do you really want to copy from MIC1 value to MIC2 & 3?"),
                               QStringLiteral("Confirm"), true);
        if (!yes) {
            m_side.micAll->setA_Button_Flip_Yn(false);
            m_side.micEach->setA_Button_Flip_Yn(true);
            return;
        }
        // The wait panel goes up only for ALL, the mode change that copies values.
        if (m_hooks.waitPanel)
            m_hooks.waitPanel(QStringLiteral("Copying values..."), true);
    }
    m_store.P_bSel_Fader = false;
    m_store.P_sSel_Fader.clear();
    Show(Mic_Mode_Change(m_store, all));
    if (m_hooks.micPageShown)
        m_hooks.micPageShown();
    // The pause runs through the hook and blocks for 1000 ms before the panel comes down; with no
    // pause hook the panel comes down at once.
    if (all) {
        // The device takes its time to copy; the panel stays up meanwhile.
        if (m_hooks.pause)
            m_hooks.pause(1000);
        if (m_hooks.waitPanel)
            m_hooks.waitPanel(QString(), false);
    }
}

void SwitchKeys::BT_MIC_BPSMouseDown(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // The key is redrawn from the store after the toggle, so it shows what Eq_Bypass_On reports,
    // not a local flip.
    Eq_Bypass_Toggle(m_store);
    sender->setA_Button_Flip_Yn(Eq_Bypass_On(m_store));
}

void SwitchKeys::BT_MIC_ONClick(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // Any sender other than micOn or musicOn is taken as the OUT limiter key.
    const DynamicsSwitch which = sender == micOn ? DynamicsSwitch::Mic
        : sender == musicOn                      ? DynamicsSwitch::Music
                                                 : DynamicsSwitch::OutLimiter;
    Dynamics_Toggle(m_store, which);
    sender->setA_Button_Flip_Yn(Dynamics_On(m_store, which));
}

void SwitchKeys::BT_ETC_BGMClick(TMultiImageButton *sender)
{
    if (!Accepted(sender))
        return;
    // true only for the BGM key; AUX passes false.
    Music_Source(m_store, sender == m_side.bgm);
}

void SwitchKeys::BT_MIC_SAVClick(TMultiImageButton *sender, bool save)
{
    if (!Accepted(sender))
        return;
    // The USB flag is an atomic read with load(); with no connection the shortcut only shows a
    // notice and opens nothing.
    if (!m_store.Link.P_bUSB_OpenYn.load()) {
        if (m_hooks.message)
            m_hooks.message(QStringLiteral("The USB device is not connected."), QStringLiteral("Message"), false);
        return;
    }
    // SAVE opens the user preset page, LOAD the first system page.
    if (m_hooks.memoryShortcut)
        m_hooks.memoryShortcut(save ? kUserPresetPage : kSystemPresetPage);
}

} // namespace zel
