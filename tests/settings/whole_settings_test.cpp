#include "settings/whole_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/factory_composites.h"
#include "settings/record_persistence.h"
#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

using testing::ExpectSameTables;
using testing::FakeWholeSettingsView;
using testing::FillComposite;
using testing::FillDistinct;
using testing::RefusingStore;
using testing::ShownMessages;
using testing::Stored;

class WholeSettingsTest : public ::testing::Test {
protected:
    RefusingStore store;
    ShownMessages messages;
    Registry registry{store, &messages};
    std::unique_ptr<SettingsTables> tables = std::make_unique<SettingsTables>();
    FakeWholeSettingsView form;

    void SetUp() override {
        for (int i = 0; i < kUserGalaxyTypes; ++i) FillDistinct(tables->GalaxyTypes[i], i);
        for (int c = 0; c < kCompositeCount; ++c) FillComposite(tables->Composites[c], c);
        form.page.texts[0] = "1234";
        form.page.profile = 9;
    }
};

TEST_F(WholeSettingsTest, ASaveStoresTheMarkerTheUniverseAndEveryRecord) {
    ASSERT_TRUE(SaveAllSettings(registry, *tables, form));
    EXPECT_EQ(Stored(store, "General", "AnimationType"), "0");
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "1234");
    EXPECT_TRUE(messages.texts.empty());

    // What was saved loads back in one load: the galaxy types as validated on saving, the universe
    // values and the composites, and the window's lists are filled from what was loaded.
    auto loaded = std::make_unique<SettingsTables>();
    FakeWholeSettingsView reopened;
    LoadUniverseAndComposites(registry, *loaded, reopened);
    ExpectSameTables(*tables, *loaded);
    EXPECT_EQ(reopened.page.texts[0], "1234");
    EXPECT_EQ(reopened.page.profile, 9);
    EXPECT_EQ(reopened.galaxyListRefreshes, std::vector<bool>{false});
    EXPECT_EQ(reopened.compositeListFills, std::vector<bool>{true});
}

TEST_F(WholeSettingsTest, AReadOnlyStoreGetsNothingAndTheUserIsTold) {
    store.seed(1, SettingsKey(kAppKey, "Universe"), "Universe_Stars", "777");
    store.setReadOnly(true);
    EXPECT_FALSE(SaveAllSettings(registry, *tables, form));
    EXPECT_EQ(store.valueCount(1), 1u);
    EXPECT_EQ(Stored(store, "Universe", "Universe_Stars"), "777");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].starts_with("The settings store is read-only."));
}

// The user's settings are the marker, a universe value, a value of a galaxy type or composite and
// an advanced value; neither the note of a first opening nor a window's place is one. A store
// holding only those is a new user's.
TEST_F(WholeSettingsTest, StoredSettingsAreTheValuesAWholeSaveWouldReplace) {
    const struct {
        const char* section;
        const char* name;
        StoredSettings found;
    } cases[] = {
        {"", "", StoredSettings::None},
        {"General", "ResetSettings", StoredSettings::None},
        {"General\\Main", "WindowSize", StoredSettings::None},
        {"General", "AnimationType", StoredSettings::Some},
        {"Universe", "Universe_GS_Idx", StoredSettings::Some},
        {"Universe\\Galaxy49", "Galaxy_Rotation", StoredSettings::Some},
        {"Universe\\CompGal15", "_CompGalName", StoredSettings::Some},
        {"Advanced", "LockMessage", StoredSettings::Some},
    };
    auto factory = std::make_unique<FactoryGalaxyTables>();
    InitFactoryGalaxyTables(*factory);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.name);
        store = RefusingStore();
        if (*c.name) store.seed(1, SettingsKey(kAppKey, c.section), c.name, "");
        EXPECT_EQ(FindStoredSettings(registry, *factory), c.found);
    }
}

// What the saver's factory step stores (the galaxy types and composites of factory set 0) is no
// user's settings, nor is a window's place beside it; any value of the user's beside it is, a
// galaxy-type or composite value with another text than the step's too.
TEST_F(WholeSettingsTest, TheFactoryStepsOwnValuesAreNoUsersSettings) {
    const struct {
        const char* section;
        const char* name;
        const char* text;
        StoredSettings found;
    } cases[] = {
        {"", "", "", StoredSettings::None},
        {"Universe", "Universe_Stars", "1234", StoredSettings::Some},
        {"Universe\\Galaxy7", "_UniGalName", "Mine", StoredSettings::Some},
        {"Universe\\CompGal3", "_CompGalPct", "7", StoredSettings::Some},
        {"General\\Levels", "WindowState", "2", StoredSettings::None},
        {"Advanced", "Adv_FontSize", "20", StoredSettings::Some},
    };
    auto factory = std::make_unique<FactoryGalaxyTables>();
    InitFactoryGalaxyTables(*factory);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.name + " " + c.text);
        store = RefusingStore();
        testing::RunFactoryStep(registry, *factory);
        ASSERT_GT(store.valueCount(1), 3000u);
        if (*c.name) store.seed(1, SettingsKey(kAppKey, c.section), c.name, c.text);
        EXPECT_EQ(FindStoredSettings(registry, *factory), c.found);
    }
}

// A value this program wrote itself while it kept its writes counts for none as long as it holds
// what was written; another program's text over it, or one written before, counts.
TEST_F(WholeSettingsTest, ValuesThisProgramWroteItselfAreNoneOfTheUsersSettings) {
    auto factory = std::make_unique<FactoryGalaxyTables>();
    InitFactoryGalaxyTables(*factory);
    registry.RegWriteString("Universe", "Universe_Stars", "1234");
    {
        const Registry::OwnWrites own(registry);
        EXPECT_EQ(FindStoredSettings(registry, *factory), StoredSettings::Some);
        store = RefusingStore();
        registry.RegWriteString("General\\Advanced", "WindowSize", "00500006000700008000");
        registry.RegWriteString("Advanced", "Adv_FontSize", "33");
        registry.RegWriteString("Universe\\Galaxy7", "_UniGalName", "Mine");
        EXPECT_EQ(FindStoredSettings(registry, *factory), StoredSettings::None);
        store.seed(1, SettingsKey(kAppKey, "Advanced"), "Adv_FontSize", "44");
        EXPECT_EQ(FindStoredSettings(registry, *factory), StoredSettings::Some);
    }
    store = RefusingStore();
    registry.RegWriteString("Advanced", "Adv_FontSize", "33");
    EXPECT_EQ(FindStoredSettings(registry, *factory), StoredSettings::Some);
}

// The writability test passes, yet the store refuses part of the save: the user is told all the
// same, as nothing they asked to save was saved.
TEST_F(WholeSettingsTest, ASaveThatFailsPartWayLeavesTheStoreAsItWasAndTellsTheUser) {
    // Each failing value is written in a later step than the one before it; the held values come
    // last, in the same batch.
    const HeldValues held{{{"Advanced", "Adv_FontName"}, "Courier"}, {{"Advanced", "Adv_TimeDelay"}, "9"}};
    for (const char* failing : {"Universe_GravFrame", "Galaxy_Atoms", "_CompGalPct", "Adv_TimeDelay"}) {
        SCOPED_TRACE(failing);
        RefusingStore fresh;
        ShownMessages told;
        Registry freshRegistry(fresh, &told);
        fresh.seed(1, SettingsKey(kAppKey, "General"), "TestRegWrite", "1");
        fresh.seed(1, SettingsKey(kAppKey, "Universe"), "Universe_Stars", "777");
        fresh.failName = failing;
        EXPECT_FALSE(SaveAllSettings(freshRegistry, *tables, form, held));
        EXPECT_EQ(fresh.valueCount(1), 2u);
        EXPECT_EQ(Stored(fresh, "General", "AnimationType"), "<none>");
        EXPECT_EQ(Stored(fresh, "Universe", "Universe_Stars"), "777");
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_TRUE(told.texts[0].starts_with("The Property settings could not be saved.")) << told.texts[0];
    }
}

class FactoryResetTest : public WholeSettingsTest, public ::testing::WithParamInterface<Integer> {
protected:
    FactoryGalaxyTables factory;
    void SetUp() override {
        WholeSettingsTest::SetUp();
        InitFactoryGalaxyTables(factory);
    }
};

TEST_P(FactoryResetTest, LoadsTheSetIntoMemoryAndTheWindowAndHoldsTheAdvancedDefaults) {
    const Integer set = GetParam();
    ASSERT_TRUE(SaveAllSettings(registry, *tables, form));
    store.seed(1, SettingsKey(kAppKey, "Advanced"), "Adv_TimeDelay", "5");
    const std::size_t storedBefore = store.valueCount(1);
    const std::string savedName = tables->GalaxyTypes[0].UniGalName;
    form.galaxyList.rows = {"old row"};

    // The presets leave some fields as they were (the levels of a one-level type), so the reset
    // must give what loading the set over the same tables gives.
    auto expected = std::make_unique<SettingsTables>(*tables);
    LoadFactorySet(*expected, factory, set);

    // An opened template's values, held before the reset, give way to the factory set's.
    HeldValues held{{{"Advanced", "Adv_TimeDelay"}, "9"}, {{"Advanced", "Adv_FontName"}, "Courier"}};
    ASSERT_TRUE(ResetToFactorySettings(*tables, factory, form, set, held));
    ExpectSameTables(*expected, *tables);

    ASSERT_EQ(form.galaxyList.rows.size(), 50u);
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        const std::string& row = form.galaxyList.rows[i];
        EXPECT_TRUE(row.starts_with(factory.FactoryGalaxyNames[set][i])) << row;
        EXPECT_TRUE(row.ends_with(" " + std::to_string(factory.FactoryGalaxyPct[set][i]))) << row;
    }
    EXPECT_EQ(form.galaxyList.selected, 0);
    EXPECT_EQ(form.themes, (std::vector<int>{0, 1}));
    EXPECT_EQ(form.extras, std::vector<int>{0});

    // The store is as it was until the next save, which stores the held advanced defaults with the
    // rest: a Cancel keeps the old design with its own advanced values.
    EXPECT_EQ(store.valueCount(1), storedBefore);
    EXPECT_EQ(Stored(store, "Advanced", "Adv_TimeDelay"), "5");
    EXPECT_EQ(Stored(store, "Universe\\Galaxy0", "_UniGalName"), savedName);
    EXPECT_EQ(Stored(store, "Universe\\CompGal0", "_CompGalName"), "Composite 0");
    EXPECT_EQ(held, AdvancedDefaults());
    EXPECT_EQ(held.size(), kAdvancedValues.size());
    ASSERT_TRUE(SaveAllSettings(registry, *tables, form, held));
    for (const AdvancedValue& value : kAdvancedValues)
        EXPECT_EQ(Stored(store, "Advanced", value.name), value.def) << value.name;
}

INSTANTIATE_TEST_SUITE_P(BothSets, FactoryResetTest, ::testing::Values(Integer{0}, Integer{1}));

TEST_F(FactoryResetTest, TheOlderSetListsItsUndefinedTypesWithWeightZero) {
    HeldValues held;
    ASSERT_TRUE(ResetToFactorySettings(*tables, factory, form, 1, held));
    // "Undefined" is 900 twips wide and a blank 100: 15 blanks reach the 2400-twip column.
    EXPECT_EQ(form.galaxyList.rows[39], "Undefined" + std::string(15, ' ') + "0");
}

TEST_F(FactoryResetTest, AnUnknownSetChangesNothing) {
    const GalaxyType before = tables->GalaxyTypes[3];
    HeldValues held{{{"Advanced", "Adv_TimeDelay"}, "9"}};
    EXPECT_FALSE(ResetToFactorySettings(*tables, factory, form, 2, held));
    testing::ExpectSameStoredFields(before, tables->GalaxyTypes[3]);
    EXPECT_EQ(held.size(), 1u);
    EXPECT_TRUE(form.themes.empty());
}

TEST(LockMessageText, TrimsAndCutsTheMessageToAHundredCharactersNeverInsideOne) {
    EXPECT_EQ(LockMessageText(" Hello "), "Hello");
    EXPECT_EQ(LockMessageText(std::string(150, 'x')), std::string(100, 'x'));
    // 99 letters and then two-byte characters: the cut falls after the first of them.
    const std::string accented = std::string(99, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    EXPECT_EQ(LockMessageText(accented), std::string(99, 'a') + "\xC3\xA9");
    EXPECT_EQ(LockMessageText(std::string(100, 'y')), std::string(100, 'y'));
    EXPECT_EQ(LockMessageText(std::string(99, 'z') + "  end"), std::string(99, 'z'));
    // A line break the cut leaves at the end, whole or split after its CR, goes with it.
    EXPECT_EQ(LockMessageText(std::string(99, 'c') + "\r\nend"), std::string(99, 'c'));
    EXPECT_EQ(LockMessageText("top\r\n" + std::string(93, 'd') + "\r\nend"),
              "top\r\n" + std::string(93, 'd'));
}

// Every reader of an advanced value goes through its row: the default when nothing is stored, the
// stored text through the reader of the row's width, the row's range where a reader keeps to it.
TEST(AdvancedValueReaders, ReadTheRowsDefaultsStoredValuesAndRanges) {
    platform::MemoryStore store;
    Registry registry(store);
    EXPECT_EQ(ReadAdvancedLong(registry, advanced::kTimeDelay), 40);
    EXPECT_EQ(ReadAdvancedSingle(registry, advanced::kFocalLength), 1.0f);
    EXPECT_EQ(ReadAdvancedText(registry, advanced::kFontName), "Arial");
    EXPECT_EQ(ReadAdvancedInt(registry, advanced::kFontHue), 180);
    EXPECT_FALSE(ReadAdvancedSwitch(registry, advanced::kWinResize));

    ASSERT_TRUE(registry.RegWriteString(kAdvancedSection, "Adv_TimeDelay", "5000"));
    ASSERT_TRUE(registry.RegWriteString(kAdvancedSection, "FocalLength", "99"));
    ASSERT_TRUE(registry.RegWriteString(kAdvancedSection, "Adv_RandomMag", "0"));
    ASSERT_TRUE(registry.RegWriteString(kAdvancedSection, "Adv_WinResize", "1"));
    EXPECT_EQ(ReadAdvancedLong(registry, advanced::kTimeDelay), 5000);  // the frame delay is not kept
    EXPECT_EQ(ReadAdvancedSingleInRange(registry, advanced::kFocalLength), 10.0f);
    EXPECT_EQ(ReadAdvancedIntInRange(registry, advanced::kRandomMag), 1);
    EXPECT_TRUE(ReadAdvancedSwitch(registry, advanced::kWinResize));
}

// A switch means the same to every reader (the engine, the hosts, the windows): on when its stored
// number is not 0, as another program or an older file may have written it; a text that is no
// number gives the switch's default.
TEST(AdvancedValueReaders, ASwitchIsOnWhenItsStoredNumberIsNotZero) {
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true},   {"0", false},    {"2", true},   {"-1", true},   {"1.0", true}, {"0.2", true},
                 {" 1 ", true}, {"40000", true}, {"1\r", true}, {"0.0", false}, {"on", false}, {"", false}};
    for (const AdvancedValue* row :
         {&advanced::kWinResize, &advanced::kMouseMove, &advanced::kDispBackG, &advanced::kRandomize}) {
        for (const auto& c : cases) {
            platform::MemoryStore store;
            Registry registry(store);
            ASSERT_TRUE(registry.RegWriteString(kAdvancedSection, row->name, c.stored));
            EXPECT_EQ(ReadAdvancedSwitch(registry, *row), c.on) << row->name << " \"" << c.stored << '"';
        }
    }
}

TEST(AdvancedValueReaders, EveryNamedRowIsTheTablesAndAnUnknownNameFailsLoudly) {
    static_assert(&advanced::kDispBackG == &kAdvancedValues[8]);
    for (const AdvancedValue& row : kAdvancedValues) EXPECT_EQ(&AdvancedValueNamed(row.name), &row);
    const std::string typo = "Adv_TimeDealy";
    EXPECT_DEATH(AdvancedValueNamed(typo), "Adv_TimeDealy");
}

}  // namespace
}  // namespace orv::settings
