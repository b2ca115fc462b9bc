/*
 * Checks the validation of galaxy types and composites against the field tables. Each row of
 * kGalaxyTypeFields names a stored field, gives access to it in a record and holds per-style lower
 * and upper bounds. The IFS, atom and composite blocks have tables of their own.
 * ValidateGalaxyType and ValidateComposite clamp either a loose record or a table entry chosen by
 * index. GalaxyTypeFieldRange and FillFieldRanges read the same rows, so the windows show the
 * bounds that validation applies. The helpers build a record at its stored defaults, then compare
 * the stored fields through the rows.
 */
#include "settings/validation.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv::settings {
namespace {

// A galaxy type with every stored field at its stored default.
GalaxyType DefaultGalaxyType(int index) {
    GalaxyType t;
    t.UniGalPct = 0;
    // Profile names count from one: index 0 gives "< Galaxy Profile 1 >" and index 49 gives "<
    // Galaxy Profile 50 >".
    t.UniGalName = "< Galaxy Profile " + std::to_string(index + 1) + " >";
    t.StdLevels = 1;
    t.StdLevDRad = 300;
    t.StdLevHSca = 1;
    t.HueRed = t.HueGrn = t.HueBlu = 100;
    t.HueBase = 0;
    t.HueBlend = 60;
    t.Radius = 300;
    t.Rotation = 500;
    t.Distance = 400;
    t.RadSegs = 1;
    t.RadFill = 100;
    t.RadBands = 1;
    t.RadBFill = 100;
    t.NewFreq = 400;
    t.NewFrames = 8;
    t.NewExtMult = 100;
    t.NovaFreq = 320;
    t.NovaFrames = 30;
    t.NovaExtMult = 600;
    t.PulsarFreq = 0;
    t.PulsarDepth = 100;
    t.PulsarShape = 0;
    t.PulsarCycles = 1;
    t.PulsarFrames = 40;
    t.PulsarMinExt = 50;
    t.PulsarMaxExt = 1000;
    t.CometFreq = 400;
    t.CometStars = 60;
    t.CometOrbit = 100;
    t.CometSpeed = 50;
    t.CometSWind = 200;
    t.CometCPersist = 0.9975f;
    t.CometSPersist = 0.95f;
    t.HWC_Start = 140;
    t.HWC_End = 220;
    t.HWC_Inc = 0;
    t.GHW_Ratio = 0.3f;
    t.RadiusExp = 1.15f;
    t.HeightExp = 2;
    t.AngleTilt = 170;
    t.AngleTInc = 0;
    t.ColorMult = 1800;
    t.HWheelInc = 0.005f;
    t.GalStyle = 0;
    t.AxisPlane = 0;
    t.ColorComp = 3;
    t.HueStart = 240;
    t.Profile = 0;
    t.CP_Points = 8;
    t.CP_Steps = 500;
    t.CP_Close = 1;
    t.CP_AdvHW = 0;
    t.CP_B_Pts = 1;
    t.CP_B_Exp = 100;
    t.CP_B_Spd = 0;
    t.QG_Force = 5;
    return t;
}

// The record is taken by value, so the caller keeps the unvalidated original to compare against.
GalaxyType Validated(GalaxyType t) {
    ValidateGalaxyType(t);
    return t;
}

// Only GalStyle differs from profile 0's defaults, so a test sees which style column of bounds
// applies to the fields it then sets.
GalaxyType OfStyle(Integer style) {
    GalaxyType t = DefaultGalaxyType(0);
    t.GalStyle = style;
    return t;
}

// Every stored field compared; the run-time fields are compared where a test sets them.
void ExpectSameStoredFields(const GalaxyType& a, const GalaxyType& b) {
    GalaxyType x = a, y = b;  // the rows reach a field through a modifiable record
    // Each bounded row returns a variant of pointers into the record it is given. Because x and y
    // are read through the same row, std::get with decltype(f) picks the same alternative from y.
    // The comparison therefore needs no per-field code.
    for (const GalaxyTypeField& row : kGalaxyTypeFields)
        if (row.range.bounded())
            std::visit([&](auto* f) { EXPECT_EQ(*f, *std::get<decltype(f)>(row.field(y))) << row.fieldName; },
                       row.field(x));
    // The name, StdLevDRad, StdLevHSca and the block fields have no bounded row, so the loop above
    // skips them and they are compared here by hand.
    EXPECT_EQ(a.UniGalName, b.UniGalName);
    EXPECT_EQ(a.StdLevDRad, b.StdLevDRad);
    EXPECT_EQ(a.StdLevHSca, b.StdLevHSca);
    EXPECT_EQ(a.Ifs.IFS_Points, b.Ifs.IFS_Points);
    EXPECT_EQ(a.Ifs.PointLocX, b.Ifs.PointLocX);
    EXPECT_EQ(a.Molecule.Atoms, b.Molecule.Atoms);
    EXPECT_EQ(a.Molecule.AtomX, b.Molecule.AtomX);
}

TEST(Validation, ClampsExactlyTheDeclaredFields) {
    const std::vector<std::string_view> expected{
        "UniGalPct",    "HueRed",        "HueGrn",        "HueBlu",      "HueBase",      "HueBlend",
        "Radius",       "Rotation",      "Distance",      "RadSegs",     "RadFill",      "RadBands",
        "RadBFill",     "NewFreq",       "NewFrames",     "NewExtMult",  "NovaFreq",     "NovaFrames",
        "NovaExtMult",  "PulsarFreq",    "PulsarDepth",   "PulsarShape", "PulsarCycles", "PulsarFrames",
        "PulsarMinExt", "PulsarMaxExt",  "CometFreq",     "CometStars",  "CometOrbit",   "CometSpeed",
        "CometSWind",   "CometSPersist", "CometCPersist", "HWC_Start",   "HWC_End",      "HWC_Inc",
        "GHW_Ratio",    "RadiusExp",     "HeightExp",     "AngleTilt",   "AngleTInc",    "HWheelInc",
        "ColorMult",    "GalStyle",      "AxisPlane",     "ColorComp",   "HueStart",     "Profile",
        "CP_Points",    "CP_Steps",      "CP_B_Pts",      "CP_B_Exp",    "CP_B_Spd",     "CP_Close",
        "CP_AdvHW",     "QG_Force",      "StdLevels"};
    // Both sides are sets, so order is ignored. A field added to or dropped from the bounded rows
    // fails here, but a name listed twice in the table would not.
    std::set<std::string_view> names;
    for (const GalaxyTypeField& row : kGalaxyTypeFields)
        if (row.range.bounded()) names.insert(row.fieldName);
    EXPECT_EQ(names, std::set<std::string_view>(expected.begin(), expected.end()));
}

TEST(Validation, EveryRangeHasItsLowerBoundNotAboveTheUpper) {
    // Every style column of every row is checked, so each column's pair must be ordered, not just
    // the first.
    for (const GalaxyTypeField& row : kGalaxyTypeFields)
        for (int s = 0; s < kGalaxyStyleCount; ++s)
            EXPECT_LE(row.range.lo[s], row.range.hi[s]) << row.fieldName << s;
    // The lambda is generic, so one check covers the block tables. Their elements differ in type
    // but each has one lo, one hi and a name.
    const auto check = [](const auto& table) {
        for (const auto& f : table) EXPECT_LE(f.range.lo, f.range.hi) << f.name;
    };
    check(kIfsRanges);
    check(kIfsPointRanges);
    check(kMoleculeRanges);
    check(kAtomRanges);
    check(kCompositeRanges);
}

TEST(Validation, AZeroedRecordGetsItsLowerBounds) {
    // A value-initialised SettingsTables starts with every number at zero. Validating entry 0 then
    // lifts each bounded field to its lower bound, so Radius becomes 1 and CometSPersist 0.1.
    // IFS_Points stays 0 because its lower bound is 0.
    auto tables = std::make_unique<SettingsTables>();
    ASSERT_TRUE(ValidateGalaxyType(*tables, 0));
    const GalaxyType& t = tables->GalaxyTypes[0];
    EXPECT_EQ(t.StdLevels, 1);
    EXPECT_EQ(t.Radius, 1);
    EXPECT_EQ(t.HueBlend, 1);
    EXPECT_EQ(t.UniGalName, "");
    EXPECT_EQ(t.NewExtMult, 1);
    EXPECT_EQ(t.CometSPersist, 0.1f);
    EXPECT_EQ(t.CP_Points, 1);
    EXPECT_EQ(t.Ifs.IFS_Points, 0);
    EXPECT_EQ(t.Molecule.AtomElement[0], 0);  // no atom in use
}

TEST(Validation, DefaultsLieInTheirRanges) {
    // These are the first, a middle and the last user entry (49 is the highest index that
    // ValidateGalaxyType accepts). Validation must leave every default exactly as it is.
    for (int i : {0, 17, 49}) {
        const GalaxyType t = DefaultGalaxyType(i);
        ExpectSameStoredFields(Validated(t), t);
    }
}

// GalStyle is clamped to 0..9 and then selects the column for RadSegs, RadBands, RadFill and
// RadBFill. For example, style 12 becomes 9, which lifts RadSegs 0 to 1 and lowers both fills of
// 200 to 100. Style 2 has a RadSegs floor of 4, so 1 becomes 4.
TEST(Validation, StyleSelectsTheColumnOfTheStyleBounds) {
    struct Case {
        const char* what;
        Integer style;
        Integer radSegs, radBands;
        float radFill, radBFill;
        Integer wantStyle, wantSegs, wantBands;
        float wantFill, wantBFill;
    };
    // Each case reads: label, style, then the inputs for segments, bands, fill and band fill, then
    // the wanted style, segments, bands, fill and band fill.
    for (const auto& c : {
             Case{"style 12 is column 9", 12, 0, 0, 200, 200, 9, 1, 1, 100, 100},
             Case{"style -3 is column 0", -3, 150, 150, -1, -1, 0, 99, 99, 0, 0},
             Case{"style 2 lifts RadSegs 1 to 4", 2, 1, 1, 50, 50, 2, 4, 1, 50, 50},
             Case{"style 0 keeps RadSegs 1", 0, 1, 1, 50, 50, 0, 1, 1, 50, 50},
             Case{"style 1 keeps RadBands 0", 1, 5, 0, 50, 50, 1, 5, 0, 50, 50},
             Case{"style 1 keeps RadBands 270", 1, 5, 270, 50, 50, 1, 5, 270, 50, 50},
             Case{"style 0 turns RadBands 0 into 1", 0, 5, 0, 50, 50, 0, 5, 1, 50, 50},
             Case{"style 0 turns RadBands 270 into 99", 0, 5, 270, 50, 50, 0, 5, 99, 50, 50},
             Case{"style 3 bands up to 100", 3, 11, 101, 50, 50, 3, 10, 100, 50, 50},
             Case{"style 4 keeps RadFill 5000", 4, 20, 1, 5000, 50, 4, 20, 1, 5000, 50},
             Case{"style 4 segments up to 20", 4, 21, 1, 10000, 50, 4, 20, 1, 9999, 50},
             Case{"style 0 turns RadFill 5000 into 100", 0, 1, 1, 5000, 50, 0, 1, 1, 100, 50},
             Case{"style 7 keeps RadBFill 500", 7, 1, 1, 50, 500, 7, 1, 1, 50, 500},
             Case{"style 0 turns RadBFill 500 into 100", 0, 1, 1, 50, 500, 0, 1, 1, 50, 100},
         }) {
        GalaxyType t = OfStyle(c.style);
        t.RadSegs = c.radSegs;
        t.RadBands = c.radBands;
        t.RadFill = c.radFill;
        t.RadBFill = c.radBFill;
        ValidateGalaxyType(t);
        EXPECT_EQ(t.GalStyle, c.wantStyle) << c.what;
        EXPECT_EQ(t.RadSegs, c.wantSegs) << c.what;
        EXPECT_EQ(t.RadBands, c.wantBands) << c.what;
        EXPECT_EQ(t.RadFill, c.wantFill) << c.what;
        EXPECT_EQ(t.RadBFill, c.wantBFill) << c.what;
    }
}

TEST(Validation, FillsAreRoundedToWholeNumbersHalvesToEven) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in, out;
    };
    for (const auto& c : {Case{55.5f, 56}, Case{54.5f, 54}, Case{-3, 0}, Case{99.4f, 99}, Case{99.5f, 100},
                          Case{100.5f, 100}, Case{0.5f, 0}, Case{1e30f, 100}, Case{-1e30f, 0},
                          Case{40000, 100}, Case{inf, 100}, Case{-inf, 0}, Case{nan, 0}}) {
        // Style 0's column bounds both fills to 0..100, as the style cases above show.
        GalaxyType t = OfStyle(0);
        t.RadFill = c.in;
        t.RadBFill = c.in;
        ValidateGalaxyType(t);
        EXPECT_EQ(t.RadFill, c.out) << c.in;
        EXPECT_EQ(t.RadBFill, c.out) << c.in;
    }
}

// The single-precision fields are clamped with float bounds, so exact equality holds. 1 becomes
// 0.9999f, 1e20 becomes 99.9f and NaN in GHW_Ratio becomes 0, its lower bound.
TEST(Validation, SinglesTakeTheirSinglePrecisionBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GalaxyType t = OfStyle(0);
    t.CometSPersist = 1;
    t.CometCPersist = 0;
    t.HWC_Inc = 2;
    t.GHW_Ratio = nan;
    t.AngleTilt = 720;
    t.HWheelInc = -1;
    t.QG_Force = 1e20f;
    ValidateGalaxyType(t);
    EXPECT_EQ(t.CometSPersist, 0.9999f);
    EXPECT_EQ(t.CometCPersist, 0.1f);
    EXPECT_EQ(t.HWC_Inc, 1.0f);
    EXPECT_EQ(t.GHW_Ratio, 0.0f);
    EXPECT_EQ(t.AngleTilt, 360.0f);
    EXPECT_EQ(t.HWheelInc, 0.0f);
    EXPECT_EQ(t.QG_Force, 99.9f);
}

// Validation zeroes the three phases. Fields without a bounded row keep whatever they hold, even
// negative or blank values, and so does IsComposite.
TEST(Validation, ResetsThePhasesAndLeavesTheUnclampedFields) {
    GalaxyType t = OfStyle(4);
    t.RibbonPhase = 3;
    t.SpinPhase = 1;
    t.OrbitPhase = 2;
    t.HueWheelOffset = 77;
    t.StdLevDRad = -5;
    t.StdLevHSca = -7;
    t.StdLevB_HS = 9;
    t.IsComposite = kTrue;
    t.UniGalName = "   ";
    ValidateGalaxyType(t);
    EXPECT_EQ(t.RibbonPhase, 0);
    EXPECT_EQ(t.SpinPhase, 0);
    EXPECT_EQ(t.OrbitPhase, 0);
    EXPECT_EQ(t.HueWheelOffset, 77);
    EXPECT_EQ(t.StdLevDRad, -5);
    EXPECT_EQ(t.StdLevHSca, -7);
    EXPECT_EQ(t.StdLevB_HS, 9);
    EXPECT_EQ(t.IsComposite, kTrue);
    EXPECT_EQ(t.UniGalName, "   ");
}

// IFS_Points is kept to 0..5 first. Only the first IFS_Points slots of each per-point array are
// then clamped, so here all five slots are brought inside their bounds.
TEST(Validation, AttractorPointsInUseAreClamped) {
    GalaxyType t = OfStyle(8);
    t.Ifs.IFS_Points = 7;
    t.Ifs.IFS_CenterX = -1;
    t.Ifs.IFS_CenterZ = 10000;
    t.Ifs.PointLocX.fill(12000);
    t.Ifs.PointScale.fill(101);
    t.Ifs.PointAxis.fill(3);
    t.Ifs.PointAngle.fill(-1);
    t.Ifs.PointRelPct.fill(-5);
    ValidateGalaxyType(t);
    EXPECT_EQ(t.Ifs.IFS_Points, 5);
    EXPECT_EQ(t.Ifs.IFS_CenterX, 0);
    EXPECT_EQ(t.Ifs.IFS_CenterZ, 9999);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(t.Ifs.PointLocX[p], 9999);
        EXPECT_EQ(t.Ifs.PointScale[p], 100);
        EXPECT_EQ(t.Ifs.PointAxis[p], 2);
        EXPECT_EQ(t.Ifs.PointAngle[p], 0);
        EXPECT_EQ(t.Ifs.PointRelPct[p], 0);
    }

    // With two points in use, only slots 0 and 1 of PointAxis come down from 3 to 2. A count of -1
    // is raised to 0, so no slot is touched.
    GalaxyType u = OfStyle(8);
    u.Ifs.IFS_Points = 2;
    u.Ifs.PointAxis.fill(3);
    ValidateGalaxyType(u);
    EXPECT_EQ(u.Ifs.PointAxis, (std::array<Integer, 5>{2, 2, 3, 3, 3}));  // slots 2 to 4 not in use

    u.Ifs.IFS_Points = -1;
    ValidateGalaxyType(u);
    EXPECT_EQ(u.Ifs.IFS_Points, 0);
    EXPECT_EQ(u.Ifs.PointAxis, (std::array<Integer, 5>{2, 2, 3, 3, 3}));
}

TEST(Validation, LatticeAtomsCountPointsPerEdge) {
    struct Case {
        const char* what;
        Integer type, x;
        Integer wantType, wantX;
    };
    // AtomType is clamped to 0..11 before AtomX, and the clamped type picks AtomX's bounds. Types
    // 6, 8 and 11 give 1..99, type 3 leaves 150 alone and type 0 allows up to 9999. So type 15
    // becomes 11 and its x of 150 falls to 99.
    for (const auto& c :
         {Case{"lattice type 8, x 0", 8, 0, 8, 1}, Case{"lattice type 8, x 150", 8, 150, 8, 99},
          Case{"shell type 3 keeps x 150", 3, 150, 3, 150},
          Case{"type 15 becomes 11, a lattice", 15, 150, 11, 99}, Case{"type 6, x 20000", 6, 20000, 6, 99},
          Case{"type -2 becomes 0", -2, 20000, 0, 9999}}) {
        GalaxyType t = OfStyle(9);
        t.Molecule.Atoms = 1;
        t.Molecule.AtomType[0] = c.type;
        t.Molecule.AtomX[0] = c.x;
        ValidateGalaxyType(t);
        EXPECT_EQ(t.Molecule.AtomType[0], c.wantType) << c.what;
        EXPECT_EQ(t.Molecule.AtomX[0], c.wantX) << c.what;
    }
}

// An atom count of 40 is lowered to 32, and every slot up to kAtomCount is then in use and
// clamped. For example, element 18 becomes 17 and points 0 becomes 1.
TEST(Validation, AtomsInUseAreClamped) {
    GalaxyType t = OfStyle(9);
    t.Molecule.Atoms = 40;
    t.Molecule.Atom_CenterY = -4;
    t.Molecule.AtomElement.fill(18);
    t.Molecule.AtomPoints.fill(0);
    t.Molecule.AtomRadius.fill(-1);
    t.Molecule.AtomSymRadius.fill(10000);
    ValidateGalaxyType(t);
    EXPECT_EQ(t.Molecule.Atoms, 32);
    EXPECT_EQ(t.Molecule.Atom_CenterY, 0);
    for (int a = 0; a < kAtomCount; ++a) {
        EXPECT_EQ(t.Molecule.AtomElement[a], 17);
        EXPECT_EQ(t.Molecule.AtomPoints[a], 1);
        EXPECT_EQ(t.Molecule.AtomRadius[a], 0);
        EXPECT_EQ(t.Molecule.AtomSymRadius[a], 9999);
    }

    // With one atom, only slot 0 of AtomPoints is lifted. Slot 1 keeps its 0.
    GalaxyType u = OfStyle(9);
    u.Molecule.Atoms = 1;
    u.Molecule.AtomPoints.fill(0);
    ValidateGalaxyType(u);
    EXPECT_EQ(u.Molecule.AtomPoints[0], 1);
    EXPECT_EQ(u.Molecule.AtomPoints[1], 0);  // not in use
}

// Composite 15 is a valid index (16 is refused below). A count of 50 is lowered to 49, and only
// the first 49 member types are brought down to 49. Slot 49, CumWeight and the name are left as
// they are.
TEST(Validation, CompositesKeepAtMost49Members) {
    auto tables = std::make_unique<SettingsTables>();
    CompositeGalaxy& c = tables->Composites[15];
    c.CompGalName = "Pair";
    c.CompGalPct = 10000;
    c.CompGalCount = 50;
    c.CompGalType.fill(60);
    c.CumWeight.fill(-9);
    ASSERT_TRUE(ValidateComposite(*tables, 15));
    EXPECT_EQ(c.CompGalPct, 9999);
    EXPECT_EQ(c.CompGalCount, 49);
    for (int k = 0; k < 49; ++k) EXPECT_EQ(c.CompGalType[k], 49) << k;
    EXPECT_EQ(c.CompGalType[49], 60);  // still in its slot, no longer in use
    EXPECT_EQ(c.CumWeight[0], -9);
    EXPECT_EQ(c.CompGalName, "Pair");

    // This overload validates a loose record. A count of -3 becomes 0, so no member type is
    // clamped and slot 0 keeps -1.
    CompositeGalaxy d;
    d.CompGalPct = -1;
    d.CompGalCount = -3;
    d.CompGalType.fill(-1);
    ValidateComposite(d);
    EXPECT_EQ(d.CompGalPct, 0);
    EXPECT_EQ(d.CompGalCount, 0);
    EXPECT_EQ(d.CompGalType[0], -1);
}

// Galaxy type indexes 0..49 and composite indexes 0..15 are accepted. A refused index returns
// false and changes nothing, so every Radius stays 0 until entry 49 alone is validated.
TEST(Validation, IndexesOutsideTheUserEntriesChangeNothing) {
    auto tables = std::make_unique<SettingsTables>();
    for (Integer index :
         {Integer{-1}, Integer{50}, Integer{65}, Integer{66}, Integer{32767}, Integer{-32768}})
        EXPECT_FALSE(ValidateGalaxyType(*tables, index)) << index;
    for (Integer index : {Integer{-1}, Integer{16}, Integer{32767}})
        EXPECT_FALSE(ValidateComposite(*tables, index)) << index;
    for (const auto& t : tables->GalaxyTypes) EXPECT_EQ(t.Radius, 0);
    EXPECT_TRUE(ValidateGalaxyType(*tables, 49));
    EXPECT_EQ(tables->GalaxyTypes[49].Radius, 1);
    EXPECT_EQ(tables->GalaxyTypes[50].Radius, 0);
    EXPECT_TRUE(ValidateComposite(*tables, 0));
}

TEST(Validation, WindowsFindTheRangesInTheSameTable) {
    struct Case {
        const char* name;
        Integer style;
        double lo, hi;
    };
    // The style argument picks the column: RadSegs is 4..10 for style 2 and 1..99 for style 12.
    // Names from the IFS and atom tables are found too.
    for (const auto& c :
         {Case{"RadSegs", 2, 4, 10}, Case{"RadSegs", 12, 1, 99}, Case{"RadFill", 4, 0, 9999},
          Case{"RadBands", 1, 0, 360}, Case{"RadBFill", 7, 0, 999}, Case{"Radius", 0, 1, 30000},
          Case{"CometSPersist", 0, 0.1f, 0.9999f}, Case{"GalStyle", 0, 0, 9}, Case{"StdLevels", 3, 1, 10},
          Case{"IFS_Points", 0, 0, 5}, Case{"PointAngle", 0, 0, 360}, Case{"Atoms", 0, 0, 32},
          Case{"AtomX", 0, 0, 9999}}) {
        const auto r = GalaxyTypeFieldRange(c.name, c.style);
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->lo, c.lo) << c.name;
        EXPECT_EQ(r->hi, c.hi) << c.name;
    }
    // Fields with no bounded row, composite fields and unknown names give an empty optional.
    for (const char* name :
         {"UniGalName", "StdLevDRad", "StdLevB_A0", "RibbonPhase", "CompGalPct", "nothing"})
        EXPECT_FALSE(GalaxyTypeFieldRange(name).has_value()) << name;
}

// The windows' captions name their fields; the ranges written into them are the rows'.
TEST(Validation, CaptionsTakeTheirRangesFromTheFieldRows) {
    struct Case {
        const char* caption;
        Integer style;
        const char* shown;
    };
    // Each "{Field}" becomes "lo - hi", while "{Field.lo}" or "{Field.hi}" becomes one bound. ":1"
    // shows one decimal, so "{GHW_Ratio:1}" becomes "0.0 - 99.9". An unclosed brace is left as
    // text.
    for (const Case& c : {
             Case{"Radius, Rotation ({Radius.lo}, {Rotation}):", 0, "Radius, Rotation (1, 0 - 30000):"},
             Case{"Levels ({StdLevels.lo}-{StdLevels.hi}), H/W Ratio ({GHW_Ratio:1}):", 0,
                  "Levels (1-10), H/W Ratio (0.0 - 99.9):"},
             Case{"Vertices ({RadSegs}), Scale % ({RadFill}):", 2, "Vertices (4 - 10), Scale % (0 - 100):"},
             Case{"Steps ({RadFill})", 4, "Steps (0 - 9999)"},
             Case{"Persist ({RadBFill}) ({RadBFill.hi})", 7, "Persist (0 - 999) (999)"},
             Case{"Comet Persistence ({CometCPersist}):", 0, "Comet Persistence (0.1 - 0.9999):"},
             Case{"Tilt ({AngleTInc:1}), increment ({HWC_Inc})", 0, "Tilt (0.0 - 360.0), increment (0 - 1)"},
             Case{"No field, {not closed", 0, "No field, {not closed"},
             // The attractor points' and atoms' ranges, from their blocks' tables.
             Case{"Loc X\r\n({PointLocX.lo}-{PointLocX.hi}):", 0, "Loc X\r\n(0-9999):"},
             Case{"Offset ({Atom_CenterX})", 0, "Offset (0 - 9999)"},
         })
        EXPECT_EQ(FillFieldRanges(c.caption, c.style), c.shown) << c.caption;
    // A name that is not a bounded field aborts the process, and the message contains the name.
    // This covers a misspelling as well as a field that validation leaves unclamped.
    EXPECT_DEATH(FillFieldRanges("Hue ({HueRde})"), "HueRde");
    EXPECT_DEATH(FillFieldRanges("Levels ({StdLevDRad})"), "StdLevDRad");  // a field validation leaves
}

TEST(Validation, StyleBoundsMatchTheDocumentedTable) {
    // Styles outside 0..9 use the nearest column: -32768 reads column 0 and 32767 reads column 9.
    EXPECT_EQ(GalaxyTypeFieldRange("RadSegs", 3)->lo, 4);
    EXPECT_EQ(GalaxyTypeFieldRange("RadBands", 3)->hi, 100);
    EXPECT_EQ(GalaxyTypeFieldRange("RadBFill", 7)->hi, 999);
    EXPECT_EQ(GalaxyTypeFieldRange("RadFill", -32768)->hi, 100);  // column 0
    EXPECT_EQ(GalaxyTypeFieldRange("RadSegs", 32767)->hi, 99);    // column 9
}

}  // namespace
}  // namespace orv::settings
