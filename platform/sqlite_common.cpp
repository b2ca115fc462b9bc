/*
 * Opens databases with extended result codes and a lock wait, runs plain statements, and tells
 * lock results apart from other failures.
 */
#include "platform/sqlite_common.h"

namespace orv::platform {

bool isLockCode(int code) {
    // The low byte of an extended code is its primary code, so every busy or locked variant
    // counts.
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3* openDatabase(const std::filesystem::path& file, int flags, int lockWaitMs) {
    if (file.empty()) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);  // SQLite hands back a handle even when the open failed
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A lock held by another connection is waited out for up to lockWaitMs; 0 fails at once.
    sqlite3_busy_timeout(db, lockWaitMs);
    return db;
}

}  // namespace orv::platform
