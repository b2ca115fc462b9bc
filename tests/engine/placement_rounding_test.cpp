// The placement formulas are worked in double and rounded once, when a value is stored. Each case
// below is an ordinary setting whose result a chain of single operations puts a step or more off
// in the last place.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/generators.h"
#include "engine/molecule_placement.h"
#include "engine/standard_placement.h"
#include "engine/star_creation.h"
#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

using Point3 = std::array<Single, 3>;

// The fixture adds nothing of its own: each test fixes its draws through Script, calls one
// placement routine on the scripted context and compares the stored singles with EXPECT_EQ, so a
// result one step off in the last place fails.
class PlacementRounding : public PlacementTest {};

TEST_F(PlacementRounding, StandardStarWithLevelsAndArmAngle) {
    // Radius 137 is 1.37 units; the fields set below change the plain shape, and Prepare() must
    // follow them so that run-time fields such as RotationFactor are worked from these values.
    GalaxyType& t = PlainType(0, 0, 137);
    t.StdLevels = 3;
    t.StdLevHSca = 1.7f;
    t.StdLevDRad = 33;
    t.RadSegs = 5;
    t.RadFill = 70;
    t.RadBands = 3;
    t.RadBFill = 80;
    t.GHW_Ratio = 0.3f;
    t.Rotation = 1500;
    Prepare();
    struct Case {
        std::vector<float> draws;
        Single armAngle;
        Point3 expected;
    };
    const Case cases[] = {
        {{0.4f, 0.91f, 0.23f, 0.8f, 0.17f, 0.77f, 0.66f}, 0.7f, {0.21972546f, 0.0915051177f, -0.624952137f}},
        {{0.95f, 0.13f, 0.88f, 0.2f, 0.49f, 0.05f, 0.93f}, 2.9f, {-1.358881f, -0.244047821f, -0.883471489f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armAngle);
        // Script restarts the playback for each case and recopies the seeded context's tables, so
        // the cases do not depend on one another.
        Script(c.draws);
        Single x, y, z, oc, os, step;
        Integer level;
        PlaceStandardStar(ScriptedCtx(), x, y, z, oc, os, step, level, 0, t.RotationFactor, c.armAngle);
        EXPECT_EQ((Point3{x, y, z}), c.expected);
    }
}

TEST_F(PlacementRounding, StarwaveLaunchVelocity) {
    GalaxyType& t = PlainType(6, 7, 257);
    t.RadSegs = 7;
    t.RadFill = 45;
    t.RadBands = 5;
    Prepare();
    // The run is sized only after Prepare(), for one instance of type 6 with four stars; only star
    // 0 is created and checked.
    SetUpRun(6, 1, 4);
    t.OrbitPhase = 1.1f;
    Script({0.52f, 0.33f, 0.71f});
    CreateStar(ScriptedCtx(), run_, 0, 6, 0);
    EXPECT_EQ((Point3{run_.StarVX[0], run_.StarVY[0], run_.StarVZ[0]}),
              (Point3{-0.0181890577f, 3.76991129f, -0.0181562137f}));
}

TEST_F(PlacementRounding, AttractorStepTurnAndOrbitPhase) {
    GalaxyType& t = PlainType(2, 8, 173);
    t.RadSegs = 3;
    t.Ifs.IFS_Points = 1;
    t.Ifs.PointLocX[0] = 37;
    t.Ifs.PointLocY[0] = -12;
    t.Ifs.PointLocZ[0] = 55;
    t.Ifs.PointScale[0] = 40;
    t.Ifs.PointAngle[0] = 30;
    t.Ifs.PointAxis[0] = 1;
    t.Ifs.PointRelPct[0] = 10;
    Prepare();
    SetUpRun(2, 1, 4);
    t.OrbitPhaseCos = 0.8f;
    t.OrbitPhaseSin = 0.6f;
    // The attractor's point stores are filled by hand, so the steps below start from these
    // coordinates.
    run_.IfsPointX[0] = 0.731f;
    run_.IfsPointY[0] = -0.219f;
    run_.IfsPointZ[0] = 0.377f;
    const Point3 expected[] = {{-0.00419379538f, -0.139704004f, 0.548980355f},
                               {-0.135341078f, -0.0921263993f, 0.340781569f},
                               {-0.14102757f, -0.0635798424f, 0.193254113f}};
    // Every call gets the same single draw of 0.5, so the three expected points differ only
    // through the state the previous call left in the run.
    for (const Point3& e : expected) {
        Script({0.5f});
        Single x, y, z, oc, os, step;
        NextGeneratorPoint(ScriptedCtx(), run_, x, y, z, oc, os, step, 2, 0);
        EXPECT_EQ((Point3{x, y, z}), e);
    }
}

TEST_F(PlacementRounding, LatticeSolidLayers) {
    struct Case {
        Integer structure, n;
        Point3 expected;
    };
    const Case cases[] = {
        {9, 3, {-0.270000011f, -0.102103747f, 0.0863804147f}},
        {9, 4, {-0.270000011f, 0.0992987528f, 0.0863804147f}},
        {10, 4, {-0.0850000009f, 0.200000003f, -0.0204293858f}},
    };
    for (const auto& c : cases) {
        // The trace shows structure * 100 + n, such as 903 or 1004, to tell the cases apart.
        SCOPED_TRACE(c.structure * 100 + c.n);
        Script({0.41f, 0.63f, 0.27f, 0.85f});
        // The coordinates are passed in and out, so each case starts again from 0.1, 0.2 and 0.3.
        Single x = 0.1f, y = 0.2f, z = 0.3f;
        PlaceSolidPoint(ScriptedCtx(), x, y, z, c.structure, c.n, 0.37f);
        EXPECT_EQ((Point3{x, y, z}), c.expected);
    }
}

TEST_F(PlacementRounding, FigureVerticesOnTheCircle) {
    GalaxyType& t = PlainType(1, 2, 173);
    t.RadSegs = 4;
    t.GHW_Ratio = 0.37f;
    Prepare();
    SetUpRun(1, 1, 4);
    // Vertex 2 is built during set-up, with no draw scripted.
    EXPECT_EQ((Point3{run_.IfsVertexX[2], run_.IfsVertexY[2], run_.IfsVertexZ[2]}),
              (Point3{-0.865000069f, 0.320050001f, 1.4982239f}));
}

}  // namespace
}  // namespace orv::engine::testing
