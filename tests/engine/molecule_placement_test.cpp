#include "engine/molecule_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "placement_fixture.h"

namespace orv::engine::testing {
namespace {

using Point = std::tuple<long, long, long>;  // in thousandths of the spacing

class MoleculePlacement : public PlacementTest {
protected:
    // A molecule of the given atoms (structure type, points per edge) around the centre, with a
    // symmetry radius (spacing) of exactly 1 unit and no blur.
    GalaxyType& Molecule(std::initializer_list<std::pair<Integer, Integer>> atoms) {
        GalaxyType& t = Type(4);
        t.GalStyle = 9;
        t.Radius = 1000;  // RadiusFactor 10: a setting of 100 is then 1 unit
        t.Molecule.Atoms = static_cast<Integer>(atoms.size());
        int a = 0;
        for (auto [type, n] : atoms) {
            t.Molecule.AtomType[a] = type;
            t.Molecule.AtomX[a] = n;
            t.Molecule.AtomSymRadius[a] = 100;
            t.Molecule.AtomElement[a] = 6;  // carbon: hue 210
            ++a;
        }
        Prepare();
        return t;
    }

    Point Sample(bool withShell = false) {
        Single x = 0, y = 0, z = 0;
        Integer atom = -1;
        PlaceAtomPoint(Ctx(), x, y, z, atom, 4, withShell);
        return {std::lround(x * 1000), std::lround(y * 1000), std::lround(z * 1000)};
    }

    // How often each distinct point comes up in `draws` stars.
    std::map<Point, int> Histogram(int draws) {
        std::map<Point, int> seen;
        for (int i = 0; i < draws; ++i) ++seen[Sample()];
        return seen;
    }
};

TEST_F(MoleculePlacement, LatticesOfOnePointPlaceTheBasePoint) {
    struct Case {
        Integer type;
        Point at;
    };
    // Tetramatrx puts its one-point layer (0.5443311 - 0.8164966) spacings along y: below the centre.
    const Case cases[] = {{6, {0, 0, 0}},    {7, {0, 0, 0}},  {8, {0, 0, 0}},
                          {9, {0, -272, 0}}, {10, {0, 0, 0}}, {11, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Molecule({{c.type, 1}});
        const auto seen = Histogram(50);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.begin()->first, c.at);
    }
}

TEST_F(MoleculePlacement, DistinctPointsOfEveryStructure) {
    struct Case {
        Integer type, n;
        std::size_t points;
    };
    const Case cases[] = {{0, 0, 1},   {1, 0, 6},   {2, 0, 8},  {3, 0, 18}, {4, 0, 26}, {5, 0, 38},
                          {6, 2, 4},   {7, 2, 7},   {7, 3, 19}, {8, 2, 8},  {9, 3, 10}, {10, 2, 5},
                          {11, 2, 16}, {11, 3, 71}, {12, 0, 1}};  // a type outside 0..11: the base point
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " n " << c.n);
        Molecule({{c.type, c.n}});
        EXPECT_EQ(Histogram(4000).size(), c.points);
    }
}

TEST_F(MoleculePlacement, ShellPointsLieOnTheirSpheres) {
    // 6 Point at s; 8 Point at s * sqrt 3; the 38 Shell's axis and circle points at s and its
    // corners at 0.594603 * s * sqrt 3.
    Molecule({{1, 0}});
    for (const auto& [p, count] : Histogram(200))
        EXPECT_NEAR(std::hypot(std::get<0>(p), std::get<1>(p), std::get<2>(p)), 1000, 1);
    Molecule({{2, 0}});
    for (const auto& [p, count] : Histogram(200))
        EXPECT_NEAR(std::hypot(std::get<0>(p), std::get<1>(p), std::get<2>(p)), 1732, 1);
    Molecule({{5, 0}});
    for (const auto& [p, count] : Histogram(2000)) {
        const double r = std::hypot(std::get<0>(p), std::get<1>(p), std::get<2>(p));
        EXPECT_TRUE(std::abs(r - 1000) < 1.5 || std::abs(r - 1030) < 1.5) << r;
    }
}

TEST_F(MoleculePlacement, LatticeLayers) {
    // Grids of two points per edge sit at +-s/2; the layered solids keep their layers' counts.
    Molecule({{6, 2}});
    for (const auto& [p, count] : Histogram(200)) {
        EXPECT_EQ(std::abs(std::get<0>(p)), 500);
        EXPECT_EQ(std::get<1>(p), 0);
        EXPECT_EQ(std::abs(std::get<2>(p)), 500);
    }
    struct Case {
        Integer type, n;
        std::map<long, std::size_t> pointsPerLayer;  // y in thousandths of s -> distinct points
    };
    const Case cases[] = {
        {11, 2, {{-1500, 1}, {-500, 7}, {500, 7}, {1500, 1}}},
        {10, 2, {{-816, 1}, {0, 3}, {816, 1}}},
        {9, 2, {{272, 1}, {-544, 3}}},
        {8, 2, {{-500, 4}, {500, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Molecule({{c.type, c.n}});
        std::map<long, std::set<Point>> layers;
        for (const auto& [p, count] : Histogram(3000)) layers[std::get<1>(p)].insert(p);
        std::map<long, std::size_t> counts;
        for (const auto& [y, points] : layers) counts[y] = points.size();
        EXPECT_EQ(counts, c.pointsPerLayer);
    }
}

TEST_F(MoleculePlacement, HexagonCornersComeTwiceAsOften) {
    // Hexagrid with three points per edge: the outer ring takes 12 of every 19 stars, and its six
    // corners two thirds of those.
    Molecule({{7, 3}});
    int outer = 0, corners = 0;
    const int draws = 19000;
    for (const auto& [p, count] : Histogram(draws)) {
        const double r = std::hypot(std::get<0>(p), std::get<2>(p));
        if (r > 1500) outer += count;
        if (std::abs(r - 2000) < 2) corners += count;
    }
    EXPECT_NEAR(outer, draws * 12 / 19, 300);
    EXPECT_NEAR(corners, outer * 2 / 3, 300);
}

TEST_F(MoleculePlacement, AtomsArePickedByTheirStructuresWeight) {
    // A single atom and a 38 Shell: the shell takes 38 of every 39 stars; a lattice of any size
    // weighs as much as a single atom.
    Molecule({{0, 0}, {5, 0}, {8, 5}});
    int counts[3] = {};
    for (int i = 0; i < 40000; ++i) {
        Single x, y, z;
        Integer atom = -1;
        PlaceAtomPoint(Ctx(), x, y, z, atom, 4, true);
        ASSERT_TRUE(atom >= 0 && atom < 3);
        ++counts[atom];
    }
    EXPECT_NEAR(counts[1], 40000 * 38 / 40, 400);
    EXPECT_NEAR(counts[0], counts[2], 200);
}

TEST_F(MoleculePlacement, ShellBlurPutsStarsOnTheAtomsSphere) {
    GalaxyType& t = Molecule({{0, 0}});
    t.Molecule.AtomX[0] = 200;  // a single atom at x = 2
    t.Molecule.AtomRadius[0] = 50;
    Prepare();
    for (bool withShell : {false, true}) {
        for (int i = 0; i < 50; ++i) {
            Single x, y, z;
            Integer atom;
            PlaceAtomPoint(Ctx(), x, y, z, atom, 4, withShell);
            EXPECT_NEAR(std::hypot(x - 2, y, z), withShell ? 0.5f : 0, 1e-5f);
        }
    }
}

TEST_F(MoleculePlacement, StarTakesElementHueOrbitAndTurn) {
    GalaxyType& t = Molecule({{0, 0}});
    t.Molecule.AtomX[0] = 100;  // (1, 0, 0)
    Prepare();
    t.OrbitStep = 0.25f, t.OrbitStepCos = 0.5f, t.OrbitStepSin = 0.75f;
    t.OrbitPhaseCos = 0, t.OrbitPhaseSin = 1;
    Single x, y, z, oc, os, step;
    Colour colour = 99;
    PlaceMoleculeStar(Ctx(), x, y, z, oc, os, colour, step, 4, true);
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(z, 1, 1e-6f);
    EXPECT_EQ(colour, 210u);
    EXPECT_EQ((std::array{step, oc, os}), (std::array{0.25f, 0.5f, 0.75f}));
}

TEST_F(MoleculePlacement, EmptyMoleculesAndOutOfRangeSizes) {
    GalaxyType& t = Molecule({});
    Single x = 5, y = 6, z = 7;
    Integer atom = -1;
    PlaceAtomPoint(Ctx(), x, y, z, atom, 4, true);
    EXPECT_EQ(atom, 0);
    EXPECT_EQ((std::array{x, y, z}), (std::array<Single, 3>{5, 6, 7}));

    // Weights that never grow (only an unprepared record has them): no atom qualifies.
    Molecule({{0, 0}});
    t.Molecule.AtomCumPoints[0] = 0;
    PlaceAtomPoint(Ctx(), x, y, z, atom, 4, true);
    EXPECT_EQ(atom, 1);
    Colour colour = 99;
    Single oc, os, step;
    PlaceMoleculeStar(Ctx(), x, y, z, oc, os, colour, step, 4, true);
    EXPECT_EQ(colour, 0u);

    // Points per edge beyond the lattice tables are bounded to 99; below 0 to 0.
    for (Integer type : {6, 7, 8, 9, 10, 11}) {
        for (Integer n : {Integer{-5}, Integer{150}, Integer{32767}}) {
            Molecule({{type, n}});
            for (int i = 0; i < 200; ++i) {
                const auto [px, py, pz] = Sample();
                EXPECT_LE(std::hypot(px, py, pz), 150000) << type << " " << n;  // 99 spacings plus
            }
        }
    }
}

}  // namespace
}  // namespace orv::engine::testing
