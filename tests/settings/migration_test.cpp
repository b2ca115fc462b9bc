/*
 * Tests MigrateSettingsToCurrentUser, which copies the machine-wide settings (hive 0) into the
 * current user's branch (hive 1) when the machine branch carries the marker and the user holds no
 * settings of their own. The fixture seeds the machine branch through a MachineSeeder registry and
 * direct seeds, then runs the copy through a registry over the same store. Tests cover a first
 * copy, a second run that finds the user's marker, user branches that do or do not count as
 * settings, decisions taken under the copy's own write lock, and a copy that fails part way. The
 * outcome is one of Copied, NotNeeded or Failed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"
#include "settings/whole_settings.h"
#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

using testing::ExpectSameTables;
using testing::MachineSeeder;
using testing::RefusingStore;
using testing::RunFactoryStep;
using testing::Stored;

class MigrationTest : public ::testing::Test {
protected:
    // Holds both branches; tests seed it directly and read back what the copy wrote.
    RefusingStore store;
    Registry registry{store};
    // The machine tables stay as the reference that a copied user branch must match.
    std::unique_ptr<SettingsTables> machineTables = std::make_unique<SettingsTables>();
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    // The factory tables are filled once when the fixture is built; the copy is handed them on
    // every call.
    FactoryGalaxyTables factory = [] {
        FactoryGalaxyTables made;
        InitFactoryGalaxyTables(made);
        return made;
    }();

    // Seeds one value under the program's key in the given hive: 0 is the machine branch, 1 the
    // user's.
    void seed(int hive, const char* section, const char* name, const char* value) {
        store.seed(hive, SettingsKey(kAppKey, section), name, value);
    }
    // A machine-wide branch that holds factory set 1, the marker and a few other values.
    void seedMachineSettings() {
        // Set 1 is used so a copied branch can be told apart from set 0 values the factory step or
        // a user might store.
        LoadFactorySet(*machineTables, factory, 1);
        // Saves through this registry land in the machine branch, as the migration expects to find
        // them.
        MachineSeeder seeder(store);
        Registry machine(seeder);
        ASSERT_TRUE(SaveAllGalaxyTypes(machine, *machineTables));
        ASSERT_TRUE(SaveAllComposites(machine, *machineTables));
        seed(0, "General", "AnimationType", "0");
        seed(0, "General\\Main", "WindowSize", "00100002000300004000");
        seed(0, "Universe", "Universe_Galaxy", "250");
        seed(0, "Advanced", "Adv_TimeDelay", "15");
        seed(0, "Advanced", "Adv_RandomMag", "50");
    }
};

TEST_F(MigrationTest, AUserWithoutSettingsGetsTheMachineWideOnesOnce) {
    seedMachineSettings();
    // Counted before the copy to show later that the copy only reads the machine branch.
    const std::size_t machineValues = store.valueCount(0);
    ASSERT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::Copied);

    EXPECT_EQ(Stored(store, "General", "AnimationType"), "0");
    EXPECT_EQ(Stored(store, "General\\Main", "WindowSize"), "00100002000300004000");
    // A value the machine branch lacks is written with its default.
    EXPECT_EQ(Stored(store, "General\\Main", "WindowState"), "0");
    EXPECT_EQ(Stored(store, "Universe", "Universe_Galaxy"), "250");
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "5000");  // absent machine-wide: the default
    EXPECT_EQ(Stored(store, "Advanced", "Adv_TimeDelay"), "15");
    EXPECT_EQ(Stored(store, "Advanced", "FocalLength"), "1.0");
    for (const char* name : {"Adv_Randomize", "Adv_RandomMag", "Adv_RandomExp"})
        EXPECT_EQ(Stored(store, "Advanced", name), "<none>") << name;

    auto reloaded = std::make_unique<SettingsTables>();
    LoadAllGalaxyTypes(registry, *reloaded, kHiveUser);
    LoadAllComposites(registry, *reloaded, kHiveUser);
    // The galaxy types and composites read back from the user branch must equal the machine's
    // set-1 tables.
    ExpectSameTables(*machineTables, *reloaded);
    EXPECT_EQ(store.valueCount(0), machineValues);

    // A second start finds the user's marker and changes nothing, even what the user changed since.
    seed(1, "Universe", "Universe_Galaxy", "3");
    // A user change made after the copy, to show the second run writes nothing.
    const std::size_t userValues = store.valueCount(1);
    EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::NotNeeded);
    EXPECT_EQ(store.valueCount(1), userValues);
    EXPECT_EQ(Stored(store, "Universe", "Universe_Galaxy"), "3");
}

TEST_F(MigrationTest, AUserWithSettingsOrAMachineWithoutThemIsNeverTouched) {
    // Without the marker the machine values are not copied, and the user branch stays empty.
    seed(0, "Universe", "Universe_Galaxy", "250");  // machine-wide values, but no marker
    EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::NotNeeded);
    EXPECT_EQ(store.valueCount(1), 0u);

    seedMachineSettings();
    // A user with values of their own keeps them even though the machine branch has the marker.
    seed(1, "General", "AnimationType", "0");
    seed(1, "Universe", "Universe_Galaxy", "7");
    EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::NotNeeded);
    EXPECT_EQ(store.valueCount(1), 2u);
    EXPECT_EQ(Stored(store, "Universe", "Universe_Galaxy"), "7");
}

// A user's values are theirs with or without the marker (a salvage may lose it, another program
// may delete it): the copy writes over none of them. A branch that holds only the welcome's record,
// a window's place or what the saver's factory step stored holds no settings, and gets the copy.
TEST_F(MigrationTest, AUsersValuesWithoutTheMarkerAreNeverWrittenOver) {
    // A user branch that holds a full factory set, a universe value and a window size, but no
    // marker.
    const auto userTypes = [this] {
        auto mine = std::make_unique<SettingsTables>();
        LoadFactorySet(*mine, factory, 0);
        ASSERT_TRUE(SaveAllGalaxyTypes(registry, *mine));
        ASSERT_TRUE(SaveAllComposites(registry, *mine));
        seed(1, "Universe", "Universe_Galaxy", "7");
        seed(1, "General\\Main", "WindowSize", "00500006000700008000");
    };
    const struct {
        const char* what;
        std::function<void()> seedUser;
        MigrationResult result;
    } cases[] = {
        {"every value but the marker", userTypes, MigrationResult::NotNeeded},
        {"one galaxy type's name", [this] { seed(1, "Universe\\Galaxy0", "_UniGalName", "Mine"); },
         MigrationResult::NotNeeded},
        {"only one universe value", [this] { seed(1, "Universe", "Universe_Stars", "1234"); },
         MigrationResult::NotNeeded},
        {"only one advanced value", [this] { seed(1, "Advanced", "Adv_FontSize", "33"); },
         MigrationResult::NotNeeded},
        {"only the window placement", [this] { seed(1, "General\\Main", "WindowState", "2"); },
         MigrationResult::Copied},
        {"the welcome's record alone", [this] { seed(1, "General", "ResetSettings", "1"); },
         MigrationResult::Copied},
        {"the saver's factory step alone", [this] { RunFactoryStep(registry, factory); },
         MigrationResult::Copied},
        {"the factory step and one universe value",
         [this] {
             RunFactoryStep(registry, factory);
             seed(1, "Universe", "Universe_Stars", "1234");
         },
         MigrationResult::NotNeeded},
        {"the factory step and a galaxy type's name of the user's",
         [this] {
             RunFactoryStep(registry, factory);
             seed(1, "Universe\\Galaxy7", "_UniGalName", "Mine");
         },
         MigrationResult::NotNeeded},
        {"the factory step and a window's placement",
         [this] {
             RunFactoryStep(registry, factory);
             seed(1, "General\\Levels", "WindowSize", "00500006000700008000");
         },
         MigrationResult::Copied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store empties both branches so each case starts from the same seeded machine
        // branch.
        store = RefusingStore();
        seedMachineSettings();
        c.seedUser();
        // Snapshot of the user branch; NotNeeded must leave it exactly as seeded.
        const auto before = store.values(1);
        EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), c.result);
        if (c.result == MigrationResult::NotNeeded) {
            EXPECT_EQ(store.values(1), before);
        } else {
            // A copy must replace the user's branch with the machine's values and tables.
            EXPECT_EQ(Stored(store, "Universe", "Universe_Galaxy"), "250");
            auto copied = std::make_unique<SettingsTables>();
            LoadAllGalaxyTypes(registry, *copied, kHiveUser);
            LoadAllComposites(registry, *copied, kHiveUser);
            ExpectSameTables(*machineTables, *copied);
        }
    }
}

// The copy decides under the write lock of its own batch: settings of the user's that another
// program's lock kept from a first look, or that another program stored since, are never written
// over. A new user's store that the lock kept from the first look gets the copy once it reads.
TEST_F(MigrationTest, TheCopyDecidesUnderItsOwnWriteLock) {
    const struct {
        const char* what;
        bool usersOwn;              // the user's settings stored before
        bool shutOutUntilTheBatch;  // another program's lock keeps every read out until the batch
        bool storedBeforeTheBatch;  // another program stores the user's settings before the batch
        MigrationResult result;
    } cases[] = {
        {"the user's, read only under the lock", true, true, false, MigrationResult::NotNeeded},
        {"stored by another program before the batch", false, false, true, MigrationResult::NotNeeded},
        {"a new user's, read only under the lock", false, true, false, MigrationResult::Copied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A store that can keep reads out and calls onBatch when the copy opens its write batch.
        testing::ContendedStore contended;
        Registry user(contended);
        const auto usersSettings = [&] {
            contended.seed(1, SettingsKey(kAppKey, "General"), "AnimationType", "0");
            contended.seed(1, SettingsKey(kAppKey, "Universe"), "Universe_Galaxy", "7");
        };
        LoadFactorySet(*machineTables, factory, 1);
        MachineSeeder seeder(contended);
        Registry machine(seeder);
        ASSERT_TRUE(SaveAllGalaxyTypes(machine, *machineTables));
        contended.seed(0, SettingsKey(kAppKey, "General"), "AnimationType", "0");
        contended.seed(0, SettingsKey(kAppKey, "Universe"), "Universe_Galaxy", "250");
        if (c.usersOwn) usersSettings();
        // While shut out, the copy's first look finds nothing and the decision falls to the check
        // inside the batch.
        contended.shutOut = c.shutOutUntilTheBatch;
        // Runs as the batch opens: the lock lifts, and the case may store the user's values just
        // before the copy decides.
        contended.onBatch = [&] {
            contended.shutOut = false;
            if (c.storedBeforeTheBatch) usersSettings();
        };
        EXPECT_EQ(MigrateSettingsToCurrentUser(user, *tables, factory), c.result);
        // Universe_Galaxy reads 250 after a copy and the user's 7 otherwise.
        EXPECT_EQ(Stored(contended, "Universe", "Universe_Galaxy"),
                  c.result == MigrationResult::Copied ? "250" : "7");
        if (c.result != MigrationResult::Copied) {
            // A declined copy leaves exactly the two values of usersSettings.
            EXPECT_EQ(contended.valueCount(1), 2u);
        }
    }
}

TEST_F(MigrationTest, ACopyThatStopsPartWayStoresNothingAndRunsAgainNextTime) {
    seedMachineSettings();
    // Each name makes a write fail at a different stage: a universe value, a galaxy type, a
    // composite and a general value.
    for (const char* failing : {"Universe_GS_Idx", "Galaxy_Atoms", "_CompGalPct", "AnimationType"}) {
        SCOPED_TRACE(failing);
        store.failName = failing;
        EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::Failed);
        // Any failure leaves the user branch empty, so no partial copy or marker stays behind.
        EXPECT_EQ(store.valueCount(1), 0u);
    }
    store.failName.clear();
    // With the failure cleared, the next run finds no marker and copies.
    EXPECT_EQ(MigrateSettingsToCurrentUser(registry, *tables, factory), MigrationResult::Copied);
    EXPECT_EQ(Stored(store, "General", "AnimationType"), "0");
}

}  // namespace
}  // namespace orv::settings
