/*
 * Tests how universe settings reach the engine context. `LoadUniverseSettings` reads the values
 * stored through `rig` into `ctx.Universe`, reloads the settings tables, rebuilds palettes and hue
 * wheels, and rechecks the tour list against the reloaded tables. `ParseTourSelection` and
 * `BuildHueWheels` are also tested on their own. Each load replaces what the previous load left,
 * so several cases can run against one fixture.
 */
#include "engine/universe_settings.h"

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine_fixture.h"

namespace orv::engine {
namespace {

class LoadUniverseSettingsTest : public EngineTest {
protected:
    // `reduced` selects the smaller scene the display-settings preview uses.
    void Load(bool reduced) { LoadUniverseSettings(ctx, reduced); }
};

TEST_F(LoadUniverseSettingsTest, DefaultsWhenNothingIsStored) {
    Load(false);
    const UniverseSettings& u = ctx.Universe;
    EXPECT_EQ(u.Stars, 5000);
    EXPECT_EQ(u.Galaxy, 100);
    EXPECT_EQ(u.STrail, 1);
    EXPECT_EQ(u.Expand, 2500.0f);
    EXPECT_EQ(u.ESteps, 300);
    EXPECT_EQ(u.Persist, 0.99f);
    EXPECT_EQ(u.Damping, 0.01f);
    EXPECT_EQ(u.Recycle, 20);
    EXPECT_EQ(u.Profile, 51);
    EXPECT_EQ(u.NewFreq, 1250);
    EXPECT_EQ(u.NewPctStEx, 85.0f);
    EXPECT_TRUE(u.Tour);
    EXPECT_EQ(u.GSteps, 160);
    EXPECT_EQ(u.GPCtrl, 2);
    EXPECT_EQ(u.GCCtrl, 3);
    EXPECT_EQ(u.DstCen, 4000.0f);
    EXPECT_FALSE(u.GVisit);
    EXPECT_EQ(u.AmStar, 300);
    EXPECT_EQ(u.AmFrames, 30);
    EXPECT_EQ(u.AmMaxExt, 1000.0f);
    EXPECT_EQ(u.AmPers, 0.998f);
    EXPECT_EQ(u.AmCAge, 0.1f);
    EXPECT_EQ(u.GravForce, 0.0f);
    EXPECT_EQ(u.GravFrame, 1);
    // With no stored list the tour selection is empty.
    EXPECT_EQ(ctx.Tour.TourSelectionCount, 0);
}

// A reduced load turns 5000 stars into 3250 and 300 `AmStar` into 150. A later full load shows the
// stored values themselves were left unchanged.
TEST_F(LoadUniverseSettingsTest, ReducedSceneForTheDisplaySettingsPreview) {
    rig.Set("Universe", "Universe_Stars", "5000");
    rig.Set("Universe", "Universe_AmStar", "300");
    Load(true);
    EXPECT_EQ(ctx.Universe.Stars, 3250);
    EXPECT_EQ(ctx.Universe.AmStar, 150);
    Load(false);
    EXPECT_EQ(ctx.Universe.Stars, 5000);
    EXPECT_EQ(ctx.Universe.AmStar, 300);
}

TEST_F(LoadUniverseSettingsTest, StarCountIsReadInThirtyTwoBitsAndKeptInRange) {
    struct Case {
        const char* stored;
        Integer stars;
    };
    // 40000 must not wrap to its low 16 bits (which would leave 10 stars after the run's clamp).
    for (const Case& c : {Case{"40000", 30000}, Case{"65546", 30000}, Case{"3", 10}, Case{"-70000", 10},
                          Case{"12345", 12345}, Case{"junk", 5000}}) {
        // 65546 keeps 10 in its low 16 bits, which is already inside the 10..30000 range, so only
        // a 32-bit read yields 30000. Text that is no number falls back to the default of 5000.
        rig.Set("Universe", "Universe_Stars", c.stored);
        Load(false);
        EXPECT_EQ(ctx.Universe.Stars, c.stars) << c.stored;
    }
}

TEST_F(LoadUniverseSettingsTest, SwitchesAndWholeNumberReaders) {
    struct Case {
        const char* stored;
        bool tour;
    };
    // Any nonzero number, negative ones too, switches the tour on.
    for (const Case& c : {Case{"2", true}, Case{"-1", true}, Case{"0", false}}) {
        rig.Set("Universe", "Universe_Tour", c.stored);
        Load(false);
        EXPECT_EQ(ctx.Universe.Tour, c.tour) << c.stored;
    }
    rig.Set("Universe", "Universe_NewPctStEx", "85.7");
    rig.Set("Universe", "Universe_DstCen", "123456.4");
    Load(false);
    // Fractional values are read as whole numbers rounded to the nearest: 85.7 gives 86 and
    // 123456.4 gives 123456.
    EXPECT_EQ(ctx.Universe.NewPctStEx, 86.0f);
    EXPECT_EQ(ctx.Universe.DstCen, 123456.0f);
}

TEST_F(LoadUniverseSettingsTest, ReloadsTheTablesAndChecksTheTourListAgainstThem) {
    rig.Set("Universe", "Universe_GS_Idx", "52 53");
    rig.Set("Universe\\CompGal2", "_CompGalPct", "40");
    rig.Set("Universe\\Galaxy3", "Galaxy_HueBlend", "1");
    rig.tables->Composites[1].CompGalPct = 50;  // an unsaved edit: the run takes the stored 0
    Load(false);
    EXPECT_EQ(rig.tables->Composites[1].CompGalPct, 0);
    EXPECT_EQ(rig.Type(3).HueBlend, 1);
    // 52 names composite 1, whose reloaded weight is 0, so it is dropped. 53 is kept and stored as
    // 52.
    ASSERT_EQ(ctx.Tour.TourSelectionCount, 1);
    EXPECT_EQ(ctx.Tour.TourSelection[0], 52);
}

TEST_F(LoadUniverseSettingsTest, RebuildsPalettesAndHueWheels) {
    rig.Set("Universe", "Universe_HW_Start", "0");
    rig.Set("Universe", "Universe_HW_End", "0");
    Load(false);
    // The stored defaults of a galaxy type: weights 100, no grey base, blend 60.
    EXPECT_EQ(ToRgb(ctx.Colours.PaletteTable[3][0]), (Rgb{254, 0, 0}));
    EXPECT_EQ(ToRgb(ctx.Colours.UniverseHueWheel[7]), (Rgb{255, 55, 55}));
}

TEST(ParseTourSelection, StoresTheValidNumbersMinusOne) {
    struct Case {
        const char* text;
        std::vector<Integer> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"     ", {}},
        {"3  12 x 67 66 0 1", {2, 11, 65, 0}},
        {"  65.6 0.4 66.4 ", {65}},
        {"5 5 5", {4, 4, 4}},
        {"1e1 +2 -3 nan inf 0x10", {9, 1}},
        // 51 names composite 0, whose weight is 0: it has no galaxy type behind it in a run.
        {"50 51 66", {49, 65}},
    };
    auto tables = std::make_unique<settings::SettingsTables>();
    tables->Composites[15].CompGalPct = 10;  // in use, so 66 may be toured
    for (const Case& c : cases) {
        TourList tour;
        tour.TourSelectionCount = 7;  // a previous list is replaced
        ParseTourSelection(tour, c.text, tables->Composites);
        ASSERT_EQ(tour.TourSelectionCount, static_cast<Integer>(c.entries.size())) << c.text;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(tour.TourSelection[i], c.entries[i]) << c.text;
    }
}

TEST(ParseTourSelection, KeepsTheFirstHundredEntries) {
    auto tables = std::make_unique<settings::SettingsTables>();
    std::string text;
    // Entry 99 comes from i = 99, giving 99 % 50 + 1 = 50, stored as 49. Every number here is at
    // most 50, so none depends on a composite's weight.
    for (int i = 0; i < 120; ++i) text += std::to_string(i % 50 + 1) + " ";
    TourList tour;
    ParseTourSelection(tour, text, tables->Composites);
    EXPECT_EQ(tour.TourSelectionCount, 100);
    EXPECT_EQ(tour.TourSelection[99], 49);
}

using BuildHueWheelsTest = EngineTest;

TEST_F(BuildHueWheelsTest, MinusOneReadsOnlyThatBoundFromTheSettings) {
    HueRamp expected{};
    // -1 for both bounds reads both from the settings, whose defaults are 165 and 210.
    BuildHueWheels(ctx, -1, -1);  // nothing stored: 165 to 210
    BuildHueRamp(expected, 165, 210);
    EXPECT_EQ(ctx.Colours.UniverseHueWheel, expected);

    rig.Set("Universe", "Universe_HW_Start", "0");
    rig.Set("Universe", "Universe_HW_End", "0");
    // Only the start is read from the settings (stored 0); the given 210 is used as the end.
    BuildHueWheels(ctx, -1, 210);
    BuildHueRamp(expected, 0, 210);
    EXPECT_EQ(ctx.Colours.UniverseHueWheel, expected);

    BuildHueWheels(ctx, -1, -1);
    BuildHueRamp(expected, 0, 0);
    EXPECT_EQ(ctx.Colours.UniverseHueWheel, expected);
}

TEST_F(BuildHueWheelsTest, TypeRowsFollowTheStoredRangesAndRowFiftyStaysBlack) {
    rig.Type(0).HWC_Start = 140;
    rig.Type(0).HWC_End = 220;
    rig.Type(49).HWC_Start = 999;
    rig.Type(49).HWC_End = 0;
    // Each type row is built from `HWC_Start` and `HWC_End` exactly as stored, even the reversed
    // 999..0 range.
    rig.Type(49).HueCycleStart = 5;  // the drifting range is not what the wheels start from
    BuildHueWheels(ctx, 165, 210);
    HueRamp expected{};
    BuildHueRamp(expected, 140, 220);
    EXPECT_EQ(ctx.Colours.TypeHueWheels[0], expected);
    BuildHueRamp(expected, 999, 0);
    EXPECT_EQ(ctx.Colours.TypeHueWheels[49], expected);
    // Row 50 has no type range behind it and stays all zero.
    for (Colour c : ctx.Colours.TypeHueWheels[50]) EXPECT_EQ(c, 0u);
}

}  // namespace
}  // namespace orv::engine
