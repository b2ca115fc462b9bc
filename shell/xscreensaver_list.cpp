#include "shell/xscreensaver_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "settings/text.h"

namespace orv::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndent = "\t\t\t\t";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, bool finalBreak) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalBreak) text += '\n';
    }
    return text;
}

// A line continues on the next when it ends in an odd number of backslashes.
bool Continues(std::string_view line) {
    std::size_t count = 0;
    while (count < line.size() && line[line.size() - 1 - count] == '\\') ++count;
    return count % 2 == 1;
}

std::string TrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text) {
    return std::string(settings::TrimBlanks(text, settings::kBlankOrTab));
}

// The list's lines in a resource file: the first line, the line after the last, and where the
// value starts in the first line.
struct ListLines {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t valueStart = 0;
};

struct FindResult {
    std::optional<ListLines> list;
    std::string problem;  // why the file is not understood, or ""
};

FindResult FindList(const std::vector<std::string>& lines) {
    static const std::regex header(R"(^[ \t]*([A-Za-z0-9_]*[.*])?programs[ \t]*:)");
    FindResult found;
    for (std::size_t i = 0; i < lines.size();) {
        std::smatch match;
        const bool isList = std::regex_search(lines[i], match, header);
        std::size_t end = i;
        while (end < lines.size() && Continues(lines[end])) ++end;
        if (end == lines.size()) {
            found.problem = "it is not understood: a setting runs on past the end of the file";
            return found;
        }
        ++end;
        if (isList) {
            if (found.list) {
                found.problem = "it is not understood: it holds two lists of screen savers";
                return found;
            }
            found.list = ListLines{i, end, static_cast<std::size_t>(match.length(0))};
        }
        i = end;
    }
    return found;
}

// One entry of the list: the physical line it stands on and whether it is alone there.
struct Entry {
    std::size_t line = 0;
    bool alone = false;
    bool disabled = false;
    std::string text;  // without the mark of a disabled entry
    std::string program;
};

std::string ProgramOf(std::string entry) {
    static const std::regex visual(R"(^[A-Za-z0-9_-]+:[ \t]*)");
    entry = std::regex_replace(entry, visual, "", std::regex_constants::format_first_only);
    if (!entry.empty() && entry.front() == '"') {
        const std::size_t close = entry.find('"', 1);
        entry = close == std::string::npos ? std::string() : Trim(entry.substr(close + 1));
    }
    std::string word = entry.substr(0, entry.find_first_of(" \t"));
    if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'')
        word = word.substr(1, word.size() - 2);
    return fs::path(word).filename().string();
}

// The part of a list line that holds entries: without the resource's name and the continuation.
std::string ValueOf(const std::vector<std::string>& lines, const ListLines& list, std::size_t i) {
    std::string value = i == list.first ? lines[i].substr(list.valueStart) : lines[i];
    if (Continues(value)) value.pop_back();
    return value;
}

std::vector<Entry> EntriesOf(const std::vector<std::string>& lines, const ListLines& list) {
    std::vector<Entry> entries;
    for (std::size_t i = list.first; i < list.end; ++i) {
        const std::string value = ValueOf(lines, list, i);
        std::vector<Entry> onLine;
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t end = value.find("\\n", start);
            if (end == std::string::npos) end = value.size();
            std::string text = Trim(value.substr(start, end - start));
            if (!text.empty()) {
                Entry entry;
                entry.line = i;
                entry.disabled = text.front() == '-';
                if (entry.disabled) text = Trim(text.substr(1));
                entry.program = ProgramOf(text);
                entry.text = std::move(text);
                onLine.push_back(std::move(entry));
            }
            start = end + 2;
        }
        for (Entry& entry : onLine) entry.alone = onLine.size() == 1;
        entries.insert(entries.end(), onLine.begin(), onLine.end());
    }
    return entries;
}

std::string Collapsed(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && (result.empty() || result.back() == ' ')) continue;
        result += blank ? ' ' : c;
    }
    return TrimRight(result);
}

// The daemon's default list as the lines of a user's file.
std::optional<std::vector<std::string>> DefaultListLines(const std::optional<std::string>& appDefaults) {
    if (!appDefaults) return std::nullopt;
    const std::vector<std::string> lines = SplitLines(*appDefaults);
    const FindResult found = FindList(lines);
    if (!found.list || !found.problem.empty()) return std::nullopt;
    std::vector<std::string> list(lines.begin() + found.list->first, lines.begin() + found.list->end);
    list.front() = "programs:" + list.front().substr(found.list->valueStart);
    return list;
}

ListChange Refuse(std::string reason) {
    ListChange change;
    change.reason = std::move(reason);
    return change;
}

}  // namespace

ListChange AddToProgramList(const std::optional<std::string>& userFile,
                            const std::optional<std::string>& appDefaults, std::string_view entry,
                            std::string_view programName) {
    if (userFile && userFile->find('\0') != std::string::npos)
        return Refuse("it is not understood: it is not a text file");
    std::vector<std::string> lines = userFile ? SplitLines(*userFile) : std::vector<std::string>{};
    const bool finalBreak = !userFile || userFile->empty() || userFile->back() == '\n';
    FindResult found = FindList(lines);
    if (!found.problem.empty()) return Refuse(found.problem);
    if (!found.list) {
        // No list of its own: the daemon uses its defaults, which the new list starts from.
        const auto defaults = DefaultListLines(appDefaults);
        if (!defaults)
            return Refuse(
                "the xscreensaver daemon's list of screen savers was not found (is xscreensaver installed?)");
        const std::size_t first = lines.size();
        lines.insert(lines.end(), defaults->begin(), defaults->end());
        found = FindList(lines);
        if (!found.list || found.list->first != first) return Refuse("the daemon's list was not understood");
    }
    const ListLines list = *found.list;
    const std::vector<Entry> entries = EntriesOf(lines, list);

    ListChange change;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& ours = entries[i];
        if (ours.program != programName) continue;
        change.position = static_cast<int>(i) + 1;
        if (!ours.disabled && Collapsed(ours.text) == Collapsed(entry)) {
            change.outcome = ListOutcome::AlreadyListed;
            return change;
        }
        if (!ours.alone) {
            // Another entry shares the line: changing it in place could not be done cleanly.
            change.outcome = ListOutcome::AlreadyListed;
            return change;
        }
        std::string& line = lines[ours.line];
        const std::size_t valueStart = ours.line == list.first ? list.valueStart : 0;
        static const std::regex parts(R"(^([ \t]*)(-?)([ \t]*)(.*?)([ \t]*(\\n)*[ \t]*\\?)$)");
        std::smatch match;
        const std::string value = line.substr(valueStart);
        if (!std::regex_match(value, match, parts)) {
            change.outcome = ListOutcome::AlreadyListed;
            return change;
        }
        line = line.substr(0, valueStart) + match[1].str() + match[3].str() + std::string(entry) +
               match[5].str();
        change.outcome = ours.disabled && Collapsed(ours.text) == Collapsed(entry) ? ListOutcome::Enabled
                                                                                   : ListOutcome::Updated;
        change.text = JoinLines(lines, finalBreak);
        return change;
    }

    // At the end, so that every other entry keeps its number (the daemon's "selected" names one).
    std::string& last = lines[list.end - 1];
    const std::size_t valueStart = list.end - 1 == list.first ? list.valueStart : 0;
    const std::string lastValue = TrimRight(last.substr(valueStart));
    last = last.substr(0, valueStart) + lastValue;
    if (Trim(lastValue).empty())
        last += " \\";
    else if (lastValue.size() >= 2 && lastValue.compare(lastValue.size() - 2, 2, "\\n") == 0)
        last += "\\";
    else
        last += " \\n\\";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(list.end),
                 std::string(kIndent) + std::string(entry) + "  \\n");
    change.outcome = ListOutcome::Added;
    change.position = static_cast<int>(entries.size()) + 1;
    change.text = JoinLines(lines, finalBreak);
    return change;
}

std::optional<std::string> SaverEntry(const fs::path& program) {
    const std::string path = program.string();
    if (path.find_first_of("\\\n\r") != std::string::npos) return std::nullopt;
    static const std::regex plain(R"(^[A-Za-z0-9_./+,:@%=-]+$)");
    std::string word = path;
    if (!std::regex_match(path, plain)) {
        word = "'";
        for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        word += "'";
    }
    return "\"Orrivane\"  " + word + " /S";
}

std::vector<fs::path> DefaultAppDefaultsFiles() {
    return {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver",
            "/etc/X11/app-defaults/XScreenSaver-nogl"};
}

namespace {

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

Replacement ReplaceIfUnchanged(const fs::path& target, const std::optional<std::string>& expected,
                               const std::string& text, unsigned mode) {
    Replacement result;
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".orrivane-XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == text.size() && fchmod(fd, static_cast<mode_t>(mode)) == 0 && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 || !ok) {
        result.error = std::strerror(ok ? errno : error);
        unlink(temporary.c_str());
        return result;
    }
    // Looked at again only now that the new file is ready, so that a save by the daemon's settings
    // tool since the file was read is seen, and kept. A file that was not there must still not be
    // there at the rename itself.
    struct stat info {};
    const bool exists = stat(target.c_str(), &info) == 0 || errno != ENOENT;
    if (exists != expected.has_value() || (expected && ReadWhole(target) != expected)) {
        result.changedMeanwhile = true;
    } else if ((expected ? std::rename(temporary.c_str(), target.c_str())
                         : renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(),
                                     RENAME_NOREPLACE)) == 0) {
        result.replaced = true;
        return result;
    } else if (errno == EEXIST) {
        result.changedMeanwhile = true;
    } else {
        result.error = std::strerror(errno);
    }
    unlink(temporary.c_str());
    return result;
}

RegisterResult RegisterWithXScreenSaver(const fs::path& userFile,
                                        const std::vector<fs::path>& appDefaultsFiles,
                                        const fs::path& program) {
    RegisterResult result;
    const std::string shown = userFile.string();
    const auto refuse = [&](const std::string& why) {
        result.exitCode = 1;
        result.message = "Orrivane: " + shown + " was not changed: " + why + ".\n";
        return result;
    };
    const std::optional<std::string> entry = SaverEntry(program);
    if (!entry)
        return refuse("the program's path " + program.string() + " holds a character the list cannot hold");

    std::optional<std::string> before;
    ListChange change;
    for (int attempt = 1;; ++attempt) {
        std::error_code error;
        fs::path target = userFile;
        before.reset();
        mode_t mode = 0644;
        struct stat info {};
        if (stat(userFile.c_str(), &info) == 0) {
            target = fs::canonical(userFile, error);
            if (error) return refuse("it cannot be read (" + error.message() + ")");
            if (!S_ISREG(info.st_mode)) return refuse("it is not a file");
            if (!(info.st_mode & S_IRUSR) || access(target.c_str(), R_OK) != 0 ||
                !(before = ReadWhole(target)))
                return refuse("it cannot be read (no permission to read it)");
            if (!(info.st_mode & S_IWUSR) || access(target.c_str(), W_OK) != 0)
                return refuse("it is read-only; make it writable (chmod u+w " + shown + ") and try again");
            mode = info.st_mode & 07777;
        } else if (errno != ENOENT) {
            return refuse(std::string("it cannot be read (") + std::strerror(errno) + ")");
        } else if (fs::is_symlink(userFile, error)) {
            // Renaming over the link would put a file in its place: the user meant another file.
            return refuse("it is a link to " + fs::read_symlink(userFile, error).string() +
                          ", which does not exist; create that file, or remove the link, and try again");
        } else {
            mode &= ~[] {
                const mode_t mask = umask(0);
                umask(mask);
                return mask;
            }();
        }
        if (access(target.parent_path().c_str(), W_OK) != 0)
            return refuse("its folder " + target.parent_path().string() + " cannot be written");

        std::optional<std::string> defaults;
        for (const fs::path& file : appDefaultsFiles) {
            if ((defaults = ReadWhole(file))) break;
        }
        change = AddToProgramList(before, defaults, *entry, "orrivane");
        if (change.outcome == ListOutcome::Refused) return refuse(change.reason);
        if (change.outcome == ListOutcome::AlreadyListed) break;
        const Replacement replacement = ReplaceIfUnchanged(target, before, change.text, mode);
        if (replacement.replaced) break;
        if (!replacement.changedMeanwhile)
            return refuse("a new file could not be written beside it (" + replacement.error + ")");
        // Another program saved it meanwhile: start again from what it holds now.
        if (attempt == 3) return refuse("another program kept changing it meanwhile; try again");
    }

    std::ostringstream message;
    const std::string number = "entry " + std::to_string(change.position);
    switch (change.outcome) {
        case ListOutcome::Added:
            message << "Orrivane was added to the xscreensaver daemon's list of screen savers in " << shown
                    << ", as " << number << ":\n    " << *entry << "\n";
            if (!before)
                message
                    << "The file was new: it holds the daemon's default list, with Orrivane at its end.\n";
            break;
        case ListOutcome::Enabled:
            message << "Orrivane's " << number << " in " << shown << " was switched off; it is now on:\n    "
                    << *entry << "\n";
            break;
        case ListOutcome::Updated:
            message << "Orrivane's " << number << " in " << shown << " now starts this program:\n    "
                    << *entry << "\n";
            break;
        default:
            message << "Orrivane is already in the list of screen savers in " << shown << ", as " << number
                    << "; nothing was changed.\n";
            break;
    }
    message
        << "To choose it, open the screen saver settings (xscreensaver-settings), pick Orrivane in the list\n"
           "and set the mode to \"Only One Screen Saver\"; in \"Random Screen Saver\" it takes its turn\n"
           "among the others. The daemon reads the change by itself. Orrivane's own settings open with\n"
           "\"orrivane /C\" or the menu entry \"Orrivane Settings\".\n";
    result.exitCode = 0;
    result.message = message.str();
    return result;
}

}  // namespace orv::shell
