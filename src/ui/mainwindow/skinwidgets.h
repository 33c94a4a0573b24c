#pragma once

// Small makers for the window's skinned parts: panels, images, keys, knobs
// and text labels, each named by its objectName.

#include "ui/imagestore.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace zel {

class TMultiImageButton;
class ZelDialog;

QWidget *MakePanel(QWidget *parent, const QString &name, const QRect &geometry);
// An image sized to its picture (an empty picture leaves it 0 x 0).
QLabel *MakeImage(QWidget *parent, const QString &name, QPoint at, const QPixmap &picture);
// An image of the store's picture, sized to it; the picture is drawn when the
// image is first shown. The store outlives the image.
QLabel *MakeImage(QWidget *parent, const QString &name, QPoint at, const PictureStore &store, const QString &picture);
void SetImage(QLabel *image, const QPixmap &picture);

struct KeyPlace
{
    const char *name;
    KeyFamily family;
    QPoint at;
    const char *caption;
    bool toggle; // shows on / off (A_Button_Flip_Mode)
    const char *spoken = nullptr; // what a screen reader calls it, where the caption says too little
};

// A key sized to its pictures, with its click rectangle on and inset two
// pixels from the picture's edge.
TMultiImageButton *MakeKey(QWidget *parent, const TFimage_form &pictures, const KeyPlace &place);
// A knob with its body, pointer at the minimum and an unlit ring.
TMultiImageButton *MakeKnob(QWidget *parent, const TFimage_button &pictures, const QString &name, QPoint at,
                            RingColour ring);
// A plain text label in Tahoma.
QLabel *MakeText(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, int pixels,
                 bool bold, const QColor &colour, Qt::Alignment align = Qt::AlignCenter);

// The skin's dialog picture: a message box wears the picture of its colour,
// every other dialog the grey one.
void SetDialogPicture(ZelDialog &dialog, const TFimage_form &form);

} // namespace zel
