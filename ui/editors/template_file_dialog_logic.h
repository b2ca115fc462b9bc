// The rules of the template file dialog, free of widgets: the file types of its filter, the drives
// it offers, the folders and files it lists, and what a click on OK does with the typed name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ui::editors {

// The dialog's refusals, as the user reads them.
inline constexpr std::string_view kSelectExistingFileMessage = "Please select an existing file.";
inline constexpr std::string_view kEnterFileNameMessage = "Please enter a file name.";
inline constexpr std::string_view kInvalidPathMessage = "Please enter a valid path and file.";

// A file that exists but is refused, and a folder where no file can be made; each names the path.
std::string TooLargeMessage(std::string_view path);
std::string CannotReadMessage(std::string_view path);
// Says what an existing name that is no ordinary file is instead (a folder, a pipe, a device).
std::string NotAFileMessage(std::string_view path);
std::string FolderNotWritableMessage(std::string_view folder);

// --- The name box ----------------------------------------------------------------------------------

// The most characters "File name:" takes; a character is a code point, whatever its length.
inline constexpr std::size_t kMaxFileNameChars = 100;

// The name box's text, `beforeCaret` followed by `afterCaret`, kept to kMaxFileNameChars: when an
// edit made it longer, the characters typed or pasted last, just before the caret, give way first,
// as a box full to its length takes no more. A text that fits is returned as it is.
std::string KeepFileNameChars(std::string_view beforeCaret, std::string_view afterCaret);

// --- File types ----------------------------------------------------------------------------------

// One entry of "List Files of Type:" and the pattern it lists.
struct FileType {
    std::string description;
    std::string pattern;
    bool operator==(const FileType&) const = default;
};

// The pairs of a filter text: a description, "|", a pattern, "|", and so on, the last pair ending
// in "|" too. The walk stops as soon as it reaches the last character, so a final pair without
// its bar keeps its description and loses its pattern, as it always has.
std::vector<FileType> ParseFileFilter(std::string_view filter);

// True when the text holds "*" or "?": it names a pattern, not a file.
bool HasWildcard(std::string_view text);

// True when the name matches one of the pattern's ";"-separated parts, without regard to case
// (templates carried over from other systems often have upper-case names). "*.*" matches every
// name, with or without a point, as users of the filter expect.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// --- Drives and folders --------------------------------------------------------------------------

// A line of the mount table: where a file system is mounted and its type.
struct MountEntry {
    std::string mountPoint;
    std::string type;
};

// The mount table's text (/proc/self/mounts), its escaped blanks, tabs, new lines and backslashes
// turned back into characters.
std::vector<MountEntry> ParseMountTable(std::string_view text);

// True for the kernel's and the desktop's own file systems (processes, devices, control groups,
// memory-backed run-time folders, read-only package images): nobody keeps templates there.
bool IsPseudoFileSystem(const MountEntry& mount);

// The drive list: "/" first, then the home folder, then every other mounted volume in the order
// the table lists it, each once.
std::vector<std::string> DriveList(const std::vector<MountEntry>& mounts, const std::string& home);

// The drive list of this machine, from its mount table and $HOME.
std::vector<std::string> SystemDriveList();

// The drive a folder lies on: the longest entry that is the folder or one of its ancestors. "/"
// when none is ("/" is always the first drive).
std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder);

// One line of the folder list: the folders from "/" down to the current one (open), then the
// current one's subfolders (closed).
struct FolderEntry {
    std::string name;
    std::string path;
    int depth = 0;
    bool open = false;
};

// The folder list of a folder. Hidden folders (a name starting with ".") are not listed; the
// subfolders are sorted by name without regard to case.
std::vector<FolderEntry> FolderListEntries(const std::string& folder);

// The files of a folder that match the pattern, sorted by name without regard to case. Hidden
// files (a name starting with "."), which include the transfer's temporary files, are not listed;
// neither is anything that is not a regular file.
std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view pattern);

// True when the path names a folder (following symbolic links).
bool IsFolder(const std::string& path);

// --- Accepting a name ----------------------------------------------------------------------------

// The typed name made a full path: blanks around it dropped, a relative name taken from the
// folder, "." and ".." resolved and doubled separators removed, so that the path shown, remembered
// and written is the one the user means.
std::string ResolveTypedName(const std::string& folder, std::string_view typed);

// The path with "." and the extension appended when its file name holds no point; the folders
// above it are not looked at, so a folder named "v1.2" does not keep a name from its extension.
// An empty extension adds nothing.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// True when the path names a regular file (following symbolic links).
bool IsRegularFile(const std::string& path);

// True when a new file can be made in the folder: one is created there under a fresh name that no
// other file has (so nothing that exists is opened, replaced or followed), then removed again.
bool CanCreateFileIn(const std::string& folder);

// What OK does with the name box's text.
enum class AcceptAction {
    Refuse,       // show `message`, put the focus back in the name box, stay open
    ListPattern,  // list the files of `folder` that match `pattern`, stay open
    Accept,       // take `path`
};

struct AcceptDecision {
    AcceptAction action = AcceptAction::Refuse;
    std::string message;
    std::string path;
    std::string folder;
    std::string pattern;
    bool replaces = false;  // save mode: `path` names an existing file that the save would replace
};

// Open mode takes an existing regular file that can be read and is no larger than a template may
// be. Save mode takes a name, with the default extension added, in an existing folder where a file
// can be created, that does not name a folder or anything else that is not a regular file. A name
// with "*" or "?" lists the files matching it. A name chosen from the file list (`listed`) is the
// name of a file in the folder exactly as listed: it is neither trimmed nor taken as a pattern nor
// given the extension. Each refusal says its cause. The only file this touches is the short-lived
// one of CanCreateFileIn.
AcceptDecision DecideAccept(bool openMode, const std::string& folder, std::string_view typed,
                            std::string_view defaultExtension, bool listed = false);

}  // namespace orv::ui::editors
