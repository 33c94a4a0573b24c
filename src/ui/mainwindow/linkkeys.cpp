#include "linkkeys.h"

#include "clickcheck.h"
#include "documentcontroller.h"
#include "skinwidgets.h"

#include "core/link/linksession.h"
#include "state/store.h"
#include "ui/multiimagebutton.h"
#include "upgrade/ui/upgradeentry.h"

namespace zel {

LinkKeys::LinkKeys(Parts parts, TMultiImageButton *power, TMultiImageButton *upgrade)
    : QObject(parts.window)
    , m_parts(std::move(parts))
{
    for (TMultiImageButton *key : {power, upgrade})
        m_parts.presses.Watch(key);
    connect(power, &TMultiImageButton::OnClick, this, [this, power] { IM_UNT_PWRClick(power); });
    connect(upgrade, &TMultiImageButton::OnClick, this, [this, upgrade] { BT_UPGRADEClick(upgrade); });
}

bool LinkKeys::ClickAccepted(TMultiImageButton *key) const
{
    return !key->C_Click_RectYn() || Mouse_Position_Check(key, m_parts.presses.LastGlobalPos());
}

void LinkKeys::IM_UNT_PWRClick(TMultiImageButton *sender)
{
    // The busy mark: a click arriving while one is handled is dropped (the
    // connection keeps its own mark as well).
    if (m_powerBusy || !sender->isEnabled())
        return;
    if (!sender->C_Click_RectYn() || !Mouse_Position_Check(sender, m_parts.presses.LastGlobalPos()))
        return;
    m_powerBusy = true;
    // A file open without the device: send it, or leave it and read the
    // device; nothing happens until the user says which.
    if (!m_parts.store.Link.P_bUSB_OpenYn.load() && !m_parts.document.BeforeOnLine()) {
        m_powerBusy = false;
        return;
    }
    m_parts.session.Link().IM_UNT_PWRClick();
    m_powerBusy = false;
}

void LinkKeys::BT_UPGRADEClick(TMultiImageButton *sender)
{
    if (!ClickAccepted(sender))
        return;
    UpgradeEntryContext context;
    context.parent = m_parts.window;
    context.dialogs = &m_parts.dialogs;
    context.usb = &m_parts.usb;
    context.state = &m_parts.store.Link;
    context.sPath = m_parts.sPath;
    context.versions = [this] {
        const Connection &c = m_parts.session.Link();
        return UpgradeVersions {c.P_sVersion_HW_Bin, c.P_sVersion_HW_Frm, c.P_sVersion_SW_Bin, c.P_sVersion_SW_Frm};
    };
    const TFimage_form &pictures = m_parts.pictures;
    context.look = [&pictures](ZelDialog &dialog) { SetDialogPicture(dialog, pictures); };
    zel::BT_UPGRADEClick(context);
}

} // namespace zel
