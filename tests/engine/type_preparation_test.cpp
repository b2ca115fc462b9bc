/*
 * Tests PrepareGalaxyTypes, which turns each galaxy type's stored settings into the factors a run
 * uses, fills composite weights and fills the shared lattice tables in the context. The fixture
 * gives every type the same base values, and most tests then edit type 6 and check its derived
 * fields against worked numbers. When randomisation is on, the rig's scripted random source
 * supplies the draws, so the test can count them and predict the results. One test compares stored
 * fields before and after a run with RewriteStoredFieldsForRun and kRunRewrittenValues. The last
 * test checks that two separate rigs given one seed come out the same.
 */
#include "engine/type_preparation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "engine/random.h"
#include "engine_fixture.h"
#include "settings/factory_galaxy_types.h"
#include "settings/galaxy_type_fields.h"
#include "settings/numeric.h"
#include "settings/record_persistence_table.h"

namespace orv::engine {
namespace {

// One degree in radians, built from the single-precision 2 pi widened to double, so expected
// angles carry the same rounding as the engine's single 2 pi.
constexpr double kDegree = 6.2831855f / 360.0;

class PrepareGalaxyTypesTest : public EngineTest {
protected:
    // Same base values for every type so derived factors are easy to predict: Radius 300 gives
    // RadiusFactor 3, Distance 400 gives 4, Rotation 500 gives 0.0005; one segment and one level
    // keep the level math trivial.
    void SetUp() override {
        for (auto& t : rig.tables->GalaxyTypes) {
            t.Radius = 300;
            t.Distance = 400;
            t.Rotation = 500;
            t.RadSegs = 1;
            t.StdLevels = 1;
        }
    }
    // A reference into the rig's tables, so edits made here are what PrepareGalaxyTypes reads, and
    // SetUp's values show through it.
    settings::GalaxyType& type = rig.Type(6);
};

TEST_F(PrepareGalaxyTypesTest, WithoutRandomisationNothingIsDrawn) {
    type.CometOrbit = 2000;
    PrepareGalaxyTypes(ctx);
    // Randomisation defaults to off, so the scripted source must not be consumed at all.
    EXPECT_EQ(rig.random.Draws(), 0);
    EXPECT_EQ(type.RadiusFactor, static_cast<float>(300 * 0.01));
    EXPECT_EQ(type.DistanceFactor, static_cast<float>(400 * 0.01));
    EXPECT_EQ(type.RotationFactor, static_cast<float>(500 * 1e-6));
    EXPECT_EQ(type.CometOrbitSpeed, static_cast<float>(2000 * 1e-5));
    EXPECT_EQ(type.RadiusFactorSq, type.RadiusFactor * type.RadiusFactor);
    EXPECT_EQ(type.WaveRingRadius, static_cast<float>(type.RadiusFactor * 0.01));
    EXPECT_EQ(type.OrbitStep, type.RotationFactor * 8);
    // With RotationFactor 0.0005, the spin step is that factor times the single 2 pi and
    // sqrt(1/3).
    EXPECT_FLOAT_EQ(type.SpinStep, static_cast<float>(std::sqrt(1 / 3.0) * 6.2831855f * 0.0005));
}

TEST_F(PrepareGalaxyTypesTest, RandomisationScalesRadiusDistanceAndSpeeds) {
    rig.Set("Advanced", "Adv_Randomize", "1");
    rig.Set("Advanced", "Adv_RandomMag", "500");  // used as 100
    rig.Set("Advanced", "Adv_RandomExp", "1");
    type.CometOrbit = 2000;
    type.GHW_Ratio = 2;
    type.StdLevDRad = 50;
    // Per type: size 0.5 enlarging (factor 50.5), then size 0.25 shrinking (factor 1 / 25.75).
    rig.random.SetScript({0.5f, 0.25f, 0.25f, 0.75f});
    PrepareGalaxyTypes(ctx);
    // Four draws for each of the 50 types; the four-value script repeats, so every type sees the
    // same pair of factors.
    EXPECT_EQ(rig.random.Draws(), 4 * 50);
    // Radius and distance grow by the first factor, while rotation, comet orbit speed and orbit
    // step are divided by the second.
    EXPECT_FLOAT_EQ(type.RadiusFactor, 3.0f * 50.5f);
    EXPECT_FLOAT_EQ(type.DistanceFactor, 4.0f * 50.5f);
    EXPECT_FLOAT_EQ(type.RotationFactor, 0.0005f / 25.75f);
    EXPECT_FLOAT_EQ(type.CometOrbitSpeed, 0.02f / 25.75f);
    EXPECT_FLOAT_EQ(type.OrbitStep, 8 * 0.0005f / 25.75f);
    // Taken from the stored settings, never randomised.
    EXPECT_FLOAT_EQ(type.HeightScale, 6.0f);
    EXPECT_FLOAT_EQ(type.LevelRingStep, 0.5f);
}

// The run randomises exactly when the advanced settings' check box shows the switch on.
TEST_F(PrepareGalaxyTypesTest, RandomisationFollowsTheOneSwitchRule) {
    // Any stored text read as a non-zero number turns randomisation on, including a trailing
    // carriage return; zero in any spelling and non-numeric text turn it off.
    const std::pair<const char*, bool> cases[] = {{"1", true},    {"40000", true}, {"-40000", true},
                                                  {"0.5", true},  {"1\r", true},   {"0", false},
                                                  {"0.0", false}, {"on", false}};
    for (const auto& [stored, on] : cases) {
        rig.Set("Advanced", "Adv_Randomize", stored);
        // The script is reset on each pass so every case starts from the same draws.
        rig.random.SetScript({0.5f, 0.25f, 0.25f, 0.75f});
        const auto before = rig.random.Draws();
        PrepareGalaxyTypes(ctx);
        // The switch is detected only by whether the run consumed any draws.
        EXPECT_EQ(rig.random.Draws() > before, on) << '"' << stored << '"';
    }
}

TEST_F(PrepareGalaxyTypesTest, RandomMagnitudeOneChangesNothingButStillDraws) {
    rig.Set("Advanced", "Adv_Randomize", "1");
    rig.Set("Advanced", "Adv_RandomMag", "0");  // used as 1
    rig.random.SetScript({0.9f, 0.9f, 0.1f, 0.1f});
    PrepareGalaxyTypes(ctx);
    // With magnitude 1 the factor is 1 + size * 0 = 1 whatever is drawn, yet all 200 draws still
    // happen.
    EXPECT_EQ(rig.random.Draws(), 200);
    EXPECT_EQ(type.RadiusFactor, 3.0f);
    EXPECT_EQ(type.RotationFactor, static_cast<float>(500 * 1e-6));
}

TEST_F(PrepareGalaxyTypesTest, RunsDoNotAccumulateRandomFactors) {
    rig.Set("Advanced", "Adv_Randomize", "1");
    // The script's period of 4 divides the 200 draws of a run, so the second run sees exactly the
    // first run's draws.
    rig.random.SetScript({0.5f, 0.25f, 0.5f, 0.25f});
    PrepareGalaxyTypes(ctx);
    const float first = type.RadiusFactor;
    PrepareGalaxyTypes(ctx);
    // An equal result shows the second run started from the stored Radius, not from the first
    // run's randomised factor.
    EXPECT_EQ(type.RadiusFactor, first);
}

// Style 5 is the case whose QG_Force gives the full factor (50 gives 0.5); the other fields use
// plain scales, for example RadFill 80 gives 0.8, RadBFill 2.5 gives 0.025 and ColorMult 1800
// gives 180 and 1.8.
TEST_F(PrepareGalaxyTypesTest, ConversionsOfTheStoredFields) {
    type.GalStyle = 5;
    type.QG_Force = 50;
    type.RadFill = 80;
    type.RadBFill = 2.5f;
    type.RadSegs = 4;
    type.RadBands = 90;
    type.ColorMult = 1800;
    type.HeightExp = 20;
    type.CP_B_Exp = 50;
    type.CP_B_Spd = 100;
    type.NewExtMult = 100;
    type.NovaFreq = 320;
    type.NovaExtMult = 600;
    type.PulsarFreq = 10;
    type.PulsarDepth = 100;
    type.CometFreq = 30;
    type.CometSpeed = 100;
    type.CometSWind = 200;
    type.HWC_Start = 140;
    type.HWC_End = 220;
    type.HueCycleAcc = 0.7f;
    type.RadiusExp = 90;
    PrepareGalaxyTypes(ctx);
    EXPECT_FLOAT_EQ(type.QGFactor, 0.5f);
    EXPECT_FLOAT_EQ(type.RadFillFactor, 0.8f);
    EXPECT_FLOAT_EQ(type.RadBFillFactor, 0.025f);
    EXPECT_EQ(type.WavePersist, 2);  // 2.5 rounds to even
    // Four segments split the single 2 pi into quarters; RadBands 90 is taken as degrees, so the
    // band angle's cosine is near 0 and its sine 1.
    EXPECT_FLOAT_EQ(type.SegmentAngle, 6.2831855f / 4);
    EXPECT_NEAR(type.BandAngleCos, 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(type.BandAngleSin, 1.0f);
    EXPECT_FLOAT_EQ(type.ColorMultFactor, 180.0f);
    EXPECT_FLOAT_EQ(type.ColorMultFine, 1.8f);
    EXPECT_FLOAT_EQ(type.NebulaSolarWind, 0.02f);
    EXPECT_FLOAT_EQ(type.BiasSpanFactor, 0.5f);
    EXPECT_FLOAT_EQ(type.BiasSpeedFactor, 0.01f);
    EXPECT_FLOAT_EQ(type.NewExtFactor, 0.1f);
    EXPECT_FLOAT_EQ(type.NovaProbability, 0.032f);
    EXPECT_FLOAT_EQ(type.NovaExtFactor, 0.06f);
    EXPECT_FLOAT_EQ(type.PulsarProbability, 0.001f);
    EXPECT_FLOAT_EQ(type.PulsarDepthFactor, 0.1f);
    EXPECT_FLOAT_EQ(type.CometProbability, 0.003f);
    EXPECT_FLOAT_EQ(type.CometEmitSpeed, 0.001f);
    EXPECT_FLOAT_EQ(type.CometWindSpeed, 0.002f);
    EXPECT_EQ(type.HueCycleStart, 140);
    EXPECT_EQ(type.HueCycleEnd, 220);
    // The stored acceleration of 0.7 is reset to zero by preparation.
    EXPECT_EQ(type.HueCycleAcc, 0.0f);
    EXPECT_FLOAT_EQ(type.WaveAngleStep, static_cast<float>(90 * kDegree));

    rig.Type(7).QG_Force = 50;  // other styles: a hundredth of the quasar's factor
    PrepareGalaxyTypes(ctx);
    EXPECT_FLOAT_EQ(rig.Type(7).QGFactor, 0.005f);
}

TEST_F(PrepareGalaxyTypesTest, DerivedValuesAreRoundedOnceWhenStored) {
    // Products of a single and a whole number, rounded to single before the rest of the formula,
    // come out one step off in the last place in these cases.
    struct Case {
        Integer radius, levels;
        Long ringStep;
        float heightRatio;
        float heightScale, outerRadius;
    };
    // OuterRadiusFactor follows RadiusFactor + (levels - 1) * ring step * 0.01: for radius 100,
    // ten levels and step 10 it is 1 + 9 * 0.1 = 1.9, stored as 1.89999998.
    const Case cases[] = {
        {300, 1, 0, 0.3f, 0.900000036f, 3.0f},
        {777, 1, 0, 0.7f, 5.43900013f, 7.77f},
        {100, 10, 10, 0.05f, 0.0500000007f, 1.89999998f},
        {100, 8, 110, 0.999f, 0.999000013f, 8.69999981f},
    };
    for (const Case& c : cases) {
        type.Radius = c.radius;
        type.StdLevels = c.levels;
        type.StdLevDRad = c.ringStep;
        type.GHW_Ratio = c.heightRatio;
        PrepareGalaxyTypes(ctx);
        EXPECT_EQ(type.HeightScale, c.heightScale) << c.radius << " " << c.heightRatio;
        EXPECT_EQ(type.OuterRadiusFactor, c.outerRadius) << c.radius << " " << c.levels;
    }
}

TEST_F(PrepareGalaxyTypesTest, MotionClassByStyle) {
    const Integer expected[10] = {0, 0, 0, 0, 1, 1, 2, 3, 0, 0};
    for (int style = 0; style < 10; ++style) rig.Type(style).GalStyle = static_cast<Integer>(style);
    // Preset to a value no style maps to, so every entry must be written by preparation.
    for (int style = 0; style < 10; ++style) rig.Type(style).MotionClass = 9;
    PrepareGalaxyTypes(ctx);
    // Styles 4 and 5 give class 1, style 6 gives 2, style 7 gives 3, and every other style gives
    // 0.
    for (int style = 0; style < 10; ++style) EXPECT_EQ(rig.Type(style).MotionClass, expected[style]) << style;
}

// Type 6 at style 4 is reduced to one level, so its outer radius equals its radius, while type 8
// keeps three levels of ring step 100 (3 + 2 * 1).
TEST_F(PrepareGalaxyTypesTest, OnlyStandardTypesKeepTheirLevels) {
    type.GalStyle = 4;
    type.StdLevels = 6;
    type.StdLevDRad = 100;
    rig.Type(8).StdLevels = 3;
    rig.Type(8).StdLevDRad = 100;
    settings::CompositeGalaxy& c = rig.tables->Composites[0];
    c.CompGalCount = 3;
    c.CompGalType[0] = 6;
    c.CompGalType[1] = 8;
    c.CompGalType[2] = 6;
    rig.tables->Composites[1].CumWeight[0] = 42;  // no members: kept as it was
    PrepareGalaxyTypes(ctx);
    EXPECT_EQ(type.StdLevels, 1);
    EXPECT_EQ(type.OuterRadiusFactor, type.RadiusFactor);
    EXPECT_FLOAT_EQ(rig.Type(8).OuterRadiusFactor, 3.0f + 2 * 1.0f);
    // The running sums 1, 4, 5 over members 6, 8, 6 mean weights of 1, 3 and 1 per member.
    EXPECT_EQ(c.CumWeight[0], 1);
    EXPECT_EQ(c.CumWeight[1], 4);
    EXPECT_EQ(c.CumWeight[2], 5);
    EXPECT_EQ(rig.tables->Composites[1].CumWeight[0], 42);
}

// Every stored field of a type as text, by its stored name (slot columns by slot).
std::map<std::string, std::string> StoredFields(settings::GalaxyType& type) {
    // Each entry of GalaxyTypeValues yields a pointer to its field; strings are kept as they are
    // and numbers go through std::to_string.
    std::map<std::string, std::string> out;
    for (const auto& value : settings::GalaxyTypeValues())
        out[std::string(value.name)] = std::visit(
            [](auto* field) {
                if constexpr (std::is_same_v<decltype(field), std::string*>)
                    return *field;
                else
                    return std::to_string(*field);
            },
            value.field(type));
    // Slot blocks are flattened as prefix, slot, dot, column, over the view's full capacity rather
    // than only the slots in use.
    const auto slots = [&](const auto& view, std::string_view prefix) {
        for (int slot = 0; slot < view.capacity; ++slot)
            for (std::size_t c = 0; c < settings::kSlotColumns; ++c)
                out[std::string(prefix) + std::to_string(slot) + "." + std::to_string(c)] =
                    std::to_string(view.columns[c][slot]);
    };
    slots(settings::IfsView(type), "IFS_P");
    slots(settings::AtomView(type), "Atom_P");
    return out;
}

// A run rewrites stored fields of the records in memory in one named step, and nowhere else: over
// both factory sets, the stored values that a run's preparation changes are those of
// kRunRewrittenValues, and after that step the rest of the preparation changes none.
TEST_F(PrepareGalaxyTypesTest, ARunRewritesOnlyTheStoredFieldsOfItsNamedStep) {
    // Each factory set is loaded over the rig's tables in turn, so both sets' stored values are
    // covered.
    settings::FactoryGalaxyTables factory;
    settings::InitFactoryGalaxyTables(factory);
    for (const Integer set : {Integer{0}, Integer{1}}) {
        settings::LoadFactorySet(*rig.tables, factory, set);
        // A Nebula type with levels of its own, as a user's edit may leave it.
        rig.Type(0).GalStyle = settings::kStyleNebula;
        rig.Type(0).StdLevels = 4;
        std::vector<std::map<std::string, std::string>> before, rewritten;
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            before.push_back(StoredFields(rig.Type(t)));
            // Rewriting a copy on its own gives the expected stored state without running the rest
            // of the preparation.
            settings::GalaxyType copy = rig.Type(t);
            RewriteStoredFieldsForRun(copy);
            rewritten.push_back(StoredFields(copy));
        }
        PrepareGalaxyTypes(ctx);
        int changed = 0;
        for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
            const auto after = StoredFields(rig.Type(t));
            // After the whole preparation, the stored fields must match what the named step alone
            // produces.
            EXPECT_EQ(after, rewritten[static_cast<std::size_t>(t)]) << "set " << set << " type " << t;
            for (const auto& [name, text] : after) {
                // Any field that differs from its value before the run must appear in
                // kRunRewrittenValues.
                if (before[static_cast<std::size_t>(t)].at(name) == text) continue;
                ++changed;
                EXPECT_TRUE(std::ranges::find(kRunRewrittenValues, name) != std::end(kRunRewrittenValues))
                    << name << " of type " << t << " is rewritten by a run outside RewriteStoredFieldsForRun";
            }
        }
        // Requires at least one change per set, so the check above cannot pass with nothing
        // rewritten.
        EXPECT_GT(changed, 0) << "set " << set;
    }
}

TEST_F(PrepareGalaxyTypesTest, LevelTiltsInterleaveAndDampen) {
    struct Case {
        Integer levels;
        float tiltIncrement;
        Integer interleave, dampen;
        std::vector<double> stepsInDegrees;
    };
    // Interleave alternates the sign of each step and dampen shrinks it linearly, 10 * (1 - l /
    // 4); for 270 over two levels, 270 counts as -90, is halved to -45 and shows as 315.
    const Case cases[] = {
        {4, 10, 1, 1, {10, -7.5, 5, -2.5}},
        {4, 10, 0, 1, {10, 7.5, 5, 2.5}},
        {3, 10, 1, 0, {10, -10, 10}},
        {2, 270, 0, 1, {270, 315}},  // a step above half a turn is dampened as a backward step
    };
    for (const Case& c : cases) {
        type.StdLevels = c.levels;
        type.AngleTInc = c.tiltIncrement;
        type.AngleTilt = 30;
        type.StdLevB_A0 = c.interleave;
        type.StdLevB_A1 = c.dampen;
        PrepareGalaxyTypes(ctx);
        for (int l = 0; l < c.levels; ++l) {
            EXPECT_NEAR(type.LevelTiltStep[l], c.stepsInDegrees[l] * kDegree, 1e-6)
                << c.tiltIncrement << " #" << l;
            // Each level starts at minus the stored AngleTilt.
            EXPECT_FLOAT_EQ(type.LevelTiltInit[l], static_cast<float>(-30 * kDegree));
        }
    }
}

TEST_F(PrepareGalaxyTypesTest, AttractorPointsAndAtomsInWorldUnits) {
    settings::IfsBlock& ifs = type.Ifs;
    ifs.IFS_Points = 2;
    ifs.IFS_CenterX = 5000;
    ifs.PointLocX = {6000, 4000, 0, 0, 0};
    ifs.PointRelPct = {9999, 9999, 9999, 0, 0};
    ifs.PointScale = {50, 100, 0, 0, 0};
    ifs.PointAngle = {90, 0, 0, 0, 0};
    settings::MoleculeBlock& m = type.Molecule;
    m.Atoms = 3;
    m.Atom_CenterY = 1000;
    m.AtomY = {3000, 0};
    m.AtomType = {1, 2, 14};     // shells of 6 and 8 points; 14 has no point count
    m.AtomPoints = {99, 99, 5};  // refreshed from the structure types where they have one
    m.AtomRadius = {1000, 0};
    m.AtomSymRadius = {2000, 0};
    PrepareGalaxyTypes(ctx);

    // S = RadiusFactor * 0.1 = 0.3: a setting of 100 is one unit.
    EXPECT_FLOAT_EQ(ifs.PointX[0], 3.0f);
    EXPECT_FLOAT_EQ(ifs.PointX[1], -3.0f);
    EXPECT_EQ(ifs.PointCumPct[1], 19998);  // past 16 bits when more points follow
    EXPECT_EQ(ifs.PointCumPct[2], 0);      // not in use
    EXPECT_FLOAT_EQ(ifs.PointScaleF[0], 0.5f);
    EXPECT_NEAR(ifs.PointCos[0], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(ifs.PointSin[0], 1.0f);
    // Atom y is (AtomY - Atom_CenterY) * 0.003: 2000 gives 6 and -1000 gives -3; the cumulative
    // points 6, 14, 19 are the running sums of 6, 8 and 5.
    EXPECT_FLOAT_EQ(m.AtomPosY[0], 6.0f);
    EXPECT_FLOAT_EQ(m.AtomPosY[1], -3.0f);
    EXPECT_EQ(m.AtomPoints[0], 6);
    EXPECT_EQ(m.AtomCumPoints[1], 14);
    EXPECT_EQ(m.AtomCumPoints[2], 19);
    EXPECT_FLOAT_EQ(m.AtomRadiusF[0], 3.0f);
    EXPECT_FLOAT_EQ(m.AtomSymRadiusF[0], 6.0f);
    EXPECT_FLOAT_EQ(m.AtomSymMult[0][0], 3.0f);
    EXPECT_FLOAT_EQ(m.AtomSymMult[1][0], 6.0f * 0.594603f);
    EXPECT_FLOAT_EQ(m.AtomSymMult[3][0], 6.0f * 0.866025f);
}

TEST_F(PrepareGalaxyTypesTest, LatticeTables) {
    PrepareGalaxyTypes(ctx);
    // Hexagonal entries follow 3i(i - 1) + 1 and triangle entries follow i(i + 1) / 2, so entry 99
    // is 99 * 100 / 2 = 4950.
    const Long hexagonal[] = {1, 1, 7, 19, 37, 61};
    const Long triangle[] = {0, 1, 3, 6, 10, 15};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ctx.Lattice.HexagonalNumbers[i], hexagonal[i]);
        EXPECT_EQ(ctx.Lattice.TriangleNumbers[i], triangle[i]);
    }
    EXPECT_EQ(ctx.Lattice.TriangleNumbers[99], 4950);
}

TEST_F(PrepareGalaxyTypesTest, HexagonCornersAreSixthsOfTheSingleTwoPi) {
    PrepareGalaxyTypes(ctx);
    // The single 2 pi lies a little above 2 pi, so the corners near the axes are off zero by the
    // exact amounts of i / 6 of it: corner 3 is the sine of the single pi.
    struct Case {
        int i;
        float cos, sin;
    };
    const Case cases[] = {{0, 1.0f, 0.0f},
                          {1, 0.49999997f, 0.866025448f},
                          {2, -0.50000006f, 0.866025388f},
                          {3, -1.0f, -8.74227766e-08f},
                          {4, -0.499999911f, -0.866025448f},
                          {5, 0.500000119f, -0.866025329f},
                          {6, 1.0f, 1.74845553e-07f}};
    // Exact comparison, because the expected values keep the small offsets of the single 2 pi.
    for (const Case& c : cases) {
        EXPECT_EQ(ctx.Lattice.HexCornerCos[c.i], c.cos) << c.i;
        EXPECT_EQ(ctx.Lattice.HexCornerSin[c.i], c.sin) << c.i;
    }
}

TEST(PrepareGalaxyTypesSideBySide, TwoEnginesWithTheSameSeedPrepareAlike) {
    EngineRig a, b;
    Random ra(99), rb(99);
    // Each context is built from its own rig and its own Random, so the two preparations share no
    // state.
    EngineContext ca(a.host, ra, a.registry, *a.tables), cb(b.host, rb, b.registry, *b.tables);
    for (EngineRig* rig : {&a, &b}) {
        rig->Set("Advanced", "Adv_Randomize", "1");
        for (auto& t : rig->tables->GalaxyTypes) t.Radius = 300;
    }
    PrepareGalaxyTypes(ca);
    PrepareGalaxyTypes(cb);
    // Equal factors for all 50 types show that the result depends only on the seed and the
    // settings.
    for (int t = 0; t < 50; ++t) EXPECT_EQ(a.Type(t).RadiusFactor, b.Type(t).RadiusFactor) << t;
    // Adjacent types differ, so each type gets its own draws rather than one shared factor.
    EXPECT_NE(a.Type(0).RadiusFactor, a.Type(1).RadiusFactor);
}

}  // namespace
}  // namespace orv::engine
