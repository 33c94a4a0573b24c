/*
 * On this platform neither Windows start-up step does anything.
 */
#include "platformsetup.h"

namespace zel::upd {

QString X_Windows_Version()
{
    return {};
}

void AllowThroughFirewall(const QString &updaterFile)
{
    Q_UNUSED(updaterFile);
}

} // namespace zel::upd
