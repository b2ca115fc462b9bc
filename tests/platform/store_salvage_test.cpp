// A store damaged page by page: whatever the damage, every value on a page that is still intact
// goes into the fresh file, the count said is the count carried, and the damaged files are kept.
#include "platform/store_salvage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"
#include "platform/store_pages.h"
#include "tests/platform/store_test_support.h"

namespace orv::platform {
namespace {

// File locks as a system without open-file-description locks answers them (a sandboxing kernel and
// a 9p mount refuse the command as invalid, NFS without its lock service has no lock to give):
// while `error` is not 0 those calls fail with it, and with `plainToo` so do the process's own lock
// calls on the salvage's ranges (SQLite's locks still work).
struct LockFailure {
    int error = 0;
    bool plainToo = false;
};
LockFailure lockFailure;

bool failsLock(int command, const void* argument) {
    if (lockFailure.error == 0) return false;
    if (command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK) return true;
    if (!lockFailure.plainToo || (command != F_SETLK && command != F_SETLKW && command != F_GETLK))
        return false;
    const auto* lock = static_cast<const struct flock*>(argument);
    return (lock->l_start == 0x40000000 && lock->l_len == 512) ||
           (lock->l_start == 0x40000200 && lock->l_len == 1);
}

// While it lives, lock calls fail as `failure` says.
struct FailingLocks {
    explicit FailingLocks(LockFailure failure) { lockFailure = failure; }
    ~FailingLocks() { lockFailure = {}; }
    FailingLocks(const FailingLocks&) = delete;
    FailingLocks& operator=(const FailingLocks&) = delete;
};

}  // namespace
}  // namespace orv::platform

// Every fcntl call of this test program comes here: the failures above, else the system's own.
extern "C" int fcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (orv::platform::failsLock(command, argument)) {
        errno = orv::platform::lockFailure.error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fcntl, descriptor, command, argument));
}
extern "C" int fcntl64(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return fcntl(descriptor, command, argument);
}

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPage = 4096;
constexpr int kValues = 3400;

// Keys shaped like the program's own, long enough for a three-level tree of some 90 leaves. Every
// value starts with a mark of its own, so a page's bytes show which values it holds; every 400th is
// its mark again and again, long enough to run on over overflow pages that show it too.
std::string keyOf(int i) {
    return "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\Universe\\Galaxy" + std::to_string(i / 70) + "\\IFS";
}
std::string nameOf(int i) {
    return "Value" + std::to_string(i);
}
std::string markOf(int i) {
    return "<v" + std::to_string(i) + ">";
}
std::string valueOf(int i, const std::string& version = "") {
    std::string value = markOf(i) + version + std::string(24, 'x');
    while (i % 400 == 7 && value.size() < 9000) value += markOf(i);
    return value;
}

using Layout = test::StoreLayout;
const auto layoutOf = test::StoreLayoutOf;

void makeStore(const fs::path& file) {
    SqliteStore store(StorePaths{file, {}});
    ASSERT_TRUE(store.begin(1));
    for (int i = 0; i < kValues; ++i) store.write(1, keyOf(i), nameOf(i), valueOf(i));
    ASSERT_TRUE(store.commit(1));
}

// The values whose mark lies in bytes [from, to) of the file as it was.
std::vector<int> valuesWithin(const std::string& bytes, std::size_t from, std::size_t to) {
    std::vector<int> found;
    const std::string_view region = std::string_view(bytes).substr(from, to - from);
    for (int i = 0; i < kValues; ++i)
        if (region.find(markOf(i)) != std::string_view::npos) found.push_back(i);
    return found;
}

std::size_t countIn(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM setting_values", -1, &statement, nullptr);
    std::size_t count = statement && sqlite3_step(statement) == SQLITE_ROW
                            ? static_cast<std::size_t>(sqlite3_column_int64(statement, 0))
                            : 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

const auto rowsOf = test::StoredRowsOf;

// A row whose key or name the damage has changed into one the program does not know is a setting
// lost, however readable its page: it is not carried over, and the salvage is not complete.
TEST(StoreSalvageTest, ARowTheProgramDoesNotKnowIsALostSetting) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStore(file);
    const Layout layout = layoutOf(file);
    std::string bytes = test::FileBytes(file);
    // One bit of the name of every row on a leaf: "Value12" reads "Val\xe5e12".
    const std::size_t leaf = layout.leaves[layout.leaves.size() / 2];
    const std::vector<int> onLeaf = valuesWithin(bytes, (leaf - 1) * kPage, leaf * kPage);
    ASSERT_FALSE(onLeaf.empty());
    std::size_t mangled = 0;
    for (std::size_t at = (leaf - 1) * kPage; at + 5 < leaf * kPage; ++at) {
        if (bytes.compare(at, 5, "Value") != 0) continue;
        bytes[at + 3] = static_cast<char>(bytes[at + 3] ^ 0x80);
        ++mangled;
    }
    ASSERT_GT(mangled, 0u);
    test::WriteFileBytes(file, bytes);
    std::set<std::pair<std::string, std::string>> names;
    for (int i = 0; i < kValues; ++i) names.emplace(keyOf(i), nameOf(i));
    const KnownRow known = [&](std::string_view key, std::string_view name) {
        return names.count({std::string(key), std::string(name)}) == 1;
    };

    const auto salvaged =
        SalvageDamagedStore(file, "2026-01-02", RenameFile, std::nullopt, StoreCheck::Full, known);
    ASSERT_TRUE(salvaged) << "the full check finds rows out of order";
    EXPECT_FALSE(salvaged->complete);
    EXPECT_EQ(salvaged->rows, countIn(file));
    EXPECT_EQ(countIn(file), kValues - mangled);
    for (const auto& [key, row] : rowsOf(file)) EXPECT_TRUE(known(key.first, key.second)) << key.second;
    const std::string message = SalvageMessage(*salvaged);
    EXPECT_EQ(message.find("All of its settings could still be read"), std::string::npos) << message;
}

// A store whose every page is still in its write-ahead log, as when the program was killed after
// a save while another one kept the file open: nothing has been moved into the file yet.
void makeStoreInLog(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
          "CREATE TABLE setting_values(key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE,"
          " value TEXT NOT NULL, PRIMARY KEY (key, name)) WITHOUT ROWID",
          "BEGIN"})
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO setting_values VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (int i = 0; i < kValues; ++i) {
        const std::string key = keyOf(i), name = nameOf(i), value = valueOf(i);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// The values of the fixture that `file` lacks or holds with another text.
std::size_t valuesLostIn(const fs::path& file) {
    const auto rows = rowsOf(file);
    std::size_t lost = 0;
    for (int i = 0; i < kValues; ++i) {
        const auto row = rows.find({keyOf(i), nameOf(i)});
        lost += row == rows.end() || row->second != valueOf(i);
    }
    return lost;
}

struct Damage {
    const char* what;
    // Damages the file's bytes and gives the byte range whose values can no longer be read.
    std::function<std::pair<std::size_t, std::size_t>(std::string&, const Layout&)> apply;
};

// A store with two of its leaves swapped in place, both intact, each where the other belongs; the
// values of the first of them, read from the file as it was.
std::vector<int> makeStoreWithLeavesSwapped(const fs::path& file) {
    makeStore(file);
    const Layout layout = layoutOf(file);
    const std::size_t a = layout.leaves[5], b = layout.leaves[40];
    const std::string before = test::FileBytes(file);
    std::string swapped = before;
    swapped.replace((a - 1) * kPage, kPage, before, (b - 1) * kPage, kPage);
    swapped.replace((b - 1) * kPage, kPage, before, (a - 1) * kPage, kPage);
    test::WriteFileBytes(file, swapped);
    return valuesWithin(before, (a - 1) * kPage, a * kPage);
}

std::pair<std::size_t, std::size_t> junkHeader(std::string& bytes, std::size_t page) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), 12, '\x7f');
    return {(page - 1) * kPage, page * kPage};
}

TEST(StoreSalvageTest, EveryValueOnAnIntactPageIsCarriedOverWhateverTheDamage) {
    const std::vector<Damage> damages = {
        {"a leaf page overwritten",
         [](std::string& bytes, const Layout& layout) {
             const std::size_t page = layout.leaves[layout.leaves.size() / 2];
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\xa5');
             return std::pair{(page - 1) * kPage, page * kPage};
         }},
        {"a leaf page zeroed",
         [](std::string& bytes, const Layout& layout) {
             const std::size_t page = layout.leaves[layout.leaves.size() / 3];
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\0');
             return std::pair{(page - 1) * kPage, page * kPage};
         }},
        {"junk in an interior page's header",
         [](std::string& bytes, const Layout& layout) { return junkHeader(bytes, layout.interior.front()); }},
        {"junk in the root page's header",
         [](std::string& bytes, const Layout& layout) { return junkHeader(bytes, layout.root); }},
        {"page 1's header zeroed",
         [](std::string& bytes, const Layout&) {
             std::fill_n(bytes.begin(), 100, '\0');
             return std::pair<std::size_t, std::size_t>{0, 0};
         }},
        {"cut short",
         [](std::string& bytes, const Layout&) {
             const std::size_t end = bytes.size();
             bytes.resize(bytes.size() / kPage * 55 / 100 * kPage);
             return std::pair{bytes.size(), end};
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeStore(file);
        const Layout layout = layoutOf(file);
        ASSERT_FALSE(layout.interior.empty()) << "the fixture's tree has three levels";
        const std::string before = test::FileBytes(file);
        std::string bytes = before;
        const auto [from, to] = damage.apply(bytes, layout);
        test::WriteFileBytes(file, bytes);
        const std::vector<int> lost = valuesWithin(before, from, to);

        const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
        ASSERT_TRUE(salvaged);
        EXPECT_EQ(test::FileBytes(temp / "settings.db.damaged-2026-01-02"), bytes) << "kept as it was";
        SqliteStore fresh(StorePaths{file, {}});
        std::size_t wrong = 0;
        std::size_t missing = 0;
        for (int i = 0, l = 0; i < kValues; ++i) {
            const bool onDamage = l < static_cast<int>(lost.size()) && lost[l] == i;
            if (onDamage) ++l;
            const auto value = fresh.read(1, keyOf(i), nameOf(i));
            if (value && *value != valueOf(i)) ++wrong;
            if (!value && !onDamage) ++missing;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(missing, 0u) << "values on intact pages that were not carried over";
        EXPECT_EQ(salvaged->rows, countIn(file)) << "the count said is the count carried";
        EXPECT_EQ(salvaged->complete, lost.empty() && bytes.size() == before.size());
        const std::string message = SalvageMessage(*salvaged);
        EXPECT_NE(message.find(salvaged->damaged.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(salvaged->rows) + " values were copied"), std::string::npos)
            << message;
        EXPECT_EQ(message.find("how many values it held is not known") != std::string::npos,
                  !salvaged->complete)
            << message;
        EXPECT_EQ(message.find("All of its settings could still be read") != std::string::npos,
                  salvaged->complete)
            << message;
        EXPECT_TRUE(fresh.write(1, "K", "after", "1"));
    }
}

// One save of `count` values from `first` on, a commit of its own; `newest` gets each value's text
// as saved.
void saveValues(sqlite3* db, int first, int count, const std::string& version,
                std::map<int, std::string>& newest) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = first; i < first + count; ++i) {
        const std::string sql = "UPDATE setting_values SET value = '" + valueOf(i, version) +
                                "' WHERE key = '" + keyOf(i) + "' AND name = '" + nameOf(i) + "'";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        newest[i] = valueOf(i, version);
    }
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Whether the log's last frame is one SQLite left behind when it last restarted the log: its salts
// are not the header's.
bool endsInLeftovers(const std::string& log) {
    const std::size_t frames = (log.size() - 32) / (24 + kPage);
    return frames > 0 && log.compare(16, 8, log, 32 + (frames - 1) * (24 + kPage) + 8, 8) != 0;
}

// What the store holds when read the way SQLite reads it, and the way a salvage would: each value's
// first reading, the newest.
void expectHealthyLog(const fs::path& file, const std::map<int, std::string>& newest) {
    const std::string bytes = test::FileBytes(file);
    const std::string log = test::FileBytes(fs::path(file) += "-wal");
    EXPECT_FALSE(LogLosesCommits(bytes, log));
    const RowsFromPages read = ReadRowsPageByPage(bytes, log);
    EXPECT_TRUE(read.complete);
    EXPECT_FALSE(read.earlier);
    test::StoredRows first;
    for (const StoredRow& row : read.rows) first.emplace(std::pair{row.key, row.name}, row.value);
    const test::StoredRows sqliteReads = rowsOf(file);
    EXPECT_EQ(first.size(), sqliteReads.size());
    std::size_t notAsSqliteReads = 0, notAsSaved = 0;
    for (const auto& [row, value] : sqliteReads) notAsSqliteReads += first[row] != value;
    for (const auto& [i, value] : newest) notAsSaved += first[{keyOf(i), nameOf(i)}] != value;
    EXPECT_EQ(notAsSqliteReads, 0u);
    EXPECT_EQ(notAsSaved, 0u) << "values not as last saved";
    EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02", RenameFile, std::nullopt, StoreCheck::Full));
    EXPECT_TRUE(test::FileBytes(file) == bytes);
    EXPECT_TRUE(test::FileBytes(fs::path(file) += "-wal") == log);
}

// After a checkpoint SQLite's next save starts the log over from its first frame under new salts,
// leaving the frames of before after the new ones. That is a healthy log: the frames left behind
// are neither the newest save nor damage, however many of them there are.
TEST(StoreSalvageTest, FramesLeftBehindByARestartedLogAreNoDamage) {
    struct Save {
        int first, count;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<Save>> generations;  // saves between checkpoints
        bool leftovers;
    };
    const std::vector<Case> cases = {
        {"fewer new frames than left behind", {{{0, 100}, {1500, 100}, {3000, 100}}, {{10, 5}}}, true},
        {"as many new frames", {{{10, 5}}, {{10, 5}}}, false},
        {"more new frames", {{{10, 5}}, {{0, 100}, {1500, 100}}}, false},
        {"two restarts", {{{0, 100}, {1500, 100}, {3000, 100}}, {{0, 100}, {1500, 100}}, {{2000, 3}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeStore(file);
        std::map<int, std::string> newest;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        int version = 0;
        for (std::size_t g = 0; g < c.generations.size(); ++g) {
            if (g > 0) {
                ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr),
                          SQLITE_OK);
            }
            for (const Save& save : c.generations[g])
                saveValues(db, save.first, save.count, "v" + std::to_string(++version), newest);
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(endsInLeftovers(test::FileBytes(temp / "settings.db-wal")), c.leftovers);
        expectHealthyLog(file, newest);
    }
}

// The program's own saves restart the log through SQLite's automatic checkpoint while another
// program keeps the file open (a saver running beside the settings window): neither that program's
// lock nor its end without a checkpoint makes the file damaged, and the newest save is what is read.
TEST(StoreSalvageTest, ALogTheProgramsOwnSavesRestartedIsNoDamage) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStore(file);
    const fs::path log = temp / "settings.db-wal";
    test::LockHolder saver(file, "SELECT count(*) FROM setting_values");
    ASSERT_TRUE(saver.holding());
    // The saves run in a process of their own, which ends as a program does.
    const pid_t pid = ::fork();
    if (pid == 0) {
        SqliteStore store(StorePaths{file, {}});
        for (int save = 1; save <= 60; ++save) {
            if (!store.begin(1)) ::_exit(2);
            for (int i = 0; i < kValues; i += 7)
                store.write(1, keyOf(i), nameOf(i), valueOf(i, "s" + std::to_string(save)));
            if (!store.commit(1)) ::_exit(2);
            if (endsInLeftovers(test::FileBytes(log))) ::_exit(save);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int saves = WEXITSTATUS(status);
    ASSERT_GT(saves, 2) << "the log was restarted with frames left behind";
    std::map<int, std::string> newest;
    for (int i = 0; i < kValues; i += 7) newest[i] = valueOf(i, "s" + std::to_string(saves));
    {
        test::LockHolder writing(file, "BEGIN IMMEDIATE");
        ASSERT_TRUE(writing.holding());
        const std::string bytes = test::FileBytes(file);
        EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02", RenameFile, std::nullopt, StoreCheck::Full))
            << "checked under another program's lock";
        EXPECT_TRUE(test::FileBytes(file) == bytes);
    }
    // The program holding the file ends without a checkpoint.
    ::kill(saver.pid(), SIGKILL);
    saver.release();
    ASSERT_TRUE(fs::exists(log));
    expectHealthyLog(file, newest);
}

// A store's two files as they stand on disk.
struct StoreFiles {
    std::string file, log;
};

StoreFiles filesOf(const fs::path& file) {
    return {test::FileBytes(file), test::FileBytes(fs::path(file) += "-wal")};
}

// The files put back as a crash leaves them: no index of the log beside them, so that SQLite reads
// the log from its header on, as it does after every program that had the file open has ended.
void putBack(const fs::path& file, const StoreFiles& files) {
    test::WriteFileBytes(file, files.file);
    test::WriteFileBytes(fs::path(file) += "-wal", files.log);
    fs::remove(fs::path(file) += "-shm");
}

// A connection whose saves stay in the log: no automatic checkpoint, none on closing. It writes
// the log's bytes as any other does, only without waiting for the disk.
sqlite3* openKeepingLog(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// Every `step`th value given the text `version`, in the transaction `db` has open.
void updateEvery(sqlite3* db, int step, const std::string& version) {
    for (int i = 0; i < kValues; i += step) {
        const std::string sql = "UPDATE setting_values SET value = '" + valueOf(i, version) +
                                "' WHERE key = '" + keyOf(i) + "' AND name = '" + nameOf(i) + "'";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

// The fixture's store with one save of `count` values from `first` on in its log; the connection
// that saved it is still open, to save more.
sqlite3* makeStoreWithSaveInLog(const fs::path& file, int first, int count, const std::string& version,
                                std::map<int, std::string>& newest) {
    makeStore(file);
    sqlite3* db = openKeepingLog(file);
    saveValues(db, first, count, version, newest);
    return db;
}

constexpr std::size_t kFrame = 24 + kPage;

// Where the log's frame `n` (from 0) starts.
std::size_t frameAt(std::size_t n) {
    return 32 + n * kFrame;
}

// The log ends where SQLite says it ends: at the first frame that does not continue the checksum
// chain from its header. A frame after that is neither a newer save nor a lost one, whatever salts
// and sums it carries, so each of these logs, which SQLite itself leaves after a crash, reads as
// SQLite reads it, holds no damage and is left as it is. Each is the fixture's store with one
// published save of five values ("published") in its log, then what the crash left.
TEST(StoreSalvageTest, ALogSqliteLeftAfterACrashEndsWhereSqliteSaysItEnds) {
    struct Case {
        const char* what;
        // Leaves the crash's files beside `file`, whose log holds the published save.
        std::function<void(const fs::path& file)> crash;
    };
    const std::vector<Case> cases = {
        // A writer killed inside the log's sync has written its frames and its commit frame, but not
        // the log's index in the shared memory, so SQLite never published that commit, and the next
        // writer (another program kept the file open) starts its frames where the published log
        // ends. Two real logs from the same published state give those bytes: the killed commit's,
        // then the next commit's over its start.
        {"a killed commit partly written over by the next",
         [](const fs::path& file) {
             const StoreFiles published = filesOf(file);
             sqlite3* db = openKeepingLog(file);
             sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
             updateEvery(db, 3, "killed");
             ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
             const std::string killed = test::FileBytes(fs::path(file) += "-wal");
             putBack(file, published);
             std::map<int, std::string> next;
             db = openKeepingLog(file);
             saveValues(db, 2000, 1, "next", next);
             sqlite3_close(db);
             std::string log = test::FileBytes(fs::path(file) += "-wal");
             ASSERT_GT(killed.size(), log.size() + 3 * kFrame) << "the killed commit runs on past the next";
             ASSERT_EQ(killed.compare(0, published.log.size(), published.log), 0);
             log += killed.substr(log.size());
             putBack(file, {published.file, log});
         }},
        // A power loss took part of a save whose frames reached the disk out of order: a frame in its
        // middle is torn, its second half never written, while the frames after it, the commit frame
        // among them, are whole.
        {"a torn frame inside the last save",
         [](const fs::path& file) {
             const std::size_t start = fs::file_size(fs::path(file) += "-wal");
             std::map<int, std::string> lost;
             sqlite3* db = openKeepingLog(file);
             saveValues(db, 0, 600, "torn", lost);
             sqlite3_close(db);
             std::string log = test::FileBytes(fs::path(file) += "-wal");
             const std::size_t frames = (log.size() - start) / kFrame;
             ASSERT_GE(frames, 4u);
             const std::size_t torn = start + frames / 2 * kFrame;
             std::fill_n(log.begin() + static_cast<std::ptrdiff_t>(torn + 24 + kPage / 2), kPage / 2, '\0');
             test::WriteFileBytes(fs::path(file) += "-wal", log);
         }},
        {"the last save's commit frame cut short",
         [](const fs::path& file) {
             std::map<int, std::string> lost;
             sqlite3* db = openKeepingLog(file);
             saveValues(db, 1500, 300, "cut", lost);
             sqlite3_close(db);
             const fs::path log = fs::path(file) += "-wal";
             fs::resize_file(log, fs::file_size(log) - kPage / 3);
         }},
        // A save too large for the page cache writes frames before its commit; killed before it
        // commits, it leaves them with no commit frame after them.
        {"a killed save's spilled frames",
         [](const fs::path& file) {
             const std::size_t start = fs::file_size(fs::path(file) += "-wal");
             sqlite3* db = openKeepingLog(file);
             sqlite3_exec(db, "PRAGMA cache_size=2", nullptr, nullptr, nullptr);
             sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
             updateEvery(db, 5, "spilled");
             const StoreFiles killed = filesOf(file);
             sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             ASSERT_GT(killed.log.size(), start + 3 * kFrame) << "frames spilled";
             putBack(file, killed);
         }},
        // After a checkpoint has copied every frame into the file, the next save starts the log over
        // with a new header; a power loss tore that write, before any new frame was written. SQLite
        // drops the log, whose frames the file holds already.
        {"a header torn as the log starts over",
         [](const fs::path& file) {
             sqlite3* db = openKeepingLog(file);
             ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             const StoreFiles copied = filesOf(file);
             std::map<int, std::string> lost;
             saveValues(db, 1500, 1, "lost", lost);
             sqlite3_close(db);
             const std::string restarted = test::FileBytes(fs::path(file) += "-wal");
             ASSERT_NE(restarted.compare(0, 32, copied.log, 0, 32), 0);
             putBack(file, {copied.file, restarted.substr(0, 16) + copied.log.substr(16)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        std::map<int, std::string> newest;
        sqlite3_close(makeStoreWithSaveInLog(file, 10, 5, "published", newest));
        ASSERT_NO_FATAL_FAILURE(c.crash(file));
        expectHealthyLog(file, newest);
    }
}

// A log damaged inside ends at the damage, as SQLite reads it: the saves after it are lost whole,
// as when they never happened, and the store is back at the save before, never a mix of two. Its
// own checksum or salts alone damaged, a frame ends the log just the same.
TEST(StoreSalvageTest, ALogDamagedInsideEndsAtTheDamage) {
    struct Case {
        const char* what;
        std::size_t from, to;  // the bytes of the second save's first frame flipped
    };
    const Case cases[] = {
        {"a byte of its page", 24 + kPage / 2, 24 + kPage / 2 + 1},
        {"its checksum's first word", 16, 17},
        {"its checksum's second word", 22, 24},
        {"its first salt", 8, 9},
        {"its second salt", 12, 16},
        {"its salts and checksum", 8, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        std::map<int, std::string> newest;
        sqlite3* db = makeStoreWithSaveInLog(file, 0, 100, "first", newest);
        const std::size_t frame = fs::file_size(temp / "settings.db-wal");
        std::map<int, std::string> lost;
        saveValues(db, 1500, 100, "second", lost);
        saveValues(db, 3000, 100, "third", lost);
        sqlite3_close(db);
        std::string log = test::FileBytes(temp / "settings.db-wal");
        ASSERT_GT(log.size(), frame + 2 * kFrame);
        for (std::size_t i = c.from; i < c.to; ++i) log[frame + i] = static_cast<char>(log[frame + i] ^ 0x5a);
        test::WriteFileBytes(temp / "settings.db-wal", log);
        expectHealthyLog(file, newest);
    }
}

// The first frame after `before`'s frames that a later writer wrote or changed: frames from there
// on were written since `before` was taken.
std::size_t firstFrameChanged(const std::string& before, const std::string& after) {
    if (before.compare(0, 32, after, 0, 32) != 0) return 0;
    std::size_t n = 0;
    while (frameAt(n + 1) <= after.size() &&
           after.compare(frameAt(n), kFrame, before, frameAt(n), kFrame) == 0)
        ++n;
    return n;
}

// Random healthy logs as SQLite writes them: saves of every size, some spilling frames before their
// commit, checkpoints of every mode (and so restarted logs with frames left behind), a save killed
// before its commit, and a crash that cut the log or tore one of its frames written since the last
// checkpoint (the frames a checkpoint had already copied into the file are on disk for good). Each
// reads as SQLite reads it, holds no damage and is left as it is.
TEST(StoreSalvageTest, RandomHealthyLogsReadAsSqliteReadsThem) {
    test::TempFolder base;
    makeStore(base / "settings.db");
    const std::string fixture = test::FileBytes(base / "settings.db");
    std::mt19937 random(20261217);
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const char* const checkpoints[] = {"PRAGMA wal_checkpoint(PASSIVE)", "PRAGMA wal_checkpoint(FULL)",
                                       "PRAGMA wal_checkpoint(RESTART)", "PRAGMA wal_checkpoint(TRUNCATE)"};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        const fs::path logFile = temp / "settings.db-wal";
        test::WriteFileBytes(file, fixture);
        sqlite3* db = openKeepingLog(file);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE setting_values SET value = ?1 WHERE key = ?2 AND name = ?3", -1,
                           &update, nullptr);
        const auto save = [&](const std::string& version) {
            sqlite3_exec(db, below(3) == 0 ? "PRAGMA cache_size=3" : "PRAGMA cache_size=2000", nullptr,
                         nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            const std::size_t count = 1 + below(below(4) == 0 ? 1200 : 60);
            for (std::size_t k = 0; k < count; ++k) {
                const int i = static_cast<int>(below(kValues));
                const std::string value = valueOf(i, version), key = keyOf(i), name = nameOf(i);
                sqlite3_bind_text(update, 1, value.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(update, 2, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(update, 3, name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
        };
        std::string sinceCheckpoint;  // the log as the last checkpoint left it
        std::optional<StoreFiles> killed;
        const std::size_t steps = 1 + below(8);
        for (std::size_t step = 0; step < steps; ++step) {
            if (below(4) == 0) {
                sqlite3_exec(db, checkpoints[below(4)], nullptr, nullptr, nullptr);
                sinceCheckpoint = test::FileBytes(logFile);
                continue;
            }
            save("r" + std::to_string(round) + "s" + std::to_string(step));
            if (step + 1 == steps && below(4) == 0) {
                killed = filesOf(file);  // killed before its commit
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            } else {
                ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            }
        }
        sqlite3_finalize(update);
        StoreFiles left = killed ? *killed : filesOf(file);
        sqlite3_close(db);
        const std::size_t frames = left.log.size() < 32 ? 0 : (left.log.size() - 32) / kFrame;
        const std::size_t written = firstFrameChanged(sinceCheckpoint, left.log);
        if (written < frames) {
            const std::size_t at = frameAt(written + below(frames - written));
            switch (below(3)) {
                case 0:  // cut inside a frame
                    left.log.resize(at + 1 + below(kFrame - 1));
                    break;
                case 1:  // torn: its second half never written
                    std::fill_n(left.log.begin() + static_cast<std::ptrdiff_t>(at + kFrame / 2), kFrame / 2,
                                '\0');
                    break;
                default:
                    break;
            }
        }
        putBack(file, left);
        expectHealthyLog(file, {});
        if (HasFailure()) break;
    }
}

// A log whose header is damaged is dropped whole by SQLite; the salvage reads its frames. The first
// frame's checksum continues the header's, yet it is carried when it checks out against a header
// of the page size and salts the later frames show; a first frame that is damaged too is not, and
// the message then says the values on its page are back at an earlier save, not at factory values.
TEST(StoreSalvageTest, TheFirstFrameOfALogWithADamagedHeaderIsCarriedWhenItChecksOut) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool firstFrameIntact;
    };
    const std::vector<Case> cases = {
        {"its checksum", [](std::string& log) { log[26] = static_cast<char>(log[26] ^ 0x10); }, true},
        {"its checkpoint count", [](std::string& log) { log[15] = static_cast<char>(log[15] ^ 0x01); }, true},
        {"every byte", [](std::string& log) { std::fill_n(log.begin(), 32, '\x5a'); }, true},
        {"the header and the first frame's page",
         [](std::string& log) {
             log[26] = static_cast<char>(log[26] ^ 0x10);
             log[32 + 24 + kPage / 2] = static_cast<char>(log[32 + 24 + kPage / 2] ^ 0x04);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeStore(file);
        const fs::path log = temp / "settings.db-wal";
        std::map<int, std::string> newest;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
            // Texts of the same length, so that every frame is a leaf the values were on.
            for (const auto& [first, version] : {std::pair{10, "first"}, std::pair{2010, "second"}}) {
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                for (int i = first; i < first + 50; ++i) {
                    const std::string value =
                        markOf(i) + version + std::string(24 - std::strlen(version), 'x');
                    const std::string sql = "UPDATE setting_values SET value = '" + value +
                                            "' WHERE key = '" + keyOf(i) + "' AND name = '" + nameOf(i) + "'";
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
                    newest[i] = value;
                }
                ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
        }
        std::string journal = test::FileBytes(log);
        ASSERT_GE(journal.size(), 32 + 2 * (24 + kPage));
        const std::vector<int> onFirstFrame = valuesWithin(journal, 32 + 24, 32 + 24 + kPage);
        ASSERT_FALSE(onFirstFrame.empty());
        c.damage(journal);
        test::WriteFileBytes(log, journal);

        const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
        ASSERT_TRUE(salvaged) << "SQLite would drop the whole log";
        EXPECT_EQ(test::FileBytes(salvaged->damagedJournal), journal);
        SqliteStore fresh(StorePaths{file, {}});
        std::size_t notAsCommitted = 0, backAtEarlierSave = 0;
        for (int i = 0; i < kValues; ++i) {
            const auto value = fresh.read(1, keyOf(i), nameOf(i));
            const std::string expected = newest.count(i) ? newest[i] : valueOf(i);
            if (value == expected) continue;
            ++notAsCommitted;
            backAtEarlierSave += value == valueOf(i);
        }
        const std::string message = SalvageMessage(*salvaged);
        if (c.firstFrameIntact) {
            EXPECT_EQ(notAsCommitted, 0u);
            EXPECT_TRUE(salvaged->complete) << message;
        } else {
            EXPECT_GT(backAtEarlierSave, 0u);
            EXPECT_FALSE(salvaged->complete);
            EXPECT_NE(message.find("back at the value it had at an earlier save, or at its factory value"),
                      std::string::npos)
                << message;
        }
        EXPECT_EQ(salvaged->rows, countIn(file));
    }
}

// A log whose frames hold committed pages is data: beside an empty file it is read for the salvage
// and kept with the damaged file.
TEST(StoreSalvageTest, ALogBesideAnEmptyFileIsReadAndKept) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStoreInLog(file);
    const std::string journal = test::FileBytes(temp / "settings.db-wal");
    ASSERT_GT(journal.size(), 100 * kPage);
    fs::resize_file(file, 0);

    const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(valuesLostIn(file), 0u);
    EXPECT_EQ(salvaged->rows, std::size_t{kValues});
    EXPECT_TRUE(salvaged->complete);
    EXPECT_EQ(test::FileBytes(salvaged->damagedJournal), journal);
    EXPECT_EQ(test::FileBytes(salvaged->damaged), "");
    EXPECT_NE(SalvageMessage(*salvaged).find(salvaged->damagedJournal.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(temp / "settings.db-wal"));
}

// Two intact pages swapped in place pass SQLite's quick check, but lookups no longer find the
// values on them. A value the caller expects that is missing from a file that holds rows makes the
// check a full one, which finds the damage; a value truly missing does not.
TEST(StoreSalvageTest, AnExpectedValueMissingMakesTheCheckAFullOne) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    const int onSwapped = makeStoreWithLeavesSwapped(file).front();
    const ExpectedRow expected{keyOf(onSwapped), nameOf(onSwapped)};

    ASSERT_FALSE(SalvageDamagedStore(file, "2026-01-02")) << "the quick check alone sees nothing";
    ASSERT_EQ(SqliteStore(StorePaths{file, {}}).read(1, expected.key, expected.name), std::nullopt);
    const auto salvaged = SalvageDamagedStore(file, "2026-01-02", RenameFile, expected);
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(valuesLostIn(file), 0u);
    EXPECT_TRUE(salvaged->complete);
    EXPECT_EQ(SqliteStore(StorePaths{file, {}}).read(1, expected.key, expected.name), valueOf(onSwapped));

    test::TempFolder intact;
    const fs::path other = intact / "settings.db";
    makeStore(other);
    const std::string bytes = test::FileBytes(other);
    EXPECT_FALSE(SalvageDamagedStore(other, "2026-01-02", RenameFile, ExpectedRow{"General", "Missing"}));
    EXPECT_EQ(test::FileBytes(other), bytes);
}

// A window that edits the settings checks the file fully whatever it holds: pages swapped in place
// are found though every value looked for is there, and the salvage keeps every value; an intact
// file is left as it is.
TEST(StoreSalvageTest, AFullCheckFindsPagesSwappedInPlace) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStoreWithLeavesSwapped(file);
    const ExpectedRow present{keyOf(0), nameOf(0)};

    ASSERT_FALSE(SalvageDamagedStore(file, "2026-01-02", RenameFile, present)) << "the ordinary start";
    const auto salvaged = SalvageDamagedStore(file, "2026-01-02", RenameFile, present, StoreCheck::Full);
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(valuesLostIn(file), 0u);
    EXPECT_TRUE(salvaged->complete);
    {
        SqliteStore fresh(StorePaths{file, {}});
        std::size_t missed = 0;
        for (int i = 0; i < kValues; ++i) missed += fresh.read(1, keyOf(i), nameOf(i)) != valueOf(i);
        EXPECT_EQ(missed, 0u) << "values a lookup does not find";
    }

    const std::string intact = test::FileBytes(file);
    EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02", RenameFile, present, StoreCheck::Full));
    EXPECT_EQ(test::FileBytes(file), intact);
}

// A start killed at any move of the salvage leaves files the next start finishes the salvage from:
// the store then holds exactly what an uninterrupted salvage puts there, and the user is told.
TEST(StoreSalvageTest, ASalvageKilledAtAnyMoveIsFinishedByTheNextStart) {
    const auto makeDamaged = [](const fs::path& file) {
        makeStore(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "UPDATE setting_values SET value = value || 'later' WHERE name LIKE 'Value1%'",
                     nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        const Layout layout = layoutOf(file);
        std::string bytes = test::FileBytes(file);
        const std::size_t page = layout.leaves[layout.leaves.size() / 2];
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPage), kPage, '\xa5');
        test::WriteFileBytes(file, bytes);
    };
    test::TempFolder whole;
    makeDamaged(whole / "settings.db");
    ASSERT_TRUE(fs::exists(whole / "settings.db-wal"));
    ASSERT_TRUE(SalvageDamagedStore(whole / "settings.db", "2026-01-02"));
    const auto expected = rowsOf(whole / "settings.db");

    struct Killed {};
    for (int movesDone = 0; movesDone < 3; ++movesDone) {
        SCOPED_TRACE(movesDone);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeDamaged(file);
        int moves = 0;
        const auto dying = [&](const fs::path& from, const fs::path& to) {
            if (moves++ == movesDone) throw Killed{};
            return RenameFile(from, to);
        };
        EXPECT_THROW(SalvageDamagedStore(file, "2026-01-02", dying), Killed);

        const auto finished = SalvageDamagedStore(file, "2026-01-02");
        ASSERT_TRUE(finished);
        EXPECT_EQ(rowsOf(file), expected);
        EXPECT_EQ(finished->rows, expected.size());
        EXPECT_TRUE(finished->unplaced.empty());
        EXPECT_FALSE(fs::exists(temp / "settings.db.salvage"));
        EXPECT_FALSE(fs::exists(temp / "settings.db-wal"));
        EXPECT_TRUE(fs::exists(temp / "settings.db.damaged-2026-01-02-wal"));
        const std::string message = SalvageMessage(*finished);
        EXPECT_NE(message.find(std::to_string(expected.size()) + " values"), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02")) << "nothing is left to do";
    }
}

// Whether a second start, a process of its own, salvages `file` at this moment.
bool secondStartSalvages(const fs::path& file) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(SalvageDamagedStore(file, "2026-01-03") ? 1 : 0);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A salvage under way, between any two of its steps, is left to the start that began it: a second
// start at the same moment neither salvages the same file again nor finishes the first one's work.
TEST(StoreSalvageTest, ASecondStartLeavesASalvageUnderWayAlone) {
    const auto makeDamaged = [](const fs::path& file) {
        makeStore(file);
        // A log of committed changes, so that the salvage moves it too.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "UPDATE setting_values SET value = value || 'later' WHERE name = 'Value1'", nullptr,
                     nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        const Layout layout = layoutOf(file);
        std::string bytes = test::FileBytes(file);
        junkHeader(bytes, layout.leaves[layout.leaves.size() / 2]);
        test::WriteFileBytes(file, bytes);
    };
    for (int atMove = 0; atMove < 3; ++atMove) {
        SCOPED_TRACE(atMove);
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeDamaged(file);
        ASSERT_GT(fs::file_size(temp / "settings.db-wal"), 0u);
        int moves = 0;
        bool secondSalvaged = false;
        const auto watched = [&](const fs::path& from, const fs::path& to) {
            if (moves++ == atMove) secondSalvaged = secondStartSalvages(file);
            return RenameFile(from, to);
        };
        const auto salvaged = SalvageDamagedStore(file, "2026-01-02", watched);
        ASSERT_TRUE(salvaged);
        EXPECT_FALSE(secondSalvaged);
        EXPECT_TRUE(salvaged->unplaced.empty());
        EXPECT_EQ(salvaged->damaged, temp / "settings.db.damaged-2026-01-02");
        EXPECT_EQ(salvaged->damagedJournal, temp / "settings.db.damaged-2026-01-02-wal");
        EXPECT_FALSE(fs::exists(temp / "settings.db.damaged-2026-01-03"));
        EXPECT_EQ(countIn(file), salvaged->rows);
    }

    // Two starts finishing one salvage that was stopped after its first move, also where only the
    // process's own locks can be had, which closing any descriptor of the file drops.
    struct Killed {};
    for (int atMove = 0; atMove < 4; ++atMove) {
        SCOPED_TRACE(atMove);
        const FailingLocks failing(atMove < 2 ? LockFailure{} : LockFailure{EINVAL, false});
        test::TempFolder temp;
        const fs::path file = temp / "settings.db";
        makeDamaged(file);
        int moves = 0;
        const auto dying = [&](const fs::path& from, const fs::path& to) {
            if (moves++ == 1) throw Killed{};
            return RenameFile(from, to);
        };
        EXPECT_THROW(SalvageDamagedStore(file, "2026-01-02", dying), Killed);
        moves = 0;
        bool secondFinished = false;
        const auto watched = [&](const fs::path& from, const fs::path& to) {
            if (moves++ == atMove % 2) secondFinished = secondStartSalvages(file);
            return RenameFile(from, to);
        };
        const auto finished = SalvageDamagedStore(file, "2026-01-02", watched);
        ASSERT_TRUE(finished);
        EXPECT_FALSE(secondFinished);
        EXPECT_TRUE(finished->resumed);
        EXPECT_TRUE(finished->unplaced.empty()) << SalvageMessage(*finished);
        EXPECT_EQ(finished->damagedJournal, temp / "settings.db.damaged-2026-01-02-wal");
        EXPECT_TRUE(fs::exists(finished->damagedJournal));
        EXPECT_EQ(countIn(file), finished->rows);
    }
}

// A lock call that fails for want of the lock kind, not because another program holds the range,
// leaves the salvage to do its work: the damaged file is set aside, a stopped salvage finished, and
// a file another program has open is still found held where the process's own lock can be had.
TEST(StoreSalvageTest, ALockCallTheSystemCannotServeIsNoOtherProgramsLock) {
    struct Case {
        const char* what;
        LockFailure failure;
        bool holderSeen;  // the process's own lock still sees another program's
    };
    const Case cases[] = {
        {"open-file locks refused as invalid", {EINVAL, false}, true},
        {"open-file locks without a lock service", {ENOLCK, false}, true},
        {"no lock of the salvage's to be had", {ENOLCK, true}, false},
    };
    const auto makeDamaged = [](const fs::path& file) {
        makeStore(file);
        const Layout layout = layoutOf(file);
        std::string bytes = test::FileBytes(file);
        junkHeader(bytes, layout.leaves[layout.leaves.size() / 2]);
        test::WriteFileBytes(file, bytes);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            makeDamaged(file);
            const FailingLocks failing(c.failure);
            const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
            ASSERT_TRUE(salvaged);
            EXPECT_FALSE(salvaged->held);
            EXPECT_TRUE(fs::exists(temp / "settings.db.damaged-2026-01-02"));
            EXPECT_EQ(salvaged->rows, countIn(file));
        }
        {
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            makeDamaged(file);
            struct Killed {};
            const auto dying = [&](const fs::path& from, const fs::path& to) {
                if (to == file) throw Killed{};
                return RenameFile(from, to);
            };
            EXPECT_THROW(SalvageDamagedStore(file, "2026-01-02", dying), Killed);
            const std::size_t written = countIn(temp / "settings.db.salvage");
            ASSERT_GT(written, 0u);
            const FailingLocks failing(c.failure);
            const auto finished = SalvageDamagedStore(file, "2026-01-02");
            ASSERT_TRUE(finished) << "the new file, not factory values, takes the name";
            EXPECT_TRUE(finished->resumed);
            EXPECT_FALSE(fs::exists(temp / "settings.db.salvage"));
            EXPECT_EQ(countIn(file), written);
        }
        if (c.holderSeen) {
            test::TempFolder temp;
            const fs::path file = temp / "settings.db";
            makeDamaged(file);
            const std::string bytes = test::FileBytes(file);
            test::LockHolder reader(file, "SELECT count(*) FROM sqlite_schema");
            ASSERT_TRUE(reader.holding());
            const FailingLocks failing(c.failure);
            const auto held = SalvageDamagedStore(file, "2026-01-02");
            ASSERT_TRUE(held);
            EXPECT_TRUE(held->held);
            EXPECT_TRUE(test::FileBytes(file) == bytes);
        }
    }
}

// The log of a damaged file that cannot be moved beside it is never deleted: it is kept as a copy,
// and the message says where.
TEST(StoreSalvageTest, ALogThatCannotBeMovedIsKept) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStoreInLog(file);
    const std::string journal = test::FileBytes(temp / "settings.db-wal");
    fs::resize_file(file, 0);
    const auto noLogMove = [&](const fs::path& from, const fs::path& to) {
        return from != temp / "settings.db-wal" && RenameFile(from, to);
    };
    const auto salvaged = SalvageDamagedStore(file, "2026-01-02", noLogMove);
    ASSERT_TRUE(salvaged);
    ASSERT_FALSE(salvaged->damagedJournal.empty());
    EXPECT_EQ(test::FileBytes(salvaged->damagedJournal), journal);
    EXPECT_NE(SalvageMessage(*salvaged).find(salvaged->damagedJournal.string()), std::string::npos);
    EXPECT_EQ(valuesLostIn(file), 0u);
}

TEST(StoreSalvageTest, AMessageSaysPlainlyWhenNothingWasCarried) {
    const std::string message =
        SalvageMessage({"/h/settings.db.damaged-1", "/h/settings.db", 0, false, {}, {}});
    EXPECT_NE(message.find("None of its settings could be read"), std::string::npos) << message;
    EXPECT_NE(message.find("/h/settings.db.damaged-1"), std::string::npos);
}

// Pages filled with junk of every kind are read without reading past any page or running forever.
TEST(StoreSalvageTest, JunkPagesAreReadSafely) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStore(file);
    const std::string before = test::FileBytes(file);
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 40; ++round) {
        std::string bytes = before;
        for (int hit = 0; hit < 30; ++hit) {
            const std::size_t at = next() % bytes.size();
            for (std::size_t i = at; i < std::min(bytes.size(), at + 1 + next() % 64); ++i)
                bytes[i] = static_cast<char>(next() >> 24);
        }
        const RowsFromPages read = ReadRowsPageByPage(bytes, round % 2 ? bytes.substr(0, 9000) : "");
        EXPECT_LE(read.rows.size(), std::size_t{kValues});
    }
}

// A name taken by a link that leads nowhere is taken all the same: the kept copy gets a free name.
TEST(StoreSalvageTest, AKeptCopyNeverReplacesALinkOfItsName) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    makeStore(file);
    std::string bytes = test::FileBytes(file);
    std::fill_n(bytes.begin(), 100, '\0');
    test::WriteFileBytes(file, bytes);
    fs::create_symlink("nowhere", temp / "settings.db.damaged-2026-01-02");
    const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(salvaged->damaged, temp / "settings.db.damaged-2026-01-02-2");
    EXPECT_TRUE(fs::is_symlink(temp / "settings.db.damaged-2026-01-02"));
}

// A file that is no database at all is no store of ours: it is left exactly as it is.
TEST(StoreSalvageTest, AFileOfAnotherKindIsLeftAlone) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    const std::string text(20000, 'q');
    test::WriteFileBytes(file, text);
    EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02"));
    EXPECT_EQ(test::FileBytes(file), text);
    EXPECT_FALSE(fs::exists(temp / "settings.db.damaged-2026-01-02"));
}

}  // namespace
}  // namespace orv::platform
