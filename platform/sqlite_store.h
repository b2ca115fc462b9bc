// The settings store on disk: one SQLite database per hive. Hive 1, the current user's, lives at
// $XDG_CONFIG_HOME/orrivane/settings.db (or ~/.config/orrivane/settings.db) and is created by the
// first write, never by a read. Hive 0, the machine-wide one, is the first $XDG_CONFIG_DIRS entry
// (or /etc/xdg) + /orrivane/settings.db and is only ever read; usually it does not exist. Every
// other hive reads nothing and refuses writes.
//
// Every write opens its database afresh (a batch keeps its one connection until it ends), so a
// store that turns read-only while the program runs refuses the next write instead of writing on
// through a handle opened when it was still writable. Reads go through a read-only connection per
// hive, so reading needs read access only; it is kept between reads while the file stays the same
// one (a database deleted or replaced since is opened again, never read stale). The saver and the
// properties window may use one database at once: it runs in WAL mode, and a writer that meets a
// lock waits for it about a second (setLockWait) before it gives up and reports the store in use;
// the operations that follow do not wait again until one gets through, so a window's burst of
// reads and writes costs one wait, not one per value. A load held in a read scope reads one snapshot through
// the read connection (a scope that cannot start for a lock reads nothing at all); each connection prepares
// each of its statements once and reuses it, since a full save runs thousands of them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::platform {

struct StorePaths {
    std::filesystem::path user;     // hive 1; an empty path reads nothing and takes no writes
    std::filesystem::path machine;  // hive 0; an empty path reads nothing
};

// Looks up one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's folder of one kind under the XDG base-directory rules: the folder `variable` names,
// else `homeSubfolder` below $HOME. Only absolute paths count, so that a relative setting never
// puts the user's files under whatever folder the program was started in; empty when neither is.
std::filesystem::path UserBaseFolder(const EnvironmentLookup& getEnv, const char* variable,
                                     const std::filesystem::path& homeSubfolder);

// The two database files as the environment places them. ORRIVANE_USER_STORE and
// ORRIVANE_MACHINE_STORE, when set and not empty, name the files themselves (tests point them at
// temporary folders); otherwise the XDG base-directory rules apply, where relative entries do not
// count.
StorePaths StorePathsFromEnvironment(const EnvironmentLookup& getEnv);

// The file a store path stands for. SQLite keeps a database's log and its index beside the file
// its links lead to, not beside the link, so a path that is a link stands for the file at the end
// of its links: one that exists and is a regular file, or one that does not exist yet in a folder
// that does (SQLite would create it there). Any other path, a link that leads round in a loop or
// into a missing folder included, stands for itself.
std::filesystem::path ResolveStoreFile(const std::filesystem::path& file);

// The owning handles of SQLite objects: every connection and statement the store opens, the
// salvage's included, is held by one of these, so each is closed or finalized exactly once.
struct CloseSqliteDatabase {
    void operator()(sqlite3* db) const;
};
struct FinalizeSqliteStatement {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqliteDatabase>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeSqliteStatement>;
// What a path that is no file is, as the user is told after "is ": "a folder, not a file", "a named
// pipe, not a file", "a device, not a file", "a socket, not a file", "a link to nothing", "a loop
// of links", or "not an ordinary file".
std::string WhatIsNotAFile(const std::filesystem::path& path);
// Why a write of the store file `file` failed with SQLite's result `code` (SQLITE_OK when SQLite
// was never reached): the cause the file system or the file shows, with its path.
StoreRefusal DiagnoseRefusal(const std::filesystem::path& file, int code);

class SqliteStore : public Store {
public:
    // The store on the files the paths stand for (ResolveStoreFile), resolved once, here.
    explicit SqliteStore(StorePaths paths);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::string> read(int hive, std::string_view key, std::string_view name) override;
    std::optional<std::vector<std::pair<std::string, std::string>>> readKey(int hive,
                                                                            std::string_view key) override;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override;
    bool deleteSubKey(int hive, std::string_view key, std::string_view sub) override;
    bool begin(int hive) override;
    bool commit(int hive) override;
    void rollback(int hive) override;
    void beginRead(int hive) override;
    void endRead(int hive) override;
    StoreFailure lastFailure() const override { return lastFailure_; }
    StoreRefusal lastRefusal() const override { return lastRefusal_; }
    void setLockWait(int milliseconds) override { lockWaitMs_ = milliseconds; }

    const StorePaths& paths() const { return paths_; }
    // From now on every write, batch and deletion of the user's hive is refused with `why`, and
    // closing leaves the file exactly as it is: for a damaged file another program holds, into
    // which no save may go until a later start has set it aside.
    void refuseWrites(StoreRefusal why) { refusedWrites_ = std::move(why); }

    // The statements every connection may run, each prepared on its first use.
    enum class Sql { SelectValue, SelectKey, UpsertValue, SelectTree, DeleteTree, Count };

private:
    // A connection with the statements prepared on it. The statements are finalized before the
    // connection closes (members are destroyed in reverse order).
    struct Connection {
        Connection() = default;
        explicit Connection(SqliteDatabase opened) : db(std::move(opened)) {}

        SqliteDatabase db;
        std::array<SqliteStatement, static_cast<std::size_t>(Sql::Count)> statements;
        explicit operator bool() const { return db != nullptr; }
        // The statement, prepared on first use and ready for new bindings; nullptr when it cannot
        // be prepared.
        sqlite3_stmt* statement(Sql which);
    };

    // A read-only connection and the identity of the file it was opened on.
    struct Reader {
        Connection connection;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool snapshot = false;  // opened as an unchanging file, see openForReading
    };

    Connection* reader(int hive);
    // Once every connection of this store is closed: lets SQLite move the journal into the file
    // and remove it, unless another program still has the store open.
    void foldJournalIn();
    static Reader openForReading(const std::filesystem::path& file, int lockWaitMs);
    SqliteDatabase openForWriting();
    // How long the next operation may wait for a lock: nothing while the last one was stopped by
    // a lock.
    int patience() const;
    // Records why an operation on `db` failed (or that it succeeded) and returns `ok`.
    bool note(sqlite3* db, bool ok);
    // Records a write refused before or while opening the file; nullptr for openForWriting.
    std::nullptr_t refuse(sqlite3* db);
    std::optional<std::string> select(Connection& connection, std::string_view key, std::string_view name);
    // Runs one change on the batch's connection, or on a connection of its own as one durable
    // transaction when no batch is open.
    bool change(const std::function<bool(Connection&)>& apply);

    StorePaths paths_;
    Reader readers_[2];                    // by hive
    int readDepth_[2] = {0, 0};            // open read scopes, by hive
    bool readLocked_[2] = {false, false};  // the open read scope could not start for a lock
    Connection batch_;                     // open from the outermost begin to its commit or rollback
    int depth_ = 0;
    bool batchLost_ = false;  // a failed change took the batch's earlier writes with it
    StoreFailure lastFailure_ = StoreFailure::None;
    StoreRefusal lastRefusal_;
    int lockWaitMs_;
    bool lockMet_ = false;  // a lock stopped the last operation; the next one does not wait
    std::optional<StoreRefusal> refusedWrites_;  // see refuseWrites
};

// What became of a damaged store file.
struct SalvagedStore {
    std::filesystem::path damaged;  // the damaged file, kept as it was
    std::filesystem::path fresh;    // the new file in its place
    std::size_t rows = 0;           // the values that could still be read, all of them in `fresh`
    // False when part of the file could not be read, so that it held values `fresh` lacks.
    bool complete = true;
    std::filesystem::path damagedJournal;  // the write-ahead log kept beside `damaged`, if there was one
    // Empty when the new file took the damaged one's place. Otherwise it could not, and was left
    // here; the store then starts without a file at `fresh`, on factory values.
    std::filesystem::path unplaced;
    // An earlier start was stopped after it had moved the damaged file aside; this one put the new
    // file that start had written in its place. Whether that start could read all of the damaged
    // file is not known here, so `complete` is false.
    bool resumed = false;
    // The file is damaged, but another program has it open, so it could not be set aside: it was
    // left exactly as it is (`damaged` names it, nothing was copied), and no save may go into it
    // until a later start has set it aside. `holder` names that program as ProgramHoldingLock
    // does; empty when it cannot be known.
    bool held = false;
    std::string holder = {};
    // Part of the damaged file's last changes could not be read, so some of the values in `fresh`
    // may be those of an earlier save.
    bool earlier = false;
};

// A value the caller expects every store that holds values to hold.
struct ExpectedRow {
    std::string key, name;
};

// How far the check of a store file goes: SQLite's quick check (the full one only where an expected
// value is missing), or its full check, which also sees pages that are intact but out of place.
enum class StoreCheck { Quick, Full };

// Whether the program knows a row's key and name. A row it does not know, its text mangled by the
// damage, is a setting lost, not one carried over.
using KnownRow = std::function<bool(std::string_view key, std::string_view name)>;

// Renames a file, replacing what the new name held; false when it could not. A salvage moves its
// files through one, so that a test can make a move fail.
using FileMove = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Checks the store file (SQLite's quick check, and its write-ahead log frame by frame) and, when it
// is damaged, keeps it beside as "<file>.damaged-<date>" (with its log) and puts a fresh file in its
// place holding every value on a page that is still intact. An empty file beside a log that holds
// committed pages is damaged too. Where the file holds values but not `expected`, or with
// StoreCheck::Full always, the check is SQLite's full one, which also sees pages that are intact but
// out of place, so that lookups miss the values on them. Rows `known` does not know (when given)
// are left out and make the salvage incomplete. Nothing when the file
// is intact, missing, being written by another program (which the full check reads all the same),
// write-protected or no store at all, or when the damaged file cannot be moved aside; those are left
// exactly as they are. A damaged file another program has open is left as it is too, and reported
// `held`. Once the damaged file has
// been moved, the salvage is always reported, also when the new file cannot take its place
// (`unplaced`); a salvage stopped after that move (the new file written, no file in its place) is
// finished by the next call and reported (`resumed`).
std::optional<SalvagedStore> SalvageDamagedStore(const std::filesystem::path& file, std::string_view date,
                                                 const FileMove& move = RenameFile,
                                                 const std::optional<ExpectedRow>& expected = std::nullopt,
                                                 StoreCheck check = StoreCheck::Quick,
                                                 const KnownRow& known = {});

// What the user is told of a salvage: what was kept where, and how many values were carried over,
// plainly fewer than the file held, or none.
std::string SalvageMessage(const SalvagedStore& salvaged);

// The store of the running program, placed by the process environment.
std::unique_ptr<Store> MakeSettingsStore();
// A store on the given files.
std::unique_ptr<Store> MakeSettingsStore(StorePaths paths);

}  // namespace orv::platform
