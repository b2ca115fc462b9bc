// Orrivane in the xscreensaver daemon's list: one entry whatever the file held, nothing else
// changed, and a file that cannot be changed safely left exactly as it was.
#include "shell/xscreensaver_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "shell/program_flags.h"

namespace orv::shell {
namespace {

namespace fs = std::filesystem;

// The entry as it should end up in the list: the quoted label, two spaces, the program path and
// /S.
constexpr const char* kEntry = "\"Orrivane\"  /usr/libexec/orrivane/orrivane /S";
// How an added entry's line looks: four tabs, the entry, two spaces and the two characters
// backslash and n that end an item in the daemon's list.
constexpr const char* kNewLine = "\t\t\t\t\"Orrivane\"  /usr/libexec/orrivane/orrivane /S  \\n";

// The daemon's app-defaults file, shortened.
const std::string kAppDefaults =
    "! defaults\n"
    "*mode:\t\t\trandom\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
    "\t\t\t\tqix --root\t\t\t\t    \\n\n"
    "*pointerHysteresis:\t10\n";

// A preferences file as the daemon writes it, around the list lines given.
std::string UserFile(const std::string& listLines) {
    // Wraps the list lines in a user preferences file with `selected` set to 2, so tests can
    // compare whole files.
    return "# XScreenSaver Preferences File\n"
           "mode:\t\tone\n"
           "selected:\t2\n"
           "\n"
           "programs:\t\t\t\t\t\t\t\t      \\\n" +
           listLines +
           "\n\n"
           "pointerHysteresis:\t10\n";
}

// The defaults' list as a user's file holds it, with Orrivane added.
const std::string kDefaultsWithOrrivane =
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\\\n"
    "\t\t\t\tqix --root\t\t\t\t    \\n\\\n" +
    std::string(kNewLine) + "\n";

// kMaze is a list line that continues with a backslash before its newline. kQixLast ends the list
// with a real newline and no continuation.
const std::string kMaze = "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n";
const std::string kQixLast = "\t\t\t\tqix --root\t\t\t\t    \\n\\n\n";

TEST(XScreenSaverList, OneOrrivaneEntryWhateverTheFileHeld) {
    // `position` is the 1-based place of Orrivane's entry in the list, and 0 when refused. For
    // example, the defaults hold four entries, so adding to a missing file gives 5, and maze plus
    // qix gives 3.
    const struct {
        const char* name;
        std::optional<std::string> before;
        ListOutcome outcome;
        int position;
        std::string after;  // the whole new file; "" when nothing is written
    } cases[] = {
        {"no file: the daemon's defaults plus Orrivane", std::nullopt, ListOutcome::Added, 5,
         kDefaultsWithOrrivane},
        {"the daemon's own file: added at the end", UserFile(kMaze + kQixLast), ListOutcome::Added, 3,
         UserFile(kMaze + "\t\t\t\tqix --root\t\t\t\t    \\n\\n\\\n" + kNewLine + "\n")},
        {"a last line without a line break", UserFile(kMaze + "  qix --root\n"), ListOutcome::Added, 3,
         UserFile(kMaze + "  qix --root \\n\\\n" + kNewLine + "\n")},
        {"an empty list", "programs:\n", ListOutcome::Added, 1,
         "programs: \\\n" + std::string(kNewLine) + "\n"},
        {"no list in the file: the defaults are added", "timeout:\t0:05:00\n", ListOutcome::Added, 5,
         "timeout:\t0:05:00\n" + kDefaultsWithOrrivane},
        {"already there",
         UserFile(kMaze + "  \"Orrivane\"  /usr/libexec/orrivane/orrivane /S  \\n\\\n" + kQixLast),
         ListOutcome::AlreadyListed, 2, ""},
        {"there but switched off",
         UserFile(kMaze + "-\t\"Orrivane\"  /usr/libexec/orrivane/orrivane   /S  \\n\\\n" + kQixLast),
         ListOutcome::Enabled, 2,
         UserFile(kMaze + "\t\"Orrivane\"  /usr/libexec/orrivane/orrivane /S  \\n\\\n" + kQixLast)},
        {"there with the path of a build",
         UserFile(kMaze + kQixLast.substr(0, kQixLast.size() - 3) +
                  "\\\n  /home/me/orrivane/build/app/orrivane /S \\n\n"),
         ListOutcome::Updated, 3,
         UserFile(kMaze + kQixLast.substr(0, kQixLast.size() - 3) + "\\\n  " + kEntry + " \\n\n")},
        {"the settings tool's entry, saved back without its label",
         UserFile(kMaze + "\t\t\t\t/usr/libexec/orrivane/orrivane  /S  \\n\\\n" + kQixLast),
         ListOutcome::AlreadyListed, 2, ""},
        {"switched off, sharing a line with another entry",
         UserFile("  helix -root \\n - \"Orrivane\" /usr/libexec/orrivane/orrivane /S \\n\\\n" + kQixLast),
         ListOutcome::Enabled, 2,
         UserFile("  helix -root \\n  \"Orrivane\"  /usr/libexec/orrivane/orrivane /S \\n\\\n" + kQixLast)},
        {"an old path, sharing a line, with a visual",
         UserFile("  helix -root \\n GL: /opt/old/orrivane /S \\n\\\n" + kQixLast), ListOutcome::Updated, 2,
         UserFile("  helix -root \\n GL: " + std::string(kEntry) + " \\n\\\n" + kQixLast)},
        {"a stale entry before the right one: the right one counts",
         UserFile("  - /opt/old/orrivane /S \\n\\\n  " + std::string(kEntry) + " \\n\\\n" + kQixLast),
         ListOutcome::AlreadyListed, 2, ""},
        {"a 30,000-character line before the list",
         std::string(30000, 'b') + "\n" + UserFile(kMaze + kQixLast), ListOutcome::Added, 3,
         std::string(30000, 'b') + "\n" +
             UserFile(kMaze + "\t\t\t\tqix --root\t\t\t\t    \\n\\n\\\n" + kNewLine + "\n")},
        {"an old entry of 100,000 characters",
         UserFile(kMaze + "  \"Orrivane\" /usr/libexec/orrivane/orrivane /S " + std::string(100000, 'x') +
                  " \\n\\\n" + kQixLast),
         ListOutcome::Updated, 2, UserFile(kMaze + "  " + std::string(kEntry) + " \\n\\\n" + kQixLast)},
        {"Windows line ends", "programs: \\\r\n  maze --root \\n\r\n", ListOutcome::Refused, 0, ""},
        {"a list that runs past the end of the file", "programs: \\\n  maze --root \\n\\\n",
         ListOutcome::Refused, 0, ""},
        {"two lists", "programs: maze\nprograms: qix\n", ListOutcome::Refused, 0, ""},
        {"not a text file", std::string("programs: maze\n\0\x01", 17), ListOutcome::Refused, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing file is passed as nullopt. The last argument is the program name by which
        // entries at other paths, such as a build path or /opt/old/orrivane, are found and
        // updated.
        const ListChange change = AddToProgramList(c.before, kAppDefaults, kEntry, "orrivane");
        EXPECT_EQ(change.outcome, c.outcome) << change.reason;
        EXPECT_EQ(change.position, c.position);
        EXPECT_EQ(change.text, c.after);
        // A reason is given exactly when the change is refused.
        EXPECT_EQ(change.reason.empty(), c.outcome != ListOutcome::Refused) << change.reason;
        // Adding once more finds the entry and changes nothing.
        if (!c.after.empty()) {
            // Adding a second time must find the entry at the same place and report it as already
            // listed.
            const ListChange again = AddToProgramList(change.text, kAppDefaults, kEntry, "orrivane");
            EXPECT_EQ(again.outcome, ListOutcome::AlreadyListed);
            EXPECT_EQ(again.position, c.position);
        }
    }
    // Without the daemon's defaults a missing file would become a list of one: refused.
    EXPECT_EQ(AddToProgramList(std::nullopt, std::nullopt, kEntry, "orrivane").outcome, ListOutcome::Refused);
    // A file with CRLF line ends is refused with a reason that names Windows.
    EXPECT_NE(AddToProgramList("programs: maze\r\n", kAppDefaults, kEntry, "orrivane").reason.find("Windows"),
              std::string::npos);
}

// `position` is again the 1-based place of the entry. `selected` shifts down by one when the
// removed entry came before it (2 becomes 1), stays when it came after (0 stays 0), and becomes -1
// when Orrivane was the selected saver itself.
TEST(XScreenSaverList, RemovingTakesOutOrrivaneAloneAndKeepsTheSelectedSaver) {
    // A continuing list line for a second saver, used to check that only Orrivane's entry is
    // removed.
    const std::string helix = "\t\t\t\thelix -root\t\t\t\t    \\n\\\n";
    // Builds a preferences file with the given `selected` index around the list lines.
    const auto file = [](const std::string& selected, const std::string& list) {
        return "mode:\t\tone\nselected:\t" + selected + "\n\nprograms:\t\t\t\t\t\t\t\t      \\\n" + list +
               "\n\npointerHysteresis:\t10\n";
    };
    const struct {
        const char* name;
        std::optional<std::string> before;
        ListOutcome outcome;
        int position;
        std::string after;  // "" when nothing is written
    } cases[] = {
        {"alone on its line, before the selected saver", file("2", kMaze + kNewLine + "\\\n" + kQixLast),
         ListOutcome::Removed, 2, file("1", kMaze + kQixLast)},
        {"the last line, after the selected saver",
         file("0", kMaze + kQixLast.substr(0, kQixLast.size() - 1) + "\\\n" + kNewLine), ListOutcome::Removed,
         3, file("0", kMaze + kQixLast.substr(0, kQixLast.size() - 1))},
        {"the selected saver: the daemon's default", file("1", kMaze + kNewLine + "\\\n" + kQixLast),
         ListOutcome::Removed, 2, file("-1", kMaze + kQixLast)},
        {"switched off, sharing a line",
         file("1", helix + "  maze -root \\n - /usr/libexec/orrivane/orrivane /S \\n\\\n" + kQixLast),
         ListOutcome::Removed, 3, file("1", helix + "  maze -root \\n\\\n" + kQixLast)},
        {"not in the list", file("1", kMaze + kQixLast), ListOutcome::NotListed, 0, ""},
        {"no list: the daemon's defaults hold no Orrivane", "mode: one\n", ListOutcome::NotListed, 0, ""},
        {"no file", std::nullopt, ListOutcome::NotListed, 0, ""},
        {"Windows line ends", "selected: 1\r\nprograms: orrivane /S\r\n", ListOutcome::Refused, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing needs only the program name, not the entry text.
        const ListChange change = RemoveFromProgramList(c.before, kAppDefaults, "orrivane");
        EXPECT_EQ(change.outcome, c.outcome) << change.reason;
        EXPECT_EQ(change.position, c.position);
        EXPECT_EQ(change.text, c.after);
    }
    // Added, then removed: the file the daemon wrote, byte for byte.
    const std::string own = UserFile(kMaze + helix + kQixLast);
    // Adding and then removing must give back the daemon's own file byte for byte.
    const ListChange added = AddToProgramList(own, kAppDefaults, kEntry, "orrivane");
    EXPECT_EQ(RemoveFromProgramList(added.text, kAppDefaults, "orrivane").text, own);
}

TEST(XScreenSaverList, SaverEntryQuotesWhatTheShellWouldSplit) {
    // A plain path goes in unquoted after the label.
    EXPECT_EQ(SaverEntry("/usr/libexec/orrivane/orrivane"),
              "\"Orrivane\"  /usr/libexec/orrivane/orrivane /S");
    // A path with a space or apostrophe is single-quoted, and each apostrophe is written as '\''
    // so the shell joins the pieces back together.
    EXPECT_EQ(SaverEntry("/home/a b/it's/orrivane"), "\"Orrivane\"  '/home/a b/it'\\''s/orrivane' /S");
    // A path containing a backslash gets no entry at all.
    EXPECT_EQ(SaverEntry("/home/a\\b/orrivane"), std::nullopt);
}

// Reads in binary, so CR and NUL bytes reach the comparisons unchanged.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line runs.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Each test works in its own folder under the temp directory, named by process id and test name.
// The folder holds the defaults file XScreenSaver and, where a test makes it, the user file
// .xscreensaver.
class XScreenSaverFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("orv-xss-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes anything a test with the same name left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(folder / "XScreenSaver", kAppDefaults);
    }
    void TearDown() override {
        std::error_code none;  // a test may leave no file, or a link to none
        fs::permissions(folder / ".xscreensaver", fs::perms::owner_all, fs::perm_options::add, none);
        fs::remove_all(folder);
    }
    RegisterResult Register() {
        // The first defaults path does not exist, so registering must move on to the second to
        // find the defaults list.
        return RegisterWithXScreenSaver(folder / ".xscreensaver",
                                        {folder / "missing", folder / "XScreenSaver"},
                                        "/usr/libexec/orrivane/orrivane");
    }
    fs::path folder;
};

TEST_F(XScreenSaverFile, RegisteringTwiceLeavesOneEntryAndSaysHowToChooseIt) {
    const RegisterResult first = Register();
    EXPECT_EQ(first.exitCode, 0);
    // With no user file, the list comes from the four default entries, so Orrivane is entry 5.
    EXPECT_NE(first.message.find("entry 5"), std::string::npos) << first.message;
    EXPECT_NE(first.message.find("Only One Screen Saver"), std::string::npos) << first.message;
    // An open settings tool would write its own list back over the change.
    EXPECT_NE(first.message.find("writes its own list back"), std::string::npos) << first.message;
    const std::string written = Read(folder / ".xscreensaver");
    const RegisterResult second = Register();
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.message.find("already"), std::string::npos) << second.message;
    // The second registration leaves the file exactly as the first one wrote it.
    EXPECT_EQ(Read(folder / ".xscreensaver"), written);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
    // Only XScreenSaver and .xscreensaver may remain in the folder.
    EXPECT_EQ(left.size(), 2u) << "a temporary file was left behind";
}

TEST_F(XScreenSaverFile, AFileThatCannotBeChangedSafelyIsLeftAsItWas) {
    const struct {
        const char* name;
        std::string contents;
        fs::perms mode;
        const char* says;
    } cases[] = {
        {"read-only", UserFile(kMaze + kQixLast), fs::perms::owner_read | fs::perms::group_read, "read-only"},
        {"unreadable", UserFile(kMaze + kQixLast), fs::perms::none, "cannot be read"},
        {"malformed", "programs: \\\n  maze --root \\n\\\n", fs::perms::owner_read | fs::perms::owner_write,
         "not understood"},
        {"Windows line ends", "programs: \\\r\n  maze --root \\n\r\n",
         fs::perms::owner_read | fs::perms::owner_write, "Windows line ends"},
        {"empty, and it stays so", "", fs::perms::owner_read | fs::perms::owner_write, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / ".xscreensaver";
        // Each row starts from a fresh file with the row's contents and mode.
        fs::remove(file);
        Write(file, c.contents);
        fs::permissions(file, c.mode);
        const RegisterResult result = Register();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        // Owner read is added only so Read works in the unreadable row. The comparisons then show
        // the contents and mode were otherwise left alone.
        fs::permissions(file, c.mode | fs::perms::owner_read);
        EXPECT_EQ(Read(file), c.contents);
        EXPECT_EQ(fs::status(file).permissions(), c.mode | fs::perms::owner_read);
    }
}

TEST_F(XScreenSaverFile, AWriterThatTruncatesFirstAndWritesLaterKeepsTheUsersList) {
    // As "cat saved > ~/.xscreensaver" does: the file is empty for a moment, then written.
    const fs::path file = folder / ".xscreensaver";
    const std::string saved = UserFile(kMaze + kQixLast);
    // Whatever the writer's delay, the result must be the user's list plus the entry, not a
    // refusal or the defaults list.
    for (const int delayMs : {2, 15, 60}) {
        SCOPED_TRACE(delayMs);
        Write(file, "");
        // The file is opened before the writer thread starts, so the empty file is already in
        // place when Register reads it.
        const int fd = open(file.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        std::thread writer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            EXPECT_EQ(write(fd, saved.data(), saved.size()), static_cast<ssize_t>(saved.size()));
            close(fd);
        });
        const RegisterResult result = Register();
        // Joined before the checks so the writer's write and close have finished.
        writer.join();
        EXPECT_EQ(result.exitCode, 0) << result.message;
        EXPECT_EQ(Read(file), UserFile(kMaze + "\t\t\t\tqix --root\t\t\t\t    \\n\\n\\\n" + kNewLine + "\n"));
    }
}

TEST_F(XScreenSaverFile, AFileOfAnotherUserOrAnImmutableOneIsNotReplacedAndTheCauseIsNamed) {
    // A link into a folder that others may write, to a file that is not this user's.
    const fs::path shared = folder / "shared";
    fs::create_directories(shared);
    // The shared folder and file are open to everyone, and the file is handed to "nobody" below.
    // That needs root, so the test is skipped otherwise.
    fs::permissions(shared, fs::perms::all);
    const std::string contents = UserFile(kMaze + kQixLast);
    Write(shared / "xscreensaver", contents);
    fs::permissions(shared / "xscreensaver", fs::perms::all);
    fs::create_symlink(shared / "xscreensaver", folder / ".xscreensaver");
    const passwd* other = getpwnam("nobody");
    if (geteuid() != 0 || !other) GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_EQ(chown((shared / "xscreensaver").c_str(), other->pw_uid, other->pw_gid), 0);
    for (const bool add : {true, false}) {
        const RegisterResult result =
            add ? Register() : UnregisterFromXScreenSaver(folder / ".xscreensaver", {});
        EXPECT_EQ(result.exitCode, 1);
        // Each attempt must fail, name the file's owner, and leave both the contents and the
        // ownership unchanged.
        EXPECT_NE(result.message.find("belongs to nobody"), std::string::npos) << result.message;
        EXPECT_EQ(Read(shared / "xscreensaver"), contents);
        struct stat info {};
        ASSERT_EQ(stat((shared / "xscreensaver").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, other->pw_uid);
    }

    // Immutable, where the file system can mark it so.
    fs::remove(folder / ".xscreensaver");
    Write(folder / ".xscreensaver", contents);
    const int fd = open((folder / ".xscreensaver").c_str(), O_RDONLY);
    int flags = 0;
    // The comma expression sets the immutable bit only if reading the flags worked. `marked` is
    // true only when both ioctl calls succeed.
    const bool marked = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    const RegisterResult immutable = Register();
    if (marked) {
        // The bit is cleared before the skip check and the assertions, so the folder can still be
        // removed in TearDown.
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    close(fd);
    if (!marked) GTEST_SKIP() << "this file system cannot mark a file immutable";
    EXPECT_EQ(immutable.exitCode, 1);
    EXPECT_NE(immutable.message.find("immutable"), std::string::npos) << immutable.message;
    EXPECT_EQ(Read(folder / ".xscreensaver"), contents);
}

TEST_F(XScreenSaverFile, UnregisteringTakesBackWhatRegisteringDid) {
    // A file the daemon wrote, with three entries and none of them Orrivane.
    const fs::path file = folder / ".xscreensaver";
    const std::string own = UserFile(kMaze + "\t\t\t\thelix --root\t\t\t\t    \\n\\\n" + kQixLast);
    Write(file, own);
    ASSERT_EQ(Register().exitCode, 0);
    const RegisterResult removed = UnregisterFromXScreenSaver(file, {folder / "XScreenSaver"});
    EXPECT_EQ(removed.exitCode, 0);
    EXPECT_NE(removed.message.find("removed"), std::string::npos) << removed.message;
    EXPECT_NE(removed.message.find("xscreensaver-settings"), std::string::npos) << removed.message;
    // After registering and then unregistering, the file holds its original bytes.
    EXPECT_EQ(Read(file), own);
    const RegisterResult again = UnregisterFromXScreenSaver(file, {folder / "XScreenSaver"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.message.find("not in the list"), std::string::npos) << again.message;
    // A second unregister reports that the entry is not listed and leaves the file unchanged.
    EXPECT_EQ(Read(file), own);

    const char* argv[] = {"orrivane", "--unregister-xscreensaver"};
    // The command-line flag is recognised and listed in the usage text.
    EXPECT_EQ(ReadProgramFlag(2, argv), ProgramFlag::UnregisterXScreenSaver);
    EXPECT_NE(UsageText().find("--unregister-xscreensaver"), std::string::npos);
}

TEST_F(XScreenSaverFile, AFileChangedSinceItWasReadIsNotReplaced) {
    // The daemon's settings tool may save the file between our reading it and our renaming the new
    // one over it: its save is kept, and ours is not made.
    const fs::path file = folder / ".xscreensaver";
    const struct {
        const char* name;
        // Each row gives the contents read earlier (`read`) and the contents at the moment of
        // replacement (`now`). Only rows where the two match may be replaced.
        std::optional<std::string> read;  // what the file held when it was read
        std::optional<std::string> now;   // what it holds at the rename
        bool replaced;
    } cases[] = {
        {"saved meanwhile", "mode: one\n", "mode: random\n", false},
        {"created meanwhile", std::nullopt, "mode: random\n", false},
        {"removed meanwhile", "mode: one\n", std::nullopt, false},
        {"unchanged", "mode: one\n", "mode: one\n", true},
        {"still missing", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        if (c.now) Write(file, *c.now);
        // Writes the new text with mode 0644 only if the file still matches `read`, where nullopt
        // stands for missing.
        const Replacement result = ReplaceIfUnchanged(file, c.read, "programs: qix\n", 0644);
        EXPECT_EQ(result.replaced, c.replaced) << result.error;
        // In every row, `changedMeanwhile` is exactly the opposite of `replaced`.
        EXPECT_EQ(result.changedMeanwhile, !c.replaced);
        if (c.replaced)
            EXPECT_EQ(Read(file), "programs: qix\n");
        else if (c.now)
            EXPECT_EQ(Read(file), *c.now);
        else
            EXPECT_FALSE(fs::exists(file));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
        // After each row only the file itself, if present, and the defaults file remain.
        EXPECT_EQ(files, fs::exists(file) ? 2u : 1u) << "a temporary file was left behind";
    }
}

TEST_F(XScreenSaverFile, ALinkedFileIsReplacedWhereTheLinkPoints) {
    Write(folder / "dotfile", UserFile(kMaze + kQixLast));
    fs::permissions(folder / "dotfile", fs::perms::owner_read | fs::perms::owner_write);
    // A relative link. The change goes to `dotfile`, the link itself survives, and the target
    // keeps its owner-only mode.
    fs::create_symlink("dotfile", folder / ".xscreensaver");
    EXPECT_EQ(Register().exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(folder / ".xscreensaver"));
    EXPECT_NE(Read(folder / "dotfile").find("\"Orrivane\""), std::string::npos);
    EXPECT_EQ(fs::status(folder / "dotfile").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A link to a file not made yet stays a link, and the user is told why nothing was written.
    fs::remove(folder / ".xscreensaver");
    // A link to a file that does not exist yet is refused. The message names the link target, and
    // the link is left untouched.
    fs::create_symlink("dotfiles/xscreensaver", folder / ".xscreensaver");
    const RegisterResult dangling = Register();
    EXPECT_EQ(dangling.exitCode, 1);
    EXPECT_NE(dangling.message.find("dotfiles/xscreensaver"), std::string::npos) << dangling.message;
    EXPECT_EQ(fs::read_symlink(folder / ".xscreensaver"), "dotfiles/xscreensaver");
}

// Hosts such as xsecurelock skip an entry whose program is named by a path, so where the daemon's
// folder of screen savers links to the program the list names it bare.
TEST_F(XScreenSaverFile, TheListNamesTheProgramBareWhereTheSaverFolderLinksToIt) {
    fs::create_directories(folder / "libexec/orrivane");
    fs::create_directories(folder / "hacks");
    const fs::path program = folder / "libexec/orrivane/orrivane";
    Write(program, "");
    // With no link in the saver folder, the full program path is listed.
    EXPECT_EQ(ListedProgram(program, folder / "hacks"), program);
    // A relative link in the saver folder that points to the program makes ListedProgram return
    // the bare name, which SaverEntry then writes without a path.
    fs::create_symlink("../libexec/orrivane/orrivane", folder / "hacks/orrivane");
    EXPECT_EQ(ListedProgram(program, folder / "hacks"), fs::path("orrivane"));
    EXPECT_EQ(SaverEntry(ListedProgram(program, folder / "hacks")), "\"Orrivane\"  orrivane /S");
}

}  // namespace
}  // namespace orv::shell
