// What the store and the salvage share of SQLite: opening a database, running a statement with
// bound texts, the settings table's schema and what counts as a lock. For the store's own files in
// platform/ only; nothing outside them includes it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace orv::platform {

// True for a result code, extended or not, that says another connection holds a lock.
bool isLockCode(int code);

// Key and value names compare without regard to ASCII case, as the settings branches do; the
// text is kept as first written. A key is the full path text, so a nested section needs no
// parent rows and is created in one step.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS setting_values("
    " key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (key, name)) WITHOUT ROWID";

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

// Runs `sql` on `db`; true when it succeeded.
bool execute(sqlite3* db, const char* sql);

// The database opened with `flags`, extended result codes on and a lock wait of `lockWaitMs`;
// nullptr when the path is empty or it cannot be opened.
sqlite3* openDatabase(const std::filesystem::path& file, int flags, int lockWaitMs);

}  // namespace orv::platform
