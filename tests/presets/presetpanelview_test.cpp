/*
 * Checks how Preset_Panel_View turns a page number, a selected preset number, the name table and
 * the PC-mode flag into the twelve plates, the title and the key flags the panel shows. Page p
 * covers presets 12(p-1)+1 to 12p, so page 3 shows 25 to 36. Pages 1 and 2 are system pages and
 * the later ones are user pages. Every test builds the name table first and then reads the view it
 * gets back. Preset_On_Page and PresetNumberText are checked on their own at the end.
 */
#include "presets/presetpanelview.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Fills every slot from 1 to kPresetCount with " P<n> ". The slots are indexed by preset number,
// so slot 0 stays empty, and the spaces let the tests see that captions are trimmed.
PresetNames NumberedNames()
{
    PresetNames names;
    for (int i = 1; i <= kPresetCount; ++i)
        names[std::size_t(i)] = QStringLiteral(" P%1 ").arg(i);
    return names;
}

TEST(PresetPanelView, PagesShowTheirNumbersKeysAndTitles)
{
    // Each row gives a page and a PC flag, the plate numbers expected at both ends, the title, and
    // which key groups and pictures should show. The device keys are expected exactly when PC mode
    // is off.
    const struct
    {
        int page;
        bool pc;
        int first, last;
        const char *title;
        bool userKeys, pcKeys, userPictures;
    } cases[] = {
        {1, false, 1, 12, "SYSTEM PRESET", false, false, false},
        {2, false, 13, 24, "SYSTEM PRESET", false, false, false},
        {3, false, 25, 36, "USER PRESET", true, false, true},
        {5, false, 49, 60, "USER PRESET", true, false, true},
        {3, true, 25, 36, "STORE", false, true, true},
        // PC mode on a system page keeps the system title.
        {1, true, 1, 12, "SYSTEM PRESET", false, true, false},
        // Out-of-range pages are clamped to the last one.
        {9, false, 49, 60, "USER PRESET", true, false, true},
    };
    const PresetNames names = NumberedNames();
    for (const auto &c : cases) {
        // With selected preset 0 no plate is lit, which is why every row expects selectedPlate 0.
        const PresetPanelView v = Preset_Panel_View(c.page, 0, names, c.pc);
        SCOPED_TRACE(testing::Message() << "page " << c.page << " pc " << c.pc);
        EXPECT_EQ(v.plates.front().number, c.first);
        EXPECT_EQ(v.plates.back().number, c.last);
        EXPECT_EQ(v.plates.front().caption, QStringLiteral("P%1").arg(c.first)); // trimmed
        EXPECT_EQ(v.title, QLatin1String(c.title));
        EXPECT_EQ(v.userKeys, c.userKeys);
        EXPECT_EQ(v.pcKeys, c.pcKeys);
        EXPECT_EQ(v.deviceKeys, !c.pc);
        EXPECT_EQ(v.userPictures, c.userPictures);
        EXPECT_EQ(v.selectedPlate, 0);
    }
}

TEST(PresetPanelView, TheSelectedPlateIsLitInThePageColour)
{
    const PresetNames names = NumberedNames();
    // Preset 7 on page 1 is the seventh plate, so selectedPlate holds the one-based position 7 and
    // the lit plate is plates[6].
    const PresetPanelView system = Preset_Panel_View(1, 7, names, false);
    EXPECT_EQ(system.selectedPlate, 7);
    EXPECT_TRUE(system.plates[6].selected);
    EXPECT_EQ(system.plates[6].colourValue, kPlateColourSystemSelected);
    EXPECT_EQ(system.plates[5].colourValue, kPlateColourIdle);

    // Page 4 covers 37 to 48, so preset 38 is position 2 there and is plates[1] in the vector.
    const PresetPanelView user = Preset_Panel_View(4, 38, names, false);
    EXPECT_EQ(user.selectedPlate, 2);
    EXPECT_EQ(user.plates[1].colourValue, kPlateColourUserSelected);
    // The colour values keep blue in their high byte.
    EXPECT_EQ(RgbOfColourValue(kPlateColourUserSelected), 0xFFFFFF80u);
    EXPECT_EQ(RgbOfColourValue(kPlateColourIdle), 0xFF7C7C7Cu);

    // A selection on another page lights nothing.
    EXPECT_EQ(Preset_Panel_View(1, 30, names, false).selectedPlate, 0);
}

TEST(PresetPanelView, EmptyUserPlatesCarryTheirNumberAndNamedPlatesTheirName)
{
    // Only presets 3 and 26 have names. All the other slots are empty strings.
    PresetNames names;
    names[3] = QStringLiteral("STANDARD");
    names[26] = QStringLiteral(" MY SONG ");
    for (const bool pc : {false, true}) {
        const PresetPanelView user = Preset_Panel_View(3, 0, names, pc);
        // Preset 25 has no name, so its plate shows the number "25" as a mark and has no caption.
        // Plate 1 is preset 26, which shows its trimmed name and no mark. This holds in both
        // modes.
        EXPECT_EQ(user.plates[0].numberMark, QStringLiteral("25"));
        EXPECT_EQ(user.plates[0].caption, QString());
        EXPECT_EQ(user.plates[1].numberMark, QString());
        EXPECT_EQ(user.plates[1].caption, QStringLiteral("MY SONG"));
        EXPECT_EQ(user.plates[11].numberMark, QStringLiteral("36"));
    }
    // The system pages are the device's own and stay as they are.
    const PresetPanelView system = Preset_Panel_View(1, 0, names, false);
    // On a system page an empty name still gets no number mark.
    EXPECT_EQ(system.plates[0].numberMark, QString());
    EXPECT_EQ(system.plates[2].caption, QStringLiteral("STANDARD"));
}

TEST(PresetPanelView, SelectionOnPageUsesThePlatesRange)
{
    // Page 3 spans 25 to 36 and page 5 spans 49 to 60, so both ends of page 5 count as on it.
    // Preset 0 lies on no page, and number texts are padded to two digits.
    EXPECT_TRUE(Preset_On_Page(30, 3));
    EXPECT_FALSE(Preset_On_Page(30, 1));
    EXPECT_TRUE(Preset_On_Page(60, 5));
    EXPECT_TRUE(Preset_On_Page(49, 5));
    EXPECT_FALSE(Preset_On_Page(0, 1));
    EXPECT_EQ(PresetNumberText(7), QStringLiteral("07"));
}

} // namespace
} // namespace zel
