#include "engine/standard_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

constexpr float kPlus = 0.75f;  // a sign draw above one half: height above the plane

TEST(ProfileHeight, AtTheCoreAndTheRim) {
    struct Case {
        Integer profile;
        Single atCore, atRim;
    };
    const Single R = 2;
    const Case cases[] = {{0, R, 0}, {1, R, 0}, {2, R, 0}, {3, R, 0}, {4, R, 0},
                          {5, 0, R}, {6, 0, R}, {7, 0, 0}, {-1, 0, 0}};
    ScriptedRandom rng({kPlus});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        EXPECT_NEAR(ProfileHeight(rng, c.profile, 0, R, R * R), c.atCore, 1e-3f);
        EXPECT_NEAR(ProfileHeight(rng, c.profile, R, R, R * R), c.atRim, 1e-3f);
    }
    EXPECT_EQ(rng.Draws(), 18);  // one sign draw per call, also for a profile without a height
}

TEST(ProfileHeight, ShapesOfTheStandardAndTopLikeProfiles) {
    ScriptedRandom rng({kPlus});
    const Single R = 1;
    EXPECT_NEAR(ProfileHeight(rng, 0, R / 4, R, 1), 0.7f, 1e-3f);   // bulge falls to 0.7R
    EXPECT_NEAR(ProfileHeight(rng, 0, R / 2, R, 1), 0.4f, 1e-3f);   // shoulder down to 0.4R
    EXPECT_NEAR(ProfileHeight(rng, 1, 0.75f, R, 1), 0.25f, 1e-6f);  // Top-Like flank ends at 0.25R
    EXPECT_NEAR(ProfileHeight(rng, 2, 0.6f, R, 1), 0.8f, 1e-6f);    // Spherical
}

TEST(ProfileHeight, SignFollowsTheDraw) {
    ScriptedRandom rng({0.25f, 0.5f, 0.75f});
    EXPECT_FLOAT_EQ(ProfileHeight(rng, 3, 0, 1, 1), -1);
    EXPECT_FLOAT_EQ(ProfileHeight(rng, 3, 0, 1, 1), 0);
    EXPECT_FLOAT_EQ(ProfileHeight(rng, 3, 0, 1, 1), 1);
}

class StandardPlacement : public PlacementTest {
protected:
    // Three levels half a unit apart, a conical profile of radius 1, four segments with no fill.
    GalaxyType& ThreeLevelCone() {
        GalaxyType& t = PlainType(0, 0, 100);
        t.StdLevels = 3;
        t.StdLevHSca = 2;
        t.StdLevDRad = 50;
        t.Rotation = 1000;
        t.RadSegs = 4;
        t.RadFill = 0;
        t.GHW_Ratio = 1;
        t.Profile = 3;
        Prepare();
        return t;
    }
};

TEST_F(StandardPlacement, LevelsShiftTheRadiusAndScaleTheHeight) {
    const GalaxyType& t = ThreeLevelCone();
    struct Case {
        float levelDraw;
        Integer level;
        Single radius, height;
    };
    // Unit radius 0.5 and height 0.5 * 0.5 on every level; each level moves out by 0.5 and the
    // height multiplier grows from 1 to StdLevHSca 2.
    const Case cases[] = {{0.1f, 0, 0.5f, 0.25f}, {0.5f, 1, 1.0f, 0.375f}, {0.9f, 2, 1.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Script({c.levelDraw, 0.5f, 0.0f, kPlus, 0.5f, 0.3f, 0.6f});
        Single x, y, z, oc, os, step;
        Integer level = -1;
        PlaceStandardStar(ScriptedCtx(), x, y, z, oc, os, step, level, 0, t.RotationFactor, 0.1f);
        EXPECT_EQ(ScriptedDraws(), 7);
        EXPECT_EQ(level, c.level);
        EXPECT_NEAR(y, c.height, 1e-6f);
        // Segment floor(4 * 0.3) = 1 of four, turned by the arm angle 0.1.
        const Single theta = settings::kHalfPi + 0.1f;
        EXPECT_NEAR(x, c.radius * std::cos(theta), 1e-6f);
        EXPECT_NEAR(z, c.radius * std::sin(theta), 1e-6f);
        const double expected =
            std::sqrt(1 / (c.radius + 1e-9)) * settings::kTwoPi * t.RotationFactor / (c.level + 1);
        EXPECT_NEAR(step, expected, 1e-7);
        EXPECT_FLOAT_EQ(oc, std::cos(step));
        EXPECT_FLOAT_EQ(os, std::sin(step));
    }
}

TEST_F(StandardPlacement, UniverseStarSharesTheDistributionWithoutArmAngle) {
    const GalaxyType& t = ThreeLevelCone();
    const std::vector<float> draws{0.5f, 0.25f, 0.0f, 0.2f, 0.7f, 0.8f, 0.4f};
    Script(draws);
    Single x, y, z, oc, os, step;
    Integer level;
    PlaceStandardStar(ScriptedCtx(), x, y, z, oc, os, step, level, 0, t.RotationFactor, 0);
    Script(draws);
    Single ux = 0, uy = 0, uz = 0;
    PlaceStandardUniverseStar(ScriptedCtx(), ux, uy, uz, 0);
    EXPECT_EQ(ScriptedDraws(), 7);
    EXPECT_EQ((std::array{ux, uy, uz}), (std::array{x, y, z}));
}

TEST_F(StandardPlacement, OrbitStepIsCappedAtAQuarterTurn) {
    GalaxyType& t = ThreeLevelCone();
    t.RadiusExp = 50;  // every unit radius below 1 lands almost on the core
    struct Case {
        Single rotationFactor, step, cosine, sine;
    };
    const Case cases[] = {{0, 0, 1, 0}, {0.01f, settings::kHalfPi, std::cos(settings::kHalfPi), 1}};
    for (const auto& c : cases) {
        Script({0.1f, 0.5f, 0.0f, kPlus, 0.5f, 0.3f, 0.6f});
        Single x, y, z, oc, os, step;
        Integer level;
        PlaceStandardStar(ScriptedCtx(), x, y, z, oc, os, step, level, 0, c.rotationFactor, 0);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_FLOAT_EQ(oc, c.cosine);
        EXPECT_FLOAT_EQ(os, c.sine);
    }
}

TEST_F(StandardPlacement, BadRecordsGiveFiniteStars) {
    // A radius of 0 with a level spacing of -2e-9 puts a level-1 star at -1e-9, where the orbit
    // step's 1 / |r + 1e-9| would divide by zero; a band count of 0 would divide the unit radius.
    GalaxyType& t = ThreeLevelCone();
    t.Radius = 0;
    t.StdLevels = 2;
    Prepare();
    t.LevelRingStep = -2e-9f;
    for (Integer bands : {Integer{1}, Integer{0}}) {
        t.RadBands = bands;
        Script({0.5f, 0.5f, 0.0f, kPlus, 0.5f, 0.3f, 0.6f});
        Single x, y, z, oc, os, step;
        Integer level;
        PlaceStandardStar(ScriptedCtx(), x, y, z, oc, os, step, level, 0, 0.001f, 0);
        for (Single v : {x, y, z, oc, os, step}) EXPECT_TRUE(std::isfinite(v)) << bands;
        EXPECT_FLOAT_EQ(step, settings::kHalfPi);
    }
}

TEST_F(StandardPlacement, UnknownTypeLeavesTheOutputs) {
    Single x = 1, y = 2, z = 3, oc = 4, os = 5, step = 6;
    Integer level = 7;
    PlaceStandardStar(Ctx(), x, y, z, oc, os, step, level, 50, 1, 0);
    PlaceStandardUniverseStar(Ctx(), x, y, z, -1);
    EXPECT_EQ((std::array<Single, 6>{x, y, z, oc, os, step}), (std::array<Single, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(level, 7);
}

}  // namespace
}  // namespace orv::engine::testing
