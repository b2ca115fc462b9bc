// A user's own store (values that differ from the factory set) damaged in every way a file can be,
// then started on: the salvage, then the factory step the saver runs. A value on a page the damage
// did not touch must come out of the start as the user had it, and what the salvage says is true.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite_store.h"
#include "settings/factory_galaxy_types.h"
#include "settings/record_persistence.h"
#include "settings/registry.h"
#include "settings/whole_settings.h"
#include "tests/platform/store_test_support.h"

namespace orv::settings {
namespace {

namespace fs = std::filesystem;
using Rows = test::StoredRows;

// The page size the program's store is written with.
constexpr std::size_t kPageSize = 4096;

// The store a user has after changing the factory set: every galaxy type renamed and its levels
// changed, the marker and a universe value stored, all written as the program's save writes them.
void makeUsersStore(const fs::path& file, const FactoryGalaxyTables& factory) {
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Registry registry(store);
    auto tables = std::make_unique<SettingsTables>();
    LoadFactorySet(*tables, factory, 0);
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        tables->GalaxyTypes[i].UniGalName = "Users own galaxy " + std::to_string(i);
        tables->GalaxyTypes[i].StdLevDRad = 300 + i;
    }
    auto batch = registry.Transaction(kHiveUser);
    ASSERT_TRUE(SaveAllGalaxyTypes(registry, *tables));
    ASSERT_TRUE(SaveAllComposites(registry, *tables));
    ASSERT_TRUE(registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue));
    ASSERT_TRUE(registry.RegWriteString("Universe", "Universe_Stars", "4321"));
    ASSERT_TRUE(batch.commit());
}

// A start as the saver's: the salvage with the marker expected, then the factory step.
std::optional<platform::SalvagedStore> start(const fs::path& file, const FactoryGalaxyTables& factory) {
    auto salvaged = platform::SalvageDamagedStore(
        file, "2026-01-02", platform::RenameFile,
        platform::ExpectedRow{SettingsKey(kAppKey, kGeneralSection), std::string(kSettingsMarker)});
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Registry registry(store);
    auto tables = std::make_unique<SettingsTables>();
    if (registry.GetSettingInt(kGeneralSection, kSettingsMarker, -1) == -1) {
        LoadFactorySet(*tables, factory, 0);
        StoreMissingRecordValues(registry, RecordValuesMissing(registry, *tables).values);
    }
    return salvaged;
}

using Span = std::pair<std::size_t, std::size_t>;  // bytes [first, second) the damage took

struct Damage {
    const char* what;
    std::function<std::vector<Span>(std::string&, const test::StoreLayout&)> apply;
};

Span fill(std::string& bytes, std::size_t page, const std::function<char(std::size_t)>& with) {
    for (std::size_t i = 0; i < kPageSize; ++i) bytes[(page - 1) * kPageSize + i] = with(i);
    return {(page - 1) * kPageSize, page * kPageSize};
}

TEST(StoreDamageStartTest, AStartKeepsEveryValueOfAnUndamagedPageAndSaysWhatIsTrue) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    const std::vector<Damage> damages = {
        {"a leaf of random bytes",
         [](std::string& b, const test::StoreLayout& p) {
             return std::vector<Span>{fill(b, p.leaves[3], [](std::size_t i) { return char(i * 131 + 7); })};
         }},
        {"a leaf of zeros",
         [](std::string& b, const test::StoreLayout& p) {
             return std::vector<Span>{
                 fill(b, p.leaves[p.leaves.size() / 2], [](std::size_t) { return '\0'; })};
         }},
        {"the first leaf of random bytes",
         [](std::string& b, const test::StoreLayout& p) {
             return std::vector<Span>{fill(b, p.leaves.front(), [](std::size_t i) { return char(i * 17); })};
         }},
        {"junk in an interior page's header",
         [](std::string& b, const test::StoreLayout& p) {
             const std::size_t page = p.interior.empty() ? p.root : p.interior.front();
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPageSize), 12, '\x7f');
             return std::vector<Span>{{(page - 1) * kPageSize, page * kPageSize}};
         }},
        {"junk in the root's header",
         [](std::string& b, const test::StoreLayout& p) {
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>((p.root - 1) * kPageSize), 12, '\x7f');
             return std::vector<Span>{{(p.root - 1) * kPageSize, p.root * kPageSize}};
         }},
        {"the file header zeroed",
         [](std::string& b, const test::StoreLayout&) {
             std::fill_n(b.begin(), 100, '\0');
             return std::vector<Span>{};
         }},
        {"fifteen bytes flipped in one leaf",
         [](std::string& b, const test::StoreLayout& p) {
             const std::size_t page = p.leaves[p.leaves.size() / 3];
             for (std::size_t i = 0; i < 15; ++i) b[(page - 1) * kPageSize + 300 + i * 211] ^= 0x41;
             return std::vector<Span>{{(page - 1) * kPageSize, page * kPageSize}};
         }},
        {"cut at a page's end",
         [](std::string& b, const test::StoreLayout&) {
             const std::size_t end = b.size();
             b.resize(b.size() / kPageSize * 2 / 3 * kPageSize);
             return std::vector<Span>{{b.size(), end}};
         }},
        {"cut inside a page",
         [](std::string& b, const test::StoreLayout&) {
             const std::size_t end = b.size();
             b.resize(b.size() / kPageSize * 3 / 4 * kPageSize + 1000);
             return std::vector<Span>{{b.size() / kPageSize * kPageSize, end}};
         }},
        {"two leaves swapped",
         [](std::string& b, const test::StoreLayout& p) {
             const std::string before = b;
             const std::size_t x = p.leaves[2], y = p.leaves[p.leaves.size() - 3];
             b.replace((x - 1) * kPageSize, kPageSize, before, (y - 1) * kPageSize, kPageSize);
             b.replace((y - 1) * kPageSize, kPageSize, before, (x - 1) * kPageSize, kPageSize);
             return std::vector<Span>{};
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeUsersStore(file, factory);
        const Rows users = test::StoredRowsOf(file);
        const test::StoreLayout pages = test::StoreLayoutOf(file);
        ASSERT_GT(pages.leaves.size(), 6u);
        const std::string before = test::FileBytes(file);
        std::string bytes = before;
        const std::vector<Span> spans = damage.apply(bytes, pages);
        test::WriteFileBytes(file, bytes);

        const auto salvaged = start(file, factory);
        const Rows after = test::StoredRowsOf(file);
        std::size_t changed = 0, lost = 0;
        for (const auto& [where, value] : users) {
            const std::string record = where.first + where.second + value;
            bool onDamage = false;
            for (const auto& [from, to] : spans)
                onDamage = onDamage ||
                           std::string_view(before).substr(from, to - from).find(record) != std::string::npos;
            const auto found = after.find(where);
            if (found == after.end() || found->second != value) {
                ++lost;
                if (!onDamage) ++changed;
            }
        }
        EXPECT_EQ(changed, 0u) << "values of undamaged pages changed or missing";
        // Pages swapped away from the marker are not looked for by a start that finds it: nothing is
        // written then, and the file keeps every value.
        if (!salvaged) {
            EXPECT_TRUE(spans.empty() && bytes.size() == before.size())
                << "damage that takes values is found";
            continue;
        }
        const std::string message = platform::SalvageMessage(*salvaged);
        if (salvaged->complete) {
            EXPECT_EQ(lost, 0u) << message;
        }
        EXPECT_NE(message.find(std::to_string(salvaged->rows) + " values"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace orv::settings
