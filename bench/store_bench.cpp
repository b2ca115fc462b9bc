// The settings store on disk: what a full save costs as one batch and as one durable write per
// value, on a temporary store. Run it with TMPDIR on the disk that holds ~/.config for figures that
// match the user's machine; a memory file system hides the cost of each durable commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"
#include "settings/registry.h"
#include "settings/whole_settings.h"

namespace {

constexpr int kValuesPerSave = 5000;

// A fresh folder per benchmark run, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~TempStore() { std::filesystem::remove_all(folder_); }
    orv::platform::StorePaths paths() const { return {folder_ / "settings.db", folder_ / "machine.db"}; }

private:
    std::filesystem::path folder_;
};

// One save's worth of values spread over the sections of 50 galaxy types, as a full save writes.
void writeSave(orv::settings::Registry& registry, int round) {
    for (int i = 0; i < kValuesPerSave; ++i) {
        const std::string section = "Universe\\Galaxy" + std::to_string(i % 50);
        registry.RegWriteString(section, "Value" + std::to_string(i / 50), std::int32_t{i + round});
    }
}

void BM_SaveInOneBatch(benchmark::State& state) {
    TempStore temp;
    orv::platform::SqliteStore store(temp.paths());
    orv::settings::Registry registry(store);
    int round = 0;
    for (auto _ : state) {
        auto batch = registry.Transaction();
        writeSave(registry, round++);
        if (!batch.commit()) state.SkipWithError("the batch did not commit");
    }
    state.SetItemsProcessed(state.iterations() * kValuesPerSave);
}
BENCHMARK(BM_SaveInOneBatch)->Unit(benchmark::kMillisecond);

void BM_SaveAsSingleWrites(benchmark::State& state) {
    TempStore temp;
    orv::platform::SqliteStore store(temp.paths());
    orv::settings::Registry registry(store);
    // The program has read its settings before it saves them, which keeps a read connection open.
    registry.RegWriteString("General", "AnimationType", std::int16_t{0});
    registry.GetSettingInt("General", "AnimationType", 0);
    int round = 0;
    for (auto _ : state) writeSave(registry, round++);
    state.SetItemsProcessed(state.iterations() * kValuesPerSave);
}
BENCHMARK(BM_SaveAsSingleWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadValues(benchmark::State& state) {
    TempStore temp;
    orv::platform::SqliteStore store(temp.paths());
    orv::settings::Registry registry(store);
    {
        auto batch = registry.Transaction();
        writeSave(registry, 0);
        batch.commit();
    }
    for (auto _ : state) {
        for (int i = 0; i < kValuesPerSave; ++i) {
            const std::string section = "Universe\\Galaxy" + std::to_string(i % 50);
            benchmark::DoNotOptimize(registry.GetSettingLong(section, "Value" + std::to_string(i / 50), 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kValuesPerSave);
}
BENCHMARK(BM_LoadValues)->Unit(benchmark::kMillisecond);

// The same load in one read scope, as a whole settings load reads: one snapshot, one connection.
void BM_LoadValuesInOneSnapshot(benchmark::State& state) {
    TempStore temp;
    orv::platform::SqliteStore store(temp.paths());
    orv::settings::Registry registry(store);
    {
        auto batch = registry.Transaction();
        writeSave(registry, 0);
        batch.commit();
    }
    for (auto _ : state) {
        const auto snapshot = registry.ReadSnapshot();
        for (int i = 0; i < kValuesPerSave; ++i) {
            const std::string section = "Universe\\Galaxy" + std::to_string(i % 50);
            benchmark::DoNotOptimize(registry.GetSettingLong(section, "Value" + std::to_string(i / 50), 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kValuesPerSave);
}
BENCHMARK(BM_LoadValuesInOneSnapshot)->Unit(benchmark::kMillisecond);

// Factory set 0 loaded into `tables` and stored in one batch, with the marker or without.
bool storeFactorySet(orv::settings::Registry& registry, orv::settings::SettingsTables& tables,
                     const orv::settings::FactoryGalaxyTables& factory, bool marker) {
    using namespace orv::settings;
    LoadFactorySet(tables, factory, 0);
    auto batch = registry.Transaction();
    return SaveAllGalaxyTypes(registry, tables) && SaveAllComposites(registry, tables) &&
           (!marker || registry.RegWriteString(kGeneralSection, kSettingsMarker, "0")) && batch.commit();
}

// A store of its own holding factory set 0 without the marker, with the tables it was saved from:
// the set-up of the benchmarks that work on a stored factory set.
struct FactoryStore {
    FactoryStore() {
        orv::settings::InitFactoryGalaxyTables(*factory);
        saved = storeFactorySet(registry, *tables, *factory, false);
    }
    TempStore temp;
    orv::platform::SqliteStore store{temp.paths()};
    orv::settings::Registry registry{store};
    std::unique_ptr<orv::settings::FactoryGalaxyTables> factory =
        std::make_unique<orv::settings::FactoryGalaxyTables>();
    std::unique_ptr<orv::settings::SettingsTables> tables = std::make_unique<orv::settings::SettingsTables>();
    bool saved = false;
};

// What every start does to a stored settings file while no marker is saved: the factory set stored
// again in one batch (some 3,400 values and 100 sub-key deletes), then the galaxy types and
// composites loaded back in one read scope.
void BM_StartUpStoreWork(benchmark::State& state) {
    using namespace orv::settings;
    FactoryStore s;
    if (!s.saved) state.SkipWithError("the first save failed");
    for (auto _ : state) {
        if (!storeFactorySet(s.registry, *s.tables, *s.factory, false))
            state.SkipWithError("the save failed");
        const auto snapshot = s.registry.ReadSnapshot();
        LoadAllGalaxyTypes(s.registry, *s.tables, kHiveUser);
        LoadAllComposites(s.registry, *s.tables, kHiveUser);
    }
}
BENCHMARK(BM_StartUpStoreWork)->Unit(benchmark::kMillisecond);

// The check of the settings file every start makes before it opens the store, on an intact file
// that holds the factory set: 0 the quick check alone (as before the marker was expected), 1 with
// the marker expected and found, 2 with the marker expected and missing (the full check runs), 3 with
// the marker found and the full check asked for, as a /C start asks it, 4 as 1 while another
// program holds the file open with a full save in its log (a saver started beside an open window).
void BM_StartCheck(benchmark::State& state) {
    using namespace orv::settings;
    TempStore temp;
    const auto paths = temp.paths();
    {
        orv::platform::SqliteStore store(paths);
        Registry registry(store);
        auto factory = std::make_unique<FactoryGalaxyTables>();
        InitFactoryGalaxyTables(*factory);
        auto tables = std::make_unique<SettingsTables>();
        if (!storeFactorySet(registry, *tables, *factory, state.range(0) != 2))
            state.SkipWithError("the save failed");
    }
    sqlite3* holder = nullptr;
    if (state.range(0) == 4) {
        sqlite3_open(paths.user.c_str(), &holder);
        sqlite3_exec(holder, "SELECT count(*) FROM setting_values", nullptr, nullptr, nullptr);
        orv::platform::SqliteStore store(paths);
        orv::settings::Registry registry(store);
        auto batch = registry.Transaction();
        writeSave(registry, 1);
        if (!batch.commit()) state.SkipWithError("the save failed");
    }
    const auto check =
        state.range(0) == 3 ? orv::platform::StoreCheck::Full : orv::platform::StoreCheck::Quick;
    std::optional<orv::platform::ExpectedRow> expected;
    if (state.range(0) > 0) expected = SettingsMarkerRow();
    for (auto _ : state) {
        if (orv::platform::SalvageDamagedStore(paths.user, "2026-01-02", orv::platform::RenameFile, expected,
                                               check))
            state.SkipWithError("an intact file was salvaged");
    }
    sqlite3_close(holder);
}
BENCHMARK(BM_StartCheck)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The factory step's check on a store that holds the factory set but no marker, as every saver
// start makes it until settings are saved: 0 whether the store holds the set exactly (before), 1
// which values it lacks (now).
void BM_FactoryStepCheck(benchmark::State& state) {
    using namespace orv::settings;
    FactoryStore s;
    if (!s.saved) state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(RegistryHoldsAllRecords(s.registry, *s.tables));
        else
            benchmark::DoNotOptimize(RecordValuesMissing(s.registry, *s.tables).values.size());
    }
}
BENCHMARK(BM_FactoryStepCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the properties window's first opening reads before its welcome shows, on a store that holds
// what the saver's factory step stores (factory set 0 without the marker): whether the store holds
// the user's settings, told from one read, which the welcome's page then takes.
void BM_FirstOpeningCheck(benchmark::State& state) {
    using namespace orv::settings;
    FactoryStore s;
    if (!s.saved) state.SkipWithError("the save failed");
    for (auto _ : state)
        if (FillInMissingFactoryValues(s.registry, *s.tables, *s.factory) != StoredSettings::None)
            state.SkipWithError("the factory step's values were taken for the user's");
}
BENCHMARK(BM_FirstOpeningCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
