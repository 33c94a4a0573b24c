#pragma once

// Start-up steps that only mean something on Windows: the firewall rule for
// the updater and the probe of the Windows generation it chooses the rule's
// command by. On Linux an outgoing HTTP client needs no firewall rule, so
// both do nothing.

#include <QString>

namespace zel::upd {

// The Windows generation ("VISTA", "XP", ...); empty text elsewhere.
QString X_Windows_Version();

// Lets the updater through the system firewall; does nothing where no such
// step exists.
void AllowThroughFirewall(const QString &updaterFile);

} // namespace zel::upd
