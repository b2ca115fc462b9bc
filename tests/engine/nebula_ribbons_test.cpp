#include "engine/nebula_ribbons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/bspline.h"
#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

class NebulaRibbons : public PlacementTest {
protected:
    GalaxyType& Nebula(Integer points, Integer biasPoints, Integer span) {
        GalaxyType& t = PlainType(3, 4, 100);
        t.RadiusExp = 2;   // drift speed 0.002
        t.HeightExp = 10;  // outward push 0.01 per unit
        t.CP_Points = points;
        t.CP_B_Pts = biasPoints;
        t.CP_B_Exp = span;
        Prepare();
        SetUpRun(3, 2, 10);
        return t;
    }

    struct Placed {
        Single x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0, colourPosition = -1, ribbonPosition = -1;
    };
    Placed Place(EngineContext& ctx, Integer galaxy = 1) {
        Placed p;
        PlaceOnNebulaRibbon(ctx, run_, p.x, p.y, p.z, p.vx, p.vy, p.vz, p.colourPosition, p.ribbonPosition, 3,
                            galaxy);
        return p;
    }
};

TEST_F(NebulaRibbons, SpanZeroPutsEveryStarOnAPartCentre) {
    Nebula(4, 2, 0);
    for (int i = 0; i < 200; ++i) {
        const Placed p = Place(Ctx());
        // Part centres at (m + 0.5) * 4 / 2: ribbon positions 1 and 3.
        EXPECT_TRUE(p.ribbonPosition == 1 || p.ribbonPosition == 3) << p.ribbonPosition;
        EXPECT_FLOAT_EQ(p.colourPosition, p.ribbonPosition / 4);
    }
}

TEST_F(NebulaRibbons, PhaseWrapsOnceAndColourKeepsTheUnwrappedPlace) {
    GalaxyType& t = Nebula(4, 2, 100);
    t.RibbonPhase = 3.95f;
    t.BiasSpeedFactor = 0.1f;
    // Spread 0 (half a part out), side above one half (forward), bias point 1 of 2.
    Script({0.0f, 0.75f, 0.9f, 0.1f, 0.2f, 0.3f});
    const Placed p = Place(ScriptedCtx());
    EXPECT_EQ(ScriptedDraws(), 6);  // spread, side, bias point, then the drift's three
    EXPECT_NEAR(t.RibbonPhase, 0.05f, 1e-6f);
    EXPECT_NEAR(p.colourPosition, 4.05f / 4, 1e-6f);  // just under twice the ribbon: beyond 1
    EXPECT_NEAR(p.ribbonPosition, 0.05f, 1e-6f);      // segment 4 wraps to 0
    Single x, y, z;
    EvalBSplineByType(x, y, z, p.ribbonPosition, 1, 0, 1, 2, 3, run_.NebulaPointX, run_.NebulaPointY,
                      run_.NebulaPointZ);
    EXPECT_NEAR(p.x, x, 1e-6f);
    EXPECT_NEAR(p.y, y, 1e-6f);
    EXPECT_NEAR(p.z, z, 1e-6f);
}

TEST_F(NebulaRibbons, StarsLieOnTheRibbonAndDriftOutward) {
    const GalaxyType& t = Nebula(6, 3, 60);
    // The curve is a weighted mean of control points 0..CP_Points + 2: it stays inside their box.
    Single lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int p = 0; p <= 6 + 2; ++p) {
        const std::size_t at = kRibbonPoints + static_cast<std::size_t>(p);
        const Single c[3] = {run_.NebulaPointX[at], run_.NebulaPointY[at], run_.NebulaPointZ[at]};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
    }
    for (int i = 0; i < 500; ++i) {
        const Placed p = Place(Ctx());
        const Single pos[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(pos[k], lo[k] - 1e-5f);
            EXPECT_LE(pos[k], hi[k] + 1e-5f);
        }
        EXPECT_GE(p.ribbonPosition, 0);
        EXPECT_LT(p.ribbonPosition, 6);
        EXPECT_GE(p.colourPosition, 0);
        EXPECT_LT(p.colourPosition, 2);
        // The velocity is a drift of RadiusExp * 0.001 plus the push of NebulaSolarWind.
        const Single drift = std::hypot(p.vx - p.x * t.NebulaSolarWind, p.vy - p.y * t.NebulaSolarWind,
                                        p.vz - p.z * t.NebulaSolarWind);
        EXPECT_NEAR(drift, 0.002f, 1e-6f);
    }
}

TEST_F(NebulaRibbons, OnePointRibbonAlwaysUsesItsFirstSegment) {
    Nebula(1, 5, 100);
    for (int i = 0; i < 100; ++i) EXPECT_LT(Place(Ctx()).ribbonPosition, 1);
}

TEST_F(NebulaRibbons, UniverseRibbonAdvancesTheTypesPhase) {
    GalaxyType& t = Nebula(4, 1, 0);
    t.BiasSpeedFactor = 0.5f;
    UniverseShape& u = Ctx().Shape;
    for (int i = 0; i < kRibbonPoints; ++i) u.UniverseRibbonX[i] = static_cast<Single>(i);
    Single x = -1, y = -1, z = -1;
    PlaceOnUniverseRibbon(Ctx(), x, y, z, 3);
    // One bias point, span 0: position 2 plus the phase 0.5, on a ribbon whose x runs 0, 1, 2, ...
    EXPECT_FLOAT_EQ(t.RibbonPhase, 0.5f);
    EXPECT_NEAR(x, 2.5f + 1, 1e-5f);  // a straight line's B-spline sits one point along
    EXPECT_EQ(y, 0);
}

TEST_F(NebulaRibbons, BadRecordsAndInstancesPlaceNothingWrong) {
    GalaxyType& t = Nebula(4, 2, 50);
    t.CP_B_Pts = 0;  // would divide the ribbon into no parts
    const Placed p = Place(Ctx());
    EXPECT_EQ(p.ribbonPosition, 0);
    EXPECT_EQ(p.colourPosition, 0);
    for (Single v : {p.x, p.y, p.z, p.vx, p.vy, p.vz}) EXPECT_TRUE(std::isfinite(v));

    t.CP_Points = 0;  // set-up limits it; the placement keeps to 1..20 whatever the table holds
    t.CP_B_Pts = 2;
    EXPECT_TRUE(std::isfinite(Place(Ctx()).colourPosition));

    const Placed none = Place(Ctx(), 2);  // no instance 2
    EXPECT_EQ(none.colourPosition, -1);
    EXPECT_EQ(none.ribbonPosition, -1);
}

}  // namespace
}  // namespace orv::engine::testing
