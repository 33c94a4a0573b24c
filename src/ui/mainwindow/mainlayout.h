#pragma once

// The window's regions and the controls in them, built from tables. Every
// control carries its name as objectName; behaviour is wired by TFmain.

#include <QString>
#include <QStringList>

class QWidget;

namespace zel {

class TFimage_button;
class TFimage_form;

// The front panel strip PN_UNT with its knobs, keys, LED lines and the
// ON-LINE button (places as UNT_Position_Display sets them).
void BuildFrontStrip(QWidget *client, const TFimage_form &form, const TFimage_button &knobs);
void UNT_Position_Display(QWidget *client);

// The three stacked left pages PN_MIC, PN_EFT, PN_OUT.
void BuildPages(QWidget *client, const TFimage_form &form, const TFimage_button &knobs);

// The right column PN_ETC with its headers and header keys, the version
// plates, and the twelve stacked side panels.
void BuildSideColumn(QWidget *client, const TFimage_form &form);

// The wait panel PN_DLY with IM_DLY and LB_DLY, hidden.
void BuildDelayPanel(QWidget *client);

// The twelve side panels, in the order they are built (the last one built
// starts at the front).
const QStringList &SidePanelNames();
// The panels Form_Enabled_Process switches, in its order (the power button
// IM_UNT_PWR follows them).
const QStringList &EditingPanelNames();
// The four page keys.
const QStringList &PageKeyNames();

} // namespace zel
