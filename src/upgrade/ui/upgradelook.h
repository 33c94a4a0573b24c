#pragma once

// The look of the two upgrade windows, in the skin of the editor: keys
// with the dialogs' dark-red pressed outline, LED-amber progress bars in
// recessed wells, and a dark log tray.

#include <QPixmap>
#include <QSize>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zel {

// A dialog key of the upgrade windows (width fitted to their key rows).
QPushButton *MakeUpgradeKey(QWidget &parent, const QString &name, const QString &caption, QRect area);
QProgressBar *MakeUpgradeProgress(QWidget &parent, const QString &name, QRect area);
QLabel *MakeUpgradeLabel(QWidget &parent, const QString &name, const QString &text, QRect area);
QPlainTextEdit *MakeUpgradeMemo(QWidget &parent, const QString &name, QRect area);

// Areas of the progress window, shared by its layout and its picture.
namespace upgrade_layout {
inline constexpr QSize kWindow {800, 500};
inline constexpr int kTitleHeight = 84;
inline constexpr QRect kProgressWell {24, 100, 752, 96};
inline constexpr QRect kMemoWell {24, 212, 752, 266};
} // namespace upgrade_layout

// The blue background picture of the progress window.
QPixmap ProgressWindowPicture(qreal devicePixelRatio);

} // namespace zel
