/*
 * Answers the conventional "--" flags before anything needs a display. ReadProgramFlag sorts the
 * command line into no flag, one known flag or a wrong one, and AnswerProgramFlag acts on that. It
 * prints the usage or the version, adds the program to or takes it out of the user's
 * ~/.xscreensaver, or refuses the command line with exit code 2 through RefuseCommandLine.
 * Registration takes the home folder from HOME or the password database and the program's own
 * path, hands both to the xscreensaver list routines and prints the message they give back.
 */
#include "shell/program_flags.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "shell/titles.h"
#include "shell/xscreensaver_list.h"

namespace orv::shell {
namespace {

namespace fs = std::filesystem;

// The user's home folder: HOME when it is absolute, else the one the system records.
std::optional<fs::path> HomeFolder() {
    // HOME is used only when it is absolute; an unset, empty or relative HOME falls through to the
    // folder recorded for the current user id, and nullopt comes back when neither is absolute.
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home);
    const passwd* user = getpwuid(getuid());
    if (user && user->pw_dir && fs::path(user->pw_dir).is_absolute()) return fs::path(user->pw_dir);
    return std::nullopt;
}

// The program file itself, links resolved.
fs::path ProgramFile(const char* argv0) {
    std::error_code error;
    // /proc/self/exe names the running file with every link resolved; argv[0] is made canonical
    // only when that link cannot be read.
    fs::path file = fs::read_symlink("/proc/self/exe", error);
    if (error) file = fs::weakly_canonical(argv0, error);
    return file;
}

// Adds Orrivane to the user's list of the xscreensaver daemon, or takes it out.
int RegisterUser(const char* argv0, bool add) {
    const auto home = HomeFolder();
    if (!home) {
        std::fputs(
            "Orrivane: the home folder is not known (HOME is not an absolute path); nothing was changed.\n",
            stderr);
        return 1;
    }
    // The daemon's list is the file .xscreensaver directly inside the home folder.
    const fs::path file = *home / ".xscreensaver";
    const RegisterResult result =
        add ? RegisterWithXScreenSaver(file, DefaultAppDefaultsFiles(), ProgramFile(argv0))
            : UnregisterFromXScreenSaver(file, DefaultAppDefaultsFiles());
    // The message goes to standard output when the exit code is 0 and to standard error otherwise;
    // the code itself is passed on unchanged.
    std::fputs(result.message.c_str(), result.exitCode == 0 ? stdout : stderr);
    return result.exitCode;
}

// The flag that text is, or Unknown.
ProgramFlag KnownFlag(std::string_view flag) {
    if (flag == "--help") return ProgramFlag::Help;
    if (flag == "--version") return ProgramFlag::Version;
    if (flag == "--register-xscreensaver") return ProgramFlag::RegisterXScreenSaver;
    if (flag == "--unregister-xscreensaver") return ProgramFlag::UnregisterXScreenSaver;
    return ProgramFlag::Unknown;
}

}  // namespace

ProgramFlag ReadProgramFlag(int argc, const char* const* argv) {
    // Examples: "orrivane /S" gives None because argv[1] does not start with "--"; "orrivane
    // --help" gives Help; "orrivane --help x" gives Unknown, since a flag must stand alone, known
    // or not.
    if (argc < 2 || !std::string_view(argv[1]).starts_with("--")) return ProgramFlag::None;
    return argc > 2 ? ProgramFlag::Unknown : KnownFlag(argv[1]);
}

std::string UsageText() {
    return "Usage: orrivane [/S | /P window | /C | /A window | file.orv]\n"
           "       orrivane [/S] (-root | -window-id window)\n"
           "       orrivane --register-xscreensaver | --unregister-xscreensaver | --help | --version\n"
           "\n"
           "Installed as a screen saver (the file orrivane.scr beside the program), the command\n"
           "line chooses what to do:\n"
           "  (nothing), /C   open the settings window \"Galaxy Properties\"\n"
           "  /S              run the full-screen saver\n"
           "  /P window       draw the preview inside the X11 window with that id (decimal or 0x...)\n"
           "  /A window       change the password: does nothing, the desktop's screen locker asks\n"
           "  file.orv        store the settings of that template file, then run the saver\n"
           "Without orrivane.scr beside it, the program shows the animation in its own window.\n"
           "\n"
           "Started by a screen-saver host, the saver draws in the window the host names, leaves\n"
           "the keys and the mouse to the host, and ends on SIGTERM or when that window is gone:\n"
           "  -root, --root            draw in the window XSCREENSAVER_WINDOW names, else on the\n"
           "                           root window (the desktop's background)\n"
           "  -window-id window, --window-id window\n"
           "                           draw in the X11 window with that id (decimal or 0x...)\n"
           "With XSCREENSAVER_WINDOW set, /S or no argument at all draws in that window too.\n"
           "\n"
           "  --register-xscreensaver  add Orrivane to the xscreensaver daemon's list of screen\n"
           "                           savers in ~/.xscreensaver\n"
           "  --unregister-xscreensaver\n"
           "                           take Orrivane out of that list again (do it before\n"
           "                           removing the program)\n"
           "  --help                   show this text\n"
           "  --version                show the program's version\n";
}

std::optional<int> AnswerProgramFlag(int argc, const char* const* argv) {
    switch (ReadProgramFlag(argc, argv)) {
        case ProgramFlag::None:
            return std::nullopt;
        case ProgramFlag::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case ProgramFlag::Version:
            // Both names are copied into std::string so that each %s gets a null-terminated
            // string.
            std::printf("%s %s\n", std::string(kProductName).c_str(), std::string(kVersionText).c_str());
            return 0;
        case ProgramFlag::RegisterXScreenSaver:
            return RegisterUser(argv[0], true);
        case ProgramFlag::UnregisterXScreenSaver:
            return RegisterUser(argv[0], false);
        case ProgramFlag::Unknown:
            break;
    }
    // Only Unknown gets here, so argv[1] exists and starts with "--". When that flag is itself
    // known, Unknown came from a second argument, so argc > 2 and argv[2] can be named in the
    // message.
    const std::string flag = argv[1];
    if (KnownFlag(flag) == ProgramFlag::Unknown) return RefuseCommandLine("unknown option \"" + flag + "\"");
    return RefuseCommandLine("\"" + flag + "\" stands alone, not with \"" + argv[2] + "\"");
}

int RefuseCommandLine(const std::string& what) {
    // Example: what = "unknown option \"--x\"" prints the product name, a colon, that text and a
    // full stop, then the whole usage, all on standard error.
    std::fprintf(stderr, "%s: %s.\n", std::string(kProductName).c_str(), what.c_str());
    std::fputs(UsageText().c_str(), stderr);
    return 2;
}

}  // namespace orv::shell
