/*
 * Builds the parts the dialogs share and holds their input rules. The window setup masks a
 * frameless modal dialog to a rounded rectangle, and the Make functions create title, message,
 * key, edit and drag-strip children in the shared fonts and colours. Message labels keep their
 * full font in a property, so ShowMessage always shrinks from it with FittingFont instead of from
 * a font an earlier long message left smaller. The key classifiers say for each press whether it
 * reaches the edit, is swallowed or is a dialog action.
 */
#include "dialoglook.h"

#include "dialogkey.h"
#include "tepmoveform.h"

#include "ui/skinfonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRegion>

namespace zel {

namespace {
const QString kFontFamily = QStringLiteral("Tahoma");
// Where a message label keeps the type it shows a message in when it fits.
constexpr const char *kFullFontProperty = "zelFullFont";
// Below this a message is no longer read at a glance.
constexpr int kSmallestMessagePixels = 12;
constexpr qreal kSmallestMessagePoints = 9;

// Password fields echo a star for each digit, as the device's own display
// does; the platform style would draw bullets.
class StarEchoStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsEditingPassKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right;
}
} // namespace

// Any value outside the three named colours, DialogDark included, gives the darkest background.
QColor DialogBackground(int iForm_Color)
{
    switch (iForm_Color) {
    case DialogGrey:
        return QColor(72, 72, 76);
    case DialogRed:
        return QColor(120, 18, 18);
    case DialogBlue:
        return QColor(18, 44, 110);
    default:
        return QColor(40, 40, 44);
    }
}

void SetupDialogWindow(QDialog &dialog, QSize size, int cornerEllipse, int grow)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setModal(true);
    dialog.setFixedSize(size);
    QPainterPath outline;
    // The radius is half the ellipse: 20 gives 10. The rectangle is grow pixels larger than the
    // window, so its right and bottom corners are cut that far outside the window; the mask is the
    // path flattened to a polygon.
    const qreal radius = cornerEllipse / 2.0;
    outline.addRoundedRect(QRectF(0, 0, size.width() + grow, size.height() + grow), radius, radius);
    dialog.setMask(QRegion(outline.toFillPolygon().toPolygon()));
    dialog.setAutoFillBackground(true);
}

QLabel *MakeTitleLabel(QDialog &dialog, int pixelSize, int stripHeight)
{
    auto *label = new QLabel(&dialog);
    label->setObjectName(QStringLiteral("LB_TIT"));
    label->setFont(SkinFonts::PixelFont(kFontFamily, pixelSize, true));
    label->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 0, dialog.width(), stripHeight);
    return label;
}

QLabel *MakeMessageLabel(QDialog &dialog, int pixelSize, QColor color, QRect area)
{
    auto *label = new QLabel(&dialog);
    label->setObjectName(QStringLiteral("LB_MSG"));
    // Goes through SetMessageFont so ShowMessage has a full font to start from.
    SetMessageFont(label, SkinFonts::PixelFont(kFontFamily, pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(area);
    return label;
}

void SetMessageFont(QLabel *label, const QFont &font)
{
    label->setProperty(kFullFontProperty, font);
    label->setFont(font);
}

void ShowMessage(QLabel *label, const QString &text)
{
    // Without the property the search starts from the label's current font, which an earlier
    // message may have shrunk.
    const QVariant full = label->property(kFullFontProperty);
    label->setFont(
        FittingFont(full.isValid() ? full.value<QFont>() : label->font(), label->contentsRect().size(), text));
    label->setText(text);
}

QFont FittingFont(const QFont &full, QSize area, const QString &text)
{
    QFont font = full;
    // Example: a 23-pixel font whose wrapped text is too tall until 19 pixels returns 19 after
    // four steps; one still overflowing at 12 returns the 12-pixel font, and a font already below
    // the floor comes back unchanged.
    for (;;) {
        // What the label's word wrap does with plain text.
        const QRect needed
            = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), area), Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            return font;
        const bool inPixels = font.pixelSize() > 0;
        const qreal size = inPixels ? font.pixelSize() : font.pointSizeF();
        if (size <= (inPixels ? kSmallestMessagePixels : kSmallestMessagePoints))
            return font;
        if (inPixels)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(size - 0.5);
    }
}

DialogKey *MakeKey(QDialog &dialog, const QString &name, const QString &caption, QPoint at)
{
    auto *key = new DialogKey(caption, &dialog);
    key->setObjectName(name);
    key->move(at);
    return key;
}

QLineEdit *MakeEdit(QDialog &dialog, const QString &name, QRect area, int maxLength, bool masked)
{
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(name);
    edit->setFont(SkinFonts::PixelFont(kFontFamily, 23));
    // A black window cut into the panel; the focus ring and the selection
    // are amber like the front panel's LEDs.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(0x05, 0x06, 0x07));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0xff, 0xb0, 0x3a));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    edit->setPalette(palette);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(maxLength);
    // Pasting would bypass the key rules.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    if (masked) {
        // Parented to the edit so it is deleted with it; only this edit uses it.
        auto *style = new StarEchoStyle;
        style->setParent(edit);
        edit->setStyle(style);
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->setGeometry(area);
    return edit;
}

TepMoveForm *MakeMoveStrip(QDialog &dialog, int height)
{
    auto *strip = new TepMoveForm(&dialog);
    strip->setGeometry(0, 0, dialog.width(), height);
    // raise orders the strip above the siblings that exist now; children created afterwards stack
    // above it.
    strip->raise();
    return strip;
}

// Plain ASCII tests: accented letters, underscores and other punctuation are refused.
bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u' ';
}

// Example: '  my-Preset_2! ' trims to 'my-Preset_2!' and loses '_' and '!' to give 'my-Preset2';
// the second trim removes blanks a dropped character uncovers at an end, as '! a' gives 'a'.
QString CleanPresetName(const QString &text)
{
    QString kept;
    for (const QChar c : text.trimmed()) {
        if (IsNameChar(c))
            kept.append(c);
    }
    return kept.trimmed();
}

EditKey ClassifyNameKey(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape)
        return EditKey::Escape;
    if (IsEnterKey(key))
        return EditKey::Enter;
    if (IsEditingPassKey(key))
        return EditKey::Pass;
    // Keys with no single-character text or with Control, Alt or Meta held, such as Home, Delete
    // or Control+V, end as Swallow; Shift alone is allowed so capitals pass.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1
        && IsNameChar(text.front()))
        return EditKey::Pass;
    return EditKey::Swallow;
}

EditKey ClassifyDigitKey(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape)
        return EditKey::Escape;
    if (IsEnterKey(key))
        return EditKey::Enter;
    // Up and Down are decided before the pass test, so they go to the dialog and never move the
    // edit's cursor.
    if (key == Qt::Key_Down)
        return EditKey::Next;
    if (key == Qt::Key_Up)
        return EditKey::Previous;
    if (IsEditingPassKey(key))
        return EditKey::Pass;
    // Only the ten ASCII digits pass, and not with Control, Alt or Meta held.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1
        && text.front() >= u'0' && text.front() <= u'9')
        return EditKey::Pass;
    return EditKey::Swallow;
}

} // namespace zel
