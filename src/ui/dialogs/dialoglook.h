#pragma once

// What the five dialogs share: the borderless rounded window, the title and
// message lines, the keys, the background colours, and the character rules
// of their edits.

#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace zel {

class DialogKey;
class TepMoveForm;

// Background choice of a dialog (p_iForm_Color of the message box).
enum DialogColor : int { DialogDark = 0, DialogGrey = 1, DialogRed = 2, DialogBlue = 3 };
QColor DialogBackground(int iForm_Color);

// Key caption colours when active: the red dialogs outline their keys dark red.
inline constexpr QRgb kDialogKeyActiveRed = qRgb(174, 0, 0);

// Borderless, rounded (corner ellipse of the given size; grow widens the
// outline by that many pixels past the window), fixed size, modal.
void SetupDialogWindow(QDialog &dialog, QSize size, int cornerEllipse, int grow);

// Title line in yellow bold Tahoma, message line centred in white Tahoma.
QLabel *MakeTitleLabel(QDialog &dialog, int pixelSize, int stripHeight);
QLabel *MakeMessageLabel(QDialog &dialog, int pixelSize, QColor color, QRect area);
// Shows a message in its label's strip: wrapped at blanks in the label's
// full type, or in the largest smaller type in which the whole text fits.
void ShowMessage(QLabel *label, const QString &text);
// The full type of a message label from now on (a size asked by a caller).
void SetMessageFont(QLabel *label, const QFont &font);
// The largest type from `full` down in which the text, wrapped at blanks,
// fits the size; `full` itself when it fits, the smallest tried when none.
QFont FittingFont(const QFont &full, QSize area, const QString &text);
// Readable light red for error lines on the dialogs' grey.
inline constexpr QRgb kDialogErrorText = qRgb(255, 165, 165);
// A skinned key: clicking it is its only input (no focus, never a default
// key, so Enter and Space do not press it).
DialogKey *MakeKey(QDialog &dialog, const QString &name, const QString &caption, QPoint at);
// An entry field: white 23-pixel text on black, centred.
QLineEdit *MakeEdit(QDialog &dialog, const QString &name, QRect area, int maxLength, bool masked);
// The drag strip over the full width of the top.
TepMoveForm *MakeMoveStrip(QDialog &dialog, int height);

// Characters a preset name may hold: A-Z, a-z, 0-9, '-' and space.
bool IsNameChar(QChar c);
// Trimmed, reduced to the allowed characters, trimmed again.
QString CleanPresetName(const QString &text);

// What an entry field does with a key press.
enum class EditKey { Pass, Swallow, Enter, Escape, Next, Previous };
// Name entry: allowed characters, Backspace, Left and Right reach the edit;
// Enter and Escape are the dialog's; everything else is swallowed.
EditKey ClassifyNameKey(int key, const QString &text, Qt::KeyboardModifiers modifiers);
// Password entry: digits, Backspace, Left and Right reach the edit; Enter,
// Escape, Up and Down are the dialog's; everything else is swallowed.
EditKey ClassifyDigitKey(int key, const QString &text, Qt::KeyboardModifiers modifiers);

} // namespace zel
