/*
 * Tests the picture button by driving it with real mouse events and then checking three things:
 * its signals, caught with signal spies; its painting, rendered onto a transparent image and
 * sampled pixel by pixel; and the regions it asks to repaint, caught by an event filter. In button
 * mode only picture one or two is drawn, chosen by the press or by the flip state. In layer mode
 * the five pictures are stacked by their own flags and offsets, with an optional outlined caption
 * on top. The push-button helper gives its two pictures clearly different colours, so one centre
 * pixel shows which picture is drawn.
 */
#include "ui/multiimagebutton.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zel::TMultiImageButton;

namespace {

// Every pixel has the same colour, so a single sample anywhere inside tells which picture was
// drawn.
QPixmap Solid(QSize size, QColor c)
{
    QPixmap pm(size);
    pm.fill(c);
    return pm;
}

// What the control paints over a transparent background.
QImage Render(TMultiImageButton &b)
{
    QImage img(b.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // An empty region renders the whole control, and empty RenderFlags leave out the window
    // background, so only the control's own painting reaches the transparent image.
    b.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img;
}

// Unions one-pixel rectangles around every pixel with any alpha, starting from a null rectangle,
// so the result is empty when the control painted nothing.
QRect InkBounds(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Red and blue differ in every used channel, so a pixel from picture one can never be mistaken for
// one from picture two.
const QColor kNormal(200, 0, 0);
const QColor kPressed(0, 0, 200);

// A 168 x 74 push button whose two pictures are solid colours.
std::unique_ptr<TMultiImageButton> PushButton(bool flip)
{
    auto b = std::make_unique<TMultiImageButton>();
    b->resize(168, 74);
    b->setA_Button_Mode(true);
    b->setA_Button_Flip_Mode(flip);
    b->setA_Picture01(Solid(b->size(), kNormal));
    b->setA_Picture02(Solid(b->size(), kPressed));
    return b;
}

// (84, 37) is the centre of the 168 x 74 push button, where both full-size pictures cover the
// control.
QColor Shown(TMultiImageButton &b)
{
    return Render(b).pixelColor(84, 37);
}

} // namespace

TEST(TMultiImageButton, DefaultsAreThoseOfAFreshScreenControl)
{
    TMultiImageButton b;
    EXPECT_EQ(b.size(), QSize(70, 70));
    EXPECT_FALSE(b.C_Click_RectYn());
    EXPECT_EQ(b.Font_Color(), QColor(Qt::white));
    EXPECT_EQ(b.Font_OutLineColor(), QColor(Qt::black));
    EXPECT_EQ(b.Font_ActiveColor(), QColor(Qt::white));
    EXPECT_EQ(b.Font_ActiveOutLineColor(), QColor(Qt::black));
    EXPECT_TRUE(b.Caption().isEmpty());
    EXPECT_FALSE(b.A_Button_Mode());
    EXPECT_EQ(b.font().pixelSize(), 12); // 9 points at 96 dpi
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(b.A_Picture(n).isNull());
        EXPECT_FALSE(b.A_Picture_Yn(n));
    }
    // Screens set fields by their names.
    EXPECT_TRUE(b.setProperty("B_iVal03", 42));
    EXPECT_EQ(b.B_iVal03(), 42);
    EXPECT_TRUE(b.setProperty("A_Picture02_Y", 7));
    EXPECT_EQ(b.A_Picture_Y(2), 7);
}

TEST(TMultiImageButton, RightButtonChangesNothingButItsReleaseIsReported)
{
    // A right press must leave both layer mode and button mode untouched, and only the right
    // release is reported.
    for (bool buttonMode : {false, true}) {
        SCOPED_TRACE(buttonMode);
        TMultiImageButton b;
        b.setA_Button_Mode(buttonMode);
        b.setA_Picture01_Yn(true);
        QSignalSpy down(&b, &TMultiImageButton::OnMouseDown);
        QSignalSpy up(&b, &TMultiImageButton::OnMouseUp);
        QSignalSpy click(&b, &TMultiImageButton::OnClick);
        QTest::mousePress(&b, Qt::RightButton, {}, QPoint(10, 10));
        EXPECT_EQ(down.count(), 0);
        EXPECT_FALSE(b.Button_Active());
        EXPECT_TRUE(b.A_Picture01_Yn());
        EXPECT_FALSE(b.A_Picture02_Yn());
        QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(10, 10));
        ASSERT_EQ(up.count(), 1);
        // The first argument of OnMouseUp carries the button that was released.
        EXPECT_EQ(up[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        EXPECT_EQ(click.count(), 0);
    }
}

// The rectangle is set to X 17, Y 20, W 162, H 54, and the cases accept x from 17 to 162 and y
// from 20 to 54. W and H therefore act as the inclusive right and bottom edges, not as sizes:
// (162, 54) is accepted, while (163, 30) and (16, 30) are not.
TEST(TMultiImageButton, ClickRectangleEdgesAreInclusive)
{
    struct Case
    {
        QPoint at;
        bool accepted;
    };
    const Case cases[] = {
        {{17, 20}, true},  {{162, 54}, true}, {{163, 30}, false},
        {{30, 55}, false}, {{16, 30}, false}, {{30, 19}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1,%2)").arg(c.at.x()).arg(c.at.y()).toStdString());
        auto b = PushButton(false);
        b->setC_Click_RectYn(true);
        b->setC_Click_Rect_X(17);
        b->setC_Click_Rect_Y(20);
        b->setC_Click_Rect_W(162);
        b->setC_Click_Rect_H(54);
        QSignalSpy down(b.get(), &TMultiImageButton::OnMouseDown);
        QSignalSpy click(b.get(), &TMultiImageButton::OnClick);
        QTest::mousePress(b.get(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(down.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(b->Button_Active(), c.accepted);
        EXPECT_EQ(Shown(*b), c.accepted ? kPressed : kNormal);
        if (c.accepted) {
            // Arguments 2 and 3 of OnMouseDown are the press point in the control's own
            // coordinates; argument 1 holds the modifiers.
            EXPECT_EQ(down[0][2].toInt(), c.at.x());
            EXPECT_EQ(down[0][3].toInt(), c.at.y());
        }
        // The release restores the normal look wherever it happens.
        QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(300, 300));
        EXPECT_FALSE(b->Button_Active());
        EXPECT_EQ(Shown(*b), kNormal);
        EXPECT_TRUE(b->A_Picture01_Yn());
        EXPECT_FALSE(b->A_Picture02_Yn());
        EXPECT_EQ(click.count(), 0); // released outside the control
    }
}

// A click at (100, 50), outside a 10 x 10 rectangle at the origin, raises no OnMouseDown but still
// one OnClick, so the rectangle filters only the press handling and not the platform click.
TEST(TMultiImageButton, PlatformClickIsNotGatedByTheClickRectangle)
{
    auto b = PushButton(false);
    b->setC_Click_RectYn(true);
    b->setC_Click_Rect_W(10);
    b->setC_Click_Rect_H(10);
    QSignalSpy down(b.get(), &TMultiImageButton::OnMouseDown);
    QSignalSpy click(b.get(), &TMultiImageButton::OnClick);
    QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(click.count(), 1);
}

// With flip mode on, the picture follows A_Button_Flip_Yn alone: a press still sets Button_Active,
// but the look does not change during the press or after the release.
TEST(TMultiImageButton, FlipModeShowsOnlyTheFlipState)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto b = PushButton(true);
        b->setA_Button_Flip_Yn(on);
        const QColor expected = on ? kPressed : kNormal;
        EXPECT_EQ(Shown(*b), expected);
        QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(50, 30));
        EXPECT_TRUE(b->Button_Active());
        EXPECT_EQ(Shown(*b), expected);
        QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(50, 30));
        EXPECT_EQ(Shown(*b), expected);
    }
}

TEST(TMultiImageButton, LayerModePaintsLayersOneToFiveBottomToTop)
{
    // Each layer is a full opaque square; the topmost drawn one shows.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    TMultiImageButton b;
    b.resize(20, 20);
    for (int n = 1; n <= 5; ++n) {
        b.setA_Picture(n, Solid({20, 20}, colours[n - 1]));
        b.setA_Picture_Yn(n, true);
    }
    // Switching off the top layer each time reveals the next lower one.
    const int topDown[] = {5, 3, 2, 1, 4};
    for (int n : topDown) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Render(b).pixelColor(10, 10), colours[n - 1]);
        b.setA_Picture_Yn(n, false);
    }
    // With every flag off nothing is drawn, so the sample keeps the transparent background.
    EXPECT_EQ(Render(b).pixelColor(10, 10).alpha(), 0);
}

// Layer 4 is a full blue square drawn beneath everything. Layer 1 is red at alpha 128, 10 x 10 at
// (20, 5), so it covers x 20 to 29 and y 5 to 14. At (25, 10) this gives red about 255 * 128 / 255
// = 128 and blue about 255 - 128 = 127. Pixels (19, 10) and (25, 15) lie just outside it.
TEST(TMultiImageButton, LayersBlendWithTheirAlphaAtTheirOffsets)
{
    TMultiImageButton b;
    b.resize(40, 40);
    b.setA_Picture04(Solid({40, 40}, QColor(0, 0, 255)));
    b.setA_Picture01(Solid({10, 10}, QColor(255, 0, 0, 128)));
    b.setA_Picture01_X(20);
    b.setA_Picture01_Y(5);
    b.setA_Picture04_Yn(true);
    b.setA_Picture01_Yn(true);
    const QImage img = Render(b);
    const QColor mixed = img.pixelColor(25, 10);
    EXPECT_NEAR(mixed.red(), 128, 2);
    EXPECT_NEAR(mixed.blue(), 127, 2);
    EXPECT_EQ(img.pixelColor(19, 10), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(25, 15), QColor(0, 0, 255));
}

// Pictures 3 to 5 are set and their flags are on, while picture one's flag is off; the normal
// picture still shows. After picture one is cleared, nothing is drawn in its place.
TEST(TMultiImageButton, ButtonModeDrawsOnlyPictureOneOrTwo)
{
    auto b = PushButton(false);
    b->setA_Picture03(Solid(b->size(), Qt::green));
    b->setA_Picture04(Solid(b->size(), Qt::yellow));
    b->setA_Picture05(Solid(b->size(), Qt::cyan));
    for (int n = 1; n <= 5; ++n)
        b->setA_Picture_Yn(n, n != 1); // flags play no part in button mode
    EXPECT_EQ(Shown(*b), kNormal);
    b->setA_Picture01(QPixmap());
    EXPECT_EQ(Shown(*b).alpha(), 0); // nothing to draw, nothing else shown
}

// A fresh control has every layer flag off, so pictures that are set still paint nothing.
TEST(TMultiImageButton, EmptyLayersAndNoCaptionPaintNothing)
{
    TMultiImageButton b;
    for (int n = 1; n <= 5; ++n)
        b.setA_Picture(n, Solid({70, 70}, Qt::red));
    b.setCaption_Yn(true); // an empty caption draws nothing either
    EXPECT_TRUE(InkBounds(Render(b)).isEmpty());
    b.setCaption(QStringLiteral("MIC"));
    b.setCaption_Yn(false);
    EXPECT_TRUE(InkBounds(Render(b)).isEmpty());
}

TEST(TMultiImageButton, CaptionHasAOnePixelOutlineAndShiftsWhenActive)
{
    TMultiImageButton b;
    b.resize(120, 40);
    b.setCaption(QStringLiteral("EFFECT"));
    b.setCaption_X(10);
    b.setCaption_Y(5);
    b.setCaption_Yn(true);
    b.setFont_Color(Qt::white);
    b.setFont_OutLineColor(Qt::black);
    // Same colours in both states so the two pictures can be compared.
    b.setFont_ActiveColor(Qt::white);
    b.setFont_ActiveOutLineColor(Qt::black);
    const QFontMetrics fm(b.font());
    // The ink must stay within the caption origin (10, 5) and the text's advance and height plus
    // three pixels, which leaves room only for the outline and a small margin.
    const QRect limit(10, 5, fm.horizontalAdvance(b.Caption()) + 3, fm.height() + 3);

    const QImage normal = Render(b);
    const QRect ink = InkBounds(normal);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(limit.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Body colour inside, outline colour around it.
    bool white = false, black = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QColor c = normal.pixelColor(x, y);
            // Full alpha with lightness 255 means pure white body, and lightness 0 means pure
            // black outline; anti-aliased edge pixels match neither.
            white |= c.alpha() == 255 && c.lightness() == 255;
            black |= c.alpha() == 255 && c.lightness() == 0;
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);
    // Every white body pixel has ink on all four sides: the outline.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (normal.pixelColor(x, y) == QColor(Qt::white)) {
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    // The ink rectangle lies inside the 120 x 40 control, so these neighbours stay
                    // within the image.
                    ASSERT_NE(qAlpha(normal.pixel(QPoint(x, y) + d)), 0);
                }
            }

    // Layer mode: a press makes it active, and it stays so after the release.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(b.Button_Active());
    const QImage active = Render(b);
    // The active colours equal the normal ones here, so the active caption must be the normal
    // picture moved one pixel right and one down, pixel for pixel.
    EXPECT_EQ(InkBounds(active), ink.translated(1, 1));
    EXPECT_EQ(active.copy(ink.translated(1, 1)), normal.copy(ink));
}

TEST(TMultiImageButton, CentredCaptionIsPlacedByItsTextWhenFirstShownOrAskedFor)
{
    const QString text = QStringLiteral("SAVE");
    auto centred = [&](const TMultiImageButton &b) {
        const QFontMetrics fm(b.font());
        // Integer division, as the control's own placing is expected to use; for a 120-wide
        // control the x position is (120 - advance) / 2.
        return QPoint((b.width() - fm.horizontalAdvance(text)) / 2, (b.height() - fm.height()) / 2);
    };
    QWidget parent;
    parent.resize(300, 100);
    auto *shown = new TMultiImageButton(&parent);
    shown->resize(120, 40);
    shown->setCaption(text);
    shown->setCaption_Yn(true);
    shown->CentreCaption();
    // The text at the call is centred, even when the caption changes before
    // the control is shown.
    shown->setCaption(QStringLiteral("LOAD"));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // centred() measures "SAVE", the text at the CentreCaption call, not "LOAD", which was set
    // later.
    EXPECT_EQ(QPoint(shown->Caption_X(), shown->Caption_Y()), centred(*shown));

    // Asked for before any show; a place set afterwards keeps the other
    // coordinate centred.
    TMultiImageButton hidden;
    hidden.resize(90, 30);
    hidden.setCaption(text);
    hidden.CentreCaption();
    // Setting X after the request keeps Y centred, so the request holds only for the coordinate
    // not set afterwards.
    hidden.setCaption_X(3);
    EXPECT_EQ(QPoint(hidden.Caption_X(), hidden.Caption_Y()), QPoint(3, centred(hidden).y()));

    // Along one axis only: the place already set on the other stays.
    TMultiImageButton value;
    value.resize(90, 30);
    value.setCaption(text);
    value.setCaption_X(0);
    value.setCaption_Y(25);
    // Qt::Vertical centres Y alone, and the X of 0 set earlier is kept.
    value.CentreCaption(Qt::Vertical);
    EXPECT_EQ(QPoint(value.Caption_X(), value.Caption_Y()), QPoint(0, centred(value).y()));

    // Shown already: placed and repainted at once.
    shown->setCaption(text);
    shown->setCaption_X(0);
    shown->CentreCaption();
    EXPECT_EQ(QPoint(shown->Caption_X(), shown->Caption_Y()), centred(*shown));
}

// In flip button mode the caption counts as active only while the flip state is on, so the active
// red and blue appear only after A_Button_Flip_Yn is set.
TEST(TMultiImageButton, ActiveCaptionUsesTheActiveColours)
{
    TMultiImageButton b;
    b.resize(80, 30);
    b.setA_Button_Mode(true);
    b.setA_Button_Flip_Mode(true);
    b.setCaption(QStringLiteral("ON"));
    b.setCaption_Yn(true);
    b.setFont_ActiveColor(QColor(255, 0, 0));
    b.setFont_ActiveOutLineColor(QColor(0, 0, 255));
    auto has = [](const QImage &img, QColor c) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_FALSE(has(Render(b), QColor(255, 0, 0)));
    b.setA_Button_Flip_Yn(true);
    const QImage on = Render(b);
    EXPECT_TRUE(has(on, QColor(255, 0, 0)));
    EXPECT_TRUE(has(on, QColor(0, 0, 255)));
}

TEST(TMultiImageButton, PictureIsCopiedOnAssignment)
{
    TMultiImageButton b;
    b.resize(10, 10);
    auto callers = std::make_unique<QPixmap>(Solid({10, 10}, Qt::green));
    b.setA_Picture02(*callers);
    b.setA_Picture02_Yn(true);
    callers->fill(Qt::red); // the caller reuses its picture ...
    callers.reset(); // ... and frees it
    EXPECT_EQ(Render(b).pixelColor(5, 5), QColor(Qt::green));
    // The getter also returns the green copy, not the caller's red picture.
    EXPECT_EQ(b.A_Picture02().toImage().pixelColor(5, 5), QColor(Qt::green));
}

TEST(TMultiImageButton, LayerModeReleaseKeepsActiveAndReportsRelease)
{
    TMultiImageButton b;
    QSignalSpy down(&b, &TMultiImageButton::OnMouseDown);
    QSignalSpy up(&b, &TMultiImageButton::OnMouseUp);
    b.setC_Click_RectYn(true); // not consulted outside button mode
    QTest::mousePress(&b, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 60));
    ASSERT_EQ(down.count(), 1);
    // The modifiers held at the press reach OnMouseDown as its second argument.
    EXPECT_EQ(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(up.count(), 1);
    // Unlike button mode, a release in layer mode leaves Button_Active set.
    EXPECT_TRUE(b.Button_Active());
}

namespace {

// Records the regions the control is asked to repaint.
class PaintRecorder : public QObject
{
public:
    // The regions of every paint event are added up, and the events are counted so that a step
    // expecting no repaint can prove there was none.
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(e)->region();
            ++paints;
        }
        // Returning false lets the control still receive and handle its paint events.
        return false;
    }
};

} // namespace

TEST(TMultiImageButton, RepaintsOnlyWhatChanged)
{
    QWidget window;
    window.resize(300, 300);
    auto *b = new TMultiImageButton(&window);
    b->setGeometry(0, 0, 200, 200);
    b->setA_Picture01(Solid({20, 20}, Qt::red));
    b->setA_Picture01_Yn(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintRecorder rec;
    b->installEventFilter(&rec);
    // Clears any paint already queued by the show, so the first step starts from nothing.
    QCoreApplication::processEvents();

    struct Step
    {
        const char *what;
        std::function<void()> change;
        QRegion expected;
    };
    const Step steps[] = {
        {"free fields",
         [&] {
             b->setB_iVal01(5);
             b->setB_sVal02(QStringLiteral("BALL"));
             b->setObject_Type(QStringLiteral("KNOB"));
         },
         QRegion()},
        {"same offset again", [&] { b->setA_Picture01_X(0); }, QRegion()},
        {"hidden layer moves", [&] { b->setA_Picture02_X(50); }, QRegion()},
        {"layer moves", [&] { b->setA_Picture01_X(10); }, QRegion(0, 0, 30, 20)},
        {"layer hidden", [&] { b->setA_Picture01_Yn(false); }, QRegion(10, 0, 20, 20)},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        rec.painted = QRegion();
        rec.paints = 0;
        s.change();
        QCoreApplication::processEvents();
        // Only the bounding rectangles are compared, so a repaint split into several rectangles
        // still passes; the count below makes sure the no-change steps sent no paint at all.
        EXPECT_EQ(rec.painted.boundingRect(), s.expected.boundingRect());
        if (s.expected.isEmpty()) {
            EXPECT_EQ(rec.paints, 0);
        }
    }
}
