// The store as two programs and the file system see it: another process writing while this one
// holds a batch open, and a store whose file or folder turns read-only while the program runs.
#include <gtest/gtest.h>
#include <spawn.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "tests/platform/store_test_support.h"

extern char** environ;

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelperStoreVariable = "ORV_TEST_HELPER_STORE";
constexpr int kHelperSignalFd = 3;

// The second program: this test binary started again with only this test selected and the store
// named in the environment. It is skipped in an ordinary run. A fresh process (rather than a bare
// fork) is needed because the first one holds SQLite connections, whose locks a fork does not carry.
TEST(StoreHelperProcess, WritesWhileTheFirstHoldsABatch) {
    const char* file = std::getenv(kHelperStoreVariable);
    if (!file) GTEST_SKIP() << "run only as the second process of SecondProcessWritesTheSameStore";
    SqliteStore store(StorePaths{file, {}});
    EXPECT_EQ(store.read(1, "K", "ParentBefore"), "1");
    EXPECT_EQ(store.read(1, "K", "ParentBatch"), std::nullopt) << "the open batch is not visible yet";
    // Tell the first process that the write is about to start, so that it commits during the wait.
    EXPECT_EQ(::write(kHelperSignalFd, "w", 1), 1);
    ::close(kHelperSignalFd);
    EXPECT_TRUE(store.write(1, "K", "Child", "2"));
    EXPECT_EQ(store.read(1, "K", "ParentBatch"), "1");
}

// Whether the process `pid` sleeps (state S in /proc): the second process, once it has started its
// write, sleeps only between two tries of the lock this one holds.
bool Sleeps(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") S") == 0;
}

TEST(SqliteStoreProcessTest, SecondProcessWritesTheSameStore) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    SqliteStore store(StorePaths{file, {}});
    ASSERT_TRUE(store.write(1, "K", "ParentBefore", "1"));
    ASSERT_TRUE(store.begin(1));
    ASSERT_TRUE(store.write(1, "K", "ParentBatch", "1"));

    int signal[2];
    ASSERT_EQ(::pipe(signal), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, signal[1], kHelperSignalFd);
    std::vector<std::string> env = {std::string(kHelperStoreVariable) + "=" + file.string()};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=StoreHelperProcess.WritesWhileTheFirstHoldsABatch";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(signal[1]);
    ASSERT_EQ(spawned, 0);

    char byte = 0;
    EXPECT_EQ(::read(signal[0], &byte, 1), 1) << "the second process did not reach its write";
    ::close(signal[0]);
    // The second process meets the lock: its write must wait for this commit rather than fail.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!Sleeps(child) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(Sleeps(child)) << "the second process never waited for the lock";
    EXPECT_TRUE(store.commit(1));

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process reported failures";
    EXPECT_EQ(store.read(1, "K", "Child"), "2");
    EXPECT_EQ(store.read(1, "K", "ParentBatch"), "1");
}

// Root writes through any file permission, so the program runs as an ordinary user in a child
// process, where a write-protected file or folder denies what it would deny the real user.
TEST(SqliteStoreProcessTest, AStoreTurnedReadOnlyRefusesWritesAndStillReads) {
    test::TempFolder temp;
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        const fs::path folder = temp / "orrivane";
        const fs::path file = folder / "settings.db";
        {
            SqliteStore store(StorePaths{file, {}});
            checks.expect(store.write(1, "K", "v", "1"), "the first write creates the store");
            checks.expect(store.read(1, "K", "v") == "1", "the value reads back");

            ::chmod(file.c_str(), 0444);
            checks.expect(!store.write(1, "K", "v", "2"), "a write-protected file refuses the write");
            checks.expect(!store.begin(1), "a write-protected file refuses a batch");
            checks.expect(store.read(1, "K", "v") == "1", "a write-protected file still reads");

            ::chmod(file.c_str(), 0644);
            checks.expect(store.write(1, "K", "v", "3"), "the store takes writes again once writable");
        }
        // A program that only writes closes the database clean, without journal files beside it.
        checks.expect(SqliteStore(StorePaths{file, {}}).write(1, "K", "v", "4"), "a later program writes");

        // The next run finds the folder read-only: the database's journal cannot be made there.
        ::chmod(folder.c_str(), 0555);
        SqliteStore store(StorePaths{file, {}});
        checks.expect(!store.write(1, "K", "v", "5"), "a read-only folder refuses the write");
        checks.expect(store.read(1, "K", "v") == "4", "a store in a read-only folder still reads");
        ::chmod(file.c_str(), 0444);
        checks.expect(SqliteStore(StorePaths{file, {}}).read(1, "K", "v") == "4",
                      "a write-protected store in a read-only folder still reads");
        SqliteStore unborn(StorePaths{folder / "new" / "settings.db", {}});
        checks.expect(!unborn.write(1, "K", "v", "1"), "no store can be created in a read-only folder");
    });
}

// Reading a write-protected store must leave nothing behind that outlives the protection: once the
// owner makes the file writable again, the next save succeeds.
TEST(SqliteStoreProcessTest, ReadingAWriteProtectedStoreDoesNotBlockLaterSaves) {
    test::TempFolder temp;
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        const fs::path file = temp / "settings.db";
        checks.expect(SqliteStore(StorePaths{file, {}}).write(1, "K", "v", "1"), "the first save");
        ::chmod(file.c_str(), 0444);
        checks.expect(SqliteStore(StorePaths{file, {}}).read(1, "K", "v") == "1",
                      "the protected store reads");
        ::chmod(file.c_str(), 0644);
        SqliteStore store(StorePaths{file, {}});
        for (const char* value : {"2", "3", "4"})
            checks.expect(store.write(1, "K", "v", value), std::string("the save of ") + value);
        checks.expect(store.read(1, "K", "v") == "4", "the last save reads back");
    });
}

// Another program's lock makes the store busy, not read-only: the write gives up after a moment and
// says so, reads go on, and the store takes writes again once the lock is gone. A read scope that
// cannot start because readers are shut out reads defaults throughout, without waiting per value,
// and says so, unlike one that reads a store that is empty or only held for writing.
TEST(SqliteStoreProcessTest, AStoreAnotherProgramHoldsIsInUseNotReadOnly) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    ASSERT_TRUE(SqliteStore(StorePaths{file, {}}).write(1, "K", "v", "1"));
    {
        test::LockHolder holder(file, false);
        ASSERT_TRUE(holder.holding());
        SqliteStore store(StorePaths{file, {}});
        EXPECT_FALSE(store.write(1, "K", "v", "2"));
        EXPECT_EQ(store.lastFailure(), StoreFailure::InUse);
        EXPECT_FALSE(store.begin(1));
        EXPECT_EQ(store.lastFailure(), StoreFailure::InUse);
        EXPECT_EQ(store.read(1, "K", "v"), "1") << "another program's save does not stop reading";
        store.beginRead(1);
        EXPECT_FALSE(store.readBlocked(1));
        store.endRead(1);
        holder.release();
        EXPECT_TRUE(store.write(1, "K", "v", "3"));
        EXPECT_EQ(store.lastFailure(), StoreFailure::None);
    }
    test::LockHolder holder(file, true);
    ASSERT_TRUE(holder.holding());
    SqliteStore store(StorePaths{file, {}});
    store.setLockWait(0);
    store.beginRead(1);
    EXPECT_EQ(store.lastFailure(), StoreFailure::InUse);
    EXPECT_EQ(store.read(1, "K", "v"), std::nullopt);
    EXPECT_TRUE(store.readBlocked(1));
    store.endRead(1);
    EXPECT_FALSE(store.readBlocked(1)) << "outside a scope";
    holder.release();
    store.beginRead(1);
    EXPECT_FALSE(store.readBlocked(1));
    EXPECT_EQ(store.read(1, "K", "v"), "3");
    store.endRead(1);
}

// A damaged file is set aside as it was, and every value that can still be read from it (the
// damaged page's are lost) goes into a fresh file that takes writes again.
TEST(SqliteStoreProcessTest, ADamagedStoreIsKeptAsideAndItsReadableValuesCarriedOver) {
    test::TempFolder temp;
    const fs::path file = temp / "settings.db";
    constexpr int kValues = 3000;
    const auto valueOf = [](int i) { return "value " + std::to_string(i) + std::string(30, 'x'); };
    {
        SqliteStore store(StorePaths{file, {}});
        ASSERT_TRUE(store.begin(1));
        for (int i = 0; i < kValues; ++i)
            store.write(1, "Key" + std::to_string(i / 10), "V" + std::to_string(i), valueOf(i));
        ASSERT_TRUE(store.commit(1));
    }
    EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02")) << "an intact file is left alone";

    // One page in the middle of the table overwritten.
    std::string bytes = test::FileBytes(file);
    const std::size_t page = 4096;
    const std::size_t damagedPage = bytes.size() / page / 2;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(damagedPage * page), page, '\xa5');
    test::WriteFileBytes(file, bytes);
    // A file the user keeps to themselves stays so once it is replaced.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    {
        // Another program that has the file open would go on with the damaged one, and on closing
        // write its journal into it and remove the journal that by then belongs to the fresh file.
        // The damage is reported all the same, with the program that holds the file.
        test::LockHolder reader(file, "SELECT count(*) FROM sqlite_schema");
        ASSERT_TRUE(reader.holding());
        const auto held = SalvageDamagedStore(file, "2026-01-02");
        ASSERT_TRUE(held) << "a damaged file another program holds open";
        EXPECT_TRUE(held->held);
        EXPECT_EQ(held->damaged, file);
        EXPECT_EQ(held->rows, 0u);
        EXPECT_EQ(held->holder, fs::read_symlink("/proc/self/exe").filename().string() + ", process " +
                                    std::to_string(reader.pid()));
        EXPECT_FALSE(fs::exists(temp / "settings.db.damaged-2026-01-02"));
    }
    EXPECT_TRUE(test::FileBytes(file) == bytes) << "the file another program held is left as it was";

    const auto salvaged = SalvageDamagedStore(file, "2026-01-02");
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(salvaged->damaged, temp / "settings.db.damaged-2026-01-02");
    EXPECT_EQ(salvaged->fresh, file);
    EXPECT_EQ(test::FileBytes(salvaged->damaged), bytes);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    SqliteStore damaged(StorePaths{salvaged->damaged, {}});
    SqliteStore fresh(StorePaths{file, {}});
    std::size_t readable = 0;
    for (int i = 0; i < kValues; ++i) {
        const std::string key = "Key" + std::to_string(i / 10);
        const std::string name = "V" + std::to_string(i);
        const auto before = damaged.read(1, key, name);
        if (!before) continue;
        ++readable;
        EXPECT_EQ(fresh.read(1, key, name), before) << name;
    }
    EXPECT_GT(readable, std::size_t{kValues * 9 / 10});
    EXPECT_LT(readable, std::size_t{kValues}) << "the damage reached no value; the test damages nothing";
    EXPECT_GE(salvaged->rows, readable);
    EXPECT_TRUE(fresh.write(1, "K", "after", "1"));
    EXPECT_FALSE(SalvageDamagedStore(file, "2026-01-02"));
}

}  // namespace
}  // namespace orv::platform
