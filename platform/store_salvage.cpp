#include "platform/store_salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/lock_holder.h"
#include "platform/sqlite_common.h"
#include "platform/sqlite_store.h"
#include "platform/store_pages.h"
#include "platform/store_paths.h"

namespace orv::platform {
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

// The file's first `count` bytes, fewer where it is shorter.
std::string fileStart(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Whether the store's log would lose commits (LogLosesCommits). Only a log whose header is damaged
// can, so the rest of it, and the file, whose pages then decide, are read only for such a log: the
// header and one byte past it tell.
bool logLosesCommits(const std::filesystem::path& file, const std::filesystem::path& log) {
    return LogHeaderDamaged(fileStart(log, kLogHeaderSize + 1)) &&
           LogLosesCommits(fileBytes(file), fileBytes(log));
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
// process's own lock. It goes when the file is closed. Only EAGAIN or EACCES say that another
// program holds the range. A system without such locks fails the call otherwise (a sandboxing
// kernel or a 9p mount with EINVAL, NFS without its lock service with ENOLCK); the process's own
// lock is taken then, and where not even that can be had the file goes unlocked, as SQLite's own
// locks would not work there either.
class LockedFile {
public:
    LockedFile(const std::filesystem::path& file, off_t start, off_t length)
        : descriptor_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        if (descriptor_ < 0) return;
        for (const int command : {F_OFD_SETLK, F_SETLK}) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            if (::fcntl(descriptor_, command, &lock) == 0) {
                state_ = State::Locked;
                return;
            }
            if (errno == EAGAIN || errno == EACCES) {
                state_ = State::Refused;
                return;
            }
        }
        state_ = State::NoLocks;
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    // True when the lock is held (or no lock can be had here) on the file `path` names now, not on
    // one it named before.
    bool holds(const std::filesystem::path& path) const {
        struct stat locked {};
        struct stat named {};
        return (state_ == State::Locked || state_ == State::NoLocks) && ::fstat(descriptor_, &locked) == 0 &&
               ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
               locked.st_ino == named.st_ino;
    }
    // The file is open, but another program holds a lock on the range: the file it has open.
    bool refused() const { return state_ == State::Refused; }
    int descriptor() const { return descriptor_; }
    // The whole file, read through the locked descriptor: closing another descriptor of the file
    // would drop a process's own lock.
    std::string bytes() const {
        std::string read;
        char buffer[1 << 16];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(descriptor_, buffer, sizeof buffer, at);
            if (n <= 0) return read;
            read.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }

private:
    enum class State { NotOpen, Locked, Refused, NoLocks };
    int descriptor_;
    State state_ = State::NotOpen;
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
    // Counted through the locked descriptor: a connection of SQLite's to the file would close a
    // descriptor of its own, which drops the lock where it is the process's own.
    SalvagedStore salvaged{.damaged = lastSetAside(file),
                           .fresh = file,
                           .rows = ReadRowsPageByPage(lock.bytes(), {}).rows.size(),
                           .complete = false,
                           .resumed = true,
                           .earlier = true};
    const std::filesystem::path log = withSuffix(file, "-wal");
    std::error_code error;
    if (const std::string logBytes = fileBytes(log); !logBytes.empty()) {
        const std::filesystem::path kept = withSuffix(
            salvaged.damaged.empty() ? withSuffix(file, ".damaged-" + std::string(date)) : salvaged.damaged,
            "-wal");
        // Beside the new file the log would be replayed into it.
        if (!keepLog(log, logBytes, kept, move)) {
            // Another start has finished it meanwhile: none of the files this one would name is there.
            if (!std::filesystem::exists(fresh, error) && std::filesystem::exists(file, error))
                return std::nullopt;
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
        // check fails; so is one whose log SQLite would drop whole for its damaged header.
        SqliteDatabase database = openOwned(file, SQLITE_OPEN_READWRITE, 0);
        if (!database) return std::nullopt;
        // The damaged file is kept as it is: closing must not checkpoint its journal into it.
        sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!execute(database.get(), "BEGIN IMMEDIATE")) {
            const int code = sqlite3_extended_errcode(database.get()) & 0xff;
            // The log is a plain file, read whatever the lock: SQLite drops a log whose header is
            // damaged whole the next time it reads it, so a fold or a write of this run would drop
            // its commits. A start that asks for the full check also checks what it can read of
            // the file. Either damage is said all the same, and the file, which another program
            // has open, is left as it is.
            if (isLockCode(code)) {
                if (!logLosesCommits(file, log) &&
                    (check != StoreCheck::Full || !execute(database.get(), "BEGIN") ||
                     !failsFullCheck(database.get())))
                    return std::nullopt;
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
            if (!damaged && !logLosesCommits(file, log)) return std::nullopt;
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
        return SalvagedStore{
            .damaged = file,
            .complete = false,
            .held = true,
            .holder = ProgramHoldingLock(lock.descriptor(), kSqliteLockByte, kSqliteLockBytes)};
    }
    if (!lock.holds(file) || ::stat(file.c_str(), &locked) != 0 || locked.st_dev != opened.st_dev ||
        locked.st_ino != opened.st_ino)
        return std::nullopt;

    // Every row on a page that is still intact, whatever became of the pages above it.
    const std::string logBytes = fileBytes(log);
    RowsFromPages read = ReadRowsPageByPage(lock.bytes(), logBytes);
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
    SalvagedStore salvaged{.damaged = damaged,
                           .fresh = file,
                           .rows = rowCount,
                           .complete = read.complete,
                           .earlier = read.earlier};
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

}  // namespace orv::platform
