// The start of the program as a pure decision: the command line and what lies beside the program
// file choose the mode. Nothing here touches a window, the settings or the file system (but for
// ProbeProgramFiles and NamesExistingFile, which only look).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "settings/galaxy_type.h"

namespace orv::shell {

using settings::Integer;

// The command line as the system passes it to a screen saver: the program's arguments (without
// the program's own name) joined by single blanks.
std::string JoinArguments(int argc, const char* const* argv);
std::string JoinArguments(const std::vector<std::string>& arguments);

// The options every X screen saver takes from the hosts that start it, wherever they stand on the
// command line: "-root" (draw in the window XSCREENSAVER_WINDOW names, else on the root window)
// and "-window-id ID" (draw in that window), each also with two hyphens, and "--window-id=ID".
struct HostOptions {
    std::vector<std::string> rest;  // the other arguments, in their order
    bool root = false;
    std::optional<std::string> windowId;  // the text after -window-id, as given
    bool wrong = false;                   // -window-id without a window: the last argument
};
HostOptions TakeHostOptions(int argc, const char* const* argv);

// The window handle that follows "/P" or "/A": an X11 window id in decimal or, after "0x", in
// hexadecimal. A colon right after the switch counts as a blank, so "/P:1234" names window 1234
// as "/P 1234" does. A text without a number, or a number that is no 32-bit window id, gives 0.
std::uint32_t ReadWindowHandle(std::string_view rest);

// What lies beside the program file. On Linux a program has no extension: the file the program
// runs from stands for the program file, and a sibling named after it with ".scr" (orrivane.scr
// beside orrivane) marks an installation as a screen saver.
struct ProgramFiles {
    bool programExists = false;
    bool saverMarkerExists = false;
};

// Looks beside `programFile`. A file counts only when it is a regular file (links followed) and
// not hidden (its name does not start with ".").
ProgramFiles ProbeProgramFiles(const std::filesystem::path& programFile);

// Whether the whole command line is the name of an existing regular file (links followed).
bool NamesExistingFile(std::string_view commandLine);

// What start-up knows besides the command line and the program's files.
struct CommandFacts {
    // A host named the window to draw in (XSCREENSAVER_WINDOW, -root or -window-id). The program is
    // a saver then, whatever lies beside it: the host's own list of programs installed it.
    bool hostNamesWindow = false;
    // The command line names an existing file (NamesExistingFile): it is that file, never a switch.
    bool namesFile = false;
};

enum class StartMode {
    ProgramWindow,       // the animation in its own window
    Configuration,       // the properties window, or the one already open brought to the front
    SaverUnlessRunning,  // "/S": the full-screen saver unless a saver window is open (a saver in a
                         // window a host names always starts: it is StartMode::Saver)
    Preview,             // "/P": the preview inside the host window `handle`
    ChangePassword,      // "/A": the system's password change over the window `handle`
    TemplateThenSaver,   // a template file name: apply `templatePath`, then the saver
    Saver,               // anything else: the full-screen saver, without the test for a running one
};

struct StartDecision {
    StartMode mode = StartMode::Saver;
    Integer runMode =
        engine::kRunSaver;  // every start the command line decides but the program window and "/P"
    std::uint32_t handle = 0;
    std::string templatePath;  // the whole command line, exactly as passed
};

// The template extension, as the last four characters of a command line show it upper-cased.
inline constexpr std::string_view kTemplateSuffix = ".ORV";

// The switches "/S", "/P", "/C" and "/A" are whole words: the two characters alone, or followed by
// a blank or a colon and their argument.
StartDecision DecideStart(std::string_view commandLine, const ProgramFiles& files, CommandFacts facts = {});

}  // namespace orv::shell
