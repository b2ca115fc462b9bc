#include "platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store_paths.h"
#include "platform/store_salvage.h"
#include "tests/platform/store_test_support.h"

namespace orv::platform {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

const std::string kUniverse = "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\Universe";

class SqliteStoreTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    StorePaths paths{temp / "config/orrivane/settings.db", temp / "xdg/orrivane/settings.db"};
    SqliteStore store{paths};
};

TEST(StorePathsTest, FollowTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* user;
        const char* machine;
    };
    const Case cases[] = {
        {{{"ORRIVANE_USER_STORE", "/t/u.db"},
          {"ORRIVANE_MACHINE_STORE", "/t/m.db"},
          {"XDG_CONFIG_HOME", "/cfg"},
          {"XDG_CONFIG_DIRS", "/etc/a"}},
         "/t/u.db",
         "/t/m.db"},
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CONFIG_DIRS", "/etc/a:/etc/b"}, {"HOME", "/home/u"}},
         "/cfg/orrivane/settings.db",
         "/etc/a/orrivane/settings.db"},
        {{{"HOME", "/home/u"}}, "/home/u/.config/orrivane/settings.db", "/etc/xdg/orrivane/settings.db"},
        // Relative and empty entries do not count; the next rule applies.
        {{{"XDG_CONFIG_HOME", "cfg"}, {"XDG_CONFIG_DIRS", "rel::/etc/b"}, {"HOME", "/home/u"}},
         "/home/u/.config/orrivane/settings.db",
         "/etc/b/orrivane/settings.db"},
        {{{"ORRIVANE_USER_STORE", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_CONFIG_DIRS", ""}, {"HOME", "/h"}},
         "/h/.config/orrivane/settings.db",
         "/etc/xdg/orrivane/settings.db"},
        {{}, "", "/etc/xdg/orrivane/settings.db"},
        // A relative HOME would place the store under whatever folder the program started in.
        {{{"HOME", "home/u"}}, "", "/etc/xdg/orrivane/settings.db"},
        {{{"XDG_CONFIG_HOME", "./cfg"}, {"HOME", "."}}, "", "/etc/xdg/orrivane/settings.db"},
    };
    for (const Case& c : cases) {
        const StorePaths paths = StorePathsFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(paths.user, fs::path(c.user)) << c.user;
        EXPECT_EQ(paths.machine, fs::path(c.machine)) << c.machine;
    }
}

TEST_F(SqliteStoreTest, TheProgramsStoreIsTheOneTheEnvironmentNames) {
    const auto setFor = [](const char* name, const fs::path& value) {
        const char* old = std::getenv(name);
        std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv(name, value.c_str(), 1);
        return previous;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& previous) {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    const auto previousUser = setFor("ORRIVANE_USER_STORE", paths.user);
    const auto previousMachine = setFor("ORRIVANE_MACHINE_STORE", paths.machine);
    const std::unique_ptr<Store> running = MakeSettingsStore();
    restore("ORRIVANE_USER_STORE", previousUser);
    restore("ORRIVANE_MACHINE_STORE", previousMachine);

    ASSERT_TRUE(running->write(1, "K", "v", "1"));
    EXPECT_EQ(store.read(1, "K", "v"), "1");
}

TEST_F(SqliteStoreTest, KeysNamesAndValuesFollowTheRegistryRules) {
    const std::string longValue = std::string(100000, 'x') + "end";
    const std::string hostile = "it's \"quoted\"'); DROP TABLE setting_values; --";
    ASSERT_TRUE(store.write(1, kUniverse + "\\Galaxy3\\IFS", "IFS_Points", "42"));
    ASSERT_TRUE(store.write(1, kUniverse + "\\GALAXY3\\ifs", "ifs_points", "43"));  // the same value
    ASSERT_TRUE(store.write(1, "K%_", "Pattern", "literal"));
    ASSERT_TRUE(store.write(1, "K", "Hostile", hostile));
    ASSERT_TRUE(store.write(1, "K", "Empty", ""));
    ASSERT_TRUE(store.write(1, "K", "Long", longValue));

    struct Case {
        int hive;
        std::string key;
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {1, kUniverse + "\\galaxy3\\IFS", "Ifs_Points", "43"},
        {1, kUniverse + "\\Galaxy3", "IFS_Points",
         std::nullopt},  // a parent holds none of its children's values
        {1, kUniverse + "\\Galaxy3\\IFS\\", "IFS_Points", std::nullopt},
        {1, "K%_", "pattern", "literal"},
        {1, "Kx_", "Pattern", std::nullopt},  // pattern characters are plain text
        {1, "K", "Hostile", hostile},
        {1, "K", "Empty", ""},
        {1, "K", "Long", longValue},
        {1, "K", "Missing", std::nullopt},
        {0, "K", "Empty", std::nullopt},  // the machine-wide store is another file, and missing
        {2, "K", "Empty", std::nullopt},
        {-1, "K", "Empty", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.read(c.hive, c.key, c.name), c.expected) << c.key << " " << c.name;

    for (int hive : {0, 2, 3, -1}) {
        EXPECT_FALSE(store.write(hive, "K", "Empty", "1")) << hive;
        EXPECT_FALSE(store.deleteSubKey(hive, "", "K")) << hive;
        EXPECT_FALSE(store.begin(hive)) << hive;
    }
    // What the first store wrote is in the file for anyone who opens it.
    EXPECT_EQ(SqliteStore(paths).read(1, "k", "LONG"), longValue);
}

// A key listed whole gives each of its own values as a read of it would, in a batch its writes and
// in a read scope its snapshot.
TEST_F(SqliteStoreTest, AKeyListedWholeGivesWhatItsReadsGive) {
    ASSERT_TRUE(store.write(1, kUniverse + "\\Galaxy3", "Name", "three"));
    ASSERT_TRUE(store.write(1, kUniverse + "\\Galaxy3", "Stars", ""));
    ASSERT_TRUE(store.write(1, kUniverse + "\\Galaxy3\\IFS", "IFS_Points", "42"));
    ASSERT_TRUE(store.write(1, "K%_", "Pattern", "literal"));
    const auto listed = [&](int hive, const std::string& key) {
        std::map<std::string, std::string> values;
        const auto whole = store.readKey(hive, key);
        EXPECT_TRUE(whole.has_value()) << key;
        if (whole)
            for (const auto& [name, text] : *whole) values.emplace(name, text);
        return values;
    };
    using Values = std::map<std::string, std::string>;
    EXPECT_EQ(listed(1, kUniverse + "\\GALAXY3"), (Values{{"Name", "three"}, {"Stars", ""}}));
    EXPECT_EQ(listed(1, kUniverse + "\\galaxy3\\ifs"), (Values{{"IFS_Points", "42"}}));
    EXPECT_EQ(listed(1, "Kx_"), Values{});  // pattern characters are plain text
    EXPECT_EQ(listed(1, "Missing"), Values{});
    EXPECT_EQ(listed(0, "K%_"), Values{});
    EXPECT_EQ(listed(2, "K%_"), Values{});

    SqliteStore other(paths);
    {
        StoreReadScope load(store, 1);
        EXPECT_EQ(listed(1, "K%_"), (Values{{"Pattern", "literal"}}));
        ASSERT_TRUE(other.write(1, "K%_", "Pattern", "new"));
        ASSERT_TRUE(other.write(1, "K%_", "Added", "new"));
        EXPECT_EQ(listed(1, "K%_"), (Values{{"Pattern", "literal"}}));
    }
    ASSERT_TRUE(store.begin(1));
    ASSERT_TRUE(store.write(1, "K%_", "Batch", "b"));
    EXPECT_EQ(listed(1, "K%_"), (Values{{"Added", "new"}, {"Batch", "b"}, {"Pattern", "new"}}));
    store.rollback(1);
    EXPECT_EQ(listed(1, "K%_"), (Values{{"Added", "new"}, {"Pattern", "new"}}));
}

TEST_F(SqliteStoreTest, DeletingASubkeyTakesItsTreeAndNothingElse) {
    const std::vector<std::string> keys = {"\\Galaxy4",  "\\Galaxy4\\IFS", "\\Galaxy4\\ATOMIC\\Deeper",
                                           "\\Galaxy40", "\\Galaxy4x",     "\\Galaxy3"};
    for (const std::string& key : keys) ASSERT_TRUE(store.write(1, kUniverse + key, "v", key));
    ASSERT_TRUE(store.write(1, kUniverse, "Universe_Stars", "5000"));

    EXPECT_TRUE(store.deleteSubKey(1, kUniverse, "GALAXY4"));
    for (const std::string& key : keys) {
        const bool deleted = key.starts_with("\\Galaxy4\\") || key == "\\Galaxy4";
        EXPECT_EQ(store.read(1, kUniverse + key, "v"), deleted ? std::nullopt : std::optional(key)) << key;
    }
    EXPECT_EQ(store.read(1, kUniverse, "Universe_Stars"), "5000");

    // The parent must exist; a missing subkey below an existing parent is no failure.
    EXPECT_FALSE(store.deleteSubKey(1, kUniverse + "\\NoSuchKey", "Galaxy3"));
    EXPECT_TRUE(store.deleteSubKey(1, kUniverse, "Galaxy4"));
    // A parent that holds no values of its own exists through its subkeys.
    EXPECT_TRUE(store.deleteSubKey(1, "SOFTWARE\\Glimmerfold", "Nuvex_Galaxy"));
    EXPECT_EQ(store.read(1, kUniverse + "\\Galaxy3", "v"), std::nullopt);
}

TEST_F(SqliteStoreTest, OnlyTheFirstWriteCreatesTheUserStore) {
    EXPECT_EQ(store.read(1, "K", "v"), std::nullopt);
    EXPECT_FALSE(store.deleteSubKey(1, "K", "Sub"));
    EXPECT_FALSE(fs::exists(temp / "config")) << "reading or deleting must not create the store";

    ASSERT_TRUE(store.write(1, "K\\Sub", "v", "1"));
    EXPECT_TRUE(fs::exists(paths.user));
    EXPECT_FALSE(fs::exists(temp / "xdg")) << "the machine-wide store is never created";

    // A store with no user file at all, as when no home folder is known, refuses writes.
    SqliteStore nowhere(StorePaths{});
    EXPECT_FALSE(nowhere.write(1, "K", "v", "1"));
    EXPECT_EQ(nowhere.read(1, "K", "v"), std::nullopt);
}

// The write-ahead journal and its shared-memory file belong to an open store: once the last program
// closes the store, the journal's changes are in the file and both are gone, whatever the store
// did last (a write, a read, a read scope). Another program still open keeps them.
TEST_F(SqliteStoreTest, ClosingTheLastStoreLeavesNoJournalBehind) {
    const auto journal = [&](const char* suffix) { return fs::path(paths.user.string() + suffix); };
    const std::function<void(SqliteStore&)> lastActs[] = {
        [](SqliteStore& s) { ASSERT_TRUE(s.write(1, "K", "v", "1")); },
        [](SqliteStore& s) { EXPECT_EQ(s.read(1, "K", "v"), "1"); },
        [](SqliteStore& s) {
            s.beginRead(1);
            EXPECT_EQ(s.read(1, "K", "v"), "1");
            s.endRead(1);
        },
    };
    for (const auto& lastAct : lastActs) {
        {
            SqliteStore saver(paths);
            ASSERT_TRUE(saver.write(1, "K", "v", "1"));
            EXPECT_EQ(saver.read(1, "K", "v"), "1");  // its reading connection stays open
            {
                SqliteStore other(paths);
                EXPECT_EQ(other.read(1, "K", "v"), "1");
            }
            EXPECT_TRUE(fs::exists(journal("-wal"))) << "the open store keeps its journal";
            lastAct(saver);
        }
        EXPECT_FALSE(fs::exists(journal("-wal")));
        EXPECT_FALSE(fs::exists(journal("-shm")));
        EXPECT_EQ(SqliteStore(paths).read(1, "K", "v"), "1");
    }
}

// A store file that is a link to a file elsewhere is the file it leads to: SQLite keeps the log
// beside that file, so the end of a run folds it in there, and a salvage finds it there, sets that
// file aside beside itself and leaves the link leading to the new one.
TEST_F(SqliteStoreTest, AStoreLinkedElsewhereIsTheFileItLeadsTo) {
    const fs::path target = temp / "elsewhere/settings.db";
    fs::create_directories(target.parent_path());
    fs::create_directories(paths.user.parent_path());
    fs::create_symlink("../../elsewhere/settings.db", paths.user);
    {
        SqliteStore linked(StorePaths{paths.user, {}});
        ASSERT_TRUE(linked.write(1, "K", "v", "1"));
        EXPECT_EQ(linked.read(1, "K", "v"), "1");
    }
    EXPECT_FALSE(fs::exists(target.string() + "-wal"));
    EXPECT_FALSE(fs::exists(target.string() + "-shm"));
    ASSERT_TRUE(fs::is_symlink(paths.user));

    // A later save still in the log beside the file, and the file's header gone.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "UPDATE setting_values SET value = '2'", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(target.string() + "-wal"), 0u);
    std::string bytes = FileBytes(target);
    std::fill_n(bytes.begin(), 100, '\0');
    test::WriteFileBytes(target, bytes);
    const auto salvaged = SalvageDamagedStore(paths.user, "2026-01-02");
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(salvaged->damaged, temp / "elsewhere/settings.db.damaged-2026-01-02");
    EXPECT_EQ(salvaged->damagedJournal, temp / "elsewhere/settings.db.damaged-2026-01-02-wal");
    EXPECT_TRUE(salvaged->unplaced.empty());
    EXPECT_TRUE(fs::is_symlink(paths.user));
    EXPECT_FALSE(fs::exists(target.string() + "-wal"));
    EXPECT_EQ(SqliteStore(StorePaths{paths.user, {}}).read(1, "K", "v"), "2");

    // Stopped after the file was set aside, the salvage is finished through the link.
    std::string damagedAgain = FileBytes(target);
    std::fill_n(damagedAgain.begin(), 100, '\0');
    test::WriteFileBytes(target, damagedAgain);
    struct Killed {};
    const auto dying = [](const fs::path& from, const fs::path& to) {
        if (from.filename() != "settings.db") throw Killed{};
        return RenameFile(from, to);
    };
    EXPECT_THROW(SalvageDamagedStore(paths.user, "2026-01-03", dying), Killed);
    ASSERT_FALSE(fs::exists(target));
    const auto finished = SalvageDamagedStore(paths.user, "2026-01-03");
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->resumed);
    EXPECT_TRUE(finished->unplaced.empty());
    EXPECT_TRUE(fs::is_symlink(paths.user));
    EXPECT_EQ(SqliteStore(StorePaths{paths.user, {}}).read(1, "K", "v"), "2");
}

TEST_F(SqliteStoreTest, TheMachineStoreIsReadAndNeverChanged) {
    {
        SqliteStore admin(StorePaths{paths.machine, {}});  // as an administrator would fill it
        ASSERT_TRUE(admin.write(1, "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\General", "AnimationType", "0"));
    }
    const std::string before = FileBytes(paths.machine);

    EXPECT_EQ(store.read(0, "software\\glimmerfold\\nuvex_galaxy\\general", "animationtype"), "0");
    EXPECT_EQ(store.read(1, "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\General", "AnimationType"), std::nullopt);
    EXPECT_FALSE(store.write(0, "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\General", "AnimationType", "1"));
    EXPECT_FALSE(store.deleteSubKey(0, "SOFTWARE\\Glimmerfold", "Nuvex_Galaxy"));
    EXPECT_EQ(FileBytes(paths.machine), before);
}

TEST_F(SqliteStoreTest, ABatchIsOneChangeThatOthersSeeOnlyWhenTheOutermostCommits) {
    SqliteStore other(paths);  // another program on the same file
    ASSERT_TRUE(store.write(1, "K", "before", "1"));

    ASSERT_TRUE(store.begin(1));
    ASSERT_TRUE(store.write(1, "K", "a", "1"));
    ASSERT_TRUE(store.deleteSubKey(1, "K", "Old"));
    {
        StoreTransaction inner(store, 1);
        ASSERT_TRUE(inner.isOpen());
        ASSERT_TRUE(store.write(1, "K", "b", "2"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(store.read(1, "K", "b"), "2") << "a batch sees its own writes";
    EXPECT_EQ(other.read(1, "K", "a"), std::nullopt);
    EXPECT_EQ(other.read(1, "K", "b"), std::nullopt) << "an inner commit writes nothing";
    EXPECT_EQ(other.read(1, "K", "before"), "1") << "readers are not blocked by an open batch";
    ASSERT_TRUE(store.commit(1));

    EXPECT_EQ(other.read(1, "K", "a"), "1");
    EXPECT_EQ(other.read(1, "K", "b"), "2");
    EXPECT_FALSE(store.commit(1)) << "no batch is open";
}

TEST_F(SqliteStoreTest, LeavingABatchWithoutCommitDropsAllOfIt) {
    ASSERT_TRUE(store.write(1, "K", "x", "1"));
    {
        StoreTransaction outer(store, 1);
        ASSERT_TRUE(outer.isOpen());
        ASSERT_TRUE(store.write(1, "K", "x", "2"));
        StoreTransaction inner(store, 1);
        ASSERT_TRUE(store.write(1, "K", "y", "1"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(store.read(1, "K", "x"), "1");
    EXPECT_EQ(store.read(1, "K", "y"), std::nullopt);
    EXPECT_EQ(SqliteStore(paths).read(1, "K", "y"), std::nullopt);
    // Writes after the batch are durable one by one again.
    ASSERT_TRUE(store.write(1, "K", "z", "1"));
    EXPECT_EQ(SqliteStore(paths).read(1, "K", "z"), "1");
}

// A load reads many values one by one; another program's save between two of them must not make
// the load see part old and part new settings.
TEST_F(SqliteStoreTest, AReadScopeSeesOneSnapshotWhileAnotherProgramSaves) {
    ASSERT_TRUE(store.write(1, "K", "a", "old"));
    ASSERT_TRUE(store.write(1, "K", "b", "old"));
    SqliteStore other(paths);
    {
        StoreReadScope load(store, 1);
        EXPECT_EQ(store.read(1, "K", "a"), "old");
        ASSERT_TRUE(other.write(1, "K", "a", "new"));
        ASSERT_TRUE(other.write(1, "K", "b", "new"));
        StoreReadScope nested(store, 1);
        EXPECT_EQ(store.read(1, "K", "b"), "old");
        EXPECT_EQ(store.read(1, "K", "a"), "old");
    }
    EXPECT_EQ(store.read(1, "K", "b"), "new");
    // A store that did not exist when the scope began reads nothing until it ends.
    test::TempFolder fresh;
    SqliteStore unborn(StorePaths{fresh / "settings.db", {}});
    {
        StoreReadScope load(unborn, 1);
        ASSERT_TRUE(SqliteStore(StorePaths{fresh / "settings.db", {}}).write(1, "K", "a", "1"));
        EXPECT_EQ(unborn.read(1, "K", "a"), std::nullopt);
    }
    EXPECT_EQ(unborn.read(1, "K", "a"), "1");
}

// A store that is not a database, or cannot be read, is left for the user to inspect: it reads as
// the defaults and refuses every change, and no byte of it (or beside it) is written.
TEST_F(SqliteStoreTest, ADamagedStoreReadsNothingRefusesWritesAndStaysAsItIs) {
    std::string sqliteHeaderThenJunk = std::string("SQLite format 3", 16);
    for (int i = 0; sqliteHeaderThenJunk.size() < 8192; ++i)
        sqliteHeaderThenJunk += static_cast<char>(i * 37);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"text that is no database", std::string(3000, 'g') + "\n"},
        {"a database header over junk", sqliteHeaderThenJunk},
        {"a folder in the store's place", ""},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const fs::path file = folder / "settings.db";
        if (c.bytes.empty()) {
            fs::create_directory(file);
        } else {
            test::WriteFileBytes(file, c.bytes);
        }
        SqliteStore damaged(StorePaths{file, file});

        EXPECT_EQ(damaged.read(1, "K", "v"), std::nullopt) << c.what;
        EXPECT_EQ(damaged.read(0, "K", "v"), std::nullopt) << c.what;
        EXPECT_FALSE(damaged.write(1, "K", "v", "1")) << c.what;
        EXPECT_FALSE(damaged.deleteSubKey(1, "", "K")) << c.what;
        EXPECT_FALSE(damaged.begin(1)) << c.what;
        EXPECT_FALSE(damaged.commit(1)) << c.what;

        if (!c.bytes.empty()) {
            EXPECT_EQ(FileBytes(file), c.bytes) << c.what;
        }
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            entries.push_back(entry.path().filename());
        EXPECT_EQ(entries, std::vector<fs::path>{"settings.db"}) << c.what;
    }
}

// A store that is no file (a named pipe, a folder, a device) is refused before it is opened, so
// nothing waits on it: reads give the defaults, writes are refused naming what it is, and the
// salvage leaves it alone.
TEST_F(SqliteStoreTest, AStoreThatIsNoFileIsRefusedBeforeItIsOpened) {
    fs::create_directories(paths.user.parent_path());
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(paths.user.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(paths.user); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", paths.user); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(paths.user);
        c.make();
        SqliteStore refused(StorePaths{paths.user, paths.user});
        EXPECT_EQ(refused.read(1, "K", "v"), std::nullopt);
        EXPECT_EQ(refused.read(0, "K", "v"), std::nullopt);
        EXPECT_FALSE(refused.write(1, "K", "v", "1"));
        EXPECT_EQ(refused.lastRefusal().cause, RefusalCause::NotAFile);
        EXPECT_EQ(refused.lastRefusal().path, paths.user.string());
        EXPECT_FALSE(refused.begin(1));
        EXPECT_FALSE(SalvageDamagedStore(paths.user, "2026-01-02"));
    }
}

}  // namespace
}  // namespace orv::platform
