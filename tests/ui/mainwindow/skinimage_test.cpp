#include "ui/mainwindow/skinimage.h"

#include "ui/imagestore.h"
#include "ui/picturecache.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace zel;

namespace {

QPixmap TestPicture(qreal dpr)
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

// The test picture under one name, its drawings counted.
class OnePictureStore : public PictureStore
{
public:
    explicit OnePictureStore(qreal dpr = 1.0)
        : PictureStore(dpr)
    {
        Add(kName, {60, 40}, [this](QPainter &p, const QSizeF &) {
            ++draws;
            p.drawPixmap(0, 0, TestPicture(p.device()->devicePixelRatio()));
        });
    }
    static inline const QString kName = QStringLiteral("IM_TEST");
    int draws = 0;
};

// A store whose cache has written the picture, as on a start after the
// first.
struct KeptStore
{
    test::TempDir dir;
    std::shared_ptr<PictureCache> cache = std::make_shared<PictureCache>(dir.path());
    OnePictureStore store;
    KeptStore()
    {
        store.SetCache(cache);
        store.Picture(OnePictureStore::kName);
        cache->Flush();
    }
};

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
                l->setPixmap(TestPicture(dpr));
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

TEST(SkinImage, APictureFromAStoreIsTakenWhenTheLabelIsFirstShown)
{
    // Two panels of a stack: the image on the one left hidden never asks
    // for its picture; both are sized to their pictures from the start.
    QWidget window;
    QWidget *front = new QWidget(&window);
    QWidget *covered = new QWidget(&window);
    covered->hide();
    OnePictureStore store;
    auto *shown = new SkinImage(front);
    auto *waiting = new SkinImage(covered);
    for (SkinImage *image : {shown, waiting}) {
        image->SetPicture(store, OnePictureStore::kName);
        EXPECT_EQ(image->size(), QSize(60, 40));
    }
    EXPECT_FALSE(store.Drawn(OnePictureStore::kName));

    window.show();
    EXPECT_EQ(store.draws, 1);
    EXPECT_FALSE(shown->PicturePending());
    EXPECT_TRUE(waiting->PicturePending());
    EXPECT_EQ(shown->pixmap().toImage(), TestPicture(1.0).toImage());

    // Without a cache to read it back from, a covered label keeps it.
    front->hide();
    QCoreApplication::processEvents();
    front->show();
    covered->show();
    EXPECT_EQ(store.draws, 1);
    EXPECT_FALSE(waiting->PicturePending());
    EXPECT_EQ(waiting->pixmap().cacheKey(), shown->pixmap().cacheKey());

    // A picture set on a label already shown is taken at once.
    shown->SetPicture(store, OnePictureStore::kName);
    EXPECT_FALSE(shown->PicturePending());
    EXPECT_EQ(shown->pixmap().toImage(), TestPicture(1.0).toImage());
}

TEST(SkinImage, ACoveredLabelLetsGoOfAPictureTheCacheKeeps)
{
    KeptStore kept;
    QWidget window;
    QWidget *page = new QWidget(&window);
    auto *image = new SkinImage(page);
    image->SetPicture(kept.store, OnePictureStore::kName);
    auto *replaced = new SkinImage(page);
    replaced->SetPicture(kept.store, OnePictureStore::kName);
    window.show();
    ASSERT_FALSE(image->pixmap().isNull());

    page->hide();
    QPixmap other = TestPicture(1.0);
    other.fill(Qt::darkGreen);
    replaced->setPixmap(other); // while covered
    ASSERT_TRUE(test::PumpUntil([&] { return !kept.store.Drawn(OnePictureStore::kName); }));
    EXPECT_TRUE(image->pixmap().isNull());

    page->show();
    EXPECT_EQ(image->pixmap().toImage(), TestPicture(1.0).toImage());
    EXPECT_EQ(replaced->pixmap().cacheKey(), other.cacheKey());
    EXPECT_EQ(kept.store.draws, 1); // read back, not drawn again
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
    QPixmap other = TestPicture(1.0);
    other.fill(Qt::darkGreen);
    const QPixmap shared = TestPicture(1.0);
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

TEST(SkinImage, AGreyedFormTheCacheKeepsIsMadeOnceReadBackAndLetGo)
{
    // Looks exactly as a plain label's on its way through the cache, and
    // is held only while the label is disabled.
    test::TempDir dir;
    {
        // The first start makes it while idle and writes it.
        const auto cache = std::make_shared<PictureCache>(dir.path());
        OnePictureStore store;
        store.SetCache(cache);
        QWidget window;
        (new SkinImage(&window))->SetPicture(store, OnePictureStore::kName);
        window.show();
        ASSERT_TRUE(test::PumpUntil([&] {
            return QDir(cache->Folder()).entryList({OnePictureStore::kName + QStringLiteral(".grey*")}).size() == 1
                && cache->Pending() == 0;
        }));
    }
    const int before = SkinImage::KeptGreyForms();
    OnePictureStore store;
    store.SetCache(std::make_shared<PictureCache>(dir.path()));
    QWidget window;
    QLabel *plain = new QLabel(&window);
    plain->setPixmap(TestPicture(1.0));
    plain->resize(60, 40);
    auto *skin = new SkinImage(&window);
    skin->SetPicture(store, OnePictureStore::kName);
    window.show();
    window.setEnabled(false);
    EXPECT_EQ(skin->grab().toImage(), plain->grab().toImage());
    EXPECT_EQ(SkinImage::KeptGreyForms(), before + 1);
    window.setEnabled(true);
    EXPECT_EQ(SkinImage::KeptGreyForms(), before);
    EXPECT_EQ(skin->grab().toImage(), plain->grab().toImage());
    EXPECT_EQ(store.draws, 0);
}
