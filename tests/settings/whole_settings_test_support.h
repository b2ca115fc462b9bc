// Fakes and helpers shared by the tests of the universe values, the whole-settings operations, the
// template transfer and the migration: an in-memory properties window, a progress target, stores
// that fail on purpose, and comparisons of whole tables.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "persistence_test_support.h"
#include "platform/memory_store.h"
#include "settings/list_box_view.h"
#include "settings/message_box.h"
#include "settings/progress_target.h"
#include "settings/universe_values.h"
#include "settings/whole_settings.h"
#include "settings/whole_settings_view.h"

namespace orv::settings::testing {

// What the universe page shows. A page built empty has none of the controls.
struct PageState {
    std::map<int, std::string> texts;  // only the txtUni boxes that exist
    std::array<std::optional<Integer>, 3> checks{};
    std::optional<std::string> tour;
    std::optional<int> profile;

    // Every control of the table, with empty texts, clear boxes and profile entry 0.
    static PageState AllControls() {
        PageState page;
        for (const UniverseValue& row : kUniverseValues)
            if (row.control == UniverseControl::TextBox) page.texts[row.index] = "";
        page.checks = {Integer{0}, Integer{0}, Integer{0}};
        page.tour = "";
        page.profile = 0;
        return page;
    }
    bool operator==(const PageState&) const = default;

    friend void PrintTo(const PageState& page, std::ostream* out) {
        for (const auto& [index, text] : page.texts) *out << index << "=\"" << text << "\" ";
        for (const auto& check : page.checks)
            *out << "check=" << (check ? std::to_string(*check) : "-") << ' ';
        *out << "tour=\"" << page.tour.value_or("-") << "\" profile=" << page.profile.value_or(-1);
    }
};

// A list whose font gives every character, the blank included, 100 twips.
class RowList : public ListBoxView {
public:
    std::vector<std::string> rows;
    int selected = -1;

    double TextWidth(std::string_view text) const override {
        return 100.0 * static_cast<double>(text.size());
    }
    int ListCount() const override { return static_cast<int>(rows.size()); }
    int ListIndex() const override { return selected; }
    void AddItem(std::string_view text) override { rows.emplace_back(text); }
    void SetItemText(int index, std::string_view text) override { rows.at(index) = text; }
};

// The properties window in memory; the list routines and page selections are recorded. A template
// over the interface it stands in for, so that the configuration windows' fuller view of the same
// window (which extends WholeSettingsView) is faked by the same code.
template <class Form = WholeSettingsView>
class FakeFormOver : public Form {
public:
    PageState page = PageState::AllControls();
    RowList galaxyList;
    std::vector<int> themes;
    std::vector<int> extras;
    std::vector<bool> galaxyListRefreshes;  // the reload argument of each call
    std::vector<bool> compositeListFills;   // the fromRegistry argument of each call

    std::optional<std::string> UniText(int index) const override {
        const auto it = page.texts.find(index);
        return it == page.texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool SetUniText(int index, std::string_view text) override {
        const auto it = page.texts.find(index);
        if (it == page.texts.end()) return false;
        it->second = text;
        return true;
    }
    std::optional<Integer> CheckValue(UniverseCheckBox box) const override {
        return page.checks[static_cast<std::size_t>(box)];
    }
    bool SetCheckValue(UniverseCheckBox box, Integer value) override {
        auto& check = page.checks[static_cast<std::size_t>(box)];
        if (!check) return false;
        check = value;
        return true;
    }
    std::optional<std::string> TourGalaxiesText() const override { return page.tour; }
    bool SetTourGalaxiesText(std::string_view text) override {
        if (!page.tour) return false;
        page.tour = std::string(text);
        return true;
    }
    std::optional<int> UniProfileIndex() const override { return page.profile; }
    bool SetUniProfileIndex(int index) override {
        if (!page.profile || index < 0 || index >= kUniverseProfileEntries) return false;
        page.profile = index;
        return true;
    }

    ListBoxView& UniGalaxyList() override { return galaxyList; }
    void ClearUniGalaxyList() override { galaxyList.rows.clear(), galaxyList.selected = -1; }
    void SetUniGalaxyListIndex(int index) override { galaxyList.selected = index; }
    void SetUniThemeIndex(int index) override { themes.push_back(index); }
    void SetUniExtrasIndex(int index) override { extras.push_back(index); }
    void RefreshUniverseGalaxyList(bool reload) override { galaxyListRefreshes.push_back(reload); }
    void FillCompositeLists(bool fromRegistry) override { compositeListFills.push_back(fromRegistry); }
};
using FakeWholeSettingsView = FakeFormOver<>;

class RecordingProgress : public ProgressTarget {
public:
    std::vector<double> rightEdges;

    double ScaleWidth() const override { return 660; }
    double ScaleHeight() const override { return 20; }
    void FillBox(double, double, double x2, double, Long) override { rightEdges.push_back(x2); }
};

class ShownMessages : public MessageBoxHost {
public:
    std::vector<std::string> texts;
    MessageResult Show(std::string_view text, std::string_view, MessageIcon, MessageButtons) override {
        texts.emplace_back(text);
        return MessageResult::Ok;
    }
};

// A store that refuses the write of one value name (in any section) while `failName` is set, to
// see an operation fail part way through.
class RefusingStore : public platform::MemoryStore {
public:
    std::string failName;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override {
        if (!failName.empty() && name == failName) return false;
        return MemoryStore::write(hive, key, name, value);
    }
};

// A current user's store another program uses at the same time. While `shutOut`, that program
// holds it as an exclusive lock does: every read of the user's branch gives nothing, a read scope
// of it is blocked (readBlocked), and every write and batch is refused as in use. `onRead` runs
// before each read of a value (by its name), `onBatch` once, before the next batch begins: there a
// test ends the lock, or saves as the other program, between two steps of this one.
class ContendedStore : public platform::MemoryStore {
public:
    bool shutOut = false;
    std::function<void(std::string_view name)> onRead;
    std::function<void()> onBatch;

    std::optional<std::string> read(int hive, std::string_view key, std::string_view name) override {
        if (onRead) onRead(name);
        if (shutOut && hive == kHiveUser) return std::nullopt;
        return MemoryStore::read(hive, key, name);
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> readKey(int hive,
                                                                            std::string_view key) override {
        if (shutOut && hive == kHiveUser) return std::nullopt;
        return MemoryStore::readKey(hive, key);
    }
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override {
        return !shutOut && MemoryStore::write(hive, key, name, value);
    }
    bool begin(int hive) override {
        if (const auto hook = std::exchange(onBatch, nullptr)) hook();
        return !shutOut && MemoryStore::begin(hive);
    }
    void beginRead(int hive) override {
        if (hive == kHiveUser && readDepth_++ == 0) blocked_ = shutOut;
    }
    void endRead(int hive) override { readDepth_ -= hive == kHiveUser; }
    bool readBlocked(int hive) const override { return hive == kHiveUser && readDepth_ > 0 && blocked_; }
    platform::StoreFailure lastFailure() const override {
        return shutOut ? platform::StoreFailure::InUse : MemoryStore::lastFailure();
    }

private:
    int readDepth_ = 0;
    bool blocked_ = false;
};

// Every write to the current user's branch lands in the machine-wide branch of `target`, so that
// the ordinary savers can fill a machine-wide store.
class MachineSeeder : public platform::Store {
public:
    explicit MachineSeeder(platform::MemoryStore& target) : target_(&target) {}
    std::optional<std::string> read(int, std::string_view, std::string_view) override { return std::nullopt; }
    bool write(int, std::string_view key, std::string_view name, std::string_view value) override {
        target_->seed(0, key, name, value);
        return true;
    }
    bool deleteSubKey(int, std::string_view, std::string_view) override { return true; }
    bool begin(int) override { return true; }
    bool commit(int) override { return true; }
    void rollback(int) override {}

private:
    platform::MemoryStore* target_;
};

inline void ExpectSameComposite(const CompositeGalaxy& expected, const CompositeGalaxy& actual) {
    EXPECT_EQ(expected.CompGalName, actual.CompGalName);
    EXPECT_EQ(expected.CompGalPct, actual.CompGalPct);
    ASSERT_EQ(expected.CompGalCount, actual.CompGalCount);
    for (int m = 0; m < expected.CompGalCount; ++m) EXPECT_EQ(expected.CompGalType[m], actual.CompGalType[m]);
}

// Every stored field of galaxy types 0 to 49 and composites 0 to 15 equal.
inline void ExpectSameTables(const SettingsTables& expected, const SettingsTables& actual) {
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        SCOPED_TRACE(::testing::Message() << "galaxy type " << i);
        ExpectSameStoredFields(expected.GalaxyTypes[i], actual.GalaxyTypes[i]);
    }
    for (int c = 0; c < kCompositeCount; ++c) {
        SCOPED_TRACE(::testing::Message() << "composite " << c);
        ExpectSameComposite(expected.Composites[c], actual.Composites[c]);
    }
}

// A composite with distinct values inside its ranges.
inline void FillComposite(CompositeGalaxy& composite, int seed) {
    composite.CompGalName = "Composite " + std::to_string(seed);
    composite.CompGalPct = static_cast<Integer>(100 + seed);
    composite.CompGalCount = static_cast<Integer>(2 + seed % 5);
    for (int k = 0; k < composite.CompGalCount; ++k)
        composite.CompGalType[k] = static_cast<Integer>((seed * 3 + k) % kUserGalaxyTypes);
}

// The saver's and the program window's factory step on a store without the marker
// (shell::RunHostLoop): the galaxy types and composites of factory set 0 that the store lacks, and
// nothing else.
inline void RunFactoryStep(Registry& registry, const FactoryGalaxyTables& factory) {
    auto tables = std::make_unique<SettingsTables>();
    ASSERT_TRUE(StoreMissingRecordValues(registry, MissingFactoryValues(registry, *tables, factory).values));
}

// The stored text of a value of the current user, or "<none>".
inline std::string Stored(platform::Store& store, std::string_view section, std::string_view name,
                          int hive = 1) {
    return store.read(hive, SettingsKey(kAppKey, section), name).value_or("<none>");
}

}  // namespace orv::settings::testing
