#include "engine/style_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/standard_placement.h"
#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

class StylePlacement : public PlacementTest {
protected:
    static constexpr int kType = 9;

    GalaxyType& Profile(Integer style) {
        GalaxyType& t = PlainType(kType, style, 200);
        t.RadSegs = 6;
        t.AngleTilt = 90;  // level 0 starts turned a quarter about the x axis
        Prepare();
        Ctx().Universe.Expand = 4;
        SetUpRun(kType, 1, 4);
        return t;
    }

    struct Placed {
        Single x = 9, y = 9, z = 9, vx = 9, vy = 9, vz = 9;
    };
    Placed Place(EngineContext& ctx, PlacementMode mode, Single scale = 2, Single speed = 0.5f) {
        Placed p;
        PlaceStarByStyle(ctx, run_, p.x, p.y, p.z, p.vx, p.vy, p.vz, kType, scale, speed, mode);
        return p;
    }
};

TEST_F(StylePlacement, ModesShapePositionAndVelocity) {
    Profile(0);
    const std::vector<float> draws{0.3f, 0.6f, 0.2f, 0.8f, 0.4f, 0.5f, 0.7f};
    Script(draws);
    const Placed burst = Place(ScriptedCtx(), PlacementMode::Burst);
    Script(draws);
    const Placed drift = Place(ScriptedCtx(), PlacementMode::Drift);
    Script(draws);
    const Placed rest = Place(ScriptedCtx(), PlacementMode::Rest);
    Script(draws);
    const Placed still = Place(ScriptedCtx(), PlacementMode::Drift, 2, 0);

    EXPECT_EQ((std::array{burst.x, burst.y, burst.z}), (std::array<Single, 3>{0, 0, 0}));
    EXPECT_EQ((std::array{burst.vx, burst.vy, burst.vz}), (std::array{rest.x, rest.y, rest.z}));
    EXPECT_EQ((std::array{drift.x, drift.y, drift.z}), (std::array{rest.x, rest.y, rest.z}));
    EXPECT_EQ((std::array{drift.vx, drift.vy, drift.vz}),
              (std::array{rest.x * 0.5f, rest.y * 0.5f, rest.z * 0.5f}));
    EXPECT_EQ((std::array{rest.vx, rest.vy, rest.vz}), (std::array<Single, 3>{0, 0, 0}));
    EXPECT_EQ((std::array{still.x, still.y, still.z, still.vx, still.vy, still.vz}),
              (std::array{rest.x, rest.y, rest.z, rest.vx, rest.vy, rest.vz}));
}

TEST_F(StylePlacement, ScalesToTheUniverseAndTurnsLikeLevelZero) {
    // A point from the standard disc, drawn again here, scaled by Expand / RadiusFactor = 2 and turned
    // by AngleTilt 90 degrees: its height becomes depth and its depth the screen's y.
    for (Integer axisPlane : {0, 1}) {
        GalaxyType& t = Profile(0);
        t.AxisPlane = axisPlane;
        const std::vector<float> draws{0.3f, 0.6f, 0.2f, 0.8f, 0.4f, 0.5f, 0.7f};
        Script(draws);
        Single gx, gy, gz;
        PlaceStandardUniverseStar(ScriptedCtx(), gx, gy, gz, kType);
        Script(draws);
        const Placed p = Place(ScriptedCtx(), PlacementMode::Rest, 1);
        const Single a = -t.LevelTiltInit[0], c = std::cos(a), s = std::sin(a);
        const Single along = gx * 2, tilted = (gz * s - gy * c) * 2;
        EXPECT_FLOAT_EQ(p.z, (gz * c + gy * s) * 2);
        EXPECT_FLOAT_EQ(axisPlane == 0 ? p.x : p.y, along);
        EXPECT_FLOAT_EQ(axisPlane == 0 ? p.y : p.x, tilted);
    }
}

TEST_F(StylePlacement, EveryStyleGivesAFinitePointOfTheUniverse) {
    for (Integer style = 0; style <= 9; ++style) {
        Profile(style);
        for (int i = 0; i < 50; ++i) {
            const Placed p = Place(Ctx(), PlacementMode::Drift, 3, 0.1f);
            for (Single v : {p.x, p.y, p.z, p.vx, p.vy, p.vz}) ASSERT_TRUE(std::isfinite(v)) << style;
            // The standard disc reaches RadiusFactor (height half of it): Expand 4 at scale 3.
            if (style == 0) {
                EXPECT_LE(std::hypot(p.x, p.y, p.z), 4 * 3 * 1.2f);
            }
        }
    }
}

TEST_F(StylePlacement, CollapsesWithoutExpansionOrRadius) {
    // Expand 0 collapses the universe to its centre. A radius of 0 (an unvalidated record) would
    // divide by zero; it collapses the same way instead of giving infinite stars.
    GalaxyType& t = Profile(0);
    Ctx().Universe.Expand = 0;
    Placed p = Place(Ctx(), PlacementMode::Burst);
    EXPECT_EQ((std::array{p.x, p.y, p.z, p.vx, p.vy, p.vz}), (std::array<Single, 6>{0, 0, 0, 0, 0, 0}));
    Ctx().Universe.Expand = 4;
    t.RadiusFactor = 0;
    p = Place(Ctx(), PlacementMode::Drift);
    for (Single v : {p.x, p.y, p.z, p.vx, p.vy, p.vz}) EXPECT_EQ(v, 0);
    t.RadiusFactor = 1e-44f;  // a denormal radius: the quotient overflows
    p = Place(Ctx(), PlacementMode::Drift);
    for (Single v : {p.x, p.y, p.z, p.vx, p.vy, p.vz}) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace orv::engine::testing
