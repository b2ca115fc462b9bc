#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/sqlite_common.h"
#include "platform/store_refusal.h"

namespace orv::platform {
namespace {

constexpr int kMachineHive = 0;
constexpr int kUserHive = 1;

// Long enough to sit out the other program's whole save (a few thousand values in one batch take
// a fraction of this), short enough that a store held by another program leaves the window
// waiting no longer than a moment before it says so.
constexpr int kLockWaitMs = 1000;

constexpr const char* kSelectValue = "SELECT value FROM setting_values WHERE key = ?1 AND name = ?2";
constexpr const char* kSelectKey = "SELECT name, value FROM setting_values WHERE key = ?1";
// A value written again unchanged leaves its row alone: every start stores the whole factory set
// anew until settings are saved, and untouched pages need not go through the journal.
constexpr const char* kUpsertValue =
    "INSERT INTO setting_values(key, name, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key, name) DO UPDATE SET value = excluded.value WHERE value IS NOT excluded.value";

// A key and everything below it: the key itself, and every key in [key + "\", key + "]"). Under
// NOCASE no character sorts between "\" and "]", so that range holds exactly the keys that start
// with key + "\", and "Galaxy40" (whose next character is "0") stays outside "Galaxy4".
constexpr const char* kSelectTree =
    "SELECT 1 FROM setting_values WHERE key = ?1 OR (key >= ?2 AND key < ?3) LIMIT 1";
constexpr const char* kDeleteTree = "DELETE FROM setting_values WHERE key = ?1 OR (key >= ?2 AND key < ?3)";

// The value, or nothing; `code` is the step's result.
std::optional<std::string> selectValue(sqlite3_stmt* statement, std::string_view key, std::string_view name,
                                       int& code) {
    Run run(statement, {key, name});
    code = run.step();
    if (code != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!text) return std::nullopt;
    // The byte count, not the first NUL, ends the value: texts of any length come back whole.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

// The file as an SQLite URI that promises the file will not change while it is open.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

void CloseSqliteDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void FinalizeSqliteStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

sqlite3_stmt* SqliteStore::Connection::statement(Sql which) {
    static constexpr std::array<const char*, static_cast<std::size_t>(Sql::Count)> kSql = {
        kSelectValue, kSelectKey, kUpsertValue, kSelectTree, kDeleteTree};
    const auto index = static_cast<std::size_t>(which);
    SqliteStatement& kept = statements[index];
    if (!kept && db) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), kSql[index], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(raw);
            return nullptr;
        }
        kept.reset(raw);
    }
    return kept.get();
}

SqliteStore::SqliteStore(StorePaths paths)
    : paths_{ResolveStoreFile(paths.user), ResolveStoreFile(paths.machine)}, lockWaitMs_(kLockWaitMs) {}

int SqliteStore::patience() const {
    return lockMet_ ? 0 : lockWaitMs_;
}

bool SqliteStore::note(sqlite3* db, bool ok) {
    if (ok) {
        lastFailure_ = StoreFailure::None;
        lockMet_ = false;
    } else if (db && isLockCode(sqlite3_extended_errcode(db))) {
        lastFailure_ = StoreFailure::InUse;
        lockMet_ = true;
    } else {
        lastFailure_ = StoreFailure::Refused;
        lastRefusal_ = DiagnoseRefusal(paths_.user, db ? sqlite3_extended_errcode(db) : SQLITE_OK);
    }
    return ok;
}

std::nullptr_t SqliteStore::refuse(sqlite3* db) {
    note(db, false);
    return nullptr;
}

std::optional<std::string> SqliteStore::select(Connection& connection, std::string_view key,
                                               std::string_view name) {
    int code = SQLITE_OK;
    auto value = selectValue(connection.statement(Sql::SelectValue), key, name, code);
    // The code of the step itself: resetting the statement has cleared the connection's error.
    if (isLockCode(code)) {
        lastFailure_ = StoreFailure::InUse;
        lockMet_ = true;
    } else if (code == SQLITE_ROW || code == SQLITE_DONE) {
        lockMet_ = false;
    }
    return value;
}

SqliteStore::~SqliteStore() {
    // Closing the connection of a batch that is still open rolls the batch back.
    batch_ = Connection{};
    readers_[kMachineHive] = Reader{};
    readers_[kUserHive] = Reader{};
    foldJournalIn();
}

void SqliteStore::refuseWrites(StoreRefusal why) {
    refusedWrites_ = std::move(why);
    if (keptOpen_ || paths_.user.empty()) return;
    // A read leaves the connection holding SQLite's shared lock on the file until it closes, and
    // closing it never folds the log in.
    SqliteDatabase db(openDatabase(paths_.user, SQLITE_OPEN_READONLY, 0));
    if (!db) return;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    execute(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1");
    keptOpen_ = std::move(db);
}

void SqliteStore::foldJournalIn() {
    // The last connection to close moves the journal's changes into the file and removes the
    // journal and its shared-memory file; a read-only connection, as the readers are, cannot. So a
    // writable one is opened for the moment. It does not wait: another program that has the store
    // open, or holds a lock on it, closes it later and does the same.
    std::filesystem::path journal = paths_.user;
    journal += "-wal";
    std::error_code missing;
    if (refusedWrites_ || paths_.user.empty() || !std::filesystem::exists(journal, missing) ||
        !std::filesystem::is_regular_file(paths_.user, missing) ||
        ::faccessat(AT_FDCWD, paths_.user.c_str(), W_OK, AT_EACCESS) != 0)
        return;
    SqliteDatabase db(openDatabase(paths_.user, SQLITE_OPEN_READWRITE, 0));
    if (!db) return;
    // A file that cannot be read as a store is left exactly as it is, its journal beside it.
    if (!execute(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1"))
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::optional<std::string> SqliteStore::read(int hive, std::string_view key, std::string_view name) {
    if (hive != kUserHive && hive != kMachineHive) return std::nullopt;
    // A batch's own writes are visible to the reads made while it is open.
    if (hive == kUserHive && batch_) return select(batch_, key, name);
    // A scope that could not start for another program's lock reads the caller's defaults, all of
    // them: never a mix of some values read and some not.
    if (readDepth_[hive] > 0 && readLocked_[hive]) return std::nullopt;
    Connection* connection = reader(hive);
    // A missing store, a corrupt one and one without the table all read as the caller's default.
    return connection ? select(*connection, key, name) : std::nullopt;
}

std::optional<std::vector<std::pair<std::string, std::string>>> SqliteStore::readKey(int hive,
                                                                                     std::string_view key) {
    using Values = std::vector<std::pair<std::string, std::string>>;
    if (hive != kUserHive && hive != kMachineHive) return Values{};
    // As read() does: a batch's own writes, or nothing at all in a scope that met a lock.
    Connection* connection = hive == kUserHive && batch_ ? &batch_ : nullptr;
    if (!connection) {
        if (readDepth_[hive] > 0 && readLocked_[hive]) return Values{};
        connection = reader(hive);
        if (!connection) return Values{};
    }
    sqlite3_stmt* statement = connection->statement(Sql::SelectKey);
    Run run(statement, {key});
    Values values;
    int code = SQLITE_OK;
    while ((code = run.step()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (!name || !text) continue;
        values.emplace_back(std::string(name, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))),
                            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))));
    }
    // Stopped short (a lock, a damaged page): the values are read one by one, each as read() would.
    if (code != SQLITE_DONE) return std::nullopt;
    lockMet_ = false;
    return values;
}

void SqliteStore::beginRead(int hive) {
    if (hive != kUserHive && hive != kMachineHive) return;
    if (readDepth_[hive] > 0) {
        ++readDepth_[hive];
        return;
    }
    Connection* connection = reader(hive);
    readDepth_[hive] = 1;
    readLocked_[hive] = false;
    // In WAL mode the first read of a transaction fixes what the whole transaction sees. A store
    // that cannot be read, or did not exist, stays so for the scope.
    if (!connection || !execute(connection->db.get(), "BEGIN")) return;
    sqlite3* db = connection->db.get();
    if (execute(db, "SELECT 1 FROM sqlite_schema LIMIT 1")) {
        lockMet_ = false;
    } else if (isLockCode(sqlite3_extended_errcode(db))) {
        note(db, false);
        readLocked_[hive] = true;
    }
}

void SqliteStore::endRead(int hive) {
    if (hive != kUserHive && hive != kMachineHive) return;
    if (readDepth_[hive] == 0 || --readDepth_[hive] > 0) return;
    sqlite3* db = readers_[hive].connection.db.get();
    if (db && !sqlite3_get_autocommit(db)) execute(db, "COMMIT");
}

bool SqliteStore::readBlocked(int hive) const {
    if (hive != kUserHive && hive != kMachineHive) return false;
    return readDepth_[hive] > 0 && readLocked_[hive];
}

SqliteStore::Connection* SqliteStore::reader(int hive) {
    Reader& cached = readers_[hive];
    // A read scope keeps the connection it began with, and so its snapshot.
    if (readDepth_[hive] > 0) return cached.connection ? &cached.connection : nullptr;
    const auto& file = hive == kUserHive ? paths_.user : paths_.machine;
    struct stat status {};
    // A missing file is not created by reading; one that is no file (a named pipe would keep the
    // open waiting for a writer) is not opened at all.
    if (file.empty() || ::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        cached = Reader{};
        return nullptr;
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    const auto inode = static_cast<std::uint64_t>(status.st_ino);
    // Opening a database costs far more than a lookup, and a settings load reads thousands of
    // values; the identity check keeps a kept connection from outliving its file. A snapshot is
    // opened again for every read outside a read scope, as it would not see later changes.
    if (!cached.connection || cached.snapshot || cached.device != device || cached.inode != inode) {
        cached = openForReading(file, patience());
        cached.device = device;
        cached.inode = inode;
        if (cached.connection && isLockCode(sqlite3_extended_errcode(cached.connection.db.get()))) {
            lastFailure_ = StoreFailure::InUse;
            lockMet_ = true;
        }
    }
    if (!cached.connection) return nullptr;
    sqlite3_busy_timeout(cached.connection.db.get(), patience());
    return &cached.connection;
}

SqliteStore::Reader SqliteStore::openForReading(const std::filesystem::path& file, int lockWaitMs) {
    std::filesystem::path journal = file;
    journal += "-wal";
    std::filesystem::path sharedMemory = file;
    sharedMemory += "-shm";
    std::error_code noJournal;
    const auto journalBytes = std::filesystem::file_size(journal, noJournal);
    const bool journalEmpty = noJournal || journalBytes == 0;
    const auto snapshot = [&]() -> Reader {
        if (!journalEmpty) return {};  // changes still in the journal cannot be read this way
        SqliteDatabase db(
            openDatabase(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, lockWaitMs));
        return {Connection(std::move(db)), 0, 0, true};
    };
    // A database in WAL mode is read through a shared-memory file beside it, which SQLite creates
    // with the database's own mode. Made for a write-protected file, it would stay write-protected
    // after the user makes the file writable again and refuse every later save. Such a file is
    // therefore read as an unchanging snapshot when the database file holds every committed change.
    std::error_code noSharedMemory;
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 &&
        !std::filesystem::exists(sharedMemory, noSharedMemory) && journalEmpty)
        return snapshot();

    SqliteDatabase db(openDatabase(file, SQLITE_OPEN_READONLY, lockWaitMs));
    if (!db) return {};
    // The first read shows whether the database can be read in place.
    if (execute(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1")) return {Connection(std::move(db))};
    const int error = sqlite3_extended_errcode(db.get());
    if (error != SQLITE_READONLY_DIRECTORY && error != SQLITE_READONLY_CANTINIT &&
        (error & 0xff) != SQLITE_CANTOPEN)
        return {Connection(std::move(db))};
    // A read-only folder (such as the machine-wide one) cannot hold the shared-memory file either.
    return snapshot();
}

SqliteDatabase SqliteStore::openForWriting() {
    lastFailure_ = StoreFailure::Refused;
    if (refusedWrites_) {
        lastRefusal_ = *refusedWrites_;
        return nullptr;
    }
    if (paths_.user.empty()) return refuse(nullptr);
    // The first write creates the folder; a failure here shows in the open just below.
    std::error_code ignored;
    std::filesystem::create_directories(paths_.user.parent_path(), ignored);
    // SQLite would open a write-protected file read-only without a word, and on the way it sets the
    // mode of an empty journal beside it to the database's, which would keep failing writes after
    // the user makes the file writable again. So such a file is refused before it is opened.
    if (::faccessat(AT_FDCWD, paths_.user.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return refuse(nullptr);
    // Nor is a path that is no file opened: a named pipe would keep the open waiting.
    struct stat status {};
    if (::stat(paths_.user.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return refuse(nullptr);
    SqliteDatabase db(openDatabase(paths_.user, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, patience()));
    // The file may have turned read-only since the check; the store refuses writes either way.
    if (!db || sqlite3_db_readonly(db.get(), "main") != 0) return refuse(db.get());
    // Each of these reads the file's header, so a file that is not a database (or is unreadable)
    // fails here and is left exactly as it is. WAL lets the other program read while one writes;
    // FULL makes every commit durable before the call returns.
    if (!execute(db.get(), "PRAGMA journal_mode=WAL") || !execute(db.get(), "PRAGMA synchronous=FULL") ||
        !execute(db.get(), kCreateSchema)) {
        note(db.get(), false);
        return nullptr;
    }
    lastFailure_ = StoreFailure::None;
    return db;
}

bool SqliteStore::change(const std::function<bool(Connection&)>& apply) {
    if (batch_) {
        if (batchLost_) return false;
        const bool applied = note(batch_.db.get(), apply(batch_));
        // Some failures (a full disk, an I/O error) make SQLite roll the whole transaction back.
        // Later writes would then each commit on their own and the batch would no longer be one
        // atomic change, so the rest of the batch is refused and its commit reports failure.
        if (!applied && sqlite3_get_autocommit(batch_.db.get())) batchLost_ = true;
        return applied;
    }
    Connection connection(openForWriting());
    sqlite3* db = connection.db.get();
    // IMMEDIATE takes the write lock up front, so a wait for the other program happens under the
    // busy timeout instead of failing at the first write.
    if (!db || !note(db, execute(db, "BEGIN IMMEDIATE"))) return false;
    if (note(db, apply(connection) && execute(db, "COMMIT"))) return true;
    execute(db, "ROLLBACK");
    return false;
}

bool SqliteStore::write(int hive, std::string_view key, std::string_view name, std::string_view value) {
    if (hive != kUserHive) return false;
    return change([&](Connection& connection) {
        return Run(connection.statement(Sql::UpsertValue), {key, name, value}).step() == SQLITE_DONE;
    });
}

bool SqliteStore::deleteSubKey(int hive, std::string_view key, std::string_view sub) {
    if (hive != kUserHive) return false;
    // Nothing to delete in a store that was never written; it is not created for that.
    std::error_code ignored;
    if (!batch_ && !std::filesystem::exists(paths_.user, ignored)) return false;
    std::string subKey(key);
    subKey += '\\';
    subKey += sub;
    // A tree is the key itself and every key in [key + "\", key + "]"), see kSelectTree.
    const std::string low = std::string(key) + '\\';
    const std::string high = std::string(key) + ']';
    const std::string subLow = subKey + '\\';
    const std::string subHigh = subKey + ']';
    return change([&](Connection& connection) {
        if (Run(connection.statement(Sql::SelectTree), {key, low, high}).step() != SQLITE_ROW) return false;
        return Run(connection.statement(Sql::DeleteTree), {subKey, subLow, subHigh}).step() == SQLITE_DONE;
    });
}

bool SqliteStore::begin(int hive) {
    if (hive != kUserHive) return false;
    if (depth_ > 0) {
        ++depth_;
        return true;
    }
    SqliteDatabase db = openForWriting();
    if (!db || !note(db.get(), execute(db.get(), "BEGIN IMMEDIATE"))) return false;
    batch_ = Connection(std::move(db));
    depth_ = 1;
    batchLost_ = false;
    return true;
}

bool SqliteStore::commit(int hive) {
    if (hive != kUserHive || depth_ == 0) return false;
    if (--depth_ > 0) return !batchLost_;
    Connection connection = std::move(batch_);
    batch_ = Connection{};
    if (!batchLost_ && note(connection.db.get(), execute(connection.db.get(), "COMMIT"))) return true;
    execute(connection.db.get(), "ROLLBACK");
    return false;
}

void SqliteStore::rollback(int hive) {
    if (hive != kUserHive || depth_ == 0) return;
    depth_ = 0;
    Connection connection = std::move(batch_);
    batch_ = Connection{};
    execute(connection.db.get(), "ROLLBACK");
}
std::unique_ptr<Store> MakeSettingsStore() {
    return MakeSettingsStore(StorePathsFromEnvironment([](const char* name) { return std::getenv(name); }));
}

std::unique_ptr<Store> MakeSettingsStore(StorePaths paths) {
    return std::make_unique<SqliteStore>(std::move(paths));
}

}  // namespace orv::platform
