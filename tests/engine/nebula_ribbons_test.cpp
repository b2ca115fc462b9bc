#include "engine/nebula_ribbons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

TEST(BSpline, KnownValuesOfTheCurve) {
    struct Case {
        std::array<Single, 4> p;
        Single t;
        Single expected;
    };
    const Case cases[] = {
        {{1, 2, 7, -3}, 0, 16.0f / 6},  // t = 0 gives (P0 + 4 P1 + P2) / 6, not P1
        {{1, 2, 7, -3}, 1, 27.0f / 6},  // t = 1 gives (P1 + 4 P2 + P3) / 6, the next window's start
        {{5, 5, 5, 5}, 0.37f, 5},       // equal control values: the weights sum to 1
        {{0, 6, 12, 18}, 0.5f, 9},      // evenly spaced values: a straight line
        {{0, 0, 6, 0}, 0.5f, 2.875f},   // the weight of P2 at t = 1/2 is 23/48
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(BSplineValue(c.p[0], c.p[1], c.p[2], c.p[3], c.t), c.expected, 1e-5f);
    }
}

TEST(BSpline, RoundedOnceToSingle) {
    // The curve is worked in double and rounded once; a chain of single operations lands one or
    // more steps away in the last place for these ordinary values.
    struct Case {
        std::array<Single, 4> p;
        Single t;
        Single expected;
    };
    const Case cases[] = {
        {{0.3f, -1.7f, 2.9f, 0.45f}, 0.37f, 0.217534453f},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 0.7f, 0.270000011f},
        {{-0.8f, 0.55f, 1.25f, -0.35f}, 0.9f, 0.900441706f},
        {{0.2f, 0.4f, 1.1f, 0.9f}, 0.5f, 0.741666675f},
        {{0.7f, 0.7f, 0.7f, 0.7f}, 0.3f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(BSplineValue(c.p[0], c.p[1], c.p[2], c.p[3], c.t), c.expected);
    }
}

TEST(BSpline, VariantsReadTheirOwnControlPoints) {
    const std::array<Single, 4> xs{1, 2, 7, -3}, ys{0, 6, 0, 0}, zs{3, 3, 3, 3};
    const Single t = 0.25f;
    Single ex, ey, ez;
    EvalBSplineWindow(ex, ey, ez, t, xs, ys, zs);
    EXPECT_FLOAT_EQ(ex, BSplineValue(1, 2, 7, -3, t));
    EXPECT_FLOAT_EQ(ey, BSplineValue(0, 6, 0, 0, t));
    EXPECT_NEAR(ez, 3, 1e-6f);

    // The same values as path entries of ribbon point 5 of instance 1, as ribbon points 7..10 of
    // instance 1, and as elements 2, 9, 4, 0 of plain tables.
    std::vector<Single> px(2 * kRibbonPoints * kNebulaPathEntries), py(px.size()), pz(px.size());
    std::vector<Single> rx(2 * kRibbonPoints), ry(rx.size()), rz(rx.size());
    std::vector<Single> ix(10), iy(10), iz(10);
    const int order[4] = {2, 9, 4, 0};
    for (int k = 0; k < 4; ++k) {
        const std::size_t path = (1 * kRibbonPoints + 5) * kNebulaPathEntries + k;
        px[path] = xs[k], py[path] = ys[k], pz[path] = zs[k];
        rx[kRibbonPoints + 7 + k] = xs[k], ry[kRibbonPoints + 7 + k] = ys[k],
                               rz[kRibbonPoints + 7 + k] = zs[k];
        ix[order[k]] = xs[k], iy[order[k]] = ys[k], iz[order[k]] = zs[k];
    }
    Single x, y, z;
    EvalBSplineGrid(x, y, z, t, 1, 5, px, py, pz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
    EvalBSplineByType(x, y, z, t, 1, 7, 8, 9, 10, rx, ry, rz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
    EvalBSplineIndexed(x, y, z, t, 2, 9, 4, 0, ix, iy, iz);
    EXPECT_EQ((std::array{x, y, z}), (std::array{ex, ey, ez}));
}

TEST(BSpline, IndicesOutsideTheTablesLeaveTheOutputs) {
    std::vector<Single> rx(kRibbonPoints), ry(rx.size()), rz(rx.size());
    std::vector<Single> px(kRibbonPoints * kNebulaPathEntries), py(px.size()), pz(px.size());
    Single x = 11, y = 12, z = 13;
    EvalBSplineByType(x, y, z, 0, 0, 20, 21, 22, 23, rx, ry, rz);  // point 23 does not exist
    EvalBSplineByType(x, y, z, 0, 1, 0, 1, 2, 3, rx, ry, rz);      // instance 1 is not stored
    EvalBSplineByType(x, y, z, 0, 0, -1, 0, 1, 2, rx, ry, rz);
    EvalBSplineGrid(x, y, z, 0, 0, 23, px, py, pz);
    EvalBSplineGrid(x, y, z, 0, -1, 0, px, py, pz);
    EvalBSplineIndexed(x, y, z, 0, 0, 1, 2, 23, rx, ry, rz);
    EXPECT_EQ((std::array<Single, 3>{x, y, z}), (std::array<Single, 3>{11, 12, 13}));
}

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
