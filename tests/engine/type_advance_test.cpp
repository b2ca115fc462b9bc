/*
 * Tests the per-frame turning of galaxy types and the cycling of star hues. AdvanceTypeRotations
 * moves each type's level tilts, spin and orbit phases and hue offset by their steps, wraps them,
 * and refreshes the cached cosines and sines. A type with TurnsInUse false skips those cached
 * values until CatchUpTypeTurns recomputes them. ComputeHueCycleFlags sets HueWheelActive from a
 * type's style and colour fields, and CycleStarHues then moves only the hues of stars whose type
 * has that flag set.
 */
#include "engine/type_advance.h"

#include <array>
#include <memory>

#include "engine/colour_tables.h"
#include "engine_fixture.h"
#include "settings/numeric.h"

namespace orv::engine {
namespace {

using settings::kTwoPi;

class TypeAdvanceTest : public ::testing::Test {
protected:
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    settings::GalaxyType& type = tables->GalaxyTypes[4];
};

// Wrapping happens only above two pi: a tilt landing exactly on it is kept, and the next step
// gives 2π + 0.5 − 2π = 0.5, with its cosine and sine cached from that value.
TEST_F(TypeAdvanceTest, TiltReachingExactlyTwoPiWrapsOnTheNextStep) {
    type.StdLevels = 1;
    type.LevelTilt[0] = kTwoPi - 0.5f;
    type.LevelTiltStep[0] = 0.5f;
    AdvanceTypeRotations(*tables);
    EXPECT_EQ(type.LevelTilt[0], kTwoPi);
    AdvanceTypeRotations(*tables);
    EXPECT_FLOAT_EQ(type.LevelTilt[0], 0.5f);
    EXPECT_FLOAT_EQ(type.LevelTiltCos[0], std::cos(0.5f));
    EXPECT_FLOAT_EQ(type.LevelTiltSin[0], std::sin(0.5f));
}

TEST_F(TypeAdvanceTest, NegativeTiltStepsWrapToo) {
    type.StdLevels = 2;
    type.LevelTiltStep[1] = -1.0f;  // an interleaved level turns backwards
    // After 10000 steps of −1 the tilt must stay within one turn below zero. The cosine is
    // compared loosely because the single-precision sum drifts from the exact −10000.
    for (int frame = 0; frame < 10000; ++frame) AdvanceTypeRotations(*tables);
    EXPECT_GE(type.LevelTilt[1], -kTwoPi);
    EXPECT_LE(type.LevelTilt[1], 0.0f);
    EXPECT_NEAR(type.LevelTiltCos[1], std::cos(-10000.0), 1e-3);
}

// StdLevels 2 limits the update to levels 0 and 1, so level 2 keeps its zero tilt even though its
// step is 0.25.
TEST_F(TypeAdvanceTest, OnlyTheLevelsInUseAdvance) {
    type.StdLevels = 2;
    type.LevelTiltStep.fill(0.25f);
    AdvanceTypeRotations(*tables);
    EXPECT_EQ(type.LevelTilt[1], 0.25f);
    EXPECT_EQ(type.LevelTilt[2], 0.0f);
}

// 0 + 360 = 360 is not above 360 and is kept. The next step gives 720, which wraps back down to
// 360.
TEST_F(TypeAdvanceTest, HueOffsetWrapsOnlyAboveThreeSixty) {
    type.HWheelInc = 360;
    AdvanceTypeRotations(*tables);
    EXPECT_EQ(type.HueWheelOffset, 360.0f);
    AdvanceTypeRotations(*tables);
    EXPECT_EQ(type.HueWheelOffset, 360.0f);
}

// Two spin steps of 4 give 8, which exceeds two pi and wraps to 8 − 2π. The orbit phase of 2 does
// not wrap, and its cosine and sine are cached.
TEST_F(TypeAdvanceTest, PhasesAdvanceWithCachedOrbitCosine) {
    type.SpinStep = 4.0f;
    type.OrbitStep = 1.0f;
    AdvanceTypeRotations(*tables);
    AdvanceTypeRotations(*tables);
    EXPECT_FLOAT_EQ(type.SpinPhase, 8.0f - kTwoPi);
    EXPECT_FLOAT_EQ(type.OrbitPhase, 2.0f);
    EXPECT_FLOAT_EQ(type.OrbitPhaseCos, std::cos(2.0f));
    EXPECT_FLOAT_EQ(type.OrbitPhaseSin, std::sin(2.0f));
}

// A type out of use skips its cosines and sines; caught up, they are those it would have had, to
// the bit, while its phases never stopped.
TEST_F(TypeAdvanceTest, ATypeOutOfUseCatchesUpToTheSameTurns) {
    // The second table advances with turns in use, so it gives the reference values for the table
    // whose type 4 has TurnsInUse set to false.
    auto always = std::make_unique<settings::SettingsTables>();
    for (settings::SettingsTables* t : {tables.get(), always.get()}) {
        settings::GalaxyType& g = t->GalaxyTypes[4];
        g.StdLevels = 3;
        g.LevelTiltStep = {0.3f, -0.7f, 1.1f};
        g.OrbitStep = 0.9f;
        g.SpinStep = 0.4f;
    }
    type.TurnsInUse = false;
    for (int frame = 0; frame < 50; ++frame) {
        AdvanceTypeRotations(*tables);
        AdvanceTypeRotations(*always);
    }
    const settings::GalaxyType& expected = always->GalaxyTypes[4];
    EXPECT_TRUE(type.TurnsBehind);
    // While behind, the phases and tilts match the reference, but the cached orbit cosine does
    // not.
    EXPECT_NE(type.OrbitPhaseCos, expected.OrbitPhaseCos);
    EXPECT_EQ(type.OrbitPhase, expected.OrbitPhase);
    EXPECT_EQ(type.LevelTilt, expected.LevelTilt);
    CatchUpTypeTurns(*tables);
    EXPECT_FALSE(type.TurnsBehind);
    EXPECT_EQ(type.LevelTiltCos, expected.LevelTiltCos);
    EXPECT_EQ(type.LevelTiltSin, expected.LevelTiltSin);
    EXPECT_EQ((std::array{type.OrbitPhaseCos, type.OrbitPhaseSin}),
              (std::array{expected.OrbitPhaseCos, expected.OrbitPhaseSin}));
}

TEST(ComputeHueCycleFlags, ByStyleAndColourMode) {
    struct Case {
        Integer style, colorComp, advHW;
        bool active;
    };
    // Style 4 is active only with CP_AdvHW set, style 7 stays inactive even with it, and ColorComp
    // 4 turns the flag off in every case listed.
    const Case cases[] = {{0, 0, 0, true}, {0, 4, 0, false}, {7, 0, 1, false}, {4, 0, 0, false},
                          {4, 0, 1, true}, {4, 4, 1, false}, {9, 6, 0, true},  {5, 0, 0, true}};
    auto tables = std::make_unique<settings::SettingsTables>();
    for (const Case& c : cases) {
        settings::GalaxyType& t = tables->GalaxyTypes[0];
        t.GalStyle = c.style;
        t.ColorComp = c.colorComp;
        t.CP_AdvHW = c.advHW;
        ComputeHueCycleFlags(*tables);
        EXPECT_EQ(t.HueWheelActive, c.active ? settings::kTrue : settings::kFalse)
            << c.style << " " << c.colorComp;
    }
}

class CycleStarHuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each palette entry encodes its own row and hue index, for example row 1 at hue 45 holds
        // 1045, so a star's colour shows which index it was given.
        for (int h = 0; h < 360; ++h) {
            colours->PaletteTable[1][h] = static_cast<Colour>(1000 + h);
            colours->PaletteTable[2][h] = static_cast<Colour>(2000 + h);
        }
        tables->GalaxyTypes[1].HueWheelActive = settings::kTrue;
        tables->GalaxyTypes[2].HueWheelActive = settings::kFalse;
        run->Allocate({.Stars = 4, .Galaxy = 1, .STrail = 1});
    }
    void Star(int i, Integer type, Single hue, Colour colour) {
        run->StarType[i] = type;
        run->StarHue[i] = hue;
        run->StarColour[i] = colour;
    }
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    std::unique_ptr<ColourTables> colours = std::make_unique<ColourTables>();
    std::unique_ptr<RunState> run = std::make_unique<RunState>();
};

TEST_F(CycleStarHuesTest, HuesMoveAndIndexThePaletteRounded) {
    tables->GalaxyTypes[1].HWheelInc = 0;
    // 359.4 rounds to index 359. 359.5 rounds to 360, which wraps to index 0 and gives colour
    // 1000.
    Star(0, 1, 359.4f, 0);
    Star(1, 1, 359.5f, 0);
    Star(2, 1, 10.5f, 0);  // halves go to the even index
    Star(3, 2, 100.0f, 77);
    CycleStarHues(*tables, *colours, *run);
    EXPECT_EQ(run->StarColour[0], 1359u);
    EXPECT_EQ(run->StarColour[1], 1000u);
    EXPECT_EQ(run->StarColour[2], 1010u);
    EXPECT_EQ(run->StarColour[3], 77u);  // a type that does not cycle keeps its colour
    EXPECT_EQ(run->StarHue[3], 100.0f);
}

TEST_F(CycleStarHuesTest, HueWrapsOnceAtThreeSixtyIncluded) {
    // 45 + 360 = 405 wraps once, back to 45. Unlike the type's hue offset, a star hue of exactly
    // 360 also wraps, so 345 + 15 becomes 0.
    tables->GalaxyTypes[1].HWheelInc = 360;
    Star(0, 1, 45.0f, 0);
    CycleStarHues(*tables, *colours, *run);
    EXPECT_EQ(run->StarHue[0], 45.0f);
    EXPECT_EQ(run->StarColour[0], 1045u);

    tables->GalaxyTypes[1].HWheelInc = 15;
    Star(1, 1, 345.0f, 0);
    CycleStarHues(*tables, *colours, *run);
    EXPECT_EQ(run->StarHue[1], 0.0f);
}

TEST_F(CycleStarHuesTest, StarsWithATypeOutsideTheTableAreLeftAlone) {
    // Type −1 is below the table and type 50 is taken as outside it, so neither star has its
    // colour changed.
    Star(0, -1, 5.0f, 9);
    Star(1, 50, 5.0f, 9);
    tables->GalaxyTypes[1].HWheelInc = 1;
    CycleStarHues(*tables, *colours, *run);
    EXPECT_EQ(run->StarColour[0], 9u);
    EXPECT_EQ(run->StarColour[1], 9u);
}

}  // namespace
}  // namespace orv::engine
