// Orrivane in the xscreensaver daemon's list: one entry whatever the file held, nothing else
// changed, and a file that cannot be changed safely left exactly as it was.
#include "shell/xscreensaver_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace orv::shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntry = "\"Orrivane\"  /usr/libexec/orrivane/orrivane /S";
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

const std::string kMaze = "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n";
const std::string kQixLast = "\t\t\t\tqix --root\t\t\t\t    \\n\\n\n";

TEST(XScreenSaverList, OneOrrivaneEntryWhateverTheFileHeld) {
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
        {"a list that runs past the end of the file", "programs: \\\n  maze --root \\n\\\n",
         ListOutcome::Refused, 0, ""},
        {"two lists", "programs: maze\nprograms: qix\n", ListOutcome::Refused, 0, ""},
        {"not a text file", std::string("programs: maze\n\0\x01", 17), ListOutcome::Refused, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ListChange change = AddToProgramList(c.before, kAppDefaults, kEntry, "orrivane");
        EXPECT_EQ(change.outcome, c.outcome) << change.reason;
        EXPECT_EQ(change.position, c.position);
        EXPECT_EQ(change.text, c.after);
        EXPECT_EQ(change.reason.empty(), c.outcome != ListOutcome::Refused) << change.reason;
        // Adding once more finds the entry and changes nothing.
        if (!c.after.empty()) {
            const ListChange again = AddToProgramList(change.text, kAppDefaults, kEntry, "orrivane");
            EXPECT_EQ(again.outcome, ListOutcome::AlreadyListed);
            EXPECT_EQ(again.position, c.position);
        }
    }
    // Without the daemon's defaults a missing file would become a list of one: refused.
    EXPECT_EQ(AddToProgramList(std::nullopt, std::nullopt, kEntry, "orrivane").outcome, ListOutcome::Refused);
}

TEST(XScreenSaverList, SaverEntryQuotesWhatTheShellWouldSplit) {
    EXPECT_EQ(SaverEntry("/usr/libexec/orrivane/orrivane"),
              "\"Orrivane\"  /usr/libexec/orrivane/orrivane /S");
    EXPECT_EQ(SaverEntry("/home/a b/it's/orrivane"), "\"Orrivane\"  '/home/a b/it'\\''s/orrivane' /S");
    EXPECT_EQ(SaverEntry("/home/a\\b/orrivane"), std::nullopt);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class XScreenSaverFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("orv-xss-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
        return RegisterWithXScreenSaver(folder / ".xscreensaver",
                                        {folder / "missing", folder / "XScreenSaver"},
                                        "/usr/libexec/orrivane/orrivane");
    }
    fs::path folder;
};

TEST_F(XScreenSaverFile, RegisteringTwiceLeavesOneEntryAndSaysHowToChooseIt) {
    const RegisterResult first = Register();
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.message.find("entry 5"), std::string::npos) << first.message;
    EXPECT_NE(first.message.find("Only One Screen Saver"), std::string::npos) << first.message;
    const std::string written = Read(folder / ".xscreensaver");
    const RegisterResult second = Register();
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.message.find("already"), std::string::npos) << second.message;
    EXPECT_EQ(Read(folder / ".xscreensaver"), written);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / ".xscreensaver";
        fs::remove(file);
        Write(file, c.contents);
        fs::permissions(file, c.mode);
        const RegisterResult result = Register();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        fs::permissions(file, c.mode | fs::perms::owner_read);
        EXPECT_EQ(Read(file), c.contents);
        EXPECT_EQ(fs::status(file).permissions(), c.mode | fs::perms::owner_read);
    }
}

TEST_F(XScreenSaverFile, AFileChangedSinceItWasReadIsNotReplaced) {
    // The daemon's settings tool may save the file between our reading it and our renaming the new
    // one over it: its save is kept, and ours is not made.
    const fs::path file = folder / ".xscreensaver";
    const struct {
        const char* name;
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
        const Replacement result = ReplaceIfUnchanged(file, c.read, "programs: qix\n", 0644);
        EXPECT_EQ(result.replaced, c.replaced) << result.error;
        EXPECT_EQ(result.changedMeanwhile, !c.replaced);
        if (c.replaced)
            EXPECT_EQ(Read(file), "programs: qix\n");
        else if (c.now)
            EXPECT_EQ(Read(file), *c.now);
        else
            EXPECT_FALSE(fs::exists(file));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
        EXPECT_EQ(files, fs::exists(file) ? 2u : 1u) << "a temporary file was left behind";
    }
}

TEST_F(XScreenSaverFile, ALinkedFileIsReplacedWhereTheLinkPoints) {
    Write(folder / "dotfile", UserFile(kMaze + kQixLast));
    fs::permissions(folder / "dotfile", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("dotfile", folder / ".xscreensaver");
    EXPECT_EQ(Register().exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(folder / ".xscreensaver"));
    EXPECT_NE(Read(folder / "dotfile").find("\"Orrivane\""), std::string::npos);
    EXPECT_EQ(fs::status(folder / "dotfile").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A link to a file not made yet stays a link, and the user is told why nothing was written.
    fs::remove(folder / ".xscreensaver");
    fs::create_symlink("dotfiles/xscreensaver", folder / ".xscreensaver");
    const RegisterResult dangling = Register();
    EXPECT_EQ(dangling.exitCode, 1);
    EXPECT_NE(dangling.message.find("dotfiles/xscreensaver"), std::string::npos) << dangling.message;
    EXPECT_EQ(fs::read_symlink(folder / ".xscreensaver"), "dotfiles/xscreensaver");
}

}  // namespace
}  // namespace orv::shell
