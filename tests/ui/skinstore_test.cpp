/*
 * Checks the two picture stores the window draws its skin from: the form store, with backgrounds,
 * messages, faders and keys, and the button store, with the knob body, pointer frames and ring
 * steps. Each test asks a store for pictures by name or through typed accessors, then checks
 * sizes, pixel ratio, caching by cacheKey, lazy drawing and pixel content. Two stores at ratio 2.0
 * are shared by all tests through Form() and Knobs(). Tests that count drawn pictures or need
 * another ratio build their own stores, because the shared ones keep every picture already drawn.
 */
#include "ui/imagestore.h"
#include "ui/skinpictures.h"

#include <QImage>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace zel;

namespace {

// Built once: drawing every picture takes a moment under the sanitizers.
const TFimage_form &Form()
{
    // A function-local static is built on the first call and then kept for the whole run, so any
    // picture drawn through it stays cached for the tests that follow.
    static const TFimage_form f(2.0);
    return f;
}

const TFimage_button &Knobs()
{
    static const TFimage_button k(2.0);
    return k;
}

// Averages the pixel coordinates of every pixel at least minAlpha opaque and minLightness light,
// giving where the bright ink of a picture sits in device-independent units.
QPointF InkCentroid(const QImage &img, int minAlpha, qreal dpr, qreal minLightness)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() >= minAlpha && c.lightnessF() >= minLightness) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // Dividing by dpr turns pixel positions back into logical ones: at 2.0, a mean pixel of (100,
    // 60) gives (50, 30). With no matching pixel it returns (-1, -1).
    return n > 0 ? QPointF(sx / n, sy / n) / dpr : QPointF(-1, -1);
}

// Clockwise degrees from straight down, as the knob handlers measure.
qreal AngleFromPivot(QPointF p)
{
    const QPointF d = p - skin::kKnobPivot;
    // With screen y growing downward, straight down gives atan2(0, +) = 0, straight left gives 90,
    // straight up 180, and straight right gives -90, which becomes 270.
    qreal a = qRadiansToDegrees(std::atan2(-d.x(), d.y()));
    return a < 0 ? a + 360 : a;
}

} // namespace

TEST(SkinStore, EveryPictureTheWindowUsesExistsAtItsSize)
{
    struct Want
    {
        const char *name;
        QSize size;
    };
    // These sizes are device-independent; the pixmaps hold twice as many pixels in each direction.
    const Want form[] = {
        {"IM_UNT", {1280, 136}},         {"IM_GRF", {690, 223}},       {"IM_BLU", {187, 150}},
        {"IM_TT1", {371, 100}},          {"IM_TT2", {371, 100}},       {"IM_TT3", {371, 100}},
        {"IM_LEF_BAS", {888, 616}},      {"IM_GRY_MSG", {800, 500}},   {"IM_BAL_NOR", {24, 24}},
        {"IM_BAL_SEL", {24, 24}},        {"IM_CMP_BAL_NOR", {56, 56}}, {"IM_CMP_BAL_SEL", {56, 56}},
        {"IM_FAD_H_TRK_220", {220, 40}}, {"IM_FAD_L_TRK", {48, 276}},  {"IM_FAD_B_TRK", {44, 275}},
        {"IM_KEY_DLG_RED", {168, 74}},
    };
    for (const Want &w : form) {
        SCOPED_TRACE(w.name);
        const QPixmap pm = Form().Picture(QString::fromLatin1(w.name));
        ASSERT_FALSE(pm.isNull());
        EXPECT_EQ(pm.deviceIndependentSize().toSize(), w.size);
        // Drawn at twice the pixels, so it stays crisp on dense screens.
        EXPECT_EQ(pm.size(), w.size * 2);
    }
    // These names are only checked to exist, not to have a given size.
    for (const char *name :
         {"IM_BLU_MSG_SMAL", "IM_PEQ_NOT", "IM_EFT_ECHO_NOT", "IM_EFT_ECHO_NOT2", "IM_OUT_EM1", "IM_EFT_ETC", "IM_Z2",
          "IM_OUT_SET", "IM_SYS_SET", "IM_FAD_PEQ", "IM_FAD_HGH", "IM_ETC_BAS"})
        EXPECT_TRUE(Form().Has(QString::fromLatin1(name))) << name;
    for (MessageColour c : {MessageColour::Grey, MessageColour::Red, MessageColour::Blue}) {
        EXPECT_EQ(Form().MessagePicture(c, false).deviceIndependentSize().toSize(), QSize(800, 500));
        // Each colour comes in two sizes: the flag picks the 651x407 one over the 800x500 one.
        EXPECT_EQ(Form().MessagePicture(c, true).deviceIndependentSize().toSize(), QSize(651, 407));
    }

    QStringList knobNames {QStringLiteral("IM_KNB_BAS")};
    // Zero-padded to three digits (IM_KNB_001 … IM_KNB_128), then two digits per ring set, giving
    // 1 + 128 + 3 × 15 = 174 names.
    for (int n = 1; n <= 128; ++n)
        knobNames << QStringLiteral("IM_KNB_%1").arg(n, 3, 10, QLatin1Char('0'));
    for (const char *set : {"IM_BAS_ORG", "IM_BAS_GRN", "IM_BAS_BLU"})
        for (int s = 1; s <= 15; ++s)
            knobNames << QStringLiteral("%1_%2").arg(QLatin1String(set)).arg(s, 2, 10, QLatin1Char('0'));
    // QStringList equality compares order too, so Names() must list the body, the pointers and the
    // ring sets in exactly this order.
    EXPECT_EQ(Knobs().Names(), knobNames);
    for (const QString &n : knobNames)
        EXPECT_EQ(Knobs().Picture(n).deviceIndependentSize().toSize(), QSize(80, 80)) << n.toStdString();
    // Equal cache keys show that the typed accessors hand out the very pixmap cached under the
    // name, not a second drawing.
    EXPECT_EQ(Knobs().KnobPointer(7).cacheKey(), Knobs().Picture(QStringLiteral("IM_KNB_007")).cacheKey());
    EXPECT_EQ(Knobs().KnobRing(RingColour::Blue, 3).cacheKey(),
              Knobs().Picture(QStringLiteral("IM_BAS_BLU_03")).cacheKey());
}

TEST(SkinStore, UnknownNameGivesAnEmptyPicture)
{
    // Both names lie one past the last frame of their series.
    EXPECT_TRUE(Knobs().Picture(QStringLiteral("IM_KNB_129")).isNull());
    EXPECT_TRUE(Knobs().Picture(QStringLiteral("IM_BAS_ORG_16")).isNull());
    EXPECT_TRUE(Form().Picture(QString()).isNull());
}

TEST(SkinStore, NoPictureIsBlank)
{
    for (const PictureStore *s :
         {static_cast<const PictureStore *>(&Form()), static_cast<const PictureStore *>(&Knobs())})
        for (const QString &n : s->Names()) {
            const QImage img = s->Picture(n).toImage();
            bool ink = false;
            // Only every second pixel in each direction is sampled, so a quarter of the picture is
            // looked at.
            for (int y = 0; y < img.height() && !ink; y += 2)
                for (int x = 0; x < img.width() && !ink; x += 2)
                    ink = qAlpha(img.pixel(x, y)) > 0;
            EXPECT_TRUE(ink) << n.toStdString();
        }
}

TEST(SkinStore, PointerTurnsFromLowerLeftOverTheTopToLowerRight)
{
    // Position -> expected angle clockwise from straight down.
    const struct
    {
        int position;
        qreal angle;
    } cases[] = {{1, 40}, {32, 40 + 280.0 * 31 / 127}, {64, 40 + 280.0 * 63 / 127}, {128, 320}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        const QImage img = Knobs().KnobPointer(c.position).toImage();
        // Only near-opaque, light pixels count, so the centroid follows the pointer mark and not
        // the darker knob around it.
        const qreal angle = AngleFromPivot(InkCentroid(img, 200, 2.0, 0.8));
        EXPECT_NEAR(angle, c.angle, 3.0);
    }
}

TEST(SkinStore, RingLightsOneMoreSegmentPerStep)
{
    auto litPixels = [](const QPixmap &pm) {
        const QImage img = pm.toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Counts pixels that are near-opaque and bright in HSV value, which the lit ring
                // segments are.
                n += c.alpha() > 200 && c.valueF() > 0.8;
            }
        return n;
    };
    for (RingColour c : {RingColour::Orange, RingColour::Green, RingColour::Blue}) {
        int previous = 0;
        for (int step = 1; step <= 15; ++step) {
            const int lit = litPixels(Knobs().KnobRing(c, step));
            // The count must rise strictly at every step, so two equal steps in a row fail here.
            EXPECT_GT(lit, previous) << TFimage_button::RingSetName(c).toStdString() << " step " << step;
            previous = lit;
        }
        // The first step sits at the minimum end: lower left of the pivot.
        const QImage first = Knobs().KnobRing(c, 1).toImage();
        // A lower lightness bar than the pointer test's lets the coloured ring segment count as
        // ink.
        EXPECT_NEAR(AngleFromPivot(InkCentroid(first, 200, 2.0, 0.5)), skin::kKnobStartAngle, 6.0);
    }
}

TEST(SkinStore, KeyNamesCoverEveryFamilyAndLook)
{
    EXPECT_EQ(TFimage_form::KeyName(KeyFamily::Page, KeyLook::On), QStringLiteral("IM_KEY_PAGE_ON"));
    EXPECT_EQ(TFimage_form::KeyName(KeyFamily::Dialog, KeyLook::Alert), QStringLiteral("IM_KEY_DLG_RED"));
    for (KeyFamily f : {KeyFamily::Page, KeyFamily::Step, KeyFamily::MicSelect, KeyFamily::Mute, KeyFamily::Header,
                        KeyFamily::Menu, KeyFamily::Wide, KeyFamily::Dialog, KeyFamily::Power}) {
        // Every family has a normal and a pressed picture of the same size.
        const QPixmap off = Form().KeyPicture(f, KeyLook::Off);
        const QPixmap pressed = Form().KeyPicture(f, KeyLook::Pressed);
        ASSERT_FALSE(off.isNull());
        ASSERT_FALSE(pressed.isNull());
        EXPECT_EQ(off.size(), pressed.size());
        // Normal and pressed must differ in at least one pixel, so a pressed look that only
        // repeats the normal one fails.
        EXPECT_NE(off.toImage(), pressed.toImage());
    }
}

TEST(SkinStore, AKeyDrawnAloneIsTheStoresPicture)
{
    // The dialogs draw their keys without the store: they must not drift.
    for (KeyLook look : {KeyLook::Off, KeyLook::Pressed, KeyLook::Alert})
        EXPECT_EQ(TFimage_form::DrawKey(KeyFamily::Dialog, look, 2.0).toImage(),
                  Form().KeyPicture(KeyFamily::Dialog, look).toImage());
    // A look the family does not have gives nothing.
    EXPECT_TRUE(TFimage_form::DrawKey(KeyFamily::Dialog, KeyLook::On).isNull());
    EXPECT_TRUE(Form().KeyPicture(KeyFamily::Dialog, KeyLook::On).isNull());
}

TEST(SkinStore, DrawsAtTheRequestedPixelRatio)
{
    const TFimage_button one(1.0);
    // At ratio 1.0, the pixel size equals the device-independent 80x80.
    EXPECT_EQ(one.KnobBody().size(), QSize(80, 80));
    EXPECT_EQ(one.KnobBody().devicePixelRatio(), 1.0);
    EXPECT_EQ(Knobs().KnobBody().devicePixelRatio(), 2.0);
}

TEST(SkinStore, DrawsNothingUntilAPictureIsAskedFor)
{
    const TFimage_form form(1.0);
    const TFimage_button knobs(1.0);
    EXPECT_EQ(form.DrawnCount(), 0);
    EXPECT_EQ(knobs.DrawnCount(), 0);
    // Listing names draws nothing, so the full name list is known before any picture exists.
    EXPECT_GT(knobs.Names().size(), 128);

    // One frame asked for is one frame drawn, and asking again hands out
    // the same pixmap: every knob showing it shares one copy.
    const QPixmap first = knobs.KnobPointer(17);
    EXPECT_EQ(knobs.DrawnCount(), 1);
    // The second request returns the cached pixmap: same cache key and no new drawing.
    EXPECT_EQ(knobs.KnobPointer(17).cacheKey(), first.cacheKey());
    EXPECT_EQ(knobs.DrawnCount(), 1);
    // Unknown names draw nothing.
    EXPECT_TRUE(knobs.Picture(QStringLiteral("IM_KNB_000")).isNull());
    EXPECT_EQ(knobs.DrawnCount(), 1);
}

TEST(SkinStore, APictureDrawnOnDemandEqualsTheOneDrawnWithAllOthers)
{
    // Drawing order must not matter: a painter leaking state into the next
    // picture would show up as a difference here. A sample of every
    // family, asked for in reverse order against a store drawn whole.
    const TFimage_form wholeForm(1.0);
    const TFimage_button wholeKnobs(1.0);
    const std::pair<const PictureStore *, const PictureStore *> wholeStores[]
        = {{&wholeForm, &wholeKnobs}, {&Form(), &Knobs()}};
    for (const auto &[form, knobs] : wholeStores) {
        const qreal dpr = form->DevicePixelRatio();
        SCOPED_TRACE(dpr);
        // Draws every picture of the store. For the shared stores, some may already be cached from
        // earlier tests.
        form->DrawAll();
        knobs->DrawAll();
        // Only the form store's count is checked against its full name list.
        EXPECT_EQ(form->DrawnCount(), form->Names().size());
        const TFimage_form lazyForm(dpr);
        const TFimage_button lazyKnobs(dpr);
        for (const auto &[whole, lazy] :
             {std::pair<const PictureStore *, const PictureStore *> {form, &lazyForm}, {knobs, &lazyKnobs}}) {
            const QStringList names = whole->Names();
            // Walks backward three names at a time: with 10 names, it asks for indices 9, 6, 3 and
            // 0, so each lazy picture is drawn before those listed ahead of it.
            for (qsizetype i = names.size() - 1; i >= 0; i -= 3) {
                const QPixmap drawnLate = lazy->Picture(names[i]);
                EXPECT_EQ(drawnLate.devicePixelRatio(), dpr) << names[i].toStdString();
                EXPECT_EQ(drawnLate.toImage(), whole->Picture(names[i]).toImage()) << names[i].toStdString();
            }
        }
    }
}
