// A refused save names its real cause with the path it lies with, and what the user can do: found
// on the file system as the store meets it, and said in the message the user sees.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"
#include "settings/registry.h"
#include "tests/platform/store_test_support.h"

namespace orv::settings {
namespace {

namespace fs = std::filesystem;
using platform::RefusalCause;

// Collects the text of every message box the registry raises instead of showing it, and answers
// each with Ok, so a test can count the messages and search what they said.
class ShownMessages : public MessageBoxHost {
public:
    // Only the text is kept; the title, icon and buttons are ignored.
    MessageResult Show(std::string_view text, std::string_view, MessageIcon, MessageButtons) override {
        shown.emplace_back(text);
        return MessageResult::Ok;
    }
    std::vector<std::string> shown;
};

// A small file system of its own at `folder` for as long as the object lives; the test is skipped
// where file systems cannot be mounted.
class Mount {
public:
    // The folder is created first because mount needs an existing mount point; a failed mount (for
    // instance without root) only leaves mounted_ false, and the caller decides to skip.
    Mount(const fs::path& folder, const char* options) : folder_(folder) {
        fs::create_directories(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
    }
    // MNT_DETACH detaches lazily, so the unmount goes through even if something still holds a file
    // open on it; nothing is unmounted when the mount failed.
    ~Mount() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // Copying is deleted so that two destructors never unmount the same folder.
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    bool mounted() const { return mounted_; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

// One refusal case: a label for the trace, the cause the store must report, the scene to build,
// and the words the message must contain.
struct Row {
    const char* what;
    RefusalCause cause;
    // Sets the scene in `temp` and gives the settings file and the path the cause lies with.
    std::function<std::pair<fs::path, fs::path>(const fs::path& temp)> scene;
    const char* said;  // the words of the message that name the cause
};

TEST(StoreRefusalTest, EveryRefusalNamesItsCauseAndPath) {
    // The first scene creates nothing and returns two empty paths, so the store gets an empty
    // settings path, which must be refused as no usable home folder, with an empty path named.
    const std::vector<Row> rows = {
        {"no usable home folder", RefusalCause::NoHomeFolder,
         [](const fs::path&) { return std::pair<fs::path, fs::path>{}; }, "no usable home folder"},
        {"XDG_CONFIG_HOME a file", RefusalCause::NotAFolder,
         [](const fs::path& temp) {
             // A plain file named config stands where a folder is needed, so the settings path
             // runs through a file; the refusal must name that file, not the settings file below
             // it.
             test::WriteFileBytes(temp / "config", "x");
             return std::pair{temp / "config/orrivane/settings.db", temp / "config"};
         },
         "is a file, not a folder"},
        {"a damaged file", RefusalCause::Damaged,
         [](const fs::path& temp) {
             fs::create_directories(temp / "orrivane");
             // 5000 copies of one byte make a file that exists and is regular but is not a
             // database the store can open.
             test::WriteFileBytes(temp / "orrivane/settings.db", std::string(5000, '\x5a'));
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is damaged"},
        {"a folder in the file's place", RefusalCause::NotAFile,
         [](const fs::path& temp) {
             // A folder takes the settings file's own name, so the path exists but cannot be
             // opened as a file.
             fs::create_directories(temp / "orrivane/settings.db");
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is a folder, not a file"},
        {"a named pipe in the file's place", RefusalCause::NotAFile,
         [](const fs::path& temp) {
             fs::create_directories(temp / "orrivane");
             ::mkfifo((temp / "orrivane/settings.db").c_str(), 0600);
             // The pipe itself is named, not its folder.
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is a named pipe, not a file"},
        {"a link to a device in the file's place", RefusalCause::NotAFile,
         [](const fs::path& temp) {
             fs::create_directories(temp / "orrivane");
             // Following the link reaches a device, which is not a regular file.
             fs::create_symlink("/dev/zero", temp / "orrivane/settings.db");
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is a device, not a file"},
        {"a link to nothing in the file's place", RefusalCause::NotAFile,
         [](const fs::path& temp) {
             fs::create_directories(temp / "orrivane");
             // The folder gone is never created, so the link dangles.
             fs::create_symlink(temp / "gone/settings.db", temp / "orrivane/settings.db");
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is a link to nothing, so"},
        {"a loop of links in the file's place", RefusalCause::NotAFile,
         [](const fs::path& temp) {
             fs::create_directories(temp / "orrivane");
             // Two relative links name each other, so resolving either never ends and the system
             // reports too many levels of links.
             fs::create_symlink("other.db", temp / "orrivane/settings.db");
             fs::create_symlink("settings.db", temp / "orrivane/other.db");
             return std::pair{temp / "orrivane/settings.db", temp / "orrivane/settings.db"};
         },
         "is a loop of links, so"},
        {"a read-only file system", RefusalCause::ReadOnlyFileSystem,
         [](const fs::path& temp) {
             // Nothing is created: ro is the read-only tmpfs the loop mounts, so orrivane cannot
             // be made under it and the mount point is the path named.
             return std::pair{temp / "ro/orrivane/settings.db", temp / "ro"};
         },
         "is on a read-only file system"},
        {"a full disk", RefusalCause::DiskFull,
         [](const fs::path& temp) {
             // The folders are made before filling, since creating them afterwards could fail on
             // the full disk.
             fs::create_directories(temp / "full/orrivane");
             // Blocks of 4096 bytes go into a 64k tmpfs until a write or flush fails; flushing
             // each block makes the failure show at once. The stream closes when the lambda
             // returns.
             std::ofstream filler(temp / "full/filler", std::ios::binary);
             const std::string block(4096, 'f');
             while (filler.write(block.data(), block.size())) filler.flush();
             // The folder named is the one where the settings file would have to be created.
             return std::pair{temp / "full/orrivane/settings.db", temp / "full/orrivane"};
         },
         "is full"},
    };
    // Each row gets its own TempFolder and, where needed, its own mount; mount is declared after
    // temp, so it is unmounted before the folder is removed.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempFolder temp;
        std::unique_ptr<Mount> mount;
        // Only the read-only and full-disk rows need a mount; 64k keeps filling the disk quick.
        if (row.cause == RefusalCause::ReadOnlyFileSystem)
            mount = std::make_unique<Mount>(temp / "ro", "ro,size=64k");
        if (row.cause == RefusalCause::DiskFull) mount = std::make_unique<Mount>(temp / "full", "size=64k");
        // A row whose mount failed is skipped with a note on stdout; the other rows still run.
        if (mount && !mount->mounted()) {
            std::printf("skipped %s: no file system can be mounted here\n", row.what);
            continue;
        }
        // Here cause is the path the refusal must name, not a RefusalCause.
        const auto [file, cause] = row.scene(temp.path());
        platform::SqliteStore store(platform::StorePaths{file, {}});
        ShownMessages messages;
        Registry registry(store, &messages);
        // The writability probe makes the store try a write and record lastRefusal, and makes the
        // registry show its message.
        EXPECT_FALSE(registry.TestRegistryWritable());
        EXPECT_EQ(store.lastRefusal().cause, row.cause);
        EXPECT_EQ(store.lastRefusal().path, cause.string());
        // ASSERT ends the whole test, not just this row, when the count is not exactly one.
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& message = messages.shown.front();
        EXPECT_NE(message.find(row.said), std::string::npos) << message;
        EXPECT_NE(message.find(cause.string()), std::string::npos) << message;
        // The message must not send the user to Windows-specific steps.
        EXPECT_EQ(message.find("Windows"), std::string::npos) << message;
    }
}

// Permissions deny nothing to root, so the folder and the file that refuse are tried as an
// ordinary user.
TEST(StoreRefusalTest, APermissionRefusalNamesThePathThatRefuses) {
    // The settings file is written and the folders are made as the current user, before the child
    // removes permissions.
    test::TempFolder temp;
    fs::create_directories(temp / "shut");
    ASSERT_TRUE(platform::SqliteStore(platform::StorePaths{temp / "open/orrivane/settings.db", {}})
                    .write(1, "K", "v", "1"));
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        // shut keeps read and search but loses write, so nothing can be created inside it.
        fs::permissions(temp / "shut", fs::perms::owner_read | fs::perms::owner_exec);
        // The file stays readable to its owner but can no longer be written.
        fs::permissions(temp / "open/orrivane/settings.db", fs::perms::owner_read);
        // A home folder that is missing is named as such, not as the folder above it, however HOME
        // spells it.
        for (const std::string& home : {(temp / "shut/home").string(), (temp / "shut/home/").string()}) {
            ::setenv("HOME", home.c_str(), 1);
            // The settings path lies under a home folder that is never created and that shut
            // cannot hold.
            platform::SqliteStore homeless(
                platform::StorePaths{temp / "shut/home/.config/orrivane/settings.db", {}});
            checks.expect(!homeless.write(1, "K", "v", "1"), "homeless refused");
            // Both spellings of HOME, with and without a trailing slash, must give the same path
            // without the slash.
            checks.expect(homeless.lastRefusal().cause == RefusalCause::NoHomeFolder &&
                              homeless.lastRefusal().path == (temp / "shut/home").string(),
                          "homeless cause, HOME " + home + ": " + homeless.lastRefusal().path);
            // The message is built straight from the refusal, with no registry involved.
            const std::string homeMessage = StoreRefusalMessage(homeless.lastRefusal());
            checks.expect(homeMessage.find("home folder") != std::string::npos &&
                              homeMessage.find("does not exist") != std::string::npos &&
                              homeMessage.find((temp / "shut/home").string()) != std::string::npos,
                          "homeless message " + homeMessage);
        }
        // A folder that cannot be made below shut must name shut itself, the existing folder that
        // refuses; a read-only file must name the file.
        for (const auto& [file, refusing] :
             {std::pair{temp / "shut/more/settings.db", temp / "shut"},
              std::pair{temp / "open/orrivane/settings.db", temp / "open/orrivane/settings.db"}}) {
            platform::SqliteStore store(platform::StorePaths{file, {}});
            ShownMessages messages;
            Registry registry(store, &messages);
            checks.expect(!registry.TestRegistryWritable(), "refused " + file.string());
            checks.expect(store.lastRefusal().cause == RefusalCause::NoPermission, "cause " + file.string());
            checks.expect(store.lastRefusal().path == refusing.string(), "path " + store.lastRefusal().path);
            // An empty string when nothing was shown, so the checks fail instead of reading past
            // an empty vector.
            const std::string message = messages.shown.empty() ? "" : messages.shown.front();
            checks.expect(message.find(refusing.string()) != std::string::npos &&
                              message.find("change the permissions") != std::string::npos &&
                              message.find("Windows") == std::string::npos,
                          "message " + message);
        }
    });
}

// A settings file the user may not read (another user's, kept private) is named as such, not as a
// read-only one: nothing of it can be read.
TEST(StoreRefusalTest, AFileTheUserMayNotReadIsNamedSo) {
    test::TempFolder temp;
    const fs::path file = temp / "orrivane/settings.db";
    // Written as the current user, before the child takes every permission away.
    ASSERT_TRUE(platform::SqliteStore(platform::StorePaths{file, {}}).write(1, "K", "v", "1"));
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        // With no permission bits the owner can neither read nor write the file.
        fs::permissions(file, fs::perms::none);
        platform::SqliteStore store(platform::StorePaths{file, {}});
        // A plain read is tried first and must find nothing.
        checks.expect(!store.read(1, "K", "v"), "nothing read");
        ShownMessages messages;
        Registry registry(store, &messages);
        checks.expect(!registry.TestRegistryWritable(), "refused");
        // NotReadable, not NoPermission, because not even reading is possible.
        checks.expect(store.lastRefusal().cause == RefusalCause::NotReadable, "cause");
        checks.expect(store.lastRefusal().path == file.string(), "path " + store.lastRefusal().path);
        const std::string message = messages.shown.empty() ? "" : messages.shown.front();
        checks.expect(message.find("You may not read the settings file") != std::string::npos &&
                          message.find(file.string()) != std::string::npos &&
                          message.find("read-only") == std::string::npos,
                      "message " + message);
    });
}

}  // namespace
}  // namespace orv::settings
