/*
 * Tests how factory composite galaxies are loaded from their preset texts. Each text is a
 * comma-separated record: a name, a percentage, a member count, then the indices of the member
 * galaxy types. LoadFactoryComposites writes one set's presets, in order, into tables->Composites.
 * LoadCompositePreset parses a single record. The fixture gives each test new tables and the
 * factory type names of both sets. These names turn member indices back into names to check them.
 * The universe profile presets are checked through GetCsvField.
 */
#include "settings/factory_composites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/factory_galaxy_types.h"
#include "settings/validation.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

class FactoryComposites : public ::testing::Test {
protected:
    // The names filled in here let a test map CompGalType indices in a given set to readable
    // names.
    FactoryComposites() { InitFactoryGalaxyTables(factory); }

    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    FactoryGalaxyTables factory;
};

struct CompositeCase {
    Integer set;
    const char* name;
    Integer pct;
    std::vector<std::string> members;  // the names of the member types, major type first
};

// Each composite as published: its members named, so that a wrong index shows as a wrong name.
const std::vector<CompositeCase>& PublishedComposites() {
    // Built once and shared by every test. The entries of each set are in load order, so the n-th
    // entry of a set belongs in Composites[n].
    static const std::vector<CompositeCase> cases = {
        {0,
         "Nested Rings + Comet Core",
         30,
         {"High Activity Comet Core", "Nested Horizontal Rings", "Nested Vertical Rings",
          "Rapidly Rotating Sphere"}},
        {0, "Turbines + Nested Horns", 20, {"Stellar Turbines", "Nested Horns"}},
        {0,
         "Turbine + Shell + Spines",
         15,
         {"Stellar Turbines", "Lattice of Longitudes", "IFS Point:  Central Spines"}},
        {0, "Photon Fountain Cathedral", 10, {"Nebula:  Photon Fountain", "Ellipsoid Cathedral"}},
        {0, "3-Cycle Splines in a Shell", 10, {"Nebula:  3-Cycle Integration", "Lattice of Latitudes"}},
        {0, "Turbines and Starwaves", 10, {"Stellar Turbines", "Starwave:  Hyperbolic / Disks"}},
        {0, "Starwaves in a Shell", 10, {"Starwave:  Hyperbolic / Disks", "Lattice of Latitudes"}},
        {0, "Quasar in Nested Spheres", 10, {"Quasar:  Sphere-Arc Burst", "IFS Point:  Nested Spheres"}},
        {0, "Gravity Cell in Spheres", 5, {"Gravity:  Sparks + Dark Matter", "IFS Point:  Nested Spheres"}},
        {0, "IFS Spines in a Shell", 10, {"IFS Point:  Central Spines", "Lattice of Latitudes"}},
        {0, "Comet Bursts in Spheres", 10, {"Nebula:  Comet Bursts", "Nested Bulbs"}},
        {0, "Crescents and Comets", 10, {"Nebula:  Comet Bursts", "Nebula:  Crescents"}},
        {0, "Gold Galaxy in a Shell", 10, {"IFS Point:  Golden Spirals", "Lattice of Longitudes"}},
        {0, "Quasar and Gravity Cell", 5, {"Quasar:  Cylinder", "Gravity:  Sparks + Dark Matter"}},
        {0, "Hyperbolic Lattice", 15, {"Lattice of Latitudes", "Lattice of Longitudes"}},
        {0, "Multiple Gravity Cells", 5, {"Gravity:  Globe of Crescents", "Gravity:  Sparks + Dark Matter"}},
        {1,
         "Nested Rings / Solid Core",
         15,
         {"Ruby Sphere", "Ring World 500", "Ring World 1000", "Ring World 1500", "Ring World 2000",
          "Ring World 2500"}},
        {1, "Spine Disk Shell", 15, {"Spine-Disk Hybrid", "Polar Hemispheres"}},
        {1, "Hourglass in Shell", 15, {"Cylindrical Hourglass", "Polar Hemispheres"}},
        {1, "Comets in Shells", 10, {"Solar Wind Comets", "Blue-Green Shell", "Polar Hemispheres"}},
        {1, "Nested Shells", 10, {"Polar Hemispheres", "Blue-Green Shell", "Expansive Sphere"}},
        {1, "Disks: YZ Axis Major", 5, {"Disk in YZ Plane", "Disk in XZ Plane"}},
        {1, "Disks: XZ Axis Major", 5, {"Disk in XZ Plane", "Disk in YZ Plane"}},
        {1, "Hourglass-Disk Hybrid", 10, {"Cylindrical Hourglass", "Cylinder-Disk Hybrid"}},
        {1, "Ornament-Shell Hybrid", 10, {"Holiday Ornament", "Polar Hemispheres"}},
        {1, "Dark Matter in a Shell", 10, {"Blue-Green Shell", "Sparkling Dark Matter"}},
        {1, "Big Galaxy / Comet Core", 10, {"Black Hole Comets", "Pancake-Like Disk"}},
        {1, "Bottle Axis / Shell Core", 10, {"Ruby Sphere", "Polar Hemispheres", "Elongated Bottle"}},
        {1,
         "Nested Rings / Comet Core",
         10,
         {"Black Hole Comets", "Ring World 500", "Ring World 1000", "Ring World 1500", "Ring World 2000",
          "Ring World 2500"}},
        {1,
         "Sphere Rings / Shells",
         10,
         {"Black Hole Comets", "Blue-Green Shell", "Polar Hemispheres", "Shell Rings 1000", "Shell Rings 900",
          "Shell Rings 750", "Shell Rings 350"}},
        {1,
         "Sphere Rings / Bottle Axis",
         15,
         {"Elongated Bottle", "Shell Rings 1000", "Shell Rings 900", "Shell Rings 750", "Shell Rings 350"}},
        {1,
         "Sphere Rings / Ornament",
         10,
         {"Holiday Ornament", "Shell Rings 1000", "Shell Rings 900", "Shell Rings 750", "Shell Rings 350"}},
    };
    return cases;
}

TEST_F(FactoryComposites, EachSetNamesTheTypesOfItsOwnSet) {
    for (Integer set = 0; set < kFactorySetCount; ++set) {
        // Loading set 1 over set 0 overwrites each composite. This also shows that nothing from
        // the earlier set is left in the checked fields.
        LoadFactoryComposites(*tables, set);
        Integer c = 0;
        for (const auto& expected : PublishedComposites()) {
            if (expected.set != set) continue;
            const CompositeGalaxy& composite = tables->Composites[c];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(composite.CompGalName, expected.name);
            EXPECT_EQ(composite.CompGalPct, expected.pct);
            // This is an ASSERT so that the member loop below never reads more expected names than
            // there are.
            ASSERT_EQ(composite.CompGalCount, static_cast<Integer>(expected.members.size()));
            for (Integer k = 0; k < composite.CompGalCount; ++k)
                EXPECT_EQ(factory.FactoryGalaxyNames[set][composite.CompGalType[k]], expected.members[k]);
            // Factory composites need no clamping.
            const CompositeGalaxy loaded = composite;
            // ValidateComposite works on the composite at index c in place. The copy taken before
            // the call is what proves that it changed nothing.
            ValidateComposite(*tables, c);
            EXPECT_EQ(composite.CompGalCount, loaded.CompGalCount);
            EXPECT_EQ(composite.CompGalPct, loaded.CompGalPct);
            EXPECT_EQ(composite.CompGalType, loaded.CompGalType);
            ++c;
        }
        // The published list has sixteen composites in each set, and this count must match
        // kFactoryCompositeCount.
        EXPECT_EQ(c, kFactoryCompositeCount);
    }
}

TEST_F(FactoryComposites, APresetWithoutTrailingCommaReadsTheSame) {
    // Preset numbers start at 1. Number 15 is "Sphere Rings / Bottle Axis", which is loaded into
    // Composites[14].
    const std::string preset = GetCompositePresetSet1(15);
    // Without this check the test could pass on a text that ends in a comma. That text would not
    // test how the last member is read at the end of the string.
    ASSERT_NE(preset.back(), ',');
    LoadFactoryComposites(*tables, 1);
    const CompositeGalaxy& composite = tables->Composites[14];
    ASSERT_EQ(composite.CompGalCount, 5);
    const std::vector<Integer> members(composite.CompGalType.begin(), composite.CompGalType.begin() + 5);
    // In set 1's names these are "Elongated Bottle" and then "Shell Rings 1000", "900", "750" and
    // "350". The last index, 30, is the one not followed by a comma.
    EXPECT_EQ(members, (std::vector<Integer>{31, 27, 28, 29, 30}));
}

TEST_F(FactoryComposites, MemberSlotsBeyondTheNewCountKeepTheirIndices) {
    CompositeGalaxy& composite = tables->Composites[1];  // set 0 composite 2 has two members
    // Seven slots are filled with 40 to 46, and CumWeight gets a marker value. Together they show
    // which fields the load writes.
    composite.CompGalCount = 7;
    for (Integer k = 0; k < 7; ++k) composite.CompGalType[k] = static_cast<Integer>(40 + k);
    composite.CumWeight[0] = 123;
    LoadFactoryComposites(*tables, 0);
    EXPECT_EQ(composite.CompGalCount, 2);
    EXPECT_EQ(composite.CompGalType[0], 2);
    EXPECT_EQ(composite.CompGalType[1], 49);
    // Only the two listed members are written. Slots 2 to 6 keep 42 to 46 even though the count is
    // now 2.
    for (Integer k = 2; k < 7; ++k) EXPECT_EQ(composite.CompGalType[k], 40 + k);
    // The load leaves CumWeight alone, so any weights derived from it must be set up elsewhere.
    EXPECT_EQ(composite.CumWeight[0], 123);
}

TEST_F(FactoryComposites, AnUnknownSetEmptiesTheNamesOnly) {
    LoadFactoryComposites(*tables, 0);
    // This is a copy of the set 0 load, used to check which fields the unknown set leaves alone.
    const auto before = tables->Composites;
    for (const Integer set : {Integer{2}, Integer{-1}}) {
        EXPECT_EQ(GetFactoryCompositePreset(set, 1), "");
        LoadFactoryComposites(*tables, set);
        for (Integer c = 0; c < kFactoryCompositeCount; ++c) {
            EXPECT_EQ(tables->Composites[c].CompGalName, "");
            EXPECT_EQ(tables->Composites[c].CompGalPct, before[c].CompGalPct);
            EXPECT_EQ(tables->Composites[c].CompGalCount, before[c].CompGalCount);
            EXPECT_EQ(tables->Composites[c].CompGalType, before[c].CompGalType);
        }
    }
    // Each set's numbers run from 1 to 16, so 0 and 17 give empty texts.
    EXPECT_EQ(GetCompositePresetSet0(0), "");
    EXPECT_EQ(GetCompositePresetSet1(17), "");
}

// A count is clamped to the fifty member slots and to zero. A count that is not a number keeps the
// earlier value. For example, "60" becomes 50, "-4" becomes 0, "50" stays 50, and "x" keeps 3.
TEST(FactoryCompositePreset, CountsAreKeptWithinTheMemberSlots) {
    struct Case {
        const char* count;
        Integer expectedCount;
    };
    std::string members;
    // This adds sixty members, 0 to 49 and then 0 to 9, each after ", ". Whatever the count, the
    // first k members read back as k % 50.
    for (int k = 0; k < 60; ++k) members += ", " + std::to_string(k % 50);
    for (const auto& c : {Case{"60", 50}, Case{"-4", 0}, Case{"50", 50}, Case{"x", 3}}) {
        CompositeGalaxy composite;
        composite.CompGalCount = 3;
        LoadCompositePreset(composite, std::string("Too Many, 10, ") + c.count + members + ",");
        EXPECT_EQ(composite.CompGalCount, c.expectedCount) << c.count;
        EXPECT_EQ(composite.CompGalName, "Too Many");
        for (Integer k = 0; k < composite.CompGalCount; ++k) EXPECT_EQ(composite.CompGalType[k], k % 50);
    }
}

// "ten" leaves CompGalPct at 7. "many" leaves slot 1 at 33, but it still takes up its position, so
// 6 goes into slot 2.
TEST(FactoryCompositePreset, FieldsThatAreNotNumbersLeaveTheirTargets) {
    CompositeGalaxy composite;
    composite.CompGalPct = 7;
    composite.CompGalType = {};
    composite.CompGalType[1] = 33;
    LoadCompositePreset(composite, "Odd One, ten, 3, 4, many, 6,");
    EXPECT_EQ(composite.CompGalName, "Odd One");
    EXPECT_EQ(composite.CompGalPct, 7);
    EXPECT_EQ(composite.CompGalCount, 3);
    EXPECT_EQ(composite.CompGalType[0], 4);
    EXPECT_EQ(composite.CompGalType[1], 33);
    EXPECT_EQ(composite.CompGalType[2], 6);
}

// Only profile 1 changes with the alternate flag, and any non-zero flag counts as on. Field 0 is
// 5000 in the plain form and 2500 in the alternate one.
TEST(UniverseProfiles, ProfileOneAloneHasAVariant) {
    const std::string plain = GetUniverseProfilePreset(1, 0);
    EXPECT_NE(plain, GetUniverseProfilePreset(1, -1));
    EXPECT_EQ(GetUniverseProfilePreset(1, -1), GetUniverseProfilePreset(1, 5));  // any non-zero value
    EXPECT_EQ(GetCsvField(plain, 0), "5000");
    EXPECT_EQ(GetCsvField(GetUniverseProfilePreset(1, 1), 0), "2500");
    for (Integer profile = 2; profile <= kUniverseProfileCount; ++profile)
        EXPECT_EQ(GetUniverseProfilePreset(profile, 0), GetUniverseProfilePreset(profile, 1)) << profile;
    // Profile 8 is read in a later test, while 9, 0 and -1 give empty texts.
    for (const Integer profile : {Integer{0}, Integer{9}, Integer{-1}})
        EXPECT_EQ(GetUniverseProfilePreset(profile, 0), "") << profile;
}

TEST(UniverseProfiles, EveryProfileHasTwentyNineColumnsAndAnEmptyTourList) {
    for (Integer profile = 1; profile <= kUniverseProfileCount; ++profile) {
        for (const Integer alternate : {Integer{0}, Integer{1}}) {
            const std::string preset = GetUniverseProfilePreset(profile, alternate);
            SCOPED_TRACE(preset);
            // Every field before the tour column must hold a value, and the tour column itself
            // must be empty in every preset.
            for (Integer column = 0; column < kUniverseProfileTourColumn; ++column)
                EXPECT_NE(GetCsvField(preset, column), "") << column;
            EXPECT_EQ(GetCsvField(preset, kUniverseProfileTourColumn), "");
            // One field more would be the period's empty field; field 0 again comes after it.
            EXPECT_EQ(GetCsvField(preset, kUniverseProfileColumns + 1), GetCsvField(preset, 0));
        }
    }
}

// The test name takes field 17 as the tour switch and field 27 as the gravity switch.
TEST(UniverseProfiles, ProfileEightTurnsTheTourOffAndGravityOn) {
    const std::string preset = GetUniverseProfilePreset(8, 0);
    EXPECT_EQ(GetCsvField(preset, 17), "0");
    EXPECT_EQ(GetCsvField(preset, 26), "125000");
    EXPECT_EQ(GetCsvField(preset, 27), "1");
}

}  // namespace
}  // namespace orv::settings
