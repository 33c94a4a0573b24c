#pragma once

#include <QString>

namespace zel {

// Copies the whole source file over the target, creating the target's folder
// when it is missing. The target is replaced whole or left as it was. Never
// throws: false reports any failure.
bool X_CopyFile(const QString &sSource, const QString &sTarget);

} // namespace zel
