#pragma once

// What a firmware transfer tells the progress window. The transfer runs off
// the window thread; UpgradeRunner carries these calls over as queued
// signals, tests record them directly.

#include "firmwareframes.h"

#include <QString>

namespace zel {

class UpgradeReport
{
public:
    virtual ~UpgradeReport() = default;
    // One line of the progress log, exactly as shown (time prefix included
    // where the line has one).
    virtual void Log(const QString &line) = 0;
    // The progress bar of the image kind.
    virtual void Progress(FirmwareKind kind, qint64 position, qint64 maximum) = 0;
};

} // namespace zel
