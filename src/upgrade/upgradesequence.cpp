/*
 * Works out from the device's and the files' versions which firmware images to send, and sends
 * them through the upgrader with the FRM image ahead of the BIN image. ImagePath finds each image
 * under the System folder of sPath, using the file name that the kind's rules give.
 * RunUpgradeSequence records in an UpgradeOutcome what it tried and what succeeded. It returns
 * before the BIN image when the FRM transfer fails, and only a successful BIN transfer adds the
 * two restart lines to the report.
 */
#include "upgradesequence.h"

#include "firmwareframes.h"
#include "firmwareupgrade.h"
#include "upgradereport.h"

namespace zel {

namespace {
QString ImagePath(const QString &sPath, FirmwareKind kind)
{
    // "System/" is joined straight onto sPath, so sPath must already end in a separator.
    return sPath + QStringLiteral("System/") + RulesFor(kind).fileName;
}
} // namespace

bool BinNeedsUpgrade(const UpgradeVersions &v)
{
    return IsOlderVersion(v.hwBin, v.swBin);
}

bool FrmNeedsUpgrade(const UpgradeVersions &v)
{
    return IsOlderVersion(v.hwFrm, v.swFrm);
}

bool AnyUpgradeNeeded(const UpgradeVersions &v)
{
    return BinNeedsUpgrade(v) || FrmNeedsUpgrade(v);
}

UpgradeOutcome RunUpgradeSequence(FirmwareUpgrader &upgrader, UpgradeReport &report, const UpgradeVersions &v,
                                  const QString &sPath)
{
    UpgradeOutcome outcome;
    if (FrmNeedsUpgrade(v)) {
        outcome.frmTried = true;
        outcome.frmDone = upgrader.USB_Firmware_Upgrade(QStringLiteral("FRM"), ImagePath(sPath, FirmwareKind::Frm));
        // Returning here leaves binTried false, so the caller can tell that BIN was never
        // attempted, not that it failed.
        if (!outcome.frmDone)
            return outcome;
    }
    if (BinNeedsUpgrade(v)) {
        outcome.binTried = true;
        outcome.binDone = upgrader.USB_Firmware_Upgrade(QStringLiteral("BIN"), ImagePath(sPath, FirmwareKind::Bin));
        if (outcome.binDone) {
            report.Log(kRestartSpacer);
            report.Log(kRestartNotice);
        }
    }
    return outcome;
}

} // namespace zel
