#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/lock_holder.h"
#include "platform/store_pages.h"

namespace orv::platform {
namespace {

constexpr int kMachineHive = 0;
constexpr int kUserHive = 1;

// Long enough to sit out the other program's whole save (a few thousand values in one batch take
// a fraction of this), short enough that a store held by another program leaves the window
// waiting no longer than a moment before it says so.
constexpr int kLockWaitMs = 1000;

bool isLockCode(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Key and value names compare without regard to ASCII case, as the settings branches do; the
// text is kept as first written. A key is the full path text, so a nested section needs no
// parent rows and is created in one step.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS setting_values("
    " key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (key, name)) WITHOUT ROWID";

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

// A prepared statement bound to its texts for one run; leaving the scope resets it, so that a
// reused statement neither keeps a read transaction open nor holds on to the texts.
class Run {
public:
    // Every text goes in as a bound parameter, never as part of the SQL: key and value names are data.
    Run(sqlite3_stmt* statement, std::initializer_list<std::string_view> texts) : statement_(statement) {
        if (!statement_) return;
        int index = 1;
        for (std::string_view text : texts) {
            // An empty view may carry a null pointer, which SQLite would bind as NULL, not as "".
            const char* bytes = text.data() ? text.data() : "";
            if (sqlite3_bind_text(statement_, index++, bytes, static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                bound_ = false;
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    int step() { return statement_ && bound_ ? sqlite3_step(statement_) : SQLITE_ERROR; }

private:
    sqlite3_stmt* statement_;
    bool bound_ = true;
};

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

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

sqlite3* openDatabase(const std::filesystem::path& file, int flags, int lockWaitMs) {
    if (file.empty()) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);  // SQLite hands back a handle even when the open failed
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, lockWaitMs);
    return db;
}

std::filesystem::path underConfigFolder(const std::filesystem::path& folder) {
    return folder / "orrivane" / "settings.db";
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

}  // namespace

std::filesystem::path UserBaseFolder(const EnvironmentLookup& getEnv, const char* variable,
                                     const std::filesystem::path& homeSubfolder) {
    const auto absolute = [&](const char* name) -> const char* {
        const char* value = getEnv(name);
        return value && isAbsolute(value) ? value : nullptr;
    };
    if (const char* folder = absolute(variable)) return folder;
    if (const char* home = absolute("HOME")) return std::filesystem::path(home) / homeSubfolder;
    return {};
}

StorePaths StorePathsFromEnvironment(const EnvironmentLookup& getEnv) {
    const auto variable = [&](const char* name) -> std::string_view {
        const char* value = getEnv(name);
        return value ? value : "";
    };
    StorePaths paths;

    if (const auto user = variable("ORRIVANE_USER_STORE"); !user.empty()) {
        paths.user = user;
    } else if (const auto config = UserBaseFolder(getEnv, "XDG_CONFIG_HOME", ".config"); !config.empty()) {
        paths.user = underConfigFolder(config);
    }

    if (const auto machine = variable("ORRIVANE_MACHINE_STORE"); !machine.empty()) {
        paths.machine = machine;
        return paths;
    }
    std::string_view dirs = variable("XDG_CONFIG_DIRS");
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (isAbsolute(entry)) {
            paths.machine = underConfigFolder(entry);
            return paths;
        }
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    paths.machine = underConfigFolder("/etc/xdg");
    return paths;
}

std::filesystem::path ResolveStoreFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return file;
    // Link by link, so that a link to nothing still shows where it leads.
    std::filesystem::path end = file;
    for (int hop = 0; std::filesystem::is_symlink(end, error); ++hop) {
        const std::filesystem::path to = std::filesystem::read_symlink(end, error);
        if (error || hop == 40) return file;
        end = to.is_absolute() ? to : end.parent_path() / to;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(end, error);
    if (error) return file;
    struct stat status {};
    if (::stat(resolved.c_str(), &status) == 0) return S_ISREG(status.st_mode) ? resolved : file;
    return errno == ENOENT && std::filesystem::is_directory(resolved.parent_path(), error) ? resolved : file;
}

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

std::string WhatIsNotAFile(const std::filesystem::path& path) {
    std::error_code error;
    struct stat status {};
    if (std::filesystem::is_symlink(path, error) && ::stat(path.c_str(), &status) != 0)
        return errno == ELOOP ? "a loop of links" : "a link to nothing";
    switch (std::filesystem::status(path, error).type()) {
        case std::filesystem::file_type::directory:
            return "a folder, not a file";
        case std::filesystem::file_type::fifo:
            return "a named pipe, not a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device, not a file";
        case std::filesystem::file_type::socket:
            return "a socket, not a file";
        default:
            return "not an ordinary file";
    }
}

StoreRefusal DiagnoseRefusal(const std::filesystem::path& file, int code) {
    if (file.empty()) return {RefusalCause::NoHomeFolder, {}};
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return {RefusalCause::Damaged, file.string()};
    const std::filesystem::path folder = file.parent_path();
    const auto readOnlyMount = [](const std::filesystem::path& path) {
        struct statvfs volume {};
        return ::statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
    };
    const auto mayWrite = [](const std::filesystem::path& path, int mode) {
        return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
    };
    // Down from the root: the first part of the way that is a file, or the folder in which the
    // first missing one could not be made.
    std::filesystem::path way;
    for (const std::filesystem::path& part : folder) {
        const std::filesystem::path parent = way;
        way /= part;
        struct stat status {};
        if (::stat(way.c_str(), &status) != 0) {
            // Folders below the home folder are made by the first save; the home folder is not.
            // Compared with a separator at the end of both, as HOME may or may not end with one.
            const char* home = std::getenv("HOME");
            if (home && *home &&
                (std::filesystem::path(home) / "").lexically_normal() == (way / "").lexically_normal())
                return {RefusalCause::NoHomeFolder, way.string()};
            if (readOnlyMount(parent)) return {RefusalCause::ReadOnlyFileSystem, parent.string()};
            if (!mayWrite(parent, W_OK | X_OK)) return {RefusalCause::NoPermission, parent.string()};
            return {RefusalCause::Unknown, way.string()};
        }
        if (!S_ISDIR(status.st_mode)) return {RefusalCause::NotAFolder, way.string()};
    }
    if (readOnlyMount(folder)) return {RefusalCause::ReadOnlyFileSystem, folder.string()};
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    // A link that leads nowhere (or round in a loop) is what is in the file's place.
    struct stat link {};
    if (!exists && ::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return {RefusalCause::NotAFile, file.string()};
    if (exists && !S_ISREG(status.st_mode)) return {RefusalCause::NotAFile, file.string()};
    // Nothing of a file the user may not read was read either: it is not merely read-only.
    if (exists && !mayWrite(file, R_OK)) return {RefusalCause::NotReadable, file.string()};
    if (exists && !mayWrite(file, W_OK)) return {RefusalCause::NoPermission, file.string()};
    // The folder takes the write-ahead log and its index beside the file.
    if (!mayWrite(folder, W_OK | X_OK)) return {RefusalCause::NoPermission, folder.string()};
    struct statvfs volume {};
    if (primary == SQLITE_FULL || (::statvfs(folder.c_str(), &volume) == 0 &&
                                   (::geteuid() == 0 ? volume.f_bfree : volume.f_bavail) == 0))
        return {RefusalCause::DiskFull, folder.string()};
    return {RefusalCause::Unknown, file.string()};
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

namespace {

SqliteDatabase openOwned(const std::filesystem::path& file, int flags, int lockWaitMs) {
    return SqliteDatabase(openDatabase(file, flags, lockWaitMs));
}

// The statement prepared on `db`; empty when it cannot be prepared (SQLite then hands back none).
SqliteStatement prepareOwned(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return SqliteStatement(raw);
}

// True when SQLite finds the database damaged; false when it is intact or no database at all.
bool isDamaged(sqlite3* db) {
    const SqliteStatement statement = prepareOwned(db, "PRAGMA quick_check");
    sqlite3_stmt* raw = statement.get();
    if (!raw) return (sqlite3_extended_errcode(db) & 0xff) == SQLITE_CORRUPT;
    const int step = sqlite3_step(raw);
    if (step == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return !first || std::string_view(first) != "ok";
    }
    return (step & 0xff) == SQLITE_CORRUPT;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path path = file;
    path += std::string(suffix);
    return path;
}

// The whole file; empty when there is none.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where SQLite's locks lie in a database file: the pending byte, the reserved byte and the range
// of shared locks behind them.
constexpr off_t kSqliteLockByte = 0x40000000;
constexpr off_t kSqliteLockBytes = 2 + 510;
// A byte just past them, which SQLite never locks: a salvage holds it on its new file until that
// file is in place, so that no other start finishes the same salvage meanwhile.
constexpr off_t kSalvageLockByte = kSqliteLockByte + kSqliteLockBytes;

// An open file with a write lock on `length` bytes from `start`, or none when the lock cannot be
// had at once. The lock belongs to this open file, not to the process: reading the file through
// another descriptor, or SQLite closing a connection to it, does not drop it, as it would drop a
// process's own lock. It goes when the file is closed.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& file, off_t start, off_t length)
        : descriptor_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        locked_ = descriptor_ >= 0 && ::fcntl(descriptor_, F_OFD_SETLK, &lock) == 0;
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    // True when the lock is held on the file `path` names now, not on one it named before.
    bool holds(const std::filesystem::path& path) const {
        struct stat locked {};
        struct stat named {};
        return locked_ && ::fstat(descriptor_, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
               locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
    }
    // The file is open, but another program holds a lock on the range: the file it has open.
    bool refused() const { return descriptor_ >= 0 && !locked_; }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
    bool locked_ = false;
};

// How many values the open database holds; nothing when they cannot be counted.
std::optional<std::size_t> rowCount(sqlite3* db) {
    const SqliteStatement counting = prepareOwned(db, "SELECT count(*) FROM setting_values");
    if (!counting || sqlite3_step(counting.get()) != SQLITE_ROW) return std::nullopt;
    return static_cast<std::size_t>(sqlite3_column_int64(counting.get(), 0));
}

// The readable rows written to a new database file in one transaction; of rows read twice (the
// newest first) the first is kept.
bool writeFreshStore(const std::filesystem::path& file, const std::vector<StoredRow>& rows,
                     std::size_t& count) {
    const SqliteDatabase db = openOwned(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0);
    if (!db || !execute(db.get(), kCreateSchema) || !execute(db.get(), "BEGIN")) return false;
    const SqliteStatement upsert = prepareOwned(
        db.get(), "INSERT INTO setting_values(key, name, value) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
    if (!upsert) return false;
    for (const StoredRow& row : rows)
        if (Run(upsert.get(), {row.key, row.name, row.value}).step() != SQLITE_DONE) return false;
    if (!execute(db.get(), "COMMIT")) return false;
    const std::optional<std::size_t> written = rowCount(db.get());
    if (!written) return false;
    count = *written;
    return true;
}

// True when the file holds values but not the expected one.
bool lacksExpected(sqlite3* db, const ExpectedRow& expected) {
    const SqliteStatement statement =
        prepareOwned(db,
                     "SELECT EXISTS(SELECT 1 FROM setting_values),"
                     " EXISTS(SELECT 1 FROM setting_values WHERE key = ?1 AND name = ?2)");
    if (!statement) return false;
    Run run(statement.get(), {expected.key, expected.name});
    return run.step() == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) == 1 &&
           sqlite3_column_int(statement.get(), 1) == 0;
}

// SQLite's full check, which also finds rows out of order (pages intact but out of place), which
// lookups then miss.
bool failsFullCheck(sqlite3* db) {
    const SqliteStatement statement = prepareOwned(db, "PRAGMA integrity_check");
    if (!statement) return (sqlite3_extended_errcode(db) & 0xff) == SQLITE_CORRUPT;
    const int step = sqlite3_step(statement.get());
    if (step != SQLITE_ROW) return (step & 0xff) == SQLITE_CORRUPT;
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return !first || std::string_view(first) != "ok";
}

std::optional<std::size_t> countRows(const std::filesystem::path& file) {
    const SqliteDatabase db = openOwned(file, SQLITE_OPEN_READONLY, 0);
    return db ? rowCount(db.get()) : std::nullopt;
}

// Keeps the damaged file's log as `kept`: moved, or else copied whole from `bytes` (the original
// removed only once the copy is on disk). False when it is still where it was.
bool keepLog(const std::filesystem::path& log, const std::string& bytes, const std::filesystem::path& kept,
             const FileMove& move) {
    std::error_code error;
    if (std::filesystem::exists(kept, error) || std::filesystem::is_symlink(kept, error)) return false;
    if (move(log, kept)) return true;
    const int out = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(out, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool whole = written == bytes.size() && ::fsync(out) == 0;
    ::close(out);
    if (!whole) {
        std::filesystem::remove(kept, error);
        return false;
    }
    std::filesystem::remove(log, error);
    return true;
}

// The damaged file a salvage set aside last (renaming a file sets its change time), empty when
// none is there.
std::filesystem::path lastSetAside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::filesystem::path newest;
    struct timespec newestTime {};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.ends_with("-wal")) continue;
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (newest.empty() || status.st_ctim.tv_sec > newestTime.tv_sec ||
            (status.st_ctim.tv_sec == newestTime.tv_sec && status.st_ctim.tv_nsec > newestTime.tv_nsec)) {
            newest = entry.path();
            newestTime = status.st_ctim;
        }
    }
    return newest;
}

// A salvage stopped after the damaged file was moved aside left its new file complete beside the
// name: its log (if it was not moved yet) goes beside the damaged file, then the new file in place.
std::optional<SalvagedStore> finishSalvage(const std::filesystem::path& file, std::string_view date,
                                           const FileMove& move) {
    const std::filesystem::path fresh = withSuffix(file, ".salvage");
    // Another start that holds the new file is finishing this salvage, or has just begun it; one
    // that has put it in place meanwhile has finished.
    const LockedFile lock(fresh, kSalvageLockByte, 1);
    struct stat present {};
    if (!lock.holds(fresh) || ::lstat(file.c_str(), &present) == 0 || errno != ENOENT) return std::nullopt;
    SalvagedStore salvaged{lastSetAside(file), file, countRows(fresh).value_or(0), false, {}, {}, true};
    salvaged.earlier = true;
    const std::filesystem::path log = withSuffix(file, "-wal");
    std::error_code error;
    if (const std::string logBytes = fileBytes(log); !logBytes.empty()) {
        const std::filesystem::path kept = withSuffix(
            salvaged.damaged.empty() ? withSuffix(file, ".damaged-" + std::string(date)) : salvaged.damaged,
            "-wal");
        // Beside the new file the log would be replayed into it.
        if (!keepLog(log, logBytes, kept, move)) {
            salvaged.damagedJournal = log;
            salvaged.unplaced = fresh;
            return salvaged;
        }
        salvaged.damagedJournal = kept;
    }
    std::filesystem::remove(log, error);
    std::filesystem::remove(withSuffix(file, "-shm"), error);
    if (!move(fresh, file)) {
        // Another program starting at the same time has finished it.
        if (!std::filesystem::exists(fresh, error) && std::filesystem::exists(file, error))
            return std::nullopt;
        salvaged.unplaced = fresh;
    }
    return salvaged;
}

}  // namespace

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

std::optional<SalvagedStore> SalvageDamagedStore(const std::filesystem::path& named, std::string_view date,
                                                 const FileMove& move,
                                                 const std::optional<ExpectedRow>& expected, StoreCheck check,
                                                 const KnownRow& known) {
    std::error_code error;
    if (named.empty()) return std::nullopt;
    // The file a link leads to is the one set aside, with the log SQLite keeps beside it; the link
    // is left leading to the new file.
    const std::filesystem::path file = ResolveStoreFile(named);
    struct stat present {};
    if (::lstat(file.c_str(), &present) != 0 && errno == ENOENT &&
        std::filesystem::is_regular_file(withSuffix(file, ".salvage"), error))
        return finishSalvage(file, date, move);
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return std::nullopt;
    struct stat opened {};
    if (::stat(file.c_str(), &opened) != 0) return std::nullopt;
    const std::filesystem::path log = withSuffix(file, "-wal");
    bool notADatabase = false;
    // An empty file beside a log of committed pages has lost its pages, not its values: SQLite would
    // take it for a new database and drop the log.
    if (opened.st_size > 0 || !LogHoldsCommits(fileBytes(log))) {
        // The check takes only the write lock, so that programs reading meanwhile are not held up.
        // A store another program is writing is not waited for but checked at the next start. A
        // file too damaged to begin with (cut short, its header gone) is as damaged as one whose
        // check fails; so is one whose log would drop committed changes at a damaged frame.
        SqliteDatabase database = openOwned(file, SQLITE_OPEN_READWRITE, 0);
        if (!database) return std::nullopt;
        // The damaged file is kept as it is: closing must not checkpoint its journal into it.
        sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!execute(database.get(), "BEGIN IMMEDIATE")) {
            const int code = sqlite3_extended_errcode(database.get()) & 0xff;
            // A start that asks for the full check checks what it can read of a file another program
            // is writing, which cannot be set aside then, so that its damage is said all the same.
            if (isLockCode(code) && check == StoreCheck::Full) {
                if (!execute(database.get(), "BEGIN") || !failsFullCheck(database.get())) return std::nullopt;
            } else if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) {
                return std::nullopt;
            }
            notADatabase = code == SQLITE_NOTADB;
        } else {
            // A file that holds values but not the one expected gets the full check, which sees what
            // the quick one does not; the ordinary start needs only the quick one.
            sqlite3* db = database.get();
            const bool damaged =
                check == StoreCheck::Full
                    ? failsFullCheck(db)
                    : isDamaged(db) || (expected && lacksExpected(db, *expected) && failsFullCheck(db));
            if (!damaged && !LogLosesCommits(fileBytes(log))) return std::nullopt;
        }
    }
    // Only a file no other program has open is set aside. One that has it open would go on with the
    // damaged file and, on closing, write its journal into it and remove the journal file of the
    // name the fresh file then uses. Every program that has the file open holds SQLite's shared
    // lock on it, so the write lock on the whole lock range, as SQLite's exclusive lock takes it,
    // cannot be had then; held until the fresh file is in place, it keeps every other program out.
    // A file that has been set aside meanwhile (by another program starting at the same time) is
    // left to that program.
    const LockedFile lock(file, kSqliteLockByte, kSqliteLockBytes);
    struct stat locked {};
    if (lock.refused()) {
        // Damaged all the same: the caller keeps every save out of it and says which program to close.
        if (notADatabase) return std::nullopt;
        SalvagedStore held{file, {}, 0, false, {}, {}};
        held.held = true;
        held.holder = ProgramHoldingLock(lock.descriptor(), kSqliteLockByte, kSqliteLockBytes);
        return held;
    }
    if (!lock.holds(file) || ::stat(file.c_str(), &locked) != 0 || locked.st_dev != opened.st_dev ||
        locked.st_ino != opened.st_ino)
        return std::nullopt;

    // Every row on a page that is still intact, whatever became of the pages above it.
    const std::string logBytes = fileBytes(log);
    RowsFromPages read = ReadRowsPageByPage(fileBytes(file), logBytes);
    // A file that holds no row of the settings table and does not even start as a database is no
    // store of ours: it is left as it is.
    if (notADatabase && read.rows.empty()) return std::nullopt;
    // A row the program does not know had its key or name changed by the damage: its setting is lost.
    if (known &&
        std::erase_if(read.rows, [&](const StoredRow& row) { return !known(row.key, row.name); }) > 0)
        read.complete = false;

    const std::filesystem::path fresh = withSuffix(file, ".salvage");
    std::filesystem::remove(fresh, error);
    std::filesystem::remove(withSuffix(fresh, "-journal"), error);
    std::size_t rowCount = 0;
    // The fresh file is the user's as the damaged one was, with its permissions: a file kept
    // private stays so, and one a privileged run replaces still takes the user's saves.
    if (!writeFreshStore(fresh, read.rows, rowCount) || ::chmod(fresh.c_str(), opened.st_mode & 07777) != 0 ||
        (::geteuid() == 0 && ::chown(fresh.c_str(), opened.st_uid, opened.st_gid) != 0)) {
        std::filesystem::remove(fresh, error);
        return std::nullopt;
    }
    // Held from before the damaged file leaves its name until the new file takes it: a start that
    // finds the name empty meanwhile leaves the new file alone.
    const LockedFile freshLock(fresh, kSalvageLockByte, 1);
    if (!freshLock.holds(fresh)) {
        std::filesystem::remove(fresh, error);
        return std::nullopt;
    }

    std::filesystem::path damaged = withSuffix(file, ".damaged-" + std::string(date));
    for (int n = 2; std::filesystem::exists(damaged, error) || std::filesystem::is_symlink(damaged, error);
         ++n)
        damaged = withSuffix(file, ".damaged-" + std::string(date) + "-" + std::to_string(n));
    if (!move(file, damaged)) {
        std::filesystem::remove(fresh, error);
        return std::nullopt;
    }
    SalvagedStore salvaged{damaged, file, rowCount, read.complete, {}, {}, false};
    salvaged.earlier = read.earlier;
    // The log belongs to the damaged file; beside the fresh one it would be replayed into it. Kept
    // neither moved nor copied, it stays with the damaged file, which goes back in its place.
    if (!logBytes.empty()) {
        if (!keepLog(log, logBytes, withSuffix(damaged, "-wal"), move)) {
            if (move(damaged, file)) {
                std::filesystem::remove(fresh, error);
                return std::nullopt;
            }
            salvaged.damagedJournal = log;
            salvaged.unplaced = fresh;
            return salvaged;
        }
        salvaged.damagedJournal = withSuffix(damaged, "-wal");
    }
    std::filesystem::remove(log, error);
    std::filesystem::remove(withSuffix(file, "-shm"), error);
    // Past the damaged file's move there is no going back: a new file that cannot take its place is
    // left where it was written, and the user is told where both went.
    if (!move(fresh, file)) salvaged.unplaced = fresh;
    return salvaged;
}

std::string SalvageMessage(const SalvagedStore& salvaged) {
    if (salvaged.held)
        return "The settings file\n" + salvaged.damaged.string() +
               "\nis damaged, but another program has it open" +
               (salvaged.holder.empty() ? std::string() : " (" + salvaged.holder + ")") +
               ", so it cannot be set aside and mended now. It was left as it is.\n\n"
               "Some of its settings cannot be read, and a save would put factory values in their "
               "place, so nothing is saved into it: changes made now are not kept.\n\n" +
               (salvaged.holder.empty()
                    ? "Close every program that has it open (every Orrivane window, saver "
                      "and preview among them)"
                    : std::string("Close that program")) +
               ", then start Orrivane again: the damaged file is then kept beside, and every setting that "
               "can still be read is copied into a new settings file.";
    std::string text = salvaged.resumed ? "An earlier start was stopped while it set a damaged settings file "
                                          "aside; this start has finished that.\n"
                                        : "";
    text += salvaged.damaged.empty()
                ? "The settings file was damaged.\n"
                : "The settings file was damaged. It has been kept as\n" + salvaged.damaged.string() + "\n";
    if (!salvaged.damagedJournal.empty())
        text += "with its write-ahead log, which was damaged too or held changes of it, as\n" +
                salvaged.damagedJournal.string() + "\n";
    const std::string count = std::to_string(salvaged.rows) + (salvaged.rows == 1 ? " value" : " values");
    if (!salvaged.unplaced.empty()) {
        text += "\nA new settings file could not be put in its place:\n" + salvaged.fresh.string() +
                "\n\nEvery setting is back at its factory value.";
        if (salvaged.rows == 0) return text;
        return text + " The " + count + " that could still be read were copied to\n" +
               salvaged.unplaced.string();
    }
    if (salvaged.rows == 0)
        return text +
               "\nNone of its settings could be read. A new, empty settings file was put in its place:\n" +
               salvaged.fresh.string() + "\n\nEvery setting is back at its factory value.";
    // How many values a file held that could not be read whole is not known: the part that could
    // not be read may have held none, or any number.
    if (!salvaged.complete)
        return text + "\nPart of it could not be read, so how many values it held is not known. " + count +
               (salvaged.rows == 1 ? " was" : " were") + " copied into a new settings file:\n" +
               salvaged.fresh.string() +
               (salvaged.earlier
                    ? "\n\nAny setting that was lost is back at the value it had at an earlier save, or at "
                      "its factory value."
                    : "\n\nAny setting that was lost is back at its factory value.");
    return text + "\nAll of its settings could still be read: " + count +
           " were copied into a new settings file:\n" + salvaged.fresh.string();
}

std::unique_ptr<Store> MakeSettingsStore() {
    return MakeSettingsStore(StorePathsFromEnvironment([](const char* name) { return std::getenv(name); }));
}

std::unique_ptr<Store> MakeSettingsStore(StorePaths paths) {
    return std::make_unique<SqliteStore>(std::move(paths));
}

}  // namespace orv::platform
