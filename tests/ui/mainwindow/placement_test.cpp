// Window placement, size limits and the preset step, as functions of their
// inputs.
#include "state/presetpage.h"
#include "ui/mainwindow/windowplacement.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Placement, WorkAreaDecidesBetweenFixedAndScrolling)
{
    struct Case
    {
        QRect work;
        QRect outer;
        bool fixed;
    };
    const Case cases[] = {
        {{0, 0, 1280, 760}, {-3, -11, 1287, 782}, true},
        {{0, 0, 1280, 759}, {0, 0, 1280, 759}, false},
        {{0, 0, 1279, 1080}, {0, 0, 1279, 1080}, false},
        {{0, 0, 1920, 1040}, {316, 129, 1287, 782}, true},
        // A task bar on top: the window stays inside the work area.
        {{0, 40, 1920, 1040}, {316, 169, 1287, 782}, true},
        // The edges count, not the sizes: a bottom edge at 760 is enough.
        {{0, 40, 1280, 720}, {-3, 9, 1287, 782}, true},
        {{0, 40, 1280, 719}, {0, 40, 1280, 719}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.work.width() << "x" << c.work.height() << "+" << c.work.y());
        const WindowPlacement p = Program_Excute_Position(c.work);
        EXPECT_EQ(p.outer, c.outer);
        EXPECT_EQ(p.fixedBorder, c.fixed);
        EXPECT_EQ(p.scrollBars, !c.fixed);
    }
}

TEST(Placement, TheRulesSpeakOfTheOuterRectangleAroundTheClientArea)
{
    // In a frame of 3 + 4 across and 26 + 4 down the 1280 x 752 client area
    // makes the 1287 x 782 the rules were made for; without a frame the
    // client area is centred as it is.
    const QRect work(0, 0, 1920, 1040);
    EXPECT_EQ(Program_Excute_Position(work, kMainClientSize.grownBy({3, 26, 4, 4})).outer, QRect(316, 129, 1287, 782));
    EXPECT_EQ(Program_Excute_Position(work, kMainClientSize).outer, QRect(320, 144, 1280, 752));
    // The log window stands beside the frame, as tall as it, 320 wide
    // with its own frame.
    EXPECT_EQ(LogWindowBeside(QRect(316, 129, 1287, 782), 320, {3, 26, 4, 4}), QRect(1606, 155, 313, 752));
}

TEST(Placement, SizeLimitsApplyOnlyOncePlaced)
{
    struct Case
    {
        QSize size;
        bool allowed;
    };
    const Case cases[] = {{{1321, 700}, false}, {{900, 599}, false}, {{1320, 820}, true}, {{800, 600}, true},
                          {{799, 700}, false},  {{900, 821}, false}, {{1287, 782}, true}};
    for (const Case &c : cases) {
        EXPECT_TRUE(FormCanResize(false, c.size));
        EXPECT_EQ(FormCanResize(true, c.size), c.allowed) << c.size.width() << "x" << c.size.height();
    }
}

TEST(PresetStep, SkipsUnnamedPresetsAndWraps)
{
    std::array<QString, 61> names;
    for (int n : {1, 5, 59, 60})
        names[size_t(n)] = QStringLiteral("P%1").arg(n);
    struct Case
    {
        int from;
        bool up;
        int to;
    };
    const Case cases[] = {{59, true, 60}, {60, true, 1}, {1, false, 60}, {1, true, 5}, {5, false, 1}, {6, true, 59}};
    for (const Case &c : cases)
        EXPECT_EQ(Preset_Step(c.from, c.up, names), c.to) << c.from << (c.up ? " up" : " down");

    names[60] = QStringLiteral("   ");
    EXPECT_EQ(Preset_Step(1, false, names), 59); // a blank name is no name
    EXPECT_EQ(Preset_Step(7, true, std::array<QString, 61> {}), 7); // none named: one turn, then stay
    // Twelve presets a page: the last of each page stays on it.
    const std::pair<int, int> pages[]
        = {{1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}, {36, 3}, {37, 4}, {48, 4}, {49, 5}, {60, 5}, {0, 1}};
    for (const auto &[preset, page] : pages)
        EXPECT_EQ(Preset_Page_Of(preset), page) << preset;
}

} // namespace
} // namespace zel
