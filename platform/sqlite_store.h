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
#include "platform/store_paths.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::platform {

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
    bool readBlocked(int hive) const override;
    StoreFailure lastFailure() const override { return lastFailure_; }
    StoreRefusal lastRefusal() const override { return lastRefusal_; }
    void setLockWait(int milliseconds) override { lockWaitMs_ = milliseconds; }

    const StorePaths& paths() const { return paths_; }
    // From now on every write, batch and deletion of the user's hive is refused with `why`, and
    // closing leaves the file exactly as it is: for a damaged file another program holds, into
    // which no save may go until a later start has set it aside. The store keeps the file open
    // from here to its end, so that the other program, closing meanwhile, is not the last to close
    // it, which would fold its log into it.
    void refuseWrites(StoreRefusal why);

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
    SqliteDatabase keptOpen_;                    // see refuseWrites
};

// The store of the running program, placed by the process environment.
std::unique_ptr<Store> MakeSettingsStore();
// A store on the given files.
std::unique_ptr<Store> MakeSettingsStore(StorePaths paths);

}  // namespace orv::platform
