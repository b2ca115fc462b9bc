// A user's own store (values that differ from the factory set) damaged in every way a file can be,
// or with later saves still in its write-ahead log, in every way the log can be, then started on as
// the saver and as the properties window: the salvage, then the factory step. A value on a page or
// log frame the damage did not touch must come out of the start as the user had it, and what the
// salvage says is true.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "settings/factory_galaxy_types.h"
#include "settings/known_rows.h"
#include "settings/record_persistence.h"
#include "settings/registry.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "shell/user_store.h"
#include "tests/platform/store_test_support.h"

namespace orv::settings {
namespace {

namespace fs = std::filesystem;
using Rows = test::StoredRows;

// The page size the program's store is written with, and a log frame's size: its header and a page.
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + kPageSize;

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

// Three later saves of the user's, each a commit of its own, left in the write-ahead log as a
// program killed while another one kept the file open leaves them.
void addSavesInLog(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    for (const char* sql : {"UPDATE setting_values SET value = value || ' again' WHERE name LIKE '%Name'",
                            "UPDATE setting_values SET value = value || '1' WHERE name LIKE '%DRad'",
                            "UPDATE setting_values SET value = value || '2' WHERE name LIKE '%Sca'"}) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        ASSERT_GT(sqlite3_changes(db), 0) << sql;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// How a start opens the store: as the saver's, which checks the file quickly, as the properties
// window's (/C), or as the program window's, which opens the properties window on a key; each as
// the program's start-up opens it.
enum class Opening { Saver, Properties, ProgramWindow };

shell::StartMode modeOf(Opening opening) {
    switch (opening) {
        case Opening::Saver:
            return shell::StartMode::Saver;
        case Opening::Properties:
            return shell::StartMode::Configuration;
        case Opening::ProgramWindow:
            break;
    }
    return shell::StartMode::ProgramWindow;
}

const char* nameOf(Opening opening) {
    switch (opening) {
        case Opening::Saver:
            return "the saver's start";
        case Opening::Properties:
            return "the properties window's start";
        case Opening::ProgramWindow:
            break;
    }
    return "the program window's start";
}

// A start: the store opened as start-up opens it, then the saver's factory step or the window's.
std::optional<platform::SalvagedStore> start(const fs::path& file, const FactoryGalaxyTables& factory,
                                             Opening opening) {
    shell::OpenedUserStore opened =
        shell::OpenUserStore(platform::StorePaths{file, {}}, modeOf(opening), "2026-01-02");
    Registry registry(*opened.store);
    auto tables = std::make_unique<SettingsTables>();
    if (registry.GetSettingInt(kGeneralSection, kSettingsMarker, -1) == -1) {
        if (opening == Opening::Properties) {
            FillInMissingFactoryValues(registry, *tables, factory);
        } else {
            LoadFactorySet(*tables, factory, 0);
            StoreMissingRecordValues(registry, RecordValuesMissing(registry, *tables).values);
        }
    }
    return std::move(opened.salvaged);
}

// The user's values as the start left them: all the file holds for the saver, which only reads; for
// the windows, what lookups find, since those are the values the properties window shows and an
// Accept saves.
Rows valuesAfter(const fs::path& file, const Rows& users, Opening opening) {
    if (opening == Opening::Saver) return test::StoredRowsOf(file);
    platform::SqliteStore store(platform::StorePaths{file, {}});
    Rows found;
    for (const auto& [where, value] : users)
        if (const auto read = store.read(1, where.first, where.second)) found[where] = *read;
    return found;
}

// Once no other program holds a damaged file, the next start of the windows sets it aside and
// keeps every value of the user's.
void ExpectTheNextStartSalvagesEveryValue(const fs::path& file, const FactoryGalaxyTables& factory,
                                          const Rows& users) {
    const auto salvaged = start(file, factory, Opening::Properties);
    ASSERT_TRUE(salvaged);
    EXPECT_FALSE(salvaged->held);
    EXPECT_EQ(valuesAfter(file, users, Opening::Properties), users);
}

using Span = std::pair<std::size_t, std::size_t>;  // bytes [first, second) the damage took

struct Damage {
    const char* what;
    // Damages the file's bytes, or with `onLog` the log's, and gives the spans of those bytes whose
    // values can no longer be read.
    std::function<std::vector<Span>(std::string&, const test::StoreLayout&)> apply;
    bool onLog = false;
    // The damage ends the log where SQLite ends it (a save stopped part way, a frame damaged inside
    // it): the saves from there on are lost whole, as if they never happened, the store is as it
    // was at the save before, and nothing is said.
    bool endsTheLog = false;
};

// Where each frame of the log starts that ends a commit.
std::vector<std::size_t> commitFrames(const std::string& log) {
    std::vector<std::size_t> ends;
    for (std::size_t at = kLogHeader; at + kFrame <= log.size(); at += kFrame)
        if (log.compare(at + 4, 4, std::string(4, '\0')) != 0) ends.push_back(at);
    return ends;
}

Span fill(std::string& bytes, std::size_t page, const std::function<char(std::size_t)>& with) {
    for (std::size_t i = 0; i < kPageSize; ++i) bytes[(page - 1) * kPageSize + i] = with(i);
    return {(page - 1) * kPageSize, page * kPageSize};
}

// Every row a user's store holds is one the program knows, so that a salvage counts as lost only the
// rows the damage changed: a byte flipped in a key or a name, also where the text stays printable.
TEST(StoreDamageStartTest, EveryRowTheProgramWritesIsOneItKnows) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    test::TempFolder temp;
    makeUsersStore(temp / "settings.db", factory);
    const Rows rows = test::StoredRowsOf(temp / "settings.db");
    ASSERT_GT(rows.size(), 3000u);
    for (const auto& [where, value] : rows)
        EXPECT_TRUE(IsProgramSettingRow(where.first, where.second)) << where.first << " " << where.second;

    const auto key = [](std::string_view section) { return SettingsKey(kAppKey, section); };
    std::string highBit = key("Galaxy15");
    highBit[highBit.size() - 4] = static_cast<char>(highBit[highBit.size() - 4] ^ 0x80);
    const std::pair<std::string, std::string> damaged[] = {
        {highBit, "Galaxy_HueRed"},
        {key("Universe\\Galaxy15"), std::string("Galaxy_Hue\x01"
                                                "ed")},
        {"SOFTWARE\\Glimmerfolc\\Nuvex_Galaxy\\General", "AnimationType"},
        {"SOFTWARE\\Glimmerfold\\Nuvex_Galaxx\\Universe", "Universe_Stars"},
        {key("Universe\\Galaxy11"), "Walaxy_NovaFrames"},
        {key("Universe\\Galaxq11"), "Galaxy_NovaFrames"},
        {key("Universe\\Galaxy51"), "Galaxy_NovaFrames"},
        {key("Universe\\Galaxy3\\IFS"), "IFS_P7"},
        {key("Universe\\Galaxy3\\ATOMIC"), "Atom_P52"},
        {key("Universe\\Galaxy3\\ATOMIB"), "Atom_P12"},
        {key("Universe\\CompGal3"), "_CompGalPcu"},
        {key("Universe\\CompGal3"), "CompGal_Type58"},
        {key("Universe\\CompGal19"), "_CompGalName"},
        {key("Universe"), "Universe_Starr"},
        {key("Advanced"), "LockMessagg"},
        {key("General"), "AnimationTypu"},
        {key("General\\Mail"), "WindowState"},
        {key("General\\Main"), "WindowStatu"},
    };
    for (const auto& [where, name] : damaged)
        EXPECT_FALSE(IsProgramSettingRow(where, name)) << where << " " << name;
}

// The store finds keys and names in any letter case of ASCII, so a row another tool wrote in
// another case is a setting the saver reads: a salvage keeps it.
TEST(StoreDamageStartTest, ARowInAnotherLetterCaseIsOneItKnows) {
    const std::pair<const char*, const char*> rows[] = {
        {"Software\\Glimmerfold\\Nuvex_Galaxy\\Advanced", "LockMessage"},
        {"software\\glimmerfold\\nuvex_galaxy\\universe\\galaxy15", "galaxy_huered"},
        {"SOFTWARE\\GLIMMERFOLD\\NUVEX_GALAXY\\GENERAL", "ANIMATIONTYPE"},
    };
    for (const auto& [key, name] : rows) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(IsProgramSettingRow(key, name)) << name;
    }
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
        {"a frame of the log damaged",
         [](std::string& b, const test::StoreLayout&) {
             // The first frame of the second save, whose commit is followed by the third's: both
             // saves are lost.
             const std::size_t frame = commitFrames(b).at(0) + kFrame;
             for (std::size_t i = 0; i < 15; ++i) b[frame + 24 + 300 + i * 211] ^= 0x41;
             return std::vector<Span>{{frame, b.size()}};
         },
         true, true},
        {"junk in the log's header",
         [](std::string& b, const test::StoreLayout&) {
             std::fill_n(b.begin(), 12, '\x7f');
             return std::vector<Span>{};
         },
         true},
        {"the log cut inside its last frame",
         [](std::string& b, const test::StoreLayout&) {
             const std::vector<std::size_t> commits = commitFrames(b);
             const std::size_t end = b.size();
             b.resize(commits.back() + 24 + 1000);
             return std::vector<Span>{{commits.at(commits.size() - 2) + kFrame, end}};
         },
         true, true},
    };
    for (const Opening opening : {Opening::Saver, Opening::Properties, Opening::ProgramWindow})
        for (const Damage& damage : damages) {
            SCOPED_TRACE(damage.what);
            SCOPED_TRACE(nameOf(opening));
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            makeUsersStore(file, factory);
            const test::StoreLayout pages = test::StoreLayoutOf(file);
            ASSERT_GT(pages.leaves.size(), 6u);
            // The log's saves touch most pages, which would hide the file's own damage from a start.
            if (damage.onLog) addSavesInLog(file);
            const Rows users = test::StoredRowsOf(file);
            const fs::path damaged = damage.onLog ? temp / "settings.db-wal" : file;
            const std::string before = test::FileBytes(damaged);
            std::string bytes = before;
            const std::vector<Span> spans = damage.apply(bytes, pages);
            test::WriteFileBytes(damaged, bytes);

            const auto salvaged = start(file, factory, opening);
            const Rows after = valuesAfter(file, users, opening);
            std::size_t changed = 0, lost = 0;
            for (const auto& [where, value] : users) {
                const std::string record = where.first + where.second + value;
                bool onDamage = false;
                for (const auto& [from, to] : spans)
                    onDamage = onDamage || std::string_view(before).substr(from, to - from).find(record) !=
                                               std::string::npos;
                const auto found = after.find(where);
                if (found == after.end() || found->second != value) {
                    ++lost;
                    if (!onDamage) ++changed;
                }
            }
            EXPECT_EQ(changed, 0u) << "values of undamaged pages changed or missing";
            // Pages swapped away from the marker are not looked for by the saver's start, which finds it:
            // nothing is written then, and the file keeps every value.
            if (!salvaged) {
                EXPECT_TRUE(damage.endsTheLog || (spans.empty() && bytes.size() == before.size()))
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

// A start that can open the properties window, on a user's store with two intact leaves swapped in
// place (the quick check passes them, lookups miss their values) which another program has open, a
// saver or a preview that runs: the file cannot be set aside then. The start says so, naming that
// program, and no save goes into the file, since the defaults of the values its lookups miss would
// be saved over the user's. Once that program has let go, the next start sets the file aside and
// every value is found again.
TEST(StoreDamageStartTest, ADamagedFileAnotherProgramHoldsTakesNoSaveUntilItIsSetAside) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    // A program that has the file open: reading, as a saver does, or in the middle of a save.
    const std::pair<const char*, const char*> holders[] = {
        {"a program reading", "SELECT count(*) FROM setting_values"},
        {"a program writing",
         "BEGIN IMMEDIATE; INSERT INTO setting_values VALUES('SOFTWARE\\Other', 'Held', '1')"}};
    for (const Opening opening : {Opening::Properties, Opening::ProgramWindow})
        for (const auto& [holding, sql] : holders) {
            SCOPED_TRACE(nameOf(opening));
            SCOPED_TRACE(holding);
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            makeUsersStore(file, factory);
            const Rows users = test::StoredRowsOf(file);
            const test::StoreLayout pages = test::StoreLayoutOf(file);
            ASSERT_GT(pages.leaves.size(), 6u);
            const std::string before = test::FileBytes(file);
            std::string damaged = before;
            const std::size_t x = pages.leaves[2], y = pages.leaves[pages.leaves.size() - 3];
            damaged.replace((x - 1) * kPageSize, kPageSize, before, (y - 1) * kPageSize, kPageSize);
            damaged.replace((y - 1) * kPageSize, kPageSize, before, (x - 1) * kPageSize, kPageSize);
            test::WriteFileBytes(file, damaged);
            ASSERT_NE(valuesAfter(file, users, Opening::Properties), users) << "lookups miss values";
            {
                test::LockHolder saver(file, sql);
                ASSERT_TRUE(saver.holding());
                shell::OpenedUserStore opened =
                    shell::OpenUserStore(platform::StorePaths{file, {}}, modeOf(opening), "2026-01-02");
                ASSERT_TRUE(opened.salvaged) << "the damage is found and said";
                EXPECT_TRUE(opened.salvaged->held);
                EXPECT_NE(opened.salvaged->holder.find("process " + std::to_string(saver.pid())),
                          std::string::npos)
                    << opened.salvaged->holder;
                const std::string message = platform::SalvageMessage(*opened.salvaged);
                EXPECT_NE(message.find(file.string()), std::string::npos) << message;
                EXPECT_NE(message.find(opened.salvaged->holder), std::string::npos) << message;
                EXPECT_EQ(message.find(".damaged-"), std::string::npos)
                    << "nothing was set aside: " << message;

                // Every way the windows save: the first opening's record, an Accept of what the
                // lookups found, a deletion (a reset or a template stores through the same two).
                Registry registry(*opened.store);
                auto tables = std::make_unique<SettingsTables>();
                LoadAllGalaxyTypes(registry, *tables, kHiveUser);
                EXPECT_FALSE(registry.RegWriteString(kGeneralSection, "ResetSettings", Integer{1}));
                {
                    auto accept = registry.Transaction(kHiveUser);
                    EXPECT_FALSE(accept.isOpen() && SaveAllGalaxyTypes(registry, *tables) && accept.commit());
                }
                EXPECT_NE(registry.RegDeleteSubKey(kAppKey, "Universe", "Galaxy0"), 0);
                EXPECT_EQ(opened.store->lastFailure(), platform::StoreFailure::Refused);
                EXPECT_EQ(opened.store->lastRefusal().cause, platform::RefusalCause::Damaged);
                EXPECT_EQ(opened.store->lastRefusal().path, file.string());
            }
            EXPECT_TRUE(test::FileBytes(file) == damaged) << "the held file is left as it was";
            EXPECT_EQ(test::StoredRowsOf(file), users);

            ASSERT_NO_FATAL_FAILURE(ExpectTheNextStartSalvagesEveryValue(file, factory, users));
        }
}

// A user's store whose log holds three later saves while another program holds the store's write
// lock without writing. With the log's header damaged, SQLite drops the whole log the next time it
// reads it, so a fold or a write of this run would drop the three saves. Each start finds the
// damage all the same, and since the file cannot be set aside then it leaves the file and its log
// exactly as they are, keeps the other program's end from folding them, takes no write, also once
// that program has let go, and says so. The next start, with nobody holding the file, sets it aside
// and keeps every value. A frame damaged inside the log is no such damage: the log ends there, as
// SQLite reads it, and the store is taken as it reads, saves and all.
TEST(StoreDamageStartTest, ADamagedLogMetUnderAnotherProgramsLockIsLeftAsItIs) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    for (const bool header : {true, false})
        for (const Opening opening : {Opening::Saver, Opening::Properties, Opening::ProgramWindow}) {
            SCOPED_TRACE(nameOf(opening));
            SCOPED_TRACE(header ? "the log's header damaged" : "a frame of the first save damaged");
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            const fs::path log = temp / "settings.db-wal";
            makeUsersStore(file, factory);
            addSavesInLog(file);
            const Rows users = test::StoredRowsOf(file);
            std::string damagedLog = test::FileBytes(log);
            ASSERT_GE(commitFrames(damagedLog).size(), 3u);
            if (header)
                std::fill_n(damagedLog.begin(), 12, '\x7f');
            else
                std::fill_n(damagedLog.begin() +
                                static_cast<std::ptrdiff_t>(commitFrames(damagedLog).front() + 24 + 1000),
                            64, '\x5a');
            test::WriteFileBytes(log, damagedLog);
            const std::string damagedFile = test::FileBytes(file);
            const Rows sqliteReads = test::StoredRowsOf(file);
            {
                test::LockHolder writer(file, false);
                ASSERT_TRUE(writer.holding());
                shell::OpenedUserStore opened =
                    shell::OpenUserStore(platform::StorePaths{file, {}}, modeOf(opening), "2026-01-02");
                if (!header) {
                    EXPECT_FALSE(opened.salvaged) << "nothing is damaged";
                    writer.release();
                    Registry registry(*opened.store);
                    EXPECT_TRUE(registry.RegWriteString("Universe", "Universe_Stars", "1"));
                    const auto stars = [](const auto& row) { return row.first.second == "Universe_Stars"; };
                    Rows saved = test::StoredRowsOf(file), before = sqliteReads;
                    const auto stored = std::find_if(saved.begin(), saved.end(), stars);
                    ASSERT_NE(stored, saved.end());
                    EXPECT_EQ(stored->second, "1");
                    std::erase_if(saved, stars);
                    std::erase_if(before, stars);
                    EXPECT_EQ(saved, before) << "every other value as SQLite reads it";
                    continue;
                }
                ASSERT_TRUE(opened.salvaged) << "the damaged log is found";
                EXPECT_TRUE(opened.salvaged->held);
                const std::string message = platform::SalvageMessage(*opened.salvaged);
                EXPECT_NE(message.find(file.string() + "\nis damaged, but another program has it open"),
                          std::string::npos)
                    << message;
                // The other program ends before this run reads anything, as while the windows' starts
                // show their message: its close must not fold the log in either.
                writer.release();
                Registry registry(*opened.store);
                EXPECT_EQ(registry.GetSettingInt(kGeneralSection, kSettingsMarker, -1), kSettingsMarkerValue);
                EXPECT_FALSE(registry.RegWriteString("Universe", "Universe_Stars", "1"));
                EXPECT_EQ(opened.store->lastFailure(), platform::StoreFailure::Refused);
                EXPECT_EQ(opened.store->lastRefusal().cause, platform::RefusalCause::Damaged);
            }
            EXPECT_TRUE(test::FileBytes(file) == damagedFile) << "the file is left as it was";
            EXPECT_TRUE(test::FileBytes(log) == damagedLog) << "the log is left as it was";

            ASSERT_NO_FATAL_FAILURE(ExpectTheNextStartSalvagesEveryValue(file, factory, users));
        }
}

// A template named on the command line is stored in one batch before the saver starts. On a store
// with two intact leaves swapped (the quick check passes them, lookups miss their values) the batch
// would add a second row for each value it misses: the start checks fully and sets the file aside
// first, so that the batch goes into a file whose lookups find every value.
TEST(StoreDamageStartTest, ATemplateStartSetsAsidePagesOutOfPlaceBeforeItsBatch) {
    FactoryGalaxyTables factory;
    InitFactoryGalaxyTables(factory);
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeUsersStore(file, factory);
    const test::StoreLayout pages = test::StoreLayoutOf(file);
    ASSERT_GT(pages.leaves.size(), 6u);
    const std::string before = test::FileBytes(file);
    std::string swapped = before;
    const std::size_t x = pages.leaves[2], y = pages.leaves[pages.leaves.size() - 3];
    swapped.replace((x - 1) * kPageSize, kPageSize, before, (y - 1) * kPageSize, kPageSize);
    swapped.replace((y - 1) * kPageSize, kPageSize, before, (x - 1) * kPageSize, kPageSize);
    test::WriteFileBytes(file, swapped);
    const fs::path templateFile = temp / "night.orv";
    test::WriteFileBytes(templateFile, "\r\n[General]\r\nAnimationType=1\r\n");

    shell::OpenedUserStore opened = shell::OpenUserStore(platform::StorePaths{file, {}},
                                                         shell::StartMode::TemplateThenSaver, "2026-01-02");
    ASSERT_TRUE(opened.salvaged) << "the pages out of place are found before the batch";
    EXPECT_FALSE(opened.salvaged->held);
    EXPECT_TRUE(opened.salvaged->complete);
    Registry registry(*opened.store);
    TemplateState applied;
    auto tables = std::make_unique<SettingsTables>();
    ASSERT_TRUE(ApplyTemplateToRegistry(registry, applied, *tables, templateFile.string()));
    opened.store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT group_concat(integrity_check) FROM pragma_integrity_check),"
                       " (SELECT count(*) FROM setting_values),"
                       " (SELECT count(*) FROM (SELECT DISTINCT key || char(0) || name FROM setting_values))",
                       -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
    EXPECT_EQ(sqlite3_column_int64(statement, 1), sqlite3_column_int64(statement, 2)) << "no value twice";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace
}  // namespace orv::settings
