#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        {"/Sanything", kInstalled, StartMode::SaverUnlessRunning, 1, 0},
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
}

TEST(CountDaemonAsInstalled, ADaemonsWindowMakesTheProgramASaver) {
    for (const ProgramFiles files : {ProgramFiles{true, false}, ProgramFiles{true, true}}) {
        EXPECT_TRUE(CountDaemonAsInstalled(files, "0x1200007").saverMarkerExists);
        EXPECT_EQ(CountDaemonAsInstalled(files, "").saverMarkerExists, files.saverMarkerExists);
        EXPECT_EQ(CountDaemonAsInstalled(files, nullptr).saverMarkerExists, files.saverMarkerExists);
        EXPECT_TRUE(CountDaemonAsInstalled(files, "0x1200007").programExists);
    }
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
