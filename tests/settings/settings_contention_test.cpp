// The whole settings between two programs: another one saving again and again while this one
// loads, and a program killed at any moment of its save. What a load shows and what the store keeps
// always belong to one save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "platform/sqlite_store.h"
#include "settings/whole_settings.h"
#include "tests/platform/store_test_support.h"
#include "whole_settings_test_support.h"

namespace orv::settings {
namespace {

namespace fs = std::filesystem;
using testing::FakeWholeSettingsView;

// The number that marks save `generation` in every part of it.
std::string Mark(int generation) {
    return std::to_string(100 + generation % 800);
}

// Generation `generation` of the settings: every galaxy type and composite named after it, the
// first universe box holding its mark, and a held advanced value (an opened template's) after it.
void FillGeneration(SettingsTables& tables, FakeWholeSettingsView& form, HeldValues& held, int generation) {
    const std::string mark = Mark(generation);
    for (GalaxyType& type : tables.GalaxyTypes) type.UniGalName = "G" + mark;
    for (CompositeGalaxy& composite : tables.Composites) composite.CompGalName = "C" + mark;
    form.page.texts[0] = mark;
    held = {{{std::string(kAdvancedSection), "Adv_FontName"}, "F" + mark}};
}

void Save(const fs::path& file, int generation) {
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Registry registry(store);
    auto tables = std::make_unique<SettingsTables>();
    FakeWholeSettingsView form;
    HeldValues held;
    FillGeneration(*tables, form, held, generation);
    ASSERT_TRUE(SaveAllSettings(registry, *tables, form, held));
}

// Another program that saves one generation after the other, from `first` on, until it is killed.
// Started before this process opens the file: SQLite's locks do not survive a fork.
pid_t StartSaving(const fs::path& file, int first) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Registry registry(store);
    auto tables = std::make_unique<SettingsTables>();
    FakeWholeSettingsView form;
    HeldValues held;
    for (int generation = first;; ++generation) {
        FillGeneration(*tables, form, held, generation);
        SaveAllSettings(registry, *tables, form, held);
    }
}

void Stop(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST(SettingsContentionTest, EveryLoadDuringAnotherProgramsSavesShowsOneSave) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    Save(file, 0);
    const pid_t saver = StartSaving(file, 1);
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Registry registry(store);
    for (int opening = 0; opening < 20; ++opening) {
        auto tables = std::make_unique<SettingsTables>();
        FakeWholeSettingsView form;
        LoadUniverseAndComposites(registry, *tables, form);
        const std::string mark = form.page.texts[0];
        SCOPED_TRACE("opening " + std::to_string(opening) + ", universe of save " + mark);
        EXPECT_EQ(tables->GalaxyTypes[0].UniGalName, "G" + mark);
        EXPECT_EQ(tables->GalaxyTypes[kUserGalaxyTypes - 1].UniGalName, "G" + mark);
        EXPECT_EQ(tables->Composites[kCompositeCount - 1].CompGalName, "C" + mark);
        ::usleep(10 * 1000);
    }
    Stop(saver);
}

// An Accept with an opened template is one batch: a kill at any moment keeps the design and the
// template's advanced values of one save.
TEST(SettingsContentionTest, AProgramKilledDuringASaveLeavesOneWholeSave) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    Save(file, 0);
    std::mt19937 random(std::random_device{}());
    for (int round = 1; round <= 15; ++round) {
        const pid_t saver = StartSaving(file, round * 37);
        ::usleep(std::uniform_int_distribution<int>(5, 80)(random) * 1000);
        Stop(saver);
        platform::SqliteStore store(platform::StorePaths{file, {}});
        Registry registry(store);
        const auto snapshot = registry.ReadSnapshot();
        const std::string mark = registry.GetSettingString("Universe", "Universe_Stars", "");
        EXPECT_EQ(registry.GetSettingString("Universe\\Galaxy49", "_UniGalName", ""), "G" + mark) << round;
        EXPECT_EQ(registry.GetSettingString(kAdvancedSection, "Adv_FontName", ""), "F" + mark) << round;
    }
}

}  // namespace
}  // namespace orv::settings
