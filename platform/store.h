// A small hierarchical key/value text store that stands in for the per-user and machine-wide
// settings branches. Keys are full key paths with backslashes, such as
// "SOFTWARE\Glimmerfold\Nuvex_Galaxy\General"; values are texts. Hive 1 is the current user's store, hive 0
// the machine-wide one (read-only); every other hive reads nothing and refuses writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::platform {

// Why the store's last write, batch or read scope failed.
enum class StoreFailure {
    None,
    InUse,    // another program held the file locked longer than the store waits
    Refused,  // anything else: read-only, damaged, full, missing folder
};

// What kept the store from being written, as far as the file system and the file tell.
enum class RefusalCause {
    Unknown,
    NoHomeFolder,        // neither HOME nor XDG_CONFIG_HOME names an absolute folder, or the home
                         // folder `path` does not exist
    NotAFolder,          // `path`, on the way to the settings file, is a file
    NotAFile,            // the settings file `path` is a folder, a named pipe, a device or a socket
    ReadOnlyFileSystem,  // `path` lies on a file system mounted read-only
    DiskFull,            // the file system holding `path` has no room left
    NoPermission,        // the user may not write `path`
    NotReadable,         // the user may not read the settings file `path`, so nothing of it is read
    Damaged,             // the settings file `path` is damaged or no settings file at all
};

struct StoreRefusal {
    RefusalCause cause = RefusalCause::Unknown;
    std::string path;  // the file or folder the cause lies with; empty when there is none
};

// Key and value names compare without regard to ASCII case: a name in one case, for lookups.
inline std::string FoldStoreName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

class Store {
public:
    virtual ~Store() = default;

    // The stored text, or nothing when the key or value does not exist or cannot be read.
    virtual std::optional<std::string> read(int hive, std::string_view key, std::string_view name) = 0;
    // Every value of `key` itself (not of its subkeys), name and text, each as read() would give
    // it (names compare as FoldStoreName says), in one go; nothing when the store cannot list them
    // so, and the caller reads them one by one. A start reads thousands of values from a few dozen
    // keys.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> readKey(
        int /*hive*/, std::string_view /*key*/) {
        return std::nullopt;
    }
    // Stores the text, creating every missing key along the path. False when nothing was stored.
    virtual bool write(int hive, std::string_view key, std::string_view name, std::string_view value) = 0;
    // Deletes the direct subkey `sub` of `key` with everything below it. False when it failed or
    // `key` does not exist.
    virtual bool deleteSubKey(int hive, std::string_view key, std::string_view sub) = 0;

    // Batches: between begin and commit every write of the hive is one atomic change. Nested
    // begins count; only the outermost commit writes. rollback drops the whole batch.
    virtual bool begin(int hive) = 0;
    virtual bool commit(int hive) = 0;
    virtual void rollback(int hive) = 0;

    // Reads: between beginRead and endRead every read of the hive sees the store as it was at the
    // first of them, whatever another program saves meanwhile, so that a load of many values never
    // mixes an old save with a new one. Nested begins count. A store whose reads cannot change under
    // it needs nothing here.
    virtual void beginRead(int /*hive*/) {}
    virtual void endRead(int /*hive*/) {}
    // Whether the open read scope of the hive could not start for another program's lock, so that
    // every read in it gives the caller's default however much the store holds. False outside a
    // scope, and for a store whose reads nothing locks.
    virtual bool readBlocked(int /*hive*/) const { return false; }

    // Why the last write, commit or read scope that failed did so; None after one that succeeded.
    virtual StoreFailure lastFailure() const { return StoreFailure::None; }
    // What refused the last write when lastFailure() is Refused.
    virtual StoreRefusal lastRefusal() const { return {}; }
    // How long a write or read waits for another program's lock before it gives up (in
    // milliseconds; 0 gives up at once). A store whose files nobody else locks ignores it.
    virtual void setLockWait(int /*milliseconds*/) {}
};

// Scope object for one snapshot of reads (a whole load).
class StoreReadScope {
public:
    StoreReadScope(Store& store, int hive) : store_(&store), hive_(hive) { store.beginRead(hive); }
    StoreReadScope(const StoreReadScope&) = delete;
    StoreReadScope& operator=(const StoreReadScope&) = delete;
    ~StoreReadScope() { store_->endRead(hive_); }

private:
    Store* store_;
    int hive_;
};

// Scope object for one batch: commit() makes it durable, leaving the scope without a commit
// rolls it back.
class StoreTransaction {
public:
    StoreTransaction(Store& store, int hive) : store_(&store), hive_(hive), open_(store.begin(hive)) {}
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    StoreTransaction(StoreTransaction&& other) noexcept
        : store_(other.store_), hive_(other.hive_), open_(other.open_) {
        other.open_ = false;
    }
    ~StoreTransaction() {
        if (open_) store_->rollback(hive_);
    }
    bool isOpen() const { return open_; }
    bool commit() {
        if (!open_) return false;
        open_ = false;
        return store_->commit(hive_);
    }

private:
    Store* store_;
    int hive_;
    bool open_;
};

}  // namespace orv::platform
