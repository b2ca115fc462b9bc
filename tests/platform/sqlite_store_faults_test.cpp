// Faults the store must survive, made cheap: a file system that fills up part way through a batch,
// and one that reports an I/O error. A shim over SQLite's own file layer gives every write a budget
// of bytes; past it a write fails with the chosen error, as a full disk or a failing device would.
// After the failed batch the store must hold the whole old state and none of the new one. A salvage
// of a damaged file whose moves fail leaves the file in place or says where everything went.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "tests/platform/store_test_support.h"

namespace orv::platform {
namespace {

const std::string kSection = "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\Galaxy 1";

// The shim: a VFS that opens every file through the default one and checks each write against
// the budget. Installed as the default VFS for the life of one test.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, allocated right after this struct
};

struct FaultBudget {
    long long bytesLeft = -1;  // -1: no limit
    int error = SQLITE_FULL;
};

FaultBudget gBudget;
sqlite3_vfs* gReal = nullptr;
sqlite3_io_methods gMethods;

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int faultyWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (gBudget.bytesLeft >= 0) {
        if (gBudget.bytesLeft < amount) return gBudget.error;
        gBudget.bytesLeft -= amount;
    }
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

// Every other method forwards to the real file.
template <auto Member, typename... Args>
int forward(sqlite3_file* file, Args... args) {
    return (real(file)->pMethods->*Member)(real(file), args...);
}

int faultyClose(sqlite3_file* file) {
    const int rc = real(file)->pMethods->xClose(real(file));
    file->pMethods = nullptr;
    return rc;
}

void shmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}

int faultyOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<FaultyFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    std::memset(shim->real, 0, static_cast<std::size_t>(gReal->szOsFile));
    shim->base.pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
    if (shim->real->pMethods == nullptr) return rc;
    const sqlite3_io_methods& r = *shim->real->pMethods;
    gMethods = r;  // same version and the same optional methods as the real file
    gMethods.xClose = faultyClose;
    gMethods.xRead = forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
    gMethods.xWrite = faultyWrite;
    gMethods.xTruncate = forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
    gMethods.xSync = forward<&sqlite3_io_methods::xSync, int>;
    gMethods.xFileSize = forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
    gMethods.xLock = forward<&sqlite3_io_methods::xLock, int>;
    gMethods.xUnlock = forward<&sqlite3_io_methods::xUnlock, int>;
    gMethods.xCheckReservedLock = forward<&sqlite3_io_methods::xCheckReservedLock, int*>;
    gMethods.xFileControl = forward<&sqlite3_io_methods::xFileControl, int, void*>;
    gMethods.xSectorSize = forward<&sqlite3_io_methods::xSectorSize>;
    gMethods.xDeviceCharacteristics = forward<&sqlite3_io_methods::xDeviceCharacteristics>;
    if (r.iVersion >= 2) {
        gMethods.xShmMap = forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>;
        gMethods.xShmLock = forward<&sqlite3_io_methods::xShmLock, int, int, int>;
        gMethods.xShmBarrier = shmBarrier;
        gMethods.xShmUnmap = forward<&sqlite3_io_methods::xShmUnmap, int>;
    }
    if (r.iVersion >= 3) {
        gMethods.xFetch = forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>;
        gMethods.xUnfetch = forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>;
    }
    shim->base.pMethods = &gMethods;
    (void)vfs;
    return rc;
}

class FaultyDisk {
public:
    FaultyDisk() {
        gReal = sqlite3_vfs_find(nullptr);
        vfs_ = *gReal;
        vfs_.zName = "orv-faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + gReal->szOsFile;
        vfs_.xOpen = faultyOpen;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        gBudget = {};
    }
    // Lets `bytes` more bytes be written, then fails every write with `error`.
    void failAfter(long long bytes, int error) { gBudget = {bytes, error}; }
    void heal() { gBudget = {}; }

private:
    sqlite3_vfs vfs_{};
};

std::string valueName(int i) {
    return "Value" + std::to_string(i);
}

// A batch that meets a full disk or an I/O error part way through its commit leaves the store with
// the whole old state: every old value, none of the new ones, and a store that takes the next save.
TEST(SqliteStoreFaults, ABatchThatFailsPartWayLeavesTheWholeOldState) {
    for (const int error : {SQLITE_FULL, SQLITE_IOERR}) {
        SCOPED_TRACE(error == SQLITE_FULL ? "disk full" : "I/O error");
        test::TempFolder temp;
        FaultyDisk disk;
        SqliteStore store{{temp / "settings.db", temp / "machine.db"}};
        constexpr int kValues = 400;
        {
            StoreTransaction batch(store, 1);
            for (int i = 0; i < kValues; ++i) ASSERT_TRUE(store.write(1, kSection, valueName(i), "old"));
            ASSERT_TRUE(batch.commit());
        }

        // Room for a few pages of the new batch, not for all of it.
        disk.failAfter(3 * 4096, error);
        bool committed = true;
        {
            StoreTransaction batch(store, 1);
            for (int i = 0; i < kValues; ++i)
                store.write(1, kSection, valueName(i), std::string(200, 'n') + std::to_string(i));
            committed = batch.commit();
        }
        EXPECT_FALSE(committed);
        disk.heal();

        SqliteStore reader{{temp / "settings.db", temp / "machine.db"}};
        for (SqliteStore* s : {&store, &reader})
            for (int i = 0; i < kValues; ++i) ASSERT_EQ(s->read(1, kSection, valueName(i)), "old") << i;

        EXPECT_TRUE(store.write(1, kSection, valueName(0), "after"));
        EXPECT_EQ(reader.read(1, kSection, valueName(0)), "after");
    }
}

// A store of a few pages whose last page is junk, as SQLite's check finds it.
void makeDamagedStore(const std::filesystem::path& file) {
    {
        SqliteStore store{{file, {}}};
        StoreTransaction batch(store, 1);
        for (int i = 0; i < 200; ++i) store.write(1, kSection, valueName(i), std::string(100, 'v'));
        ASSERT_TRUE(batch.commit());
    }
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(file));
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(size - 4096);
    bytes.write(std::string(12, '\x7f').data(), 12);
}

// A move of the salvage that fails: before the damaged file is moved aside nothing has happened and
// the file stays where it was; after it, the user is told where the damaged file and the values
// read from it went, and that the settings start from their factory values.
TEST(SqliteStoreFaults, ASalvageWhoseMoveFailsLeavesTheFileOrSaysWhereItWent) {
    struct Case {
        const char* what;
        bool damagedMoved;  // the move that fails comes after the damaged file's own
    };
    for (const Case& c : {Case{"the damaged file cannot be moved aside", false},
                          Case{"the new file cannot take its place", true}}) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        const std::filesystem::path file = temp / "settings.db";
        makeDamagedStore(file);
        const auto failing = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
            const bool fails = c.damagedMoved ? to == file : from == file;
            return !fails && RenameFile(from, to);
        };
        const auto salvaged = SalvageDamagedStore(file, "2026-01-02", failing);
        if (!c.damagedMoved) {
            EXPECT_FALSE(salvaged);
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_FALSE(std::filesystem::exists(temp / "settings.db.salvage"));
            continue;
        }
        ASSERT_TRUE(salvaged) << "a damaged file moved aside is reported";
        EXPECT_TRUE(std::filesystem::exists(salvaged->damaged));
        EXPECT_FALSE(salvaged->unplaced.empty());
        EXPECT_TRUE(std::filesystem::exists(salvaged->unplaced));
        const std::string message = SalvageMessage(*salvaged);
        EXPECT_NE(message.find(salvaged->damaged.string()), std::string::npos) << message;
        EXPECT_NE(message.find(salvaged->unplaced.string()), std::string::npos) << message;
        EXPECT_NE(message.find("could not be put in its place"), std::string::npos) << message;
        EXPECT_NE(message.find("factory value"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace orv::platform
