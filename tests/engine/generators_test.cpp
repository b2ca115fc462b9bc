#include "engine/generators.h"

#include <gtest/gtest.h>

#include <cmath>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

class Generators : public PlacementTest {
protected:
    GalaxyType& Attractor(Integer style, Integer segs, Single fill, Integer bands) {
        GalaxyType& t = PlainType(2, style, 200);
        t.Rotation = 500;
        t.RadSegs = segs;
        t.RadFill = fill;
        t.RadBands = bands;
        Prepare();
        SetUpRun(2, 2, 10);
        return t;
    }
    // The instance's own generator point.
    std::array<Single, 3> Point(int g) const {
        return {run_.IfsPointX[g], run_.IfsPointY[g], run_.IfsPointZ[g]};
    }
    void Step(int g = 0) { IteratePoint(Ctx(), InstanceGenerator(run_, static_cast<Integer>(g)), 2); }
};

TEST_F(Generators, SpiralShrinksAndTurnsThenStartsAfresh) {
    // RadBands 90 and RadFill 50: a quarter turn and half the distance per step, three steps a spiral.
    Attractor(1, 3, 50, 90);
    Step();  // counter 0: a fresh disc point
    const auto p0 = Point(0);
    EXPECT_LE(std::hypot(p0[0], p0[2]), 2.0f + 1e-6f);
    Step();
    const auto p1 = Point(0);
    EXPECT_NEAR(p1[0], -p0[2] * 0.5f, 1e-6f);
    EXPECT_NEAR(p1[2], p0[0] * 0.5f, 1e-6f);
    EXPECT_NEAR(p1[1], p0[1] * 0.5f, 1e-6f);
    Step();
    EXPECT_EQ(run_.IfsStepCount[0], 0);  // (2 + 1) mod 3
    Step();                              // a new spiral
    EXPECT_EQ(run_.IfsStepCount[0], 1);
    EXPECT_EQ(run_.IfsStepCount[1], 0);  // the other instance keeps its own counter
}

TEST_F(Generators, SpiralWithOneSegmentIsAPlainDisc) {
    Attractor(1, 1, 50, 90);
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_EQ(run_.IfsStepCount[0], 0);
        const auto p = Point(0);
        EXPECT_LE(std::hypot(p[0], p[2]), 2.0f + 1e-6f);  // every star a fresh point of the disc
    }
}

TEST_F(Generators, LinesRunThroughTheWalksLastTwoPositions) {
    // RadFill 100: Q is always a vertex, so the star lies on the line from the walk's second-last
    // vertex through its last one, up to the mirror of the first through the second.
    Attractor(2, 6, 100, 2);  // octahedron
    Script({0.0f, 0.4f, 0.9f, 0.75f});
    IteratePoint(ScriptedCtx(), InstanceGenerator(run_, 0), 2);
    EXPECT_EQ(ScriptedDraws(), 4);  // first vertex, one per repeat, the place on the line
    // L = vertex 2 (-R, 0, 0), Q = vertex 5 (0, 0, R); P = L + (Q - L) * 1.5.
    const auto p = Point(0);
    EXPECT_NEAR(p[0], -2 + 2 * 1.5f, 1e-6f);
    EXPECT_NEAR(p[1], 0, 1e-6f);
    EXPECT_NEAR(p[2], 2 * 1.5f, 1e-6f);
}

TEST_F(Generators, ChaosGameWithOneVertexSettlesOnIt) {
    Attractor(3, 4, 50, 1);
    GalaxyType& t = Type(2);
    t.SegmentsClamped = 1;  // vertex 0 only: the apex (0, -H, 0) of the four-vertex figure
    for (int i = 0; i < 60; ++i) Step();
    const auto p = Point(0);
    EXPECT_NEAR(p[0], run_.IfsVertexX[0], 1e-5f);
    EXPECT_NEAR(p[1], run_.IfsVertexY[0], 1e-5f);
    EXPECT_NEAR(p[2], run_.IfsVertexZ[0], 1e-5f);
}

TEST_F(Generators, UserAttractorPoints) {
    struct Case {
        const char* what;
        Integer angle, axis, weight;
        bool converges;
    };
    // One point at (2, 0, 0) of scale 50: the point converges to it, with or without a turn about
    // it (a turn about an axis outside 0..2 is no turn); a weight of 0 leaves the point alone.
    const Case cases[] = {{"no turn", 0, 0, 10, true},
                          {"turn about y", 90, 1, 10, true},
                          {"unknown axis", 90, 7, 10, true},
                          {"weight 0", 0, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GalaxyType& t = Attractor(8, 1, 100, 1);
        t.Ifs.IFS_Points = 1;
        t.Ifs.PointLocX[0] = 1000;  // x = 10 * RadiusFactor * 0.1 = 2
        t.Ifs.PointScale[0] = 50;
        t.Ifs.PointAngle[0] = c.angle;
        t.Ifs.PointAxis[0] = c.axis;
        t.Ifs.PointRelPct[0] = c.weight;
        Prepare();
        run_.IfsPointX[0] = 0.5f, run_.IfsPointY[0] = -3, run_.IfsPointZ[0] = 1;
        const auto start = Point(0);
        for (int i = 0; i < 60; ++i) Step();
        const auto p = Point(0);
        if (c.converges) {
            EXPECT_NEAR(p[0], t.Ifs.PointX[0], 1e-5f);
            EXPECT_NEAR(p[1], 0, 1e-5f);
            EXPECT_NEAR(p[2], 0, 1e-5f);
        } else {
            EXPECT_EQ(p, start);
        }
    }
}

TEST_F(Generators, TurnAboutAnAxisKeepsTheDistanceToThePoint) {
    GalaxyType& t = Attractor(8, 1, 100, 1);
    t.Ifs.IFS_Points = 1;
    t.Ifs.PointScale[0] = 0;  // no move toward the point: only the turn about it
    t.Ifs.PointAngle[0] = 90;
    t.Ifs.PointAxis[0] = 2;
    t.Ifs.PointRelPct[0] = 1;
    Prepare();
    run_.IfsPointX[0] = 1, run_.IfsPointY[0] = 0, run_.IfsPointZ[0] = 0.25f;
    Step();
    EXPECT_NEAR(run_.IfsPointX[0], 0, 1e-6f);
    EXPECT_NEAR(run_.IfsPointY[0], 1, 1e-6f);
    EXPECT_NEAR(run_.IfsPointZ[0], 0.25f, 1e-6f);
}

TEST_F(Generators, NextPointTurnsWithTheFigure) {
    GalaxyType& t = Attractor(3, 6, 50, 1);
    t.OrbitPhaseCos = 0;
    t.OrbitPhaseSin = 1;
    Single x, y, z, oc, os, step;
    NextGeneratorPoint(Ctx(), run_, x, y, z, oc, os, step, 2, 1);
    const auto p = Point(1);
    EXPECT_FLOAT_EQ(x, -p[2]);
    EXPECT_FLOAT_EQ(y, p[1]);
    EXPECT_FLOAT_EQ(z, p[0]);
    EXPECT_EQ(step, t.OrbitStep);
    EXPECT_EQ(oc, t.OrbitStepCos);
    EXPECT_EQ(os, t.OrbitStepSin);

    Single keep = 9;
    NextGeneratorPoint(Ctx(), run_, keep, y, z, oc, os, step, 2, 2);  // no instance 2
    EXPECT_EQ(keep, 9);
}

TEST_F(Generators, UniverseGeneratorSharesInstanceZerosCounter) {
    Attractor(1, 4, 50, 90);
    Single x, y, z;
    NextUniverseGeneratorPoint(Ctx(), run_, x, y, z, 2);
    EXPECT_EQ(run_.IfsStepCount[0], 1);
    EXPECT_EQ((std::array{x, y, z}), (std::array{Ctx().Shape.UniversePointX, Ctx().Shape.UniversePointY,
                                                 Ctx().Shape.UniversePointZ}));
    Step(0);
    EXPECT_EQ(run_.IfsStepCount[0], 2);
}

}  // namespace
}  // namespace orv::engine::testing
