/*
 * Implements the template file dialog's rules using POSIX calls and std::filesystem. Filter text
 * is split into FileType pairs, and names are matched against a pattern's ";"-separated parts with
 * fnmatch, ignoring case. Drives come from /proc/self/mounts through ParseMountTable, are filtered
 * by IsPseudoFileSystem and are assembled by DriveList. FolderListEntries and MatchingFiles read
 * one folder, skipping dot names and sorting without regard to case. DecideAccept ties these
 * together: it resolves the name and checks the file system before it refuses, lists or accepts.
 */
#include "ui/editors/template_file_dialog_logic.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/store_paths.h"
#include "settings/template_file_io.h"
#include "settings/text.h"

namespace orv::ui::editors {
namespace fs = std::filesystem;
namespace {

// Characters go through unsigned char because std::tolower is undefined for negative values.
// std::sort is not stable, so names equal apart from case come out in no fixed order.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool isHidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

// The mount table writes a blank as \040, a tab as \011, a new line as \012 and a backslash as \134.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // A backslash needs three octal digits after it to be decoded; with fewer, it is copied as
        // is. "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
        const bool octal =
            field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3);
        if (octal) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// True when `folder` is `ancestor` or lies below it, compared by whole path components.
bool isWithin(const std::string& folder, const std::string& ancestor) {
    // The root holds every absolute path.
    if (ancestor == "/") return !folder.empty() && folder.front() == '/';
    if (folder.compare(0, ancestor.size(), ancestor) != 0) return false;
    // The prefix check alone would put "/homework" under "/home"; the next character must be the
    // end or a separator.
    return folder.size() == ancestor.size() || folder[ancestor.size()] == '/';
}

AcceptDecision refuse(std::string_view message) {
    AcceptDecision decision;
    decision.action = AcceptAction::Refuse;
    decision.message = message;
    return decision;
}

bool nameFitsFolder(const fs::path& folder, const std::string& name) {
    // pathconf returns -1 on error or when there is no limit; either way the name is taken to fit,
    // and a folder that does not exist is refused later by IsFolder.
    const long maxName = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return maxName <= 0 || name.size() <= static_cast<std::size_t>(maxName);
}

}  // namespace

std::vector<FileType> ParseFileFilter(std::string_view filter) {
    std::vector<FileType> types;
    std::size_t position = 0;
    // For "Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|" the walk yields two pairs; after
    // the final bar, position equals the size and the loop ends. std::min turns a missing bar
    // (npos) into the end of the text.
    while (position + 1 < filter.size()) {
        const std::size_t descriptionEnd = std::min(filter.find('|', position), filter.size());
        FileType type{std::string(filter.substr(position, descriptionEnd - position)), {}};
        position = descriptionEnd + 1;
        if (position < filter.size()) {
            const std::size_t patternEnd = std::min(filter.find('|', position), filter.size());
            type.pattern = filter.substr(position, patternEnd - position);
            position = patternEnd + 1;
        }
        types.push_back(std::move(type));
    }
    return types;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const std::string fileName(name);
    std::size_t start = 0;
    // Using <= lets the part after a trailing ";" be read; it is empty and skipped. An empty
    // pattern matches nothing. "*.orv; *.txt" is tried as "*.orv" and then "*.txt", each trimmed.
    while (start <= pattern.size()) {
        const std::size_t end = std::min(pattern.find(';', start), pattern.size());
        const std::string part(
            settings::TrimBlanks(pattern.substr(start, end - start), settings::kBlankOrTab));
        // These are answered before fnmatch, because fnmatch would make "*.*" require a point in
        // the name.
        if (part == "*.*" || part == "*") return true;
        if (!part.empty() && ::fnmatch(part.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        std::array<std::string_view, 3> fields{};
        std::size_t position = 0;
        std::size_t count = 0;
        // Only the first three blank-separated fields are read (device, mount point, type). A line
        // with fewer fields is skipped, and so is an empty last line.
        for (; count < fields.size(); ++count) {
            const std::size_t begin = line.find_first_not_of(" \t", position);
            if (begin == std::string_view::npos) break;
            const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
            fields[count] = line.substr(begin, end - begin);
            position = end;
        }
        if (count == fields.size())
            mounts.push_back({unescapeMountField(fields[1]), unescapeMountField(fields[2])});
    }
    return mounts;
}

bool IsPseudoFileSystem(const MountEntry& mount) {
    static constexpr std::string_view kPseudoTypes[] = {
        "autofs",      "binfmt_misc",   "bpf",      "cgroup",     "cgroup2",         "configfs",
        "debugfs",     "devpts",        "devtmpfs", "efivarfs",   "fuse.gvfsd-fuse", "fuse.lxcfs",
        "fuse.portal", "fuse.snapfuse", "fusectl",  "hugetlbfs",  "mqueue",          "nsfs",
        "proc",        "pstore",        "ramfs",    "rpc_pipefs", "securityfs",      "selinuxfs",
        "squashfs",    "sysfs",         "tmpfs",    "tracefs",
    };
    // Types are matched exactly, so each FUSE variant must be listed by its full name.
    if (std::find(std::begin(kPseudoTypes), std::end(kPseudoTypes), mount.type) != std::end(kPseudoTypes))
        return true;
    // The kernel's and the init system's own trees; removable media mounted below /run/media are
    // the user's volumes all the same.
    for (const char* tree : {"/proc", "/sys", "/dev", "/run", "/snap"})
        if (isWithin(mount.mountPoint, tree)) return !isWithin(mount.mountPoint, "/run/media");
    return false;
}

std::vector<std::string> DriveList(const std::vector<MountEntry>& mounts, const std::string& home) {
    // Starting with "/" means a mount at "/" is dropped as a duplicate. add also ignores empty and
    // relative paths, such as an unset HOME. For mounts "/" ext4, "/proc" proc and "/mnt/data"
    // ext4, with home "/home/u", the list is "/", "/home/u", "/mnt/data".
    std::vector<std::string> drives{"/"};
    const auto add = [&](const std::string& path) {
        if (path.empty() || path.front() != '/') return;
        if (std::find(drives.begin(), drives.end(), path) == drives.end()) drives.push_back(path);
    };
    add(home);
    for (const MountEntry& mount : mounts)
        if (!IsPseudoFileSystem(mount)) add(mount.mountPoint);
    return drives;
}

std::vector<std::string> SystemDriveList() {
    const auto table = settings::ReadWholeTextFile("/proc/self/mounts", 1024 * 1024);
    const char* home = std::getenv("HOME");
    // The home folder is normalised and stripped of a trailing separator so it compares equal to
    // mount points; "/" alone keeps its slash.
    std::string homeFolder = home ? fs::path(home).lexically_normal().string() : std::string();
    if (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
    // When the table cannot be read, the list is just "/" and the home folder.
    return DriveList(table ? ParseMountTable(*table) : std::vector<MountEntry>{}, homeFolder);
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& folder) {
    std::string best = "/";
    // The longest containing drive wins: with "/", "/home/u" and "/home/u/usb", the folder
    // "/home/u/usb/x" lies on "/home/u/usb".
    for (const std::string& drive : drives)
        if (drive.size() > best.size() && isWithin(folder, drive)) best = drive;
    return best;
}

std::vector<FolderEntry> FolderListEntries(const std::string& folder) {
    std::vector<FolderEntry> entries;
    const fs::path path = fs::path(folder).lexically_normal();
    fs::path walked = "/";
    entries.push_back({"/", "/", 0, true});
    // For "/home/u/docs" this yields "/" at depth 0, then "home" 1, "u" 2 and "docs" 3, so each
    // ancestor's depth equals its index; the subfolders get depth 4. The empty last part that
    // normalising "/a/b/" leaves is skipped.
    for (const fs::path& part : path.relative_path()) {
        if (part.empty()) continue;
        walked /= part;
        entries.push_back({part.string(), walked.string(), static_cast<int>(entries.size()), true});
    }
    const int childDepth = static_cast<int>(entries.size());
    std::vector<std::string> children;
    std::error_code error;
    // A read error ends the listing, keeping the subfolders found so far; an entry whose type
    // cannot be read is treated as no folder.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!isHidden(name) && it->is_directory(typeError)) children.push_back(name);
    }
    std::sort(children.begin(), children.end(), lessIgnoringCase);
    for (const std::string& name : children)
        entries.push_back({name, (walked / name).string(), childDepth, false});
    return entries;
}

std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // is_regular_file follows symbolic links, so a link to a file is listed under the link's
        // name.
        if (!isHidden(name) && it->is_regular_file(typeError) && MatchesPattern(name, pattern))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    return files;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string ResolveTypedName(const std::string& folder, std::string_view typed) {
    // For the folder "/home/u", " ../x.orv " becomes "/home/x.orv"; an absolute name ignores the
    // folder.
    fs::path path{std::string(settings::TrimBlanks(typed, settings::kBlankOrTab))};
    if (path.is_relative()) path = fs::path(folder) / path;
    return path.lexically_normal().string();
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
    if (extension.empty()) return path;
    const std::size_t slash = path.rfind('/');
    const std::string_view fileName =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last component is checked: "/a/v1.2/map" gets ".orv", while "map.old", ".orv" and
    // "map." stay as they are.
    if (fileName.find('.') != std::string_view::npos) return path;
    return path + "." + std::string(extension);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool CanCreateFileIn(const std::string& folder) {
    if (!IsFolder(folder)) return false;
    // mkstemp creates the file exclusively under a name of its own choosing: it never opens,
    // truncates or follows anything that is already there.
    std::string probe = (fs::path(folder) / ".orv-write-test.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0;
}

std::string KeepFileNameChars(std::string_view beforeCaret, std::string_view afterCaret) {
    // The characters after the caret stay; those before it fill the room that leaves.
    const std::string_view after = settings::FirstCharacters(afterCaret, kMaxFileNameChars);
    return std::string(
               settings::FirstCharacters(beforeCaret, kMaxFileNameChars - settings::CharacterCount(after))) +
           std::string(after);
}

std::string TooLargeMessage(std::string_view path) {
    return std::string(path) +
           "\r\n\r\nThis file is too large for a galaxy template: a template has at most " +
           std::to_string(settings::kMaxTemplateBytes / (1024 * 1024)) + " MiB.";
}

std::string CannotReadMessage(std::string_view path) {
    return std::string(path) + "\r\n\r\nThis file cannot be read: you do not have permission to read it.";
}

std::string NotAFileMessage(std::string_view path) {
    return std::string(path) + "\r\n\r\nThis is " + platform::WhatIsNotAFile(fs::path(path)) +
           ". Please select a template file.";
}

std::string FolderNotWritableMessage(std::string_view folder) {
    return std::string(folder) +
           "\r\n\r\nNo file can be written in this folder. Please choose another folder.";
}

AcceptDecision DecideAccept(bool openMode, const std::string& folder, std::string_view typed,
                            std::string_view defaultExtension, bool listed) {
    // A listed name is used byte for byte, so a real file whose name starts or ends with a blank
    // can still be chosen.
    const std::string_view name = listed ? typed : settings::TrimBlanks(typed, settings::kBlankOrTab);
    if (name.empty()) return refuse(openMode ? kSelectExistingFileMessage : kEnterFileNameMessage);
    const std::string_view refusal = openMode ? kSelectExistingFileMessage : kInvalidPathMessage;

    const fs::path path = listed ? (fs::path(folder) / std::string(name)).lexically_normal()
                                 : fs::path(ResolveTypedName(folder, name));
    if (!listed && HasWildcard(name)) {
        const std::string parent = path.parent_path().string();
        if (!IsFolder(parent) || HasWildcard(parent)) return refuse(refusal);
        AcceptDecision decision;
        decision.action = AcceptAction::ListPattern;
        decision.folder = parent;
        decision.pattern = path.filename().string();
        return decision;
    }

    AcceptDecision decision;
    decision.action = AcceptAction::Accept;
    if (openMode) {
        if (!IsRegularFile(path.string())) {
            std::error_code error;
            // A name that exists but is no regular file gets a message saying what it is; a name
            // that does not exist gets the plain request for an existing file.
            return refuse(fs::exists(path, error) ? NotAFileMessage(path.string()) : std::string(refusal));
        }
        // access checks read permission with the process's real user and group IDs.
        if (::access(path.c_str(), R_OK) != 0) return refuse(CannotReadMessage(path.string()));
        std::error_code error;
        // On error, file_size returns its largest value, so the !error test stops an unreadable
        // size from counting as too large.
        if (fs::file_size(path, error) > settings::kMaxTemplateBytes && !error)
            return refuse(TooLargeMessage(path.string()));
        decision.path = path.string();
        return decision;
    }

    // A name that ends in a separator names a folder, not a file.
    if (!path.has_filename()) return refuse(refusal);
    // The extension is added before the length check, so the checked name includes it.
    decision.path = listed ? path.string() : WithDefaultExtension(path.string(), defaultExtension);
    const fs::path target = decision.path;
    const fs::path parent = target.parent_path();
    if (!nameFitsFolder(parent, target.filename().string()) || !IsFolder(parent.string()))
        return refuse(refusal);
    if (!CanCreateFileIn(parent.string())) return refuse(FolderNotWritableMessage(parent.string()));
    std::error_code error;
    // When the check itself fails, the name is taken as new and replaces stays false.
    if (fs::exists(target, error)) {
        // Only a regular file may be replaced; a folder, device or pipe of that name is no target.
        if (!IsRegularFile(target.string())) return refuse(refusal);
        // The caller learns here that an existing regular file would be overwritten.
        decision.replaces = true;
    }
    return decision;
}

}  // namespace orv::ui::editors
