// Orrivane in the xscreensaver daemon's list of screen savers. The daemon does not add programs of
// other makers to its list by itself: the user's preferences file (~/.xscreensaver) holds the list,
// in the resource "programs", entries separated by "\n", each line but the last ending in "\".
// Adding or removing Orrivane changes its entry and nothing else in the file; a user without the
// file gets the daemon's default list (from its app-defaults file) with Orrivane added. The file is
// read and parsed without recursion and without a limit on the length of a line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::shell {

enum class ListOutcome {
    Added,          // a new entry at the end of the list
    Enabled,        // the entry was there but switched off
    Updated,        // the entry was there with another command
    AlreadyListed,  // nothing to change
    Removed,        // the entry was taken out of the list
    NotListed,      // there was no entry to take out
    Refused,        // the file cannot be changed safely; `reason` says why
};

struct ListChange {
    ListOutcome outcome = ListOutcome::Refused;
    std::string text;            // the whole new file, for Added, Enabled, Updated and Removed
    std::string reason;          // for Refused
    int position = 0;            // the entry's number in the list, counting from 1
    int removed = 0;             // for Removed: how many entries went
    bool selectedReset = false;  // for Removed: "selected" named Orrivane and now the default
};

// The change that puts `entry` (a list line's contents, such as "\"Orrivane\"  /usr/bin/orrivane /S")
// into the preferences `userFile` (nullopt: there is none yet). An enabled entry that runs the same
// program with the same arguments, with or without a label, is the entry already; otherwise the
// first entry whose program's file name is `programName` (switched off, or another path) becomes
// `entry`. `appDefaults` is the daemon's app-defaults file, read only when the user's file has no
// list (nullopt: not installed). A file with Windows line ends is refused: the daemon cannot read it.
ListChange AddToProgramList(const std::optional<std::string>& userFile,
                            const std::optional<std::string>& appDefaults, std::string_view entry,
                            std::string_view programName);

// The change that takes every entry whose program's file name is `programName` out of the list in
// `userFile`, and nothing else. "selected" (the daemon's chosen entry, counted from 0) keeps naming
// the same saver; when it named a removed entry it becomes the value of `appDefaults`, or -1 there.
ListChange RemoveFromProgramList(const std::optional<std::string>& userFile,
                                 const std::optional<std::string>& appDefaults, std::string_view programName);

// Where the daemon, and the hosts that read its list, look for screen savers by name.
inline constexpr const char* kHackFolder = "/usr/libexec/xscreensaver";
// The name the list gives `program`: the bare name when the screen-saver folder's link starts it
// (hosts such as xsecurelock skip an entry whose program is named by a path), else its path.
std::filesystem::path ListedProgram(const std::filesystem::path& program,
                                    const std::filesystem::path& hackFolder);

// The list line that starts `program` with "/S", its path quoted for the shell where it needs it;
// nullopt for a path the list cannot hold (a backslash or a line break in it).
std::optional<std::string> SaverEntry(const std::filesystem::path& program);

// The daemon's app-defaults files, in the order they are tried.
std::vector<std::filesystem::path> DefaultAppDefaultsFiles();

struct Replacement {
    bool replaced = false;
    bool changedMeanwhile = false;  // `target` no longer held what was read: left as it is
    std::string error;              // why a new file could not be put in its place
};

// Writes `text` to a new file beside `target` and renames it over `target` with the permissions
// `mode`, provided `target` still holds `expected` (nullopt: there is no such file) and still
// belongs to this user.
Replacement ReplaceIfUnchanged(const std::filesystem::path& target,
                               const std::optional<std::string>& expected, const std::string& text,
                               unsigned mode);

struct RegisterResult {
    int exitCode = 1;
    std::string message;  // for the user: what was done, or why nothing was
};

// Adds `program` to the list in `userFile`, writing a new file beside it and renaming it over the
// old one (a link is followed, so the file it names is replaced); a save by another program in
// between is kept, and the change made again on it. An empty or unfinished file (another program
// may be writing it) is read again after a moment. A file that cannot be read, belongs to another
// user, is immutable or read-only (its owner's write permission is off, whoever runs this), stays
// empty, or cannot be understood is left exactly as it was, and the message says why.
RegisterResult RegisterWithXScreenSaver(const std::filesystem::path& userFile,
                                        const std::vector<std::filesystem::path>& appDefaultsFiles,
                                        const std::filesystem::path& program);

// Takes Orrivane's entry out of the list in `userFile`, with the same care as adding it.
RegisterResult UnregisterFromXScreenSaver(const std::filesystem::path& userFile,
                                          const std::vector<std::filesystem::path>& appDefaultsFiles);

}  // namespace orv::shell
