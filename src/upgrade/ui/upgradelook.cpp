/*
 * Makes the styled widgets and the painted picture of the upgrade windows. Keys, progress bars,
 * labels and the read-only memo are each parented, named, given a bold Tahoma pixel font (the memo
 * uses its own face) and a style sheet, and then placed at a fixed rectangle.
 * ProgressWindowPicture paints the progress window's background in the logical coordinates of
 * upgrade_layout, so the wells it draws line up with the rectangles the window uses for its bars
 * and memo.
 */
#include "upgradelook.h"

#include "ui/skinfonts.h"
#include "ui/skinpaint.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace zel {

namespace {

const QString kFace = QStringLiteral("Tahoma");
// The dialogs' tint for blue pictures, mixed into the panel colours.
const QColor kBlueTint(0x14, 0x4a, 0x8c);

// Linear mix per channel: t = 0 gives a, t = 1 gives b, and t = 0.38 keeps 62% of a. The result is
// always opaque, since no alpha is mixed.
QColor Mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

// The pressed state draws a red border, and the disabled state greys the key so the close key
// shows when it is refused.
const QString kKeyStyle = QStringLiteral(
    "QPushButton { color: #e9ecf0; border: 1px solid #0d0e10; border-radius: 7px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a4f58, stop:0.5 #30343b, stop:1 #23262c); }"
    "QPushButton:hover { color: #ffffff; }"
    "QPushButton:pressed { border: 2px solid rgb(174, 0, 0);"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d2025, stop:1 #2b2f36); }"
    "QPushButton:disabled { color: #5c626b; background: #25282e; border: 1px solid #16181b; }");

// The chunk's 2 px margin keeps the orange fill inside the bar's rounded border.
const QString kProgressStyle = QStringLiteral(
    "QProgressBar { color: #f4f6f8; background: #0b0c0e; border: 1px solid #000000; border-radius: 5px;"
    " text-align: center; }"
    "QProgressBar::chunk { border-radius: 4px; margin: 2px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6b04c, stop:0.5 #e38a1c, stop:1 #9c520b); }");

// The horizontal scroll bar is given zero height, and since the memo does not wrap, long lines are
// cut off at the right edge rather than scrolled.
const QString kMemoStyle = QStringLiteral(
    "QPlainTextEdit { color: #ffc46a; background: #07080a; border: 1px solid #000000; border-radius: 5px;"
    " selection-background-color: #6c4a12; padding: 4px; }"
    "QScrollBar:vertical { background: #101215; width: 12px; margin: 2px; border-radius: 4px; }"
    "QScrollBar::handle:vertical { background: #3b4048; min-height: 24px; border-radius: 4px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar:horizontal { height: 0; }");

} // namespace

QPushButton *MakeUpgradeKey(QWidget &parent, const QString &name, const QString &caption, QRect area)
{
    auto *key = new QPushButton(caption, &parent);
    key->setObjectName(name);
    // Clicking is a key's only input; Enter and Space press nothing.
    key->setFocusPolicy(Qt::NoFocus);
    // With neither auto-default nor default set, Enter in the dialog cannot press this key.
    key->setAutoDefault(false);
    key->setDefault(false);
    key->setFont(SkinFonts::PixelFont(kFace, 20, true));
    key->setStyleSheet(kKeyStyle);
    key->setGeometry(area);
    return key;
}

QProgressBar *MakeUpgradeProgress(QWidget &parent, const QString &name, QRect area)
{
    auto *bar = new QProgressBar(&parent);
    bar->setObjectName(name);
    // The bar starts at 0..100 until ShowProgress gives it the image's real maximum.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setFont(SkinFonts::PixelFont(kFace, 13, true));
    bar->setStyleSheet(kProgressStyle);
    bar->setGeometry(area);
    return bar;
}

QLabel *MakeUpgradeLabel(QWidget &parent, const QString &name, const QString &text, QRect area)
{
    auto *label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setFont(SkinFonts::PixelFont(kFace, 19, true));
    label->setStyleSheet(QStringLiteral("color: #e9ecf0; background: transparent;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(area);
    return label;
}

QPlainTextEdit *MakeUpgradeMemo(QWidget &parent, const QString &name, QRect area)
{
    auto *memo = new QPlainTextEdit(&parent);
    memo->setObjectName(name);
    // Read-only and unfocusable, the memo only shows log lines and never takes keys.
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFont(SkinFonts::PixelFont(QStringLiteral("굴림체"), 13));
    memo->setStyleSheet(kMemoStyle);
    memo->setGeometry(area);
    return memo;
}

QPixmap ProgressWindowPicture(qreal devicePixelRatio)
{
    using namespace upgrade_layout;
    // The pixmap is scaled by the ratio, so an 800x500 window at 2.0 gives 1600x1000 pixels;
    // setting the ratio lets the painter work in logical units.
    QPixmap picture(kWindow * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    // The transparent fill leaves the corners outside the rounded panel clear.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(kWindow));
    skin::BrushedPanel(p, all, Mix(skin::colour::panelTop, kBlueTint, 0.38),
                       Mix(skin::colour::panelBottom, kBlueTint, 0.25), 12);
    skin::Bevel(p, all, 12, 1.2);
    // A white band fades from alpha 26 to 0 down the title's height, lightening the top of the
    // title strip.
    QLinearGradient band(all.topLeft(), QPointF(0, kTitleHeight));
    band.setColorAt(0, QColor(255, 255, 255, 26));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, all.width(), kTitleHeight), band);
    // A dark line with a faint light line one pixel below gives an engraved divider under the
    // title, inset 14 pixels from each side.
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawLine(QPointF(14, kTitleHeight), QPointF(all.width() - 14, kTitleHeight));
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawLine(QPointF(14, kTitleHeight + 1), QPointF(all.width() - 14, kTitleHeight + 1));
    // The memo's well is darker than the progress well (alpha 120 against 90).
    skin::Well(p, QRectF(kProgressWell), 8, QColor(0, 0, 0, 90));
    skin::Well(p, QRectF(kMemoWell), 8, QColor(0, 0, 0, 120));
    // One screw is drawn 12 pixels in from each corner.
    for (const QPointF &c : {QPointF(12, 12), QPointF(all.width() - 12, 12), QPointF(12, all.height() - 12),
                             QPointF(all.width() - 12, all.height() - 12)})
        skin::Screw(p, c, 4);
    return picture;
}

} // namespace zel
