#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace orv::shell {
namespace {

constexpr ProgramFiles kInstalled{true, true};  // the ".scr" marker lies beside the program
constexpr ProgramFiles kProgram{true, false};   // a plain program

TEST(DecideStart, FollowsTheCommandLineInItsOrderOfTests) {
    struct Case {
        const char* line;
        ProgramFiles files;
        StartMode mode;
        Integer runMode;
        std::uint32_t handle;
    };
    const Case cases[] = {
        // A plain program runs in its own window whatever the command line holds.
        {"/S", kProgram, StartMode::ProgramWindow, 0, 0},
        {"/P 1234", kProgram, StartMode::ProgramWindow, 0, 0},
        // Installed as a saver (or the program file not found), the command line decides.
        {"/S", {false, false}, StartMode::SaverUnlessRunning, 1, 0},
        {"", kInstalled, StartMode::Configuration, 1, 0},
        {"    ", kInstalled, StartMode::Configuration, 1, 0},
        {"/c", kInstalled, StartMode::Configuration, 1, 0},
        {"/C:4567", kInstalled, StartMode::Configuration, 1, 0},
        {"/s", kInstalled, StartMode::SaverUnlessRunning, 1, 0},
        {"/S 0x1200007", kInstalled, StartMode::SaverUnlessRunning, 1, 0},
        // A switch is a whole word: a path that merely starts with one is no switch.
        {"/Sanything", kInstalled, StartMode::Saver, 1, 0},
        {"/srv/a.orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"/pub/a.orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"/cfg/a.orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"/a.orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"/Conf", kInstalled, StartMode::Saver, 1, 0},
        // A blank before the switch hides it: the saver starts without the running test.
        {" /S", kInstalled, StartMode::Saver, 1, 0},
        {"/p 1234", kInstalled, StartMode::Preview, 2, 1234},
        {"/P:1234", kInstalled, StartMode::Preview, 2, 1234},
        {"/P 0x2a0001f", kInstalled, StartMode::Preview, 2, 0x2a0001f},
        {"/P", kInstalled, StartMode::Preview, 2, 0},
        {"/a 77", kInstalled, StartMode::ChangePassword, 1, 77},
        {"/x", kInstalled, StartMode::Saver, 1, 0},
        {"/home/u/deep.orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"/home/u/Deep.OrV", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        // A quoted name ends in a quotation mark and is no template.
        {"\"/home/u/deep.orv\"", kInstalled, StartMode::Saver, 1, 0},
        {".orv", kInstalled, StartMode::TemplateThenSaver, 1, 0},
        {"orv", kInstalled, StartMode::Saver, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StartDecision d = DecideStart(c.line, c.files);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.runMode, c.runMode);
        EXPECT_EQ(d.handle, c.handle);
    }
}

// A host that names the window to draw in (XSCREENSAVER_WINDOW, -root, -window-id) always gets the
// saver drawing there: with no command line at all, and with "/S" even while another saver runs
// (the daemon starts one on each monitor). A plain program counts as installed then.
TEST(DecideStart, AWindowNamedByAHostRunsTheSaverInIt) {
    const CommandFacts host{.hostNamesWindow = true};
    struct Case {
        const char* line;
        ProgramFiles files;
        StartMode mode;
    };
    const Case cases[] = {
        {"", kInstalled, StartMode::Saver},
        {"  ", kInstalled, StartMode::Saver},
        {"/S", kInstalled, StartMode::Saver},
        {"/s", kProgram, StartMode::Saver},
        {"", kProgram, StartMode::Saver},
        {"/C", kInstalled, StartMode::Configuration},
        {"/P 77", kInstalled, StartMode::Preview},
        {"/home/u/deep.orv", kProgram, StartMode::TemplateThenSaver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DecideStart(c.line, c.files, host).mode, c.mode);
    }
    EXPECT_EQ(DecideStart("", kProgram).mode, StartMode::ProgramWindow);
}

// A command line that names an existing file is that file, whatever its first characters: a
// template in a folder named like a switch is applied, and a file named "/S" would be no switch.
TEST(DecideStart, ACommandLineNamingAnExistingFileIsThatFile) {
    const CommandFacts file{.namesFile = true};
    EXPECT_EQ(DecideStart("/srv/deep.orv", kInstalled, file).mode, StartMode::TemplateThenSaver);
    EXPECT_EQ(DecideStart("/srv/deep.orv", kInstalled, file).templatePath, "/srv/deep.orv");
    EXPECT_EQ(DecideStart("/c", kInstalled, file).mode, StartMode::Saver);
    EXPECT_EQ(DecideStart("/p 12", kInstalled, file).mode, StartMode::Saver);
}

TEST(NamesExistingFile, OnlyARegularFileByTheWholeCommandLine) {
    namespace fs = std::filesystem;
    const test::TempFolder folder;
    const fs::path file = folder.path() / "s x.orv";
    std::ofstream(file) << "x";
    EXPECT_TRUE(NamesExistingFile(file.string()));
    EXPECT_FALSE(NamesExistingFile(folder.path().string()));
    EXPECT_FALSE(NamesExistingFile((folder.path() / "missing.orv").string()));
    EXPECT_FALSE(NamesExistingFile(""));
}

TEST(TakeHostOptions, TakesTheScreenSaverOptionsOutAndLeavesTheRest) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> rest;
        bool root;
        std::optional<std::string> windowId;
        bool wrong;
    };
    const Case cases[] = {
        {{}, {}, false, std::nullopt, false},
        {{"/S"}, {"/S"}, false, std::nullopt, false},
        {{"-root"}, {}, true, std::nullopt, false},
        {{"--root"}, {}, true, std::nullopt, false},
        {{"/S", "-root"}, {"/S"}, true, std::nullopt, false},
        {{"-window-id", "0x2a"}, {}, false, "0x2a", false},
        {{"--window-id", "42"}, {}, false, "42", false},
        {{"--window-id=42"}, {}, false, "42", false},
        // The daemon's settings tool starts its preview this way.
        {{"/S", "--window-id", "0x2a"}, {"/S"}, false, "0x2a", false},
        {{"--window-id", "0x2a", "/S"}, {"/S"}, false, "0x2a", false},
        {{"-root", "--window-id", "7"}, {}, true, "7", false},
        // An option without its window is a wrong command line.
        {{"--window-id"}, {}, false, std::nullopt, true},
        {{"/S", "-window-id"}, {"/S"}, false, std::nullopt, true},
        // Everything else stays, in its order.
        {{"/P", "1234"}, {"/P", "1234"}, false, std::nullopt, false},
        {{"--help"}, {"--help"}, false, std::nullopt, false},
        {{"-rooted"}, {"-rooted"}, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"orrivane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(JoinArguments(static_cast<int>(argv.size()), argv.data()));
        const HostOptions options = TakeHostOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(options.rest, c.rest);
        EXPECT_EQ(options.root, c.root);
        EXPECT_EQ(options.windowId, c.windowId);
        EXPECT_EQ(options.wrong, c.wrong);
    }
}

TEST(DecideStart, PassesTheWholeCommandLineAsTheTemplate) {
    EXPECT_EQ(DecideStart(" my themes/deep.orv", kInstalled).templatePath, " my themes/deep.orv");
}

TEST(ReadWindowHandle, ReadsDecimalHexadecimalAndNothingElse) {
    struct Case {
        const char* rest;
        std::uint32_t id;
    };
    const Case cases[] = {
        {" 1234", 1234},
        {"1234", 1234},
        {":1234", 1234},  // "/P:1234" reads as "/P 1234"
        {": 1234", 1234},
        {"::1234", 0},      // only one colon stands for the blank
        {" 12 34", 1234},   // blanks inside the number are skipped
        {" 1234.5", 1234},  // nearest, halves to even
        {" 1235.5", 1236},
        {" 1.5e3", 1500},
        {" 0x1F", 31},
        {" 0X00a0001f", 0xa0001f},
        {" 0x", 0},
        {" 0xfffffffff", 0},  // more than 32 bits names no window
        {" 4294967295", 4294967295u},
        {" 4294967296", 0},
        {" -5", 0},
        {" abc", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(ReadWindowHandle(c.rest), c.id);
    }
}

TEST(JoinArguments, JoinsTheArgumentsAfterTheProgramNameWithBlanks) {
    const char* argv[] = {"/usr/bin/orrivane", "/P", "1234"};
    EXPECT_EQ(JoinArguments(3, argv), "/P 1234");
    EXPECT_EQ(JoinArguments(1, argv), "");
    EXPECT_EQ(JoinArguments(std::vector<std::string>{"/P", "1234"}), "/P 1234");
}

TEST(ProbeProgramFiles, CountsOnlyVisibleRegularFiles) {
    namespace fs = std::filesystem;
    const test::TempFolder folder;
    const fs::path& dir = folder.path();
    const auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    touch(dir / "orrivane");
    EXPECT_TRUE(ProbeProgramFiles(dir / "orrivane").programExists);
    EXPECT_FALSE(ProbeProgramFiles(dir / "orrivane").saverMarkerExists);

    fs::create_directory(dir / "orrivane.scr");  // a folder is no marker
    EXPECT_FALSE(ProbeProgramFiles(dir / "orrivane").saverMarkerExists);
    fs::remove(dir / "orrivane.scr");
    touch(dir / "orrivane.scr");
    EXPECT_TRUE(ProbeProgramFiles(dir / "orrivane").saverMarkerExists);

    touch(dir / ".hidden");
    touch(dir / ".hidden.scr");
    EXPECT_FALSE(ProbeProgramFiles(dir / ".hidden").programExists);
    EXPECT_FALSE(ProbeProgramFiles(dir / "missing").programExists);
}

}  // namespace
}  // namespace orv::shell
