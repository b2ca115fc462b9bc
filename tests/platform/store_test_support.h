// Helpers for tests of the settings store on disk: the shared temporary folder and file contents,
// and a child process that runs as an ordinary user, so that file permissions apply even when the
// tests run as root (for whom they deny nothing).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace orv::test {

// The user an unprivileged child runs as: "nobody" on Debian.
inline constexpr uid_t kUnprivilegedId = 65534;

// What a child process reported: its exit code, and the text it wrote to `report`.
struct ChildOutcome {
    int exitCode = -1;
    std::string report;
};

// Exit code of a child that could not give up root; the caller skips its test.
inline constexpr int kChildCouldNotDropRoot = 77;

// Runs `body` in a forked child as an ordinary user (the folder is handed to that user first) and
// waits for it. The body writes what went wrong to the descriptor it is given and returns whether
// all went well. The parent must hold no database connection on the files the child uses: SQLite's
// locks do not survive a fork.
inline ChildOutcome RunAsOrdinaryUser(const std::filesystem::path& folder,
                                      const std::function<bool(int)>& body) {
    if (::geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::chown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return {};
        if (::chown(folder.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) return {};
    }
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
            ::_exit(kChildCouldNotDropRoot);
        ::_exit(body(fds[1]) ? 0 : 1);
    }
    ::close(fds[1]);
    ChildOutcome outcome;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) outcome.report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// Collects the failed checks of a child process and writes them to the parent's pipe.
class ChildChecks {
public:
    explicit ChildChecks(int reportFd) : fd_(reportFd) {}
    void expect(bool ok, const std::string& what) {
        if (ok) return;
        failed_ = true;
        const std::string line = "failed: " + what + "\n";
        if (::write(fd_, line.data(), line.size()) < 0) failed_ = true;
    }
    bool allPassed() const { return !failed_; }

private:
    int fd_;
    bool failed_ = false;
};

// Runs the checks of `body` as an ordinary user in a child process and reports their failures, or
// skips the test where root cannot be given up.
inline void ExpectAsOrdinaryUser(const std::filesystem::path& folder,
                                 const std::function<void(ChildChecks&)>& body) {
    const ChildOutcome outcome = RunAsOrdinaryUser(folder, [&](int reportFd) {
        ChildChecks checks(reportFd);
        body(checks);
        return checks.allPassed();
    });
    if (outcome.exitCode == kChildCouldNotDropRoot) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(outcome.exitCode, 0) << outcome.report;
}

// A second program that holds the store file locked: its write lock, as another program's save
// does, or with `shutOutReaders` every lock, readers included. It is made before this process opens
// the file (SQLite's locks do not survive a fork); release() or the destructor ends it.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& file, bool shutOutReaders)
        : LockHolder(file,
                     shutOutReaders
                         ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 1 FROM sqlite_schema;"
                         : "BEGIN IMMEDIATE") {}
    // A program that runs `sql` on the file and keeps it open until released: a plain read leaves it
    // holding the file open, as a running saver does, without any transaction.
    LockHolder(const std::filesystem::path& file, const char* sql) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            sqlite3* db = nullptr;
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
                sqlite3_exec(db, sql, nullptr, nullptr, nullptr))
                ::_exit(1);
            char byte = 'l';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            while (::read(release_[0], &byte, 1) > 0) {
            }
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char byte = 0;
        holding_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }
    void release() {
        if (pid_ <= 0) return;
        ::close(release_[1]);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
        holding_ = false;
    }

private:
    pid_t pid_ = 0;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

// The pages of the settings table's b-tree, as SQLite's own page statistics place them.
struct StoreLayout {
    std::size_t root = 0;
    std::vector<std::size_t> interior;  // below the root
    std::vector<std::size_t> leaves;
};

inline StoreLayout StoreLayoutOf(const std::filesystem::path& file) {
    StoreLayout layout;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, pagetype, path FROM dbstat WHERE name = 'setting_values'", -1,
                       &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const auto page = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string path = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        if (path == "/")
            layout.root = page;
        else if (type == "internal")
            layout.interior.push_back(page);
        else if (type == "leaf")
            layout.leaves.push_back(page);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return layout;
}

// Every row of the store file, by key and name, read the way a full scan reads them.
using StoredRows = std::map<std::pair<std::string, std::string>, std::string>;
inline StoredRows StoredRowsOf(const std::filesystem::path& file) {
    StoredRows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, name, value FROM setting_values", -1, &statement, nullptr);
    const auto text = [&](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    };
    while (statement && sqlite3_step(statement) == SQLITE_ROW) rows[{text(0), text(1)}] = text(2);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace orv::test
