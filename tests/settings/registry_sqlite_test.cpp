// Settings access over the store on disk, as the program runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sqlite_store.h"
#include "settings/registry.h"
#include "tests/platform/store_test_support.h"

namespace orv::settings {
namespace {

namespace fs = std::filesystem;

// Records the text of every message shown and answers each with Ok, so a test can count the
// dialogs a call raised without opening a window.
class CountingMessages : public MessageBoxHost {
public:
    MessageResult Show(std::string_view text, std::string_view, MessageIcon, MessageButtons) override {
        shown.emplace_back(text);
        return MessageResult::Ok;
    }
    std::vector<std::string> shown;
};

// Members are built in declaration order: the temporary folder must exist before the paths are
// made from it, the store before the registry that keeps a reference to it, and the message host
// before its address is handed over.
class RegistrySqliteTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    platform::StorePaths paths{temp / "orrivane/settings.db", temp / "machine/settings.db"};
    platform::SqliteStore store{paths};
    CountingMessages messages;
    Registry reg{store, &messages};
};

TEST_F(RegistrySqliteTest, EveryValueKindRoundTripsThroughTheFile) {
    // A 5000-character text, to check that a long value comes back whole from the file.
    const std::string lockMessage(5000, 'm');
    {
        // All writes go into one transaction, and the commit must succeed before the second store
        // opens, or the later reader would find none of them.
        auto save = reg.Transaction();
        ASSERT_TRUE(save.isOpen());
        EXPECT_TRUE(reg.RegWriteString("General", "AnimationType", Integer{0}));
        EXPECT_TRUE(reg.RegWriteString("Universe\\Galaxy7\\IFS", "IFS_Points", Integer{-32768}));
        EXPECT_TRUE(reg.RegWriteString("Universe", "Universe_Stars", Long{2000000000}));
        EXPECT_TRUE(reg.RegWriteString("Universe", "Universe_Damping", 0.9975f));
        EXPECT_TRUE(reg.RegWriteString("Advanced", "Ratio", 0.1));
        EXPECT_TRUE(reg.RegWriteString("General", "LockMessage", lockMessage));
        // The blanks around the text are trimmed on write, while the inner comma and space stay,
        // as the read at 59 shows.
        EXPECT_TRUE(reg.RegWriteString("Template", "Path_Dir", " /home/u/My Templates, old "));
        // An empty text is a stored value: the string reader gives "" back, while the integer
        // reader at 61 falls back to its default 9.
        EXPECT_TRUE(reg.RegWriteString("Template", "Path_Drive", ""));
        ASSERT_TRUE(save.commit());
    }
    // A second program reads what the first saved.
    platform::SqliteStore later(paths);
    // A registry with no message host, reading through a store newly opened on the same files.
    Registry again(later);
    EXPECT_EQ(again.GetSettingString("General", "AnimationType", "none"), "0");
    EXPECT_EQ(again.GetSettingInt("universe\\galaxy7\\ifs", "ifs_points", 0), -32768);
    EXPECT_EQ(again.GetSettingLong("Universe", "Universe_Stars", 0), 2000000000);
    EXPECT_EQ(again.GetSettingSingle("Universe", "Universe_Damping", 0), 0.9975f);
    EXPECT_EQ(again.GetSettingString("Advanced", "Ratio", ""), "0.1");
    EXPECT_EQ(again.GetSettingString("General", "LockMessage", "dflt"), lockMessage);
    EXPECT_EQ(again.GetSettingString("Template", "Path_Dir", ""), "/home/u/My Templates, old");
    EXPECT_EQ(again.GetSettingString("Template", "Path_Drive", "dflt"), "");
    EXPECT_EQ(again.GetSettingInt("Template", "Path_Drive", 9), 9);
    EXPECT_EQ(again.GetSettingInt("General", "Missing", 12), 12);

    // A result of 0 means the deletion succeeded; the first registry, on its own store, then finds
    // IFS_Points gone, so the deletion reached the file and not just one connection.
    EXPECT_EQ(again.RegDeleteSubKey(kAppKey, "Universe", "Galaxy7"), 0);
    EXPECT_EQ(reg.GetSettingInt("Universe\\Galaxy7\\IFS", "IFS_Points", 5), 5);
}

TEST_F(RegistrySqliteTest, AWritableStorePassesTheWritabilityTestSilently) {
    EXPECT_TRUE(reg.TestRegistryWritable());
    EXPECT_TRUE(messages.shown.empty());
    // The writability test leaves its probe value "1" under General in the user hive, where a
    // newly opened store finds it.
    EXPECT_EQ(platform::SqliteStore(paths).read(1, SettingsKey(kAppKey, "General"), "TestRegWrite"), "1");
}

TEST_F(RegistrySqliteTest, ADamagedStoreGivesDefaultsAndFailsTheWritabilityTest) {
    // The user file is replaced by 5000 bytes that are no database, in a folder the test creates
    // itself.
    fs::create_directories(paths.user.parent_path());
    const std::string garbage(5000, '\x5a');
    test::WriteFileBytes(paths.user, garbage);

    EXPECT_EQ(reg.GetSettingInt("General", "AnimationType", 7), 7);
    EXPECT_EQ(reg.GetSettingString("General", "LockMessage", "dflt"), "dflt");
    // Reads give their defaults and the write fails; one message is shown, and the file's bytes
    // are unchanged afterwards, so nothing rewrote the damaged file.
    EXPECT_FALSE(reg.RegWriteString("General", "AnimationType", Integer{0}));
    EXPECT_FALSE(reg.TestRegistryWritable());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(test::FileBytes(paths.user), garbage);
}

// Another program's lock is named as such, never as missing privileges, and the store takes the
// save again once the lock is gone.
TEST_F(RegistrySqliteTest, AStoreHeldByAnotherProgramIsReportedInUse) {
    // The file is given a row before another process takes its lock.
    ASSERT_TRUE(platform::SqliteStore(paths).write(1, "K", "v", "1"));
    test::LockHolder holder(paths.user, false);
    ASSERT_TRUE(holder.holding());
    platform::SqliteStore held(paths);
    Registry registry(held, &messages);
    EXPECT_FALSE(registry.TestRegistryWritable());
    // Exactly one message, and it is the in-use text.
    ASSERT_EQ(messages.shown, std::vector<std::string>{std::string(kStoreInUseMessage)});
    holder.release();
    // Once the lock is released the same registry passes again, and no second message is added.
    EXPECT_TRUE(registry.TestRegistryWritable());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The fault this guards against: a store that turned read-only while the program runs, with the
// "1" of an earlier test still in it, must fail the test before a save, not pass it from a kept
// handle or a cached answer.
TEST_F(RegistrySqliteTest, TheWritabilityTestSeesAStoreThatTurnedReadOnly) {
    // The checks run as an ordinary user, since file mode bits such as 0444 do not stop a root
    // process from writing.
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        platform::SqliteStore running(paths);
        CountingMessages shown;
        Registry registry(running, &shown);
        checks.expect(registry.TestRegistryWritable(), "a writable store passes");
        ::chmod(paths.user.c_str(), 0444);
        // The chmod to 0444 comes after a passing test on the same registry, so the second result
        // has to come from a fresh attempt at the file.
        checks.expect(!registry.TestRegistryWritable(), "a write-protected store fails");
        checks.expect(shown.shown.size() == 1, "the read-only message is shown once");
        // The probe value "1" written by the first test still reads back through the read-only
        // file.
        checks.expect(registry.GetSettingInt("General", "TestRegWrite", 0) == 1, "the store still reads");
    });
}

}  // namespace
}  // namespace orv::settings
