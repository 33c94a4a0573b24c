/*
 * Builds the window's skinned widgets: bare panels, picture labels that either take a pixmap at
 * once or wait on a PictureStore through SkinImage, TMultiImageButton keys and knobs, Tahoma text
 * labels, and the picture behind a dialog. Each maker creates the widget as a child of the given
 * parent, so Qt's parent ownership deletes it with the parent, and places it by absolute position.
 * Keys take their size from their Off picture and share one set of caption colours. Knobs use a
 * fixed square.
 */
#include "skinwidgets.h"

#include "skinimage.h"

#include "ui/dialogs/dialoglook.h"
#include "ui/dialogs/tfmsg.h"
#include "ui/keyaccessible.h"
#include "ui/multiimagebutton.h"
#include "ui/skinfonts.h"

#include <QLabel>

namespace zel {

namespace {
// Pixels the click rectangle starts in from the key's top left; the width and height also subtract
// it, together with one more pixel.
constexpr int kClickInset = 2;
// Caption colour of a key while active; every captioned key gets this same value.
const QColor kKeyActiveCaption(0xff, 0xd0, 0x80);
} // namespace

// A plain QWidget owned by its parent; what shows on it is whatever children are later placed on
// it.
QWidget *MakePanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    return panel;
}

// Sizes the label in device-independent pixels. A picture of 200 x 100 physical pixels at device
// pixel ratio 2 gives a 100 x 50 label.
void SetImage(QLabel *image, const QPixmap &picture)
{
    image->setPixmap(picture);
    image->resize(picture.deviceIndependentSize().toSize());
}

// The picture is taken now, with no store or name, so this SkinImage never lets its picture go
// while covered: ShowsKeptPicture needs a store.
QLabel *MakeImage(QWidget *parent, const QString &name, QPoint at, const QPixmap &picture)
{
    auto *image = new SkinImage(parent);
    image->setObjectName(name);
    image->move(at);
    SetImage(image, picture);
    return image;
}

// Only the size is asked of the store now. The picture itself is fetched when the label is first
// shown, so a label on a panel that stays covered never draws its picture.
QLabel *MakeImage(QWidget *parent, const QString &name, QPoint at, const PictureStore &store, const QString &picture)
{
    auto *image = new SkinImage(parent);
    image->setObjectName(name);
    image->move(at);
    image->SetPicture(store, picture);
    return image;
}

// All three looks are fetched for the key's family, and the Off picture sets the key's size and
// its click rectangle.
TMultiImageButton *MakeKey(QWidget *parent, const TFimage_form &pictures, const KeyPlace &place)
{
    const QPixmap off = pictures.KeyPicture(place.family, KeyLook::Off);
    const QPixmap on = pictures.KeyPicture(place.family, KeyLook::On);
    const QPixmap pressed = pictures.KeyPicture(place.family, KeyLook::Pressed);
    auto *b = new TMultiImageButton(parent);
    b->setObjectName(QString::fromLatin1(place.name));
    const QSize size = off.deviceIndependentSize().toSize();
    b->setGeometry(QRect(place.at, size));
    b->setA_Button_Mode(true);
    b->setA_Button_Flip_Mode(place.toggle);
    // Tab reaches every key and Space or Enter presses it; a click leaves
    // the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    // The accessible name is set only when the place gives one.
    if (place.spoken)
        b->setAccessibleName(QString::fromUtf8(place.spoken));
    InstallKeyAccessibility();
    b->setA_Picture01(off);
    // The second picture is On only for a toggle key whose family has a non-null On picture;
    // otherwise it is Pressed.
    b->setA_Picture02(place.toggle && !on.isNull() ? on : pressed);
    b->setC_Click_RectYn(true);
    b->setC_Click_Rect_X(kClickInset);
    b->setC_Click_Rect_Y(kClickInset);
    // Example: a 60 x 30 key gets a click rectangle at (2, 2) with W 57 and H 27.
    b->setC_Click_Rect_W(size.width() - 1 - kClickInset);
    b->setC_Click_Rect_H(size.height() - 1 - kClickInset);
    const QString caption = QString::fromUtf8(place.caption);
    if (!caption.isEmpty()) {
        // A one-character caption such as "#" is a symbol and gets size 13 instead of 9.
        const bool symbol = caption.size() == 1;
        b->setFont(SkinFonts::Font(QStringLiteral("Tahoma"), symbol ? 13 : 9, true));
        b->setCaption(caption);
        b->CentreCaption();
        b->setCaption_Yn(true);
        b->setFont_Color(Qt::white);
        b->setFont_OutLineColor(QColor(0x10, 0x10, 0x10));
        b->setFont_ActiveColor(kKeyActiveCaption);
        b->setFont_ActiveOutLineColor(QColor(0x30, 0x18, 0x00));
    }
    return b;
}

TMultiImageButton *MakeKnob(QWidget *parent, const TFimage_button &pictures, const QString &name, QPoint at,
                            RingColour ring)
{
    auto *k = new TMultiImageButton(parent);
    k->setObjectName(name);
    // The size is fixed at 80 x 80, not taken from the pictures.
    k->setGeometry(QRect(at, QSize(80, 80)));
    k->setObject_Type(QStringLiteral("KNOB"));
    k->setB_sVal01(TFimage_button::RingSetName(ring));
    k->setA_Picture01(pictures.KnobBody());
    k->setA_Picture02(pictures.KnobPointer(1));
    k->setA_Picture03(pictures.KnobRing(ring, 1));
    // Indices 1 to 3 switch on the three layers set as A_Picture01 to A_Picture03 above.
    for (int i = 1; i <= 3; ++i)
        k->setA_Picture_Yn(i, true);
    return k;
}

QLabel *MakeText(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, int pixels,
                 bool bold, const QColor &colour, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(SkinFonts::PixelFont(QStringLiteral("Tahoma"), pixels, bold));
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

void SetDialogPicture(ZelDialog &dialog, const TFimage_form &form)
{
    // The message box wears the picture of its colour; every other dialog
    // the grey one.
    const auto *box = qobject_cast<TFmsg *>(&dialog);
    // Grey stays for any dialog that is not a TFmsg, and for a TFmsg whose colour is neither red
    // nor blue.
    MessageColour colour = MessageColour::Grey;
    if (box && box->p_iForm_Color == DialogRed)
        colour = MessageColour::Red;
    else if (box && box->p_iForm_Color == DialogBlue)
        colour = MessageColour::Blue;
    // The second argument tells MessagePicture whether the dialog is a message box.
    dialog.SetBackground(form.MessagePicture(colour, box != nullptr));
}

} // namespace zel
