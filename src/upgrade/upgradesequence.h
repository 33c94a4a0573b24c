#pragma once

// Which images the device needs and the order they go in: the FRM image
// first, then the BIN image, each only when the device reports an older
// version than its file carries; a failed FRM image stops the run.

#include <QString>

namespace zel {

class FirmwareUpgrader;
class UpgradeReport;

struct UpgradeVersions
{
    QString hwBin; // P_sVersion_HW_Bin, reported by the device ("F5")
    QString hwFrm; // P_sVersion_HW_Frm ("F7")
    QString swBin; // P_sVersion_SW_Bin, bytes 8 to 15 of System/ZEL100.BIN
    QString swFrm; // P_sVersion_SW_Frm
};

bool BinNeedsUpgrade(const UpgradeVersions &v);
bool FrmNeedsUpgrade(const UpgradeVersions &v);
// False gives "No need to upgrade.".
bool AnyUpgradeNeeded(const UpgradeVersions &v);

struct UpgradeOutcome
{
    bool frmTried = false;
    bool frmDone = false;
    bool binTried = false;
    bool binDone = false;
};

// The run behind the progress window. sPath: the program folder with its
// trailing separator.
UpgradeOutcome RunUpgradeSequence(FirmwareUpgrader &upgrader, UpgradeReport &report, const UpgradeVersions &v,
                                  const QString &sPath);

// The two lines that close a successful BIN upgrade.
inline const QString kRestartSpacer = QStringLiteral("         ");
inline const QString kRestartNotice
    = QStringLiteral("         Please restart your ZEL-100 after upgrade processing is completed.");

} // namespace zel
