// The SETTING panel: its keys, the lock and power labels, and the remote
// setup window it opens.
#include "settingpanel.h"

#include "clickcheck.h"
#include "skinwidgets.h"

#include "core/link/linkui.h"
#include "state/store.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/multiimagebutton.h"
#include "ui/remocon/tfremocon.h"
#include "ui/skinfonts.h"

#include <QTimer>

namespace zel {

namespace {

// Every value label has this size; ShowValue centres its text vertically inside it.
constexpr QSize kValueSize {140, 24};
const QColor kLime(0x66, 0xff, 0x33);
const QColor kDarkGreen(0x0a, 0x3a, 0x0a);

// Makes a caption-only button used as a value display: lime text with a dark green outline, the
// same in the normal and active states.
TMultiImageButton *MakeValueLabel(QWidget *parent, const QString &name, QPoint at)
{
    auto *b = new TMultiImageButton(parent);
    b->setObjectName(name);
    b->setGeometry(QRect(at, kValueSize));
    b->setFont(SkinFonts::Font(QStringLiteral("Tahoma"), 12, true));
    b->setFont_Color(kLime);
    b->setFont_ActiveColor(kLime);
    b->setFont_OutLineColor(kDarkGreen);
    b->setFont_ActiveOutLineColor(kDarkGreen);
    b->setCaption_Yn(true);
    return b;
}

void ShowValue(TMultiImageButton *label, const QString &text)
{
    label->setCaption(text);
    // Caption pinned to the left edge, then centred only vertically.
    label->setCaption_X(0);
    label->CentreCaption(Qt::Vertical);
}

} // namespace

// m_settings is built last of the listed members, after the references it may use, and gets this
// object as its SystemSettingsUi.
SettingPanel::SettingPanel(ParameterStore &store, QWidget *panel, const TFimage_form &form, DialogService &dialogs,
                           LinkUi &ui)
    : m_store(store)
    , m_panel(panel)
    , m_dialogs(dialogs)
    , m_ui(ui)
    , m_settings(store, *this)
{
    password = MakeKey(panel, form, {"BT_SET_PSW", KeyFamily::Wide, {50, 28}, "PASSWORD", false});
    lock = MakeKey(panel, form, {"BT_SET_LCK", KeyFamily::Wide, {50, 90}, "LOCK", false});
    power = MakeKey(panel, form, {"BT_SET_PWR", KeyFamily::Wide, {50, 153}, "POWER SETUP", false});
    factory = MakeKey(panel, form, {"BT_SET_DFT", KeyFamily::Wide, {50, 215}, "SYSTEM DEFAULT", false});
    remote = MakeKey(panel, form, {"BT_REMOCON", KeyFamily::Wide, {50, 278}, "REMOTE SETUP", false});
    lockLabel = MakeValueLabel(panel, QStringLiteral("LB_SET_LCK"), {204, 110});
    powerLabel = MakeValueLabel(panel, QStringLiteral("LB_SET_PWR"), {206, 172});
    // Both labels read "---" until the first SystemWords change is drawn.
    ShowValue(lockLabel, QStringLiteral("---"));
    ShowValue(powerLabel, QStringLiteral("---"));

    m_presses = new PressTracker(panel);
    const std::pair<TMultiImageButton *, std::function<void()>> keys[] = {
        {password, [this] { m_settings.BT_SET_PSWClick(); }},
        {lock, [this] { m_settings.BT_SET_LCKClick(); }},
        {power, [this] { m_settings.BT_SET_PWRClick(); }},
        {factory, [this] { m_settings.BT_SET_DFTClick(); }},
        {remote, [this] { BT_REMOCONClick(); }},
    };
    for (const auto &[key, run] : keys) {
        m_presses->Watch(key);
        QObject::connect(key, &TMultiImageButton::OnClick, panel, [this, key, run] {
            // The action runs when the key needs no click-rect check, or when the last press
            // position recorded by m_presses passes Mouse_Position_Check for the key.
            if (!key->C_Click_RectYn() || Mouse_Position_Check(key, m_presses->LastGlobalPos()))
                run();
        });
    }
    // Only SystemWords changes redraw the labels; the returned id is kept so the destructor can
    // remove the observer.
    m_observer = m_store.Observers.Add([this](int item, int, const void *) {
        if (item == int(StoreItem::SystemWords))
            DrawSystemWords();
    });
}

SettingPanel::~SettingPanel()
{
    // Removed here so the store stops calling into this panel once it is gone.
    m_store.Observers.Remove(m_observer);
}

void SettingPanel::DrawSystemWords()
{
    // One status read feeds both labels, so lock and power come from the same reading.
    const DeviceStatus status = m_store.Link.Status();
    Show_Lock(status.System_Lock);
    Show_Power(status.System_Power_Mode);
}

void SettingPanel::BT_REMOCONClick()
{
    // SystemSettings decides whether the window may open; on false nothing is shown.
    if (!m_settings.BT_REMOCONClick())
        return;
    TFremocon window(
        m_store.P_tCmd_Queue, m_store.Link,
        [this](const QString &m, const QString &t, int b, int c, int f) { return m_dialogs.X_Msg(m, t, b, c, f); },
        m_panel->window());
    // Centred over the main window.
    const QRect main = m_panel->window()->frameGeometry();
    // Moved so the window's centre meets the main window frame's centre.
    window.move(main.center() - QPoint(window.width() / 2, window.height() / 2));
    // m_remocon is a QPointer, so it reads null if the window is destroyed, and it is cleared
    // after exec; Sts_Value_Process checks it.
    m_remocon = &window;
    // A set hook is queued with no delay, so it runs inside exec's event loop; with the window as
    // context it is skipped if the window is gone first.
    if (m_remoconHook)
        QTimer::singleShot(0, &window, [this, &window] { m_remoconHook(window); });
    // exec blocks in its own event loop until the window closes; the window lives on this stack
    // frame.
    window.exec();
    m_remocon = nullptr;
}

TFremocon *SettingPanel::Remocon() const
{
    return m_remocon;
}

void SettingPanel::Sts_Value_Process(const QString &statusText)
{
    if (m_remocon)
        m_remocon->Sts_Value_Process(statusText);
}

// These SystemSettingsUi overrides forward to the dialog service, the link UI or the value labels.
bool SettingPanel::X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size)
{
    return m_dialogs.X_Msg(sMsg, sTit, iButton_Cnt, iForm_Color, iMsg_Font_Size);
}

bool SettingPanel::X_Pass_Msg()
{
    return m_dialogs.X_Pass_Msg();
}

bool SettingPanel::X_System_Select_Msg(const QString &sMode, QString *choice)
{
    return m_dialogs.X_System_Select_Msg(sMode, choice);
}

bool SettingPanel::X_System_Default_Msg()
{
    return m_dialogs.X_System_Default_Msg();
}

void SettingPanel::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_ui.Delay_Message_Display(sMsg, bView);
}

void SettingPanel::Delay_Message_Text(const QString &sMsg)
{
    m_ui.Delay_Message_Text(sMsg);
}

void SettingPanel::Form_Enabled_Process(bool bEnabled)
{
    m_ui.Form_Enabled_Process(bEnabled);
}

void SettingPanel::Show_Lock(const QString &text)
{
    ShowValue(lockLabel, text);
}

void SettingPanel::Show_Power(const QString &text)
{
    ShowValue(powerLabel, text);
}

} // namespace zel
