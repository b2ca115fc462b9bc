#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace orv::platform {
namespace {

constexpr int kMachineHive = 0;
constexpr int kUserHive = 1;

// Long enough to sit out the other program's whole save (a few thousand values in one batch),
// short enough that a store held by a hung process does not freeze the window.
constexpr int kBusyTimeoutMs = 5000;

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
constexpr const char* kUpsertValue =
    "INSERT INTO setting_values(key, name, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key, name) DO UPDATE SET value = excluded.value";

// A key and everything below it: the key itself, and every key in [key + "\", key + "]"). Under
// NOCASE no character sorts between "\" and "]", so that range holds exactly the keys that start
// with key + "\", and "Galaxy40" (whose next character is "0") stays outside "Galaxy4".
constexpr const char* kSelectTree =
    "SELECT 1 FROM setting_values WHERE key = ?1 OR (key >= ?2 AND key < ?3) LIMIT 1";
constexpr const char* kDeleteTree = "DELETE FROM setting_values WHERE key = ?1 OR (key >= ?2 AND key < ?3)";

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Every text goes in as a bound parameter, never as part of the SQL: key and value names are data.
Statement prepare(sqlite3* db, const char* sql, std::initializer_list<std::string_view> texts) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    Statement statement(raw);
    int index = 1;
    for (std::string_view text : texts) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL, not as "".
        const char* bytes = text.data() ? text.data() : "";
        if (sqlite3_bind_text(raw, index++, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            return nullptr;
    }
    return statement;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool runToEnd(sqlite3* db, const char* sql, std::initializer_list<std::string_view> texts) {
    Statement statement = prepare(db, sql, texts);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

std::optional<std::string> selectValue(sqlite3* db, std::string_view key, std::string_view name) {
    Statement statement = prepare(db, kSelectValue, {key, name});
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    if (!text) return std::nullopt;
    // The byte count, not the first NUL, ends the value: texts of any length come back whole.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
}

// Runs kSelectTree or kDeleteTree for the tree of `key`.
Statement prepareTree(sqlite3* db, const char* sql, std::string_view key) {
    const std::string low = std::string(key) + '\\';
    const std::string high = std::string(key) + ']';
    return prepare(db, sql, {key, low, high});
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

sqlite3* openDatabase(const std::filesystem::path& file, int flags) {
    if (file.empty()) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);  // SQLite hands back a handle even when the open failed
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::filesystem::path underConfigFolder(const std::filesystem::path& folder) {
    return folder / "orrivane" / "settings.db";
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

}  // namespace

StorePaths StorePathsFromEnvironment(const EnvironmentLookup& getEnv) {
    const auto variable = [&](const char* name) -> std::string_view {
        const char* value = getEnv(name);
        return value ? value : "";
    };
    StorePaths paths;

    if (const auto user = variable("ORRIVANE_USER_STORE"); !user.empty()) {
        paths.user = user;
    } else if (const auto configHome = variable("XDG_CONFIG_HOME"); isAbsolute(configHome)) {
        paths.user = underConfigFolder(configHome);
    } else if (const auto home = variable("HOME"); !home.empty()) {
        paths.user = underConfigFolder(std::filesystem::path(home) / ".config");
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

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteStore::SqliteStore(StorePaths paths) : paths_(std::move(paths)) {}

// Closing the connection of a batch that is still open rolls the batch back.
SqliteStore::~SqliteStore() = default;

std::optional<std::string> SqliteStore::read(int hive, std::string_view key, std::string_view name) {
    if (hive != kUserHive && hive != kMachineHive) return std::nullopt;
    // A batch's own writes are visible to the reads made while it is open.
    if (hive == kUserHive && batch_) return selectValue(batch_.get(), key, name);
    sqlite3* db = reader(hive);
    // A missing store, a corrupt one and one without the table all read as the caller's default.
    return db ? selectValue(db, key, name) : std::nullopt;
}

sqlite3* SqliteStore::reader(int hive) {
    Reader& cached = readers_[hive];
    const auto& file = hive == kUserHive ? paths_.user : paths_.machine;
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0) {
        cached = Reader{};  // a missing file is not created by reading
        return nullptr;
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    const auto inode = static_cast<std::uint64_t>(status.st_ino);
    // Opening a database costs far more than a lookup, and a settings load reads thousands of
    // values; the identity check keeps a kept connection from outliving its file. A snapshot is
    // opened again for every read, as it would not see later changes.
    if (cached.db && !cached.snapshot && cached.device == device && cached.inode == inode)
        return cached.db.get();
    cached = openForReading(file);
    cached.device = device;
    cached.inode = inode;
    return cached.db.get();
}

SqliteStore::Reader SqliteStore::openForReading(const std::filesystem::path& file) {
    Database db(openDatabase(file, SQLITE_OPEN_READONLY));
    if (!db) return {};
    // The first read shows whether the database can be read in place.
    if (execute(db.get(), "SELECT 1 FROM sqlite_schema LIMIT 1")) return {std::move(db)};
    const int error = sqlite3_extended_errcode(db.get());
    if (error != SQLITE_READONLY_DIRECTORY && error != SQLITE_READONLY_CANTINIT &&
        (error & 0xff) != SQLITE_CANTOPEN)
        return {std::move(db)};
    // A database in WAL mode is read through a shared-memory file beside it, which a read-only
    // folder (such as the machine-wide one) cannot hold. Without a journal beside it the database
    // file holds every committed change, so it is read as an unchanging snapshot instead.
    std::filesystem::path journal = file;
    journal += "-wal";
    std::error_code noJournal;
    const auto journalBytes = std::filesystem::file_size(journal, noJournal);
    if (!noJournal && journalBytes > 0) return {};  // changes still in the journal cannot be read here
    return {Database(openDatabase(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)), 0, 0, true};
}

SqliteStore::Database SqliteStore::openForWriting() const {
    if (paths_.user.empty()) return nullptr;
    // The first write creates the folder; a failure here shows in the open just below.
    std::error_code ignored;
    std::filesystem::create_directories(paths_.user.parent_path(), ignored);
    // SQLite would open a write-protected file read-only without a word, and on the way it sets the
    // mode of an empty journal beside it to the database's, which would keep failing writes after
    // the user makes the file writable again. So such a file is refused before it is opened.
    if (::faccessat(AT_FDCWD, paths_.user.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return nullptr;
    Database db(openDatabase(paths_.user, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    // The file may have turned read-only since the check; the store refuses writes either way.
    if (!db || sqlite3_db_readonly(db.get(), "main") != 0) return nullptr;
    // Each of these reads the file's header, so a file that is not a database (or is unreadable)
    // fails here and is left exactly as it is. WAL lets the other program read while one writes;
    // FULL makes every commit durable before the call returns.
    if (!execute(db.get(), "PRAGMA journal_mode=WAL") || !execute(db.get(), "PRAGMA synchronous=FULL") ||
        !execute(db.get(), kCreateSchema))
        return nullptr;
    return db;
}

bool SqliteStore::change(const std::function<bool(sqlite3*)>& apply) {
    if (batch_) {
        if (batchLost_) return false;
        const bool applied = apply(batch_.get());
        // Some failures (a full disk, an I/O error) make SQLite roll the whole transaction back.
        // Later writes would then each commit on their own and the batch would no longer be one
        // atomic change, so the rest of the batch is refused and its commit reports failure.
        if (!applied && sqlite3_get_autocommit(batch_.get())) batchLost_ = true;
        return applied;
    }
    Database db = openForWriting();
    // IMMEDIATE takes the write lock up front, so a wait for the other program happens under the
    // busy timeout instead of failing at the first write.
    if (!db || !execute(db.get(), "BEGIN IMMEDIATE")) return false;
    if (apply(db.get()) && execute(db.get(), "COMMIT")) return true;
    execute(db.get(), "ROLLBACK");
    return false;
}

bool SqliteStore::write(int hive, std::string_view key, std::string_view name, std::string_view value) {
    if (hive != kUserHive) return false;
    return change([&](sqlite3* db) { return runToEnd(db, kUpsertValue, {key, name, value}); });
}

bool SqliteStore::deleteSubKey(int hive, std::string_view key, std::string_view sub) {
    if (hive != kUserHive) return false;
    // Nothing to delete in a store that was never written; it is not created for that.
    std::error_code ignored;
    if (!batch_ && !std::filesystem::exists(paths_.user, ignored)) return false;
    std::string subKey(key);
    subKey += '\\';
    subKey += sub;
    return change([&](sqlite3* db) {
        Statement exists = prepareTree(db, kSelectTree, key);
        if (!exists || sqlite3_step(exists.get()) != SQLITE_ROW) return false;
        Statement remove = prepareTree(db, kDeleteTree, subKey);
        return remove && sqlite3_step(remove.get()) == SQLITE_DONE;
    });
}

bool SqliteStore::begin(int hive) {
    if (hive != kUserHive) return false;
    if (depth_ > 0) {
        ++depth_;
        return true;
    }
    Database db = openForWriting();
    if (!db || !execute(db.get(), "BEGIN IMMEDIATE")) return false;
    batch_ = std::move(db);
    depth_ = 1;
    batchLost_ = false;
    return true;
}

bool SqliteStore::commit(int hive) {
    if (hive != kUserHive || depth_ == 0) return false;
    if (--depth_ > 0) return !batchLost_;
    Database db = std::move(batch_);
    if (!batchLost_ && execute(db.get(), "COMMIT")) return true;
    execute(db.get(), "ROLLBACK");
    return false;
}

void SqliteStore::rollback(int hive) {
    if (hive != kUserHive || depth_ == 0) return;
    depth_ = 0;
    Database db = std::move(batch_);
    execute(db.get(), "ROLLBACK");
}

std::unique_ptr<Store> MakeSettingsStore() {
    return MakeSettingsStore(StorePathsFromEnvironment([](const char* name) { return std::getenv(name); }));
}

std::unique_ptr<Store> MakeSettingsStore(StorePaths paths) {
    return std::make_unique<SqliteStore>(std::move(paths));
}

}  // namespace orv::platform
