/*
 * Tests the factory galaxy-type presets of both sets: the name and percentage tables that
 * InitFactoryGalaxyTables fills, the comma-separated preset texts, and how LoadFactoryGalaxyType,
 * LoadGalaxyTypePreset and LoadFactorySet copy them into SettingsTables records. The fixture fills
 * the factory tables once per test and gives each test its own tables; tests load through Load,
 * then read the record through Type. Several tests seed a record before a load to show which
 * fields a preset writes and which it leaves. The attractor point and atom blocks are checked
 * against their array sizes. Each loaded preset must pass ValidateGalaxyType without any bounded
 * field changing.
 */
#include "settings/factory_galaxy_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <variant>

#include "settings/element_tables.h"
#include "settings/factory_composites.h"
#include "settings/number_text.h"
#include "settings/validation.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

// Fixture shared by the tests that load into SettingsTables; the free-standing TEST cases at the
// end build a GalaxyType of their own instead.
class FactoryGalaxyTypes : public ::testing::Test {
protected:
    // The factory tables are filled before any test body runs, so every Load and every name or
    // percentage check sees both sets.
    FactoryGalaxyTypes() { InitFactoryGalaxyTables(factory); }

    // Returns a reference so a test can seed fields before a load and read what the load changed;
    // the index is not checked here.
    GalaxyType& Type(Integer index) { return tables->GalaxyTypes[index]; }
    void Load(Integer set, Integer index) {
        // An ASSERT inside a helper returns only from the helper, so the calling test goes on
        // after a failed load and reports its own expectations too.
        ASSERT_TRUE(LoadFactoryGalaxyType(*tables, factory, set, index));
    }

    // A fresh, value-initialised table per test; OnlyTheUserEntriesCanBeLoaded and
    // AWholeSetFillsTypesAndComposites rely on untouched entries still holding an empty name.
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    FactoryGalaxyTables factory;
};

// Style and level count of each set-0 type, as published beside its name.
constexpr Integer kSet0Styles[kUserGalaxyTypes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 1,
                                                   1, 1, 1, 2, 2, 4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 6, 7,
                                                   7, 7, 0, 0, 0, 8, 8, 8, 9, 9, 9, 0, 0, 0, 0, 0};
// Indexed like the records, so entry i belongs to preset number i + 1; set 1 presets are instead
// expected at style 0 with one level.
constexpr Integer kSet0Levels[kUserGalaxyTypes] = {1, 1, 1, 1, 4, 1, 8, 5, 1, 1, 1, 8, 8, 1, 1, 1, 1,
                                                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6, 6, 1, 1, 4};

// Columns whose field is a Single; every other column holds a whole number.
const std::set<int> kFractionColumns = {6, 8, 10, 11, 12, 13, 14, 16, 40, 41, 44, 57, 60};

// Every stored field that validation bounds, including the point and atom slots in use.
void ExpectSameStoredFields(const GalaxyType& loaded, const GalaxyType& validated) {
    // Each row's accessor yields a variant of pointers; the visit takes its type from x's
    // alternative and fetches the same alternative from y, so both sides compare as one field
    // type.
    GalaxyType x = loaded, y = validated;  // the rows reach a field through a modifiable record
    for (const GalaxyTypeField& row : kGalaxyTypeFields)
        if (row.range.bounded())
            std::visit([&](auto* f) { EXPECT_EQ(*std::get<decltype(f)>(row.field(y)), *f) << row.fieldName; },
                       row.field(x));
    for (const auto& f : kIfsRanges) EXPECT_EQ(validated.Ifs.*f.member, loaded.Ifs.*f.member) << f.name;
    // Each point member is a whole array (the point tests index it), so every slot is compared,
    // including slots past IFS_Points.
    for (const auto& f : kIfsPointRanges) EXPECT_EQ(validated.Ifs.*f.member, loaded.Ifs.*f.member) << f.name;
    for (const auto& f : kMoleculeRanges)
        EXPECT_EQ(validated.Molecule.*f.member, loaded.Molecule.*f.member) << f.name;
    for (const auto& f : kAtomRanges)
        EXPECT_EQ(validated.Molecule.*f.member, loaded.Molecule.*f.member) << f.name;
}

TEST_F(FactoryGalaxyTypes, NameAndPercentageTablesHoldBothSets) {
    const auto& pct = factory.FactoryGalaxyPct;
    // The set-0 total of 432 is the same sum that AWholeSetFillsTypesAndComposites reads back from
    // UniGalPct after a whole-set load.
    EXPECT_EQ(std::accumulate(pct[0].begin(), pct[0].end(), 0), 432);
    EXPECT_EQ(std::accumulate(pct[1].begin(), pct[1].end(), 0), 206);
    EXPECT_EQ(factory.FactoryGalaxyNames[0][0], "Standard Galaxy");
    EXPECT_EQ(factory.FactoryGalaxyNames[0][13], "Fractal:  Tetrahedron");
    EXPECT_EQ(factory.FactoryGalaxyNames[0][49], "Nested Horns");
    EXPECT_EQ(factory.FactoryGalaxyNames[1][31], "Elongated Bottle");
    // Set 1 defines only the first 32 entries; every later entry must be named "Undefined" and
    // carry no percentage.
    for (Integer i = 32; i < kUserGalaxyTypes; ++i) {
        EXPECT_EQ(factory.FactoryGalaxyNames[1][i], "Undefined") << i;
        EXPECT_EQ(pct[1][i], 0) << i;
    }
    // The nested rings reach a universe only through the set's first composite.
    EXPECT_EQ(pct[0][45], 0);
    EXPECT_EQ(pct[0][46], 0);
    // The set collapses equal names, so a size of kUserGalaxyTypes proves each set-0 name is
    // distinct.
    const std::set<std::string> names(factory.FactoryGalaxyNames[0].begin(),
                                      factory.FactoryGalaxyNames[0].end());
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kUserGalaxyTypes));
}

TEST_F(FactoryGalaxyTypes, PresetTextsAreWellFormed) {
    for (Integer set = 0; set < kFactorySetCount; ++set) {
        for (Integer n = 1; n <= kUserGalaxyTypes; ++n) {
            // Preset numbers run from 1, one above the record index.
            const std::string preset = GetFactoryGalaxyPreset(set, n);
            SCOPED_TRACE(std::to_string(set) + "/" + std::to_string(n));
            ASSERT_FALSE(preset.empty());
            EXPECT_EQ(preset.back(), ',');
            // Column 3 holds the style and column 67 the count of the point or atom block that
            // follows.
            const Integer style = static_cast<Integer>(*ParseSettingNumber(GetCsvField(preset, 3)));
            const int count = static_cast<int>(*ParseSettingNumber(GetCsvField(preset, 67)));
            // Only styles 8 and 9 carry a block: the UD-IFS presets of style 8 and the UD-ATOM
            // presets of style 9.
            EXPECT_EQ(count > 0, style == 8 || style == 9);
            // The 68 fixed columns are followed by 3 centre columns and 7 columns per entry; a
            // count of 5 gives 68 + 3 + 35 = 106 columns.
            const int columns = 68 + (count > 0 ? 3 + 7 * count : 0);
            for (int column = 0; column < columns; ++column) {
                const std::string text = GetCsvField(preset, static_cast<Integer>(column));
                ASSERT_TRUE(ParseSettingNumber(text).has_value()) << column << " '" << text << "'";
                // Only the fixed columns have a known field type; block columns are checked for
                // being numbers, not for being whole.
                if (column < 68 && !kFractionColumns.contains(column)) {
                    EXPECT_EQ(text.find_first_of(".eE"), std::string::npos) << column;
                }
            }
            // These six fixed columns hold "0" in every preset of both sets.
            for (const int unused : {32, 33, 34, 64, 65, 66}) EXPECT_EQ(GetCsvField(preset, unused), "0");
            // The trailing comma's empty field ends the preset.
            EXPECT_EQ(GetCsvField(preset, static_cast<Integer>(columns)), "");
            // A field past the end reads as empty too, so there is nothing after the trailing
            // comma.
            EXPECT_EQ(GetCsvField(preset, static_cast<Integer>(columns + 1)), "");
        }
    }
}

TEST_F(FactoryGalaxyTypes, EveryPresetLoadsWithinTheValidRanges) {
    for (Integer set = 0; set < kFactorySetCount; ++set) {
        for (Integer i = 0; i < kUserGalaxyTypes; ++i) {
            SCOPED_TRACE(std::to_string(set) + "/" + std::to_string(i + 1));
            // The set-1 pass reuses each record the set-0 pass filled; clearing it keeps set-0
            // values out of fields a set-1 preset leaves alone.
            tables->GalaxyTypes[i] = GalaxyType{};
            Load(set, i);
            // A copy taken before validation, which may rewrite Type(i) in place; comparing the
            // two proves validation changed no bounded field.
            const GalaxyType loaded = Type(i);
            EXPECT_EQ(loaded.UniGalName, factory.FactoryGalaxyNames[set][i]);
            EXPECT_EQ(loaded.GalStyle, set == 0 ? kSet0Styles[i] : 0);
            EXPECT_EQ(loaded.StdLevels, set == 0 ? kSet0Levels[i] : 1);
            ASSERT_TRUE(ValidateGalaxyType(*tables, i));
            ExpectSameStoredFields(loaded, Type(i));
        }
    }
}

TEST_F(FactoryGalaxyTypes, TheOlderSetSharesItsEventAndNebulaColumns) {
    for (Integer n = 1; n <= kUserGalaxyTypes; ++n) {
        const std::string preset = GetFactoryGalaxyPresetSet1(n);
        std::string shared;
        for (const Integer column : {25, 26, 27, 28, 29, 30, 31, 50, 51, 52, 53, 54, 55, 56, 57})
            shared += GetCsvField(preset, column) + " ";
        // Each field is followed by one blank, so the expected text ends in a blank too.
        EXPECT_EQ(shared, "0 100 5 60 5 500 0 10 200 1 100 0 1 0 0 ") << n;
    }
}

TEST_F(FactoryGalaxyTypes, PresetsExistForNumbersOneToFiftyOfBothSets) {
    // Numbers outside 1 to 50 and sets other than 0 and 1 give an empty text rather than a preset.
    EXPECT_EQ(GetFactoryGalaxyPreset(0, 0), "");
    EXPECT_EQ(GetFactoryGalaxyPreset(0, 51), "");
    EXPECT_EQ(GetFactoryGalaxyPreset(2, 1), "");
    EXPECT_EQ(GetFactoryGalaxyPreset(-1, 1), "");
    EXPECT_EQ(GetFactoryGalaxyPreset(0, 7), GetFactoryGalaxyPresetSet0(7));
    EXPECT_EQ(GetFactoryGalaxyPreset(1, 1), GetFactoryGalaxyPresetSet1(1));
    // The undefined entries of set 1 repeat its first preset, while entry 32, the last defined
    // one, differs from it.
    EXPECT_EQ(GetFactoryGalaxyPresetSet1(40), GetFactoryGalaxyPresetSet1(1));
    EXPECT_EQ(GetFactoryGalaxyPresetSet1(33), GetFactoryGalaxyPresetSet1(1));
    EXPECT_NE(GetFactoryGalaxyPresetSet1(32), GetFactoryGalaxyPresetSet1(1));
    EXPECT_EQ(GetFactoryGalaxyPresetSet1(51), "");
}

TEST_F(FactoryGalaxyTypes, AnUndefinedEntryOfTheOlderSetIsItsStandardGalaxy) {
    // Record 39 is an "Undefined" entry of set 1, so it is filled with that set's standard galaxy
    // values under the undefined name and a zero percentage.
    Load(1, 39);
    const GalaxyType& t = Type(39);
    EXPECT_EQ(t.UniGalName, "Undefined");
    EXPECT_EQ(t.UniGalPct, 0);
    EXPECT_EQ(t.GalStyle, 0);
    EXPECT_EQ(t.StdLevels, 1);
    EXPECT_EQ(t.Radius, 300);
    EXPECT_EQ(t.ColorMult, 2000);
    EXPECT_FLOAT_EQ(t.RadiusExp, 1.4f);
    EXPECT_FLOAT_EQ(t.AngleTilt, 165);
    EXPECT_FLOAT_EQ(t.AngleTInc, 0.04f);
    EXPECT_FLOAT_EQ(t.HWheelInc, 0.012f);
    EXPECT_EQ(t.PulsarCycles, 5);
    EXPECT_EQ(t.CometFreq, 320);
    EXPECT_FLOAT_EQ(t.CometSPersist, 0.94f);
}

TEST_F(FactoryGalaxyTypes, LevelSettingsAreReadOnlyForSeveralLevels) {
    // The level fields are seeded with values no single-level preset would give.
    GalaxyType& t = Type(0);
    t.StdLevels = 6;
    t.StdLevDRad = 77;
    t.StdLevHSca = 2.5f;
    t.StdLevB_HS = 1;
    t.StdLevB_A0 = 1;
    t.StdLevB_A1 = 0;
    Load(0, 0);
    // A one-level preset writes StdLevels but keeps the other level settings the record already
    // held.
    EXPECT_EQ(t.StdLevels, 1);
    EXPECT_EQ(t.StdLevDRad, 77);
    EXPECT_FLOAT_EQ(t.StdLevHSca, 2.5f);
    EXPECT_EQ(t.StdLevB_HS, 1);
    EXPECT_EQ(t.StdLevB_A0, 1);
    EXPECT_EQ(t.StdLevB_A1, 0);

    // Record 45 is one of the six-level presets, so its load writes every level field.
    Load(0, 45);
    const GalaxyType& rings = Type(45);
    EXPECT_EQ(rings.StdLevels, 6);
    EXPECT_EQ(rings.StdLevDRad, 300);
    EXPECT_FLOAT_EQ(rings.StdLevHSca, 1);
    EXPECT_EQ(rings.StdLevB_HS, 0);
    EXPECT_EQ(rings.StdLevB_A0, 1);
    EXPECT_EQ(rings.StdLevB_A1, 1);
}

TEST_F(FactoryGalaxyTypes, AttractorPointsStayInTheBlockWhenTheCountDrops) {
    GalaxyType& t = Type(39);
    // Atoms seeded above zero shows that loading a style-8 preset empties the atom block.
    t.Molecule.Atoms = 4;
    Load(0, 39);  // "UD-IFS:  Space Station"
    ASSERT_EQ(t.Ifs.IFS_Points, 5);
    EXPECT_EQ(t.Molecule.Atoms, 0);
    EXPECT_EQ(t.Ifs.IFS_CenterY, 500);
    using Points = std::array<Integer, kIfsPointCount>;
    EXPECT_EQ(t.Ifs.PointLocY, (Points{1500, 0, 0, 0, 0}));
    EXPECT_EQ(t.Ifs.PointScale, (Points{33, 50, 50, 50, 50}));
    EXPECT_EQ(t.Ifs.PointAxis, (Points{0, 0, 0, 1, 1}));
    EXPECT_EQ(t.Ifs.PointAngle, (Points{0, 90, 270, 90, 270}));
    EXPECT_EQ(t.Ifs.PointRelPct, (Points{4, 2, 2, 1, 1}));

    // Loading a preset without a block drops IFS_Points to 0 but keeps the point arrays, so the
    // earlier angles remain.
    LoadGalaxyTypePreset(t, GetFactoryGalaxyPreset(0, 1));  // the standard galaxy into the same record
    EXPECT_EQ(t.Ifs.IFS_Points, 0);
    EXPECT_EQ(t.Ifs.PointAngle, (Points{0, 90, 270, 90, 270}));
}

TEST_F(FactoryGalaxyTypes, AFifthPointOfWeightZeroIsStillLoaded) {
    GalaxyType& t = Type(40);
    // Slot 4 seeded with 99: the load must replace these even though the fifth point's weight is
    // zero.
    t.Ifs.PointLocX[4] = t.Ifs.PointScale[4] = t.Ifs.PointRelPct[4] = 99;
    Load(0, 40);  // "UD-IFS:  Twisted Branches"
    ASSERT_EQ(t.Ifs.IFS_Points, 5);
    // Every point array holds 0 in slot 4 after the load, so the count, not a weight, decides
    // which slots are read.
    for (const auto& f : kIfsPointRanges) EXPECT_EQ((t.Ifs.*f.member)[4], 0) << f.name;
}

TEST_F(FactoryGalaxyTypes, AtomsTakeThePointCountOfTheirStructure) {
    GalaxyType& t = Type(42);
    Load(0, 42);  // "UD-ATOM:  Cubic Hydrocarbon"
    // Each atom's AtomPoints comes from its structure type, not from the preset; type 8 gives one
    // point.
    ASSERT_EQ(t.Molecule.Atoms, 3);
    EXPECT_EQ(t.Ifs.IFS_Points, 0);
    for (Integer a = 0; a < 3; ++a) {
        EXPECT_EQ(t.Molecule.AtomType[a], 8);
        EXPECT_EQ(t.Molecule.AtomPoints[a], 1);
    }
    EXPECT_EQ(t.Molecule.AtomElement[1], 6);
    EXPECT_EQ(t.Molecule.AtomX[1], 7);
    EXPECT_EQ(t.Molecule.AtomRadius[2], 15);
    EXPECT_EQ(t.Molecule.AtomSymRadius[2], 100);

    Load(0, 43);  // "UD-ATOM:  Nested Shells": shells of 38, 26, 18, 8 and 6 points, then a core
    ASSERT_EQ(Type(43).Molecule.Atoms, 6);
    const std::array<Integer, 6> points{38, 26, 18, 8, 6, 1};
    for (Integer a = 0; a < 6; ++a) EXPECT_EQ(Type(43).Molecule.AtomPoints[a], points[a]) << a;
    // Record 44 still holds no atoms after its neighbour's load, so a load writes only its own
    // record.
    EXPECT_EQ(Type(44).Molecule.Atoms, 0);
    Load(0, 44);
    EXPECT_EQ(Type(44).Molecule.Atoms, 10);
}

TEST_F(FactoryGalaxyTypes, AnUnknownSetOnlyEmptiesTheBlocks) {
    Load(0, 39);
    // Snapshot of a loaded attractor record to compare against after each unknown-set load.
    const GalaxyType before = Type(39);
    for (const Integer set : {Integer{2}, Integer{-1}}) {
        // Load asserts success, so an unknown set is still accepted; it only empties the blocks.
        Load(set, 39);
        EXPECT_EQ(Type(39).Ifs.IFS_Points, 0);
        EXPECT_EQ(Type(39).Molecule.Atoms, 0);
        // Record 39 already had no atoms, so zeroing IFS_Points is the only expected change to the
        // stored fields.
        GalaxyType expected = before;
        expected.Ifs.IFS_Points = 0;
        ExpectSameStoredFields(expected, Type(39));
        EXPECT_EQ(Type(39).UniGalName, before.UniGalName);
    }
}

TEST_F(FactoryGalaxyTypes, OnlyTheUserEntriesCanBeLoaded) {
    // Record 50 and beyond are composite entries; -1 is below the table.
    for (const Integer index : {Integer{-1}, Integer{50}, Integer{65}}) {
        EXPECT_FALSE(LoadFactoryGalaxyType(*tables, factory, 0, index));
        // Only indices inside the table can be read back; each must still hold its initial empty
        // name.
        if (index >= 0) {
            EXPECT_EQ(tables->GalaxyTypes[index].UniGalName, "");
        }
    }
}

TEST_F(FactoryGalaxyTypes, AWholeSetFillsTypesAndComposites) {
    // Loading set 1 first lets the later set-0 load show that a whole-set load overwrites the
    // composites too.
    LoadFactorySet(*tables, factory, 1);
    EXPECT_EQ(Type(21).UniGalName, "Ring World 500");
    EXPECT_EQ(Type(21).Radius, 500);
    EXPECT_EQ(tables->Composites[0].CompGalName, "Nested Rings / Solid Core");
    LoadFactorySet(*tables, factory, 0);
    Integer total = 0;
    // The cast keeps the running sum in Integer, the type the total is compared as.
    for (Integer i = 0; i < kUserGalaxyTypes; ++i) total = static_cast<Integer>(total + Type(i).UniGalPct);
    EXPECT_EQ(total, 432);
    EXPECT_EQ(tables->Composites[0].CompGalName, "Nested Rings + Comet Core");
    EXPECT_EQ(tables->GalaxyTypes[50].UniGalName, "");  // composite entries are never preset
}

// A style-8 preset with everything but the point block at fixed values, and the count column given.
std::string AttractorPreset(const std::string& count, int points) {
    // Radius-like fixed columns, then style 8 in column 3 so the preset carries a point block.
    std::string preset = "300, 500, 400, 8";
    for (int column = 4; column < 67; ++column) preset += ", 1";
    // The count lands in column 67 and the centre in 68 to 70, so IFS_CenterX reads 10 when the
    // centre is read.
    preset += ", " + count + ", 10, 20, 30";
    for (int p = 0; p < points; ++p)
        for (int k = 0; k < 7; ++k) preset += ", " + std::to_string(100 * p + k);
    return preset + ",";
}

// Shows how the text in column 67 decides how many points are read and whether the centre columns
// are read at all.
TEST(FactoryGalaxyPreset, TheCountColumnDecidesTheBlock) {
    struct Case {
        const char* count;
        Integer expectedCount;
        bool centreRead;
    };
    const Case cases[] = {
        {"2", 2, true},   {"2.5", 2, true},       // nearest, halves to even
        {"0.4", 0, true}, {"3 points", 0, true},  // a leading number above 0, but no count
        {"0", 0, false},  {"-3", 0, false},      {"abc", 0, false},
        {"7", 5, true},   {"40000", 0, true},  // cut to the block; beyond 16 bits, no count
    };
    for (const auto& c : cases) {
        GalaxyType t;
        // IFS_Points and PointLocX are seeded so any slot the load leaves alone still shows -1.
        t.Ifs.IFS_Points = 3;
        t.Ifs.PointLocX = {-1, -1, -1, -1, -1};
        // Seven points are always supplied, so a count above the five slots has more data than
        // fit.
        LoadGalaxyTypePreset(t, AttractorPreset(c.count, 7));
        SCOPED_TRACE(c.count);
        EXPECT_EQ(t.Ifs.IFS_Points, c.expectedCount);
        // The centre is read whenever the column begins with a number above zero, even when no
        // point count results.
        EXPECT_EQ(t.Ifs.IFS_CenterX, c.centreRead ? 10 : 0);
        for (Integer p = 0; p < kIfsPointCount; ++p)
            EXPECT_EQ(t.Ifs.PointLocX[p], p < c.expectedCount ? 100 * p : -1) << p;
    }
}

TEST(FactoryGalaxyPreset, AtomCountsAreCutToTheBlock) {
    std::string preset = "2000, 1000, 2500, 9";
    for (int column = 4; column < 67; ++column) preset += ", 1";
    preset += ", 40, 0, 0, 0";
    // Forty atoms with structure types cycling through 0 to 13, more than the block holds.
    for (int a = 0; a < 40; ++a) preset += ", 6, " + std::to_string(a % 14) + ", 3, 0, 0, 8, 100";
    GalaxyType t;
    // AtomPoints is seeded with -1 so any slot left without a derived count would show.
    t.Molecule.AtomPoints.fill(-1);
    LoadGalaxyTypePreset(t, preset + ",");
    // The count of 40 is cut to kAtomCount, and only that many atoms are read.
    ASSERT_EQ(t.Molecule.Atoms, kAtomCount);
    for (Integer a = 0; a < kAtomCount; ++a)
        EXPECT_EQ(t.Molecule.AtomPoints[a], *GetAtomTypePointCount(a % 14)) << a;
}

TEST(FactoryGalaxyPreset, AnUnknownStructureTypeKeepsThePointCount) {
    std::string preset = "2000, 1000, 2500, 9";
    for (int column = 4; column < 67; ++column) preset += ", 1";
    // Two atoms: the first has structure type 15, the second type 5.
    preset += ", 2, 0, 0, 0, 6, 15, 3, 0, 0, 8, 100, 6, 5, 3, 0, 0, 8, 100,";
    GalaxyType t;
    t.Molecule.AtomPoints = {};
    t.Molecule.AtomPoints[0] = 9;
    LoadGalaxyTypePreset(t, preset);
    EXPECT_EQ(t.Molecule.AtomType[0], 15);
    // Type 15 has no known point count, so the seeded 9 stays, while type 5 gives 38.
    EXPECT_EQ(t.Molecule.AtomPoints[0], 9);
    EXPECT_EQ(t.Molecule.AtomPoints[1], 38);
}

TEST(FactoryGalaxyPreset, ColumnsThatAreNotNumbersOrDoNotFitLeaveTheirFields) {
    GalaxyType t;
    t.Radius = 11;
    t.Rotation = 22;
    t.NewFreq = 33;
    t.GHW_Ratio = 0.5f;
    // Column 0 is "x" and column 1 empty, so neither is a number; column 10 is 1e99 and column 19
    // is 40000.
    LoadGalaxyTypePreset(t, "x, , 400, 0, 0, 1, 100, 1, 100, 1800, 1e99, 1, 1, 0, 0, 0, 0, 3, 0, 40000,");
    EXPECT_EQ(t.Radius, 11);
    EXPECT_EQ(t.Rotation, 22);
    // Column 2 is a plain whole number and is stored.
    EXPECT_EQ(t.Distance, 400);
    EXPECT_FLOAT_EQ(t.GHW_Ratio, 0.5f);  // beyond a Single
    EXPECT_EQ(t.NewFreq, 33);            // beyond 16 bits
}

TEST(FactoryColumns, TheLeadingNumberOfAColumn) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks before the number are skipped and text after it ignored; an exponent without digits
    // ends the number, and a sign apart from its digits reads as 0.
    for (const auto& c : {Case{"3 atoms", 3}, Case{" -2.5e1x", -25}, Case{"abc", 0}, Case{"", 0},
                          Case{".5", 0.5}, Case{"2e", 2}, Case{"+7", 7}, Case{"- 4", 0}})
        EXPECT_DOUBLE_EQ(PresetColumnLeadingNumber(std::string("a,") + c.text + ",b", 1), c.expected)
            << c.text;
}

}  // namespace
}  // namespace orv::settings
