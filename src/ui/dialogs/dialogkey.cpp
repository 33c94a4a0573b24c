/*
 * Draws a push button as a skin key picture with an outlined caption. The three key pictures are
 * built once and shared by every key; Picture picks one from the pressed state and the alert flag,
 * paintEvent draws it and then the caption, and hitButton narrows clicks to an inset rectangle.
 */
#include "dialogkey.h"

#include "dialoglook.h"
#include "ui/imagestore.h"
#include "ui/skinfonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace zel {

namespace {

// Example: a 100 x 50 key clicks only inside QRect(2, 2, 96, 46).
constexpr int kClickInset = 2;
// The eight cells of a 3 x 3 block around the body at (1, 1), so the outline is one pixel wide on
// every side.
constexpr QPoint kOutlineOffsets[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr QPoint kBodyOffset {1, 1};

const QColor kCaption(0xf2, 0xf4, 0xf7);
const QColor kCaptionOutline(0x10, 0x10, 0x10);
const QColor kPressedCaption(0xff, 0xd0, 0x80);
const QColor kPressedOutline(0x30, 0x18, 0x00);

// Drawn once per program: every dialog shows the same three pictures.
struct KeyPictures
{
    QPixmap normal = TFimage_form::DrawKey(KeyFamily::Dialog, KeyLook::Off);
    QPixmap pressed = TFimage_form::DrawKey(KeyFamily::Dialog, KeyLook::Pressed);
    QPixmap alert = TFimage_form::DrawKey(KeyFamily::Dialog, KeyLook::Alert);
};

// A function-local static, so the pictures are drawn when the first key is made rather than at
// program start.
const KeyPictures &Pictures()
{
    static const KeyPictures pictures;
    return pictures;
}

} // namespace

DialogKey::DialogKey(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
    setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), 23, true));
    setFixedSize(Pictures().normal.deviceIndependentSize().toSize());
    setAttribute(Qt::WA_NoSystemBackground);
}

void DialogKey::SetAlertPress(bool on)
{
    m_alertPress = on;
    update();
}

const QPixmap &DialogKey::Picture() const
{
    if (!isDown())
        return Pictures().normal;
    return m_alertPress ? Pictures().alert : Pictures().pressed;
}

QRect DialogKey::ClickRect() const
{
    return rect().adjusted(kClickInset, kClickInset, -kClickInset, -kClickInset);
}

bool DialogKey::hitButton(const QPoint &pos) const
{
    return ClickRect().contains(pos);
}

void DialogKey::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = isDown();
    // A disabled key keeps its look, with picture and caption dimmed together.
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    p.drawPixmap(0, 0, Picture());
    if (text().isEmpty())
        return;
    // The caption sits a little above the key's LED bar and follows the key
    // face one pixel down while pressed.
    p.setFont(font());
    const QFontMetrics fm(font());
    const QPoint origin((width() - fm.horizontalAdvance(text())) / 2 - 1,
                        (height() - 8 - fm.height()) / 2 + fm.ascent() - 1 + (down ? 1 : 0));
    // A key at rest uses the dark outline whatever the alert flag says.
    const QColor outline = !down ? kCaptionOutline : m_alertPress ? QColor(kDialogKeyActiveRed) : kPressedOutline;
    p.setPen(outline);
    for (const QPoint &d : kOutlineOffsets)
        p.drawText(origin + d, text());
    p.setPen(down ? kPressedCaption : kCaption);
    p.drawText(origin + kBodyOffset, text());
}

} // namespace zel
