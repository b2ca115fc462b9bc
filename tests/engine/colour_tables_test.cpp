/*
 * Checks the palette rows built from the galaxy type settings and the hue ramps, whose steps 0 to
 * 79 are written. BuildTypePalettes runs on a fresh SettingsTables whose types all get the weights
 * from SetUp, while the BuildHueRamp tests fill a ramp straight from a start and an end hue.
 * Colours are compared channel by channel through ToRgb, with red in the low byte.
 */
#include "engine/colour_tables.h"

#include <memory>

#include "engine_fixture.h"
#include "settings/value_helpers.h"

namespace orv::engine {
namespace {

class BuildTypePalettesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every type starts with red, green and blue weights of 100, no grey base and a blend of
        // 60, so a test changes only the types it looks at.
        for (auto& t : tables->GalaxyTypes) {
            t.HueRed = t.HueGrn = t.HueBlu = 100;
            t.HueBase = 0;
            t.HueBlend = 60;
        }
    }
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    std::unique_ptr<ColourTables> colours = std::make_unique<ColourTables>();
};

TEST_F(BuildTypePalettesTest, DefaultWeightsGiveTheSixSectorWheel) {
    BuildTypePalettes(*tables, *colours);
    struct Case {
        int hue;
        Rgb rgb;
    };
    // The span 2.55 is a single, so a full weight of 100 comes out as 254.
    const Case cases[] = {{0, {254, 0, 0}},     {30, {254, 127, 0}}, {59, {254, 250, 0}},
                          {60, {254, 254, 0}},  {90, {127, 254, 0}}, {120, {0, 254, 0}},
                          {180, {0, 254, 254}}, {240, {0, 0, 254}},  {300, {254, 0, 254}},
                          {359, {254, 0, 4}}};
    // Hue 30 is half of the 60-wide blend, so green has risen to half of 254, which is 127. At 359
    // blue is 254 / 60, about 4, on its way down.
    for (const Case& c : cases) EXPECT_EQ(ToRgb(colours->PaletteTable[7][c.hue]), c.rgb) << c.hue;
    // Entry 360 of a row stays zero, and row 50 is left all zero.
    EXPECT_EQ(colours->PaletteTable[0][360], 0u);
    for (Colour c : colours->PaletteTable[50]) EXPECT_EQ(c, 0u);
}

TEST_F(BuildTypePalettesTest, GreyBaseNarrowsTheSpan) {
    tables->GalaxyTypes[2].HueBase = 100;
    tables->GalaxyTypes[3].HueBase = 50;  // base 127.5 rounds to even 128, span 1.27f
    BuildTypePalettes(*tables, *colours);
    // A base of 100 lifts every channel to 255 whatever the hue, so type 2 is white all round.
    for (int h = 0; h < 360; ++h) ASSERT_EQ(ToRgb(colours->PaletteTable[2][h]), (Rgb{255, 255, 255})) << h;
    EXPECT_EQ(ToRgb(colours->PaletteTable[3][0]), (Rgb{254, 128, 128}));
}

TEST_F(BuildTypePalettesTest, BlendOutsideItsRangeIsLimited) {
    tables->GalaxyTypes[1].HueBlend = 0;
    tables->GalaxyTypes[2].HueBlend = 1;
    tables->GalaxyTypes[3].HueBlend = 75;
    tables->GalaxyTypes[4].HueBlend = 60;
    BuildTypePalettes(*tables, *colours);
    // Blend 0 gives the same row as blend 1, and 75 the same as 60, so the blend is held between
    // those two.
    EXPECT_EQ(colours->PaletteTable[1], colours->PaletteTable[2]);
    EXPECT_EQ(colours->PaletteTable[3], colours->PaletteTable[4]);
    // Blend 1: six flat colours, the rising channel never rises.
    EXPECT_EQ(ToRgb(colours->PaletteTable[1][45]), (Rgb{254, 0, 0}));
    EXPECT_EQ(ToRgb(colours->PaletteTable[1][105]), (Rgb{254, 254, 0}));
}

TEST_F(BuildTypePalettesTest, LargeWeightsSaturateInsteadOfOverflowing) {
    tables->GalaxyTypes[5].HueBase = 200;  // 200 * 255 passes 16 bits
    tables->GalaxyTypes[5].HueRed = 30000;
    BuildTypePalettes(*tables, *colours);
    // With base 200 and red 30000, the red channel must not carry into the fourth byte of the
    // packed colour.
    EXPECT_LE(colours->PaletteTable[5][0], 0xFFFFFFu);
}

TEST(BuildHueRamp, StartAndEndZero) {
    HueRamp ramp{};
    ramp[80] = 0x123456;  // never written
    BuildHueRamp(ramp, 0, 0);
    struct Case {
        int step;
        Rgb rgb;
    };
    // Step 0 is white, the steps fade to the full hue by 7, step 8 holds it, and the later steps
    // darken towards black at 79.
    const Case cases[] = {{0, {255, 255, 255}}, {1, {255, 226, 226}}, {6, {255, 84, 84}},
                          {7, {255, 55, 55}},   {8, {255, 55, 55}},   {40, {187, 40, 40}},
                          {71, {121, 26, 26}},  {72, {108, 23, 23}},  {79, {13, 3, 3}}};
    for (const Case& c : cases) EXPECT_EQ(ToRgb(ramp[c.step]), c.rgb) << c.step;
    EXPECT_EQ(ramp[80], 0x123456u);
}

TEST(BuildHueRamp, WalksTheWheelTowardsTheEndHue) {
    HueRamp ramp{};
    BuildHueRamp(ramp, 165, 210);
    EXPECT_EQ(ToRgb(ramp[7]), (Rgb{55, 255, 204}));
    EXPECT_EQ(ToRgb(ramp[39]), (Rgb{41, 171, 189}));
    EXPECT_EQ(ToRgb(ramp[71]), (Rgb{26, 75, 121}));
    EXPECT_EQ(ToRgb(ramp[79]), (Rgb{3, 8, 13}));
}

TEST(BuildHueRamp, HuesOfADriftedRangeWrapAroundTheWheel) {
    HueRamp ramp{};
    BuildHueRamp(ramp, 200, 1280);  // three times around
    EXPECT_EQ(ToRgb(ramp[7]), (Rgb{55, 188, 255}));
    EXPECT_EQ(ToRgb(ramp[20]), (Rgb{229, 175, 49}));  // hue 402 is 42
    EXPECT_EQ(ToRgb(ramp[40]), (Rgb{187, 89, 40}));
    EXPECT_EQ(ToRgb(ramp[71]), (Rgb{26, 116, 121}));
    EXPECT_EQ(ToRgb(ramp[72]), (Rgb{23, 79, 108}));  // hue 1280 is 200

    // A range whose difference passes 16 bits is walked in 32 bits: half way is hue 0.
    BuildHueRamp(ramp, -32000, 32000);
    // Half way gives the same colour as step 40 of the ramp from hue 0 to hue 0.
    EXPECT_EQ(ToRgb(ramp[40]), (Rgb{187, 40, 40}));
}

}  // namespace
}  // namespace orv::engine
