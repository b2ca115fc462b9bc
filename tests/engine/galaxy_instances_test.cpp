#include "engine/galaxy_instances.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

class GalaxyInstances : public PlacementTest {
protected:
    GalaxyType& Figure(int index, Integer style, Integer segs) {
        GalaxyType& t = PlainType(index, style, 200);
        t.RadSegs = segs;
        Prepare();
        return t;
    }
    GalaxyType& Ribbon(int index, Integer points, Integer close, Integer steps) {
        GalaxyType& t = PlainType(index, 4, 300);
        t.Rotation = 20000;
        t.GHW_Ratio = 1;
        t.CP_Points = points;
        t.CP_Close = close;
        t.CP_Steps = steps;
        Prepare();
        return t;
    }
    std::array<Single, 3> Vertex(int g, int k) const {
        const std::size_t at = static_cast<std::size_t>(g * kVertexSlots + k);
        return {run_.IfsVertexX[at], run_.IfsVertexY[at], run_.IfsVertexZ[at]};
    }
    std::array<Single, 3> RibbonPoint(int g, int p) const {
        const std::size_t at = static_cast<std::size_t>(g * kRibbonPoints + p);
        return {run_.NebulaPointX[at], run_.NebulaPointY[at], run_.NebulaPointZ[at]};
    }
};

TEST_F(GalaxyInstances, BuiltInVertexSets) {
    // R = 2, H = 1.
    Figure(1, 2, 7);
    SetUpRun(1, 1, 10);
    const std::array<std::array<Single, 3>, 7> octahedronAndCentre{
        {{0, 1, 0}, {0, -1, 0}, {-2, 0, 0}, {2, 0, 0}, {0, 0, -2}, {0, 0, 2}, {0, 0, 0}}};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Vertex(0, k), octahedronAndCentre[k]) << k;
    EXPECT_EQ((std::array{run_.IfsPointX[0], run_.IfsPointY[0], run_.IfsPointZ[0]}), Vertex(0, 0));

    // RadSegs 4: an apex below and three vertices on the circle above at 0, 120 and 240 degrees.
    Figure(1, 3, 4);
    SetUpRun(1, 1, 10);
    EXPECT_EQ(Vertex(0, 0), (std::array<Single, 3>{0, -1, 0}));
    for (int k = 1; k < 4; ++k) {
        const double a = (k - 1) * 2 * 3.14159265358979 / 3;
        EXPECT_NEAR(Vertex(0, k)[0], 2 * std::cos(a), 1e-6);
        EXPECT_FLOAT_EQ(Vertex(0, k)[1], 0.5f);
        EXPECT_NEAR(Vertex(0, k)[2], 2 * std::sin(a), 1e-6);
    }

    // RadSegs 25 is used as 10: the double pyramid, its top vertex last.
    Figure(1, 2, 25);
    SetUpRun(1, 1, 10);
    EXPECT_EQ(Type(1).SegmentsClamped, 10);
    EXPECT_EQ(Vertex(0, 9), (std::array<Single, 3>{0, 1, 0}));
}

TEST_F(GalaxyInstances, SinglePointAttractorSetsOnlyVertexZero) {
    const GalaxyType& t = Figure(1, 1, 30);
    SetUpRun(1, 2, 10);
    for (int g = 0; g < 2; ++g) {
        EXPECT_LE(std::hypot(Vertex(g, 0)[0], Vertex(g, 0)[2]), t.RadiusFactor + 1e-6f);
        for (int k = 1; k < kVertexSlots; ++k) EXPECT_EQ(Vertex(g, k), (std::array<Single, 3>{0, 0, 0}));
    }
    EXPECT_NE(Vertex(0, 0), Vertex(1, 0));  // each instance draws its own
}

TEST_F(GalaxyInstances, SetupResetsEveryTypesMotion) {
    GalaxyType& t = Type(7);
    t.StdLevels = 2;
    t.LevelTiltInit[0] = -0.5f;
    t.LevelTiltInit[1] = -0.25f;
    t.HueStart = 123;
    t.SpinPhase = t.OrbitPhase = 2;
    t.OrbitPhaseCos = t.OrbitPhaseSin = 0.3f;
    t.CP_Points = 0;
    t.RadSegs = 0;
    Type(8).CP_Points = 40;
    SetUpRun(7, 1, 10);
    EXPECT_FLOAT_EQ(t.LevelTilt[0], 0.5f);
    EXPECT_FLOAT_EQ(t.LevelTiltSin[1], std::sin(0.25f));
    EXPECT_EQ(t.HueWheelOffset, 123);
    EXPECT_EQ((std::array{t.SpinPhase, t.OrbitPhase, t.OrbitPhaseCos, t.OrbitPhaseSin}),
              (std::array<Single, 4>{0, 0, 1, 0}));
    EXPECT_EQ(t.CP_Points, 1);
    EXPECT_EQ(Type(8).CP_Points, 20);
    EXPECT_EQ(t.SegmentsClamped, 1);
}

TEST_F(GalaxyInstances, ClosedRibbonRepeatsItsFirstPointsAsItDrifts) {
    Ribbon(5, 8, 1, 3);
    SetUpRun(5, 1, 10);
    for (int frame = 0; frame < 7; ++frame) {
        for (int p = 0; p < 3; ++p) EXPECT_EQ(RibbonPoint(0, 8 + p), RibbonPoint(0, p)) << frame;
        DriftNebulaControlPoints(Ctx(), run_, 1, 5, {});
    }
    EXPECT_NEAR(run_.NebulaPathT[0], 1.0f / 3, 1e-6f);  // seven frames of a third: two segments on
}

TEST_F(GalaxyInstances, RibbonPointsStartAtTheirPathsAndTurnWithoutDrift) {
    const GalaxyType& t = Ribbon(5, 4, 0, 0);
    SetUpRun(5, 1, 10);
    const auto path = [this](int p, int k) {
        const std::size_t at = static_cast<std::size_t>(p * kNebulaPathEntries + k);
        return std::array{run_.NebulaPathX[at], run_.NebulaPathY[at], run_.NebulaPathZ[at]};
    };
    // t = 0: (P0 + 4 P1 + P2) / 6 of the path; an open ribbon's three extra points at the centre.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(RibbonPoint(0, 2)[c], (path(2, 0)[c] + 4 * path(2, 1)[c] + path(2, 2)[c]) / 6, 1e-5f);
    EXPECT_EQ(RibbonPoint(0, 5), (std::array<Single, 3>{0, 0, 0}));
    for (int c = 0; c < 3; ++c) {
        EXPECT_LE(std::abs(path(3, 3)[c]), t.RadiusFactor);
    }

    // CP_Steps 0: the paths never advance, but the whole ribbon turns about y by RotationFactor.
    const auto before = RibbonPoint(0, 1);
    DriftNebulaControlPoints(Ctx(), run_, 1, -1, std::array<Integer, 1>{5});
    const auto after = RibbonPoint(0, 1);
    EXPECT_EQ(run_.NebulaPathT[0], 0);
    EXPECT_NEAR(after[0], t.RotationCos * before[0] - t.RotationSin * before[2], 1e-5f);
    EXPECT_NEAR(after[2], t.RotationCos * before[2] + t.RotationSin * before[0], 1e-5f);
    EXPECT_NEAR(after[1], before[1], 1e-6f);
}

TEST_F(GalaxyInstances, CompositeMembersShareInstanceZero) {
    Ribbon(5, 4, 0, 0);
    Figure(6, 3, 6);
    settings::CompositeGalaxy& c = tables_->Composites[2];
    c.CompGalCount = 2;
    c.CompGalType[0] = 5;
    c.CompGalType[1] = 6;
    RunSizes sizes;
    sizes.Galaxy = 1;
    run_.Allocate(sizes);
    SetupGalaxyInstances(Ctx(), run_, 1, -1, 2, {});
    EXPECT_NE(RibbonPoint(0, 0), (std::array<Single, 3>{0, 0, 0}));
    EXPECT_EQ(Vertex(0, 3), (std::array<Single, 3>{2, 0, 0}));

    // The same composite by its entry in a universe's list of instance types.
    Type(52).IsComposite = settings::kTrue;
    SetupGalaxyInstances(Ctx(), run_, 2, -1, -1, std::array<Integer, 2>{6, 52});
    EXPECT_EQ(Vertex(1, 3), (std::array<Single, 3>{2, 0, 0}));
    EXPECT_NE(RibbonPoint(1, 0), (std::array<Single, 3>{0, 0, 0}));
    EXPECT_EQ(RibbonPoint(0, 0), (std::array<Single, 3>{0, 0, 0}));

    // Member indices outside 0..49 and a member count beyond the slots build nothing wrong.
    c.CompGalType[1] = 77;
    c.CompGalCount = 500;
    SetupGalaxyInstances(Ctx(), run_, 1, -1, 2, {});
    SetupGalaxyInstances(Ctx(), run_, 1, -1, 16, {});
}

// The frames turn the types a run reads: its instances' (every member of a composite), the
// ambient stars' profile type, the comet type it starts with, and type 0 for entries outside the
// table; the others lag until they are needed.
TEST_F(GalaxyInstances, SetupMarksTheTypesTheRunReads) {
    settings::CompositeGalaxy& c = tables_->Composites[2];
    c.CompGalCount = 2;
    c.CompGalType[0] = 11;
    c.CompGalType[1] = 12;
    Type(52).IsComposite = settings::kTrue;
    RunSizes sizes;
    sizes.Galaxy = 3;
    run_.Allocate(sizes);
    run_.ProfileType = 30;
    run_.CometType = 31;
    SetupGalaxyInstances(Ctx(), run_, 3, -1, -1, std::array<Integer, 3>{6, 52, 6});
    std::vector<int> inUse;
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t)
        if (Type(t).TurnsInUse) inUse.push_back(t);
    EXPECT_EQ(inUse, (std::vector<int>{0, 6, 11, 12, 30, 31}));

    // A preview of one composite: its members and the type it is shown by.
    run_.ProfileType = -1;
    run_.CometType = 0;
    SetupGalaxyInstances(Ctx(), run_, 1, 11, 2, {});
    inUse.clear();
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t)
        if (Type(t).TurnsInUse) inUse.push_back(t);
    EXPECT_EQ(inUse, (std::vector<int>{0, 11, 12}));
}

TEST_F(GalaxyInstances, RandomSpherePoint) {
    for (int i = 0; i < 200; ++i) {
        Single x, y, z;
        RandomSpherePoint(Ctx(), x, y, z, 3);
        EXPECT_NEAR(std::hypot(x, y, z), 3, 1e-5f);
    }
    Single x, y, z;
    RandomSpherePoint(Ctx(), x, y, z, 0);
    EXPECT_EQ((std::array{x, y, z}), (std::array<Single, 3>{0, 0, 0}));
    // Polar angle pi/2 (entry 500), azimuth pi/4 (entry 250), the sign draw exactly one half: y = 0.
    Script({0.5f, 0.25f, 0.5f});
    RandomSpherePoint(ScriptedCtx(), x, y, z, 1);
    EXPECT_EQ(y, 0);
    EXPECT_NEAR(x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(z, 0, 1e-6f);
}

}  // namespace
}  // namespace orv::engine::testing
