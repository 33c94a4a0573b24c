#include "ui/mainwindow/skinimage.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

using namespace zel;

namespace {

QPixmap Picture(qreal dpr)
{
    QPixmap pm(QSize(60, 40) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd0, 0x60, 0x20));
    p.drawEllipse(QRectF(4, 4, 40, 30));
    p.fillRect(QRectF(30, 10, 25, 12), QColor(0x20, 0x90, 0xe0, 0xa0));
    return pm;
}

} // namespace

TEST(SkinImage, LooksLikeAPlainLabelEnabledOrDisabled)
{
    // The kept greyed form must be exactly what the label would draw, on
    // the skin's black background and on the default one, every time, for
    // pictures at the screen's ratio and for others.
    for (const bool blackBackground : {false, true})
        for (const qreal dpr : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "black " << blackBackground << " ratio " << dpr);
            QWidget parent;
            if (blackBackground) {
                QPalette pal = parent.palette();
                pal.setColor(QPalette::Window, Qt::black);
                parent.setPalette(pal);
            }
            QLabel *plain = new QLabel(&parent);
            QLabel *skin = new SkinImage(&parent);
            for (QLabel *l : {plain, skin}) {
                l->setPixmap(Picture(dpr));
                l->resize(60, 40);
            }
            for (const bool enabled : {true, false, true, false}) {
                parent.setEnabled(enabled);
                EXPECT_EQ(skin->grab().toImage(), plain->grab().toImage()) << "enabled " << enabled;
            }
        }
}

TEST(SkinImage, ALabelWithTextPaintsItsText)
{
    QLabel plain(QStringLiteral("SW : 1.00"));
    SkinImage skin;
    skin.setText(QStringLiteral("SW : 1.00"));
    for (QLabel *l : {&plain, static_cast<QLabel *>(&skin)})
        l->resize(80, 20);
    plain.setEnabled(false);
    skin.setEnabled(false);
    EXPECT_EQ(skin.grab().toImage(), plain.grab().toImage());
}

TEST(SkinImage, APictureFromASourceIsTakenWhenTheLabelIsFirstShown)
{
    // Two panels of a stack: the image on the one left hidden never asks
    // for its picture; both are sized to their pictures from the start.
    QWidget window;
    QWidget *front = new QWidget(&window);
    QWidget *covered = new QWidget(&window);
    covered->hide();
    int asked = 0;
    const auto source = [&asked] {
        ++asked;
        return Picture(1.0);
    };
    auto *shown = new SkinImage(front);
    auto *waiting = new SkinImage(covered);
    for (SkinImage *image : {shown, waiting}) {
        image->SetPictureSource(QSize(60, 40), source);
        EXPECT_EQ(image->size(), QSize(60, 40));
    }
    EXPECT_EQ(asked, 0);

    window.show();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shown->PicturePending());
    EXPECT_TRUE(waiting->PicturePending());
    EXPECT_EQ(shown->pixmap().toImage(), Picture(1.0).toImage());

    // Asked once: hiding and showing again keeps the picture.
    front->hide();
    front->show();
    covered->show();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(waiting->PicturePending());

    // A source set on a label already shown is taken at once.
    shown->SetPictureSource(QSize(60, 40), source);
    EXPECT_EQ(asked, 3);
}

TEST(SkinImage, ACoveredPageGivesItsGreyedFormsBack)
{
    // Two pages of a stack showing the same picture, the front one another
    // picture as well: a greyed form is kept per picture while a shown
    // label uses it, and prepared again when its page comes back.
    const int before = SkinImage::KeptGreyForms();
    QWidget window;
    QWidget *front = new QWidget(&window);
    QWidget *back = new QWidget(&window);
    QPixmap other = Picture(1.0);
    other.fill(Qt::darkGreen);
    const QPixmap shared = Picture(1.0);
    for (auto [page, picture] : {std::pair {front, shared}, {front, other}, {back, shared}}) {
        auto *image = new SkinImage(page);
        image->setPixmap(picture);
    }
    window.show();
    ASSERT_TRUE(test::PumpUntil([&] { return SkinImage::KeptGreyForms() == before + 2; }));

    back->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(SkinImage::KeptGreyForms(), before + 2); // the front page still shows it
    front->hide();
    EXPECT_EQ(SkinImage::KeptGreyForms(), before);

    front->show();
    EXPECT_TRUE(test::PumpUntil([&] { return SkinImage::KeptGreyForms() == before + 2; }));
}
