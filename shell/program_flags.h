// The conventional flags, answered before anything needs a display: "--help", "--version",
// "--register-xscreensaver" and "--unregister-xscreensaver". A first argument that starts with "--" is one of
// them, alone, or the command line is wrong; anything else is the screen saver's own command line.
#pragma once

#include <optional>
#include <string>

namespace orv::shell {

enum class ProgramFlag { None, Help, Version, RegisterXScreenSaver, UnregisterXScreenSaver, Unknown };

ProgramFlag ReadProgramFlag(int argc, const char* const* argv);

// The command line, as "--help" prints it.
std::string UsageText();

// Refuses a wrong command line: a line saying what was not understood ("what", without the
// program's name or the full stop), then the usage, on standard error; gives the exit code 2.
int RefuseCommandLine(const std::string& what);

// Answers a flag: prints what it asks for and gives the exit code (2 for a wrong command line);
// nullopt when the command line holds no flag.
std::optional<int> AnswerProgramFlag(int argc, const char* const* argv);

}  // namespace orv::shell
