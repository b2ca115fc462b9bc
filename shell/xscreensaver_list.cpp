/*
 * Adds an entry for this program to, or removes it from, the "programs" list in the user's
 * xscreensaver resource file, while leaving every other line as it was. AddToProgramList and
 * RemoveFromProgramList take the file's text and the daemon's app-defaults text and return the new
 * text and an outcome, without touching any file. They parse the file with FindList, EntriesOf and
 * ReadEntry. ApplyToUserFile wraps them: it reads the file with ReadSettledUserFile, computes the
 * change, and writes it with ReplaceIfUnchanged. That write is a rename of a fresh file, made only
 * if the old file still holds what was read; otherwise the whole read–compute–write cycle runs
 * again, up to three times. RegisterWithXScreenSaver and UnregisterFromXScreenSaver turn the
 * result into a message and an exit code.
 */
#include "shell/xscreensaver_list.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "settings/text.h"

namespace orv::shell {
namespace {

namespace fs = std::filesystem;

// Put before an appended entry, so that it lines up with indented continuation lines.
constexpr std::string_view kIndent = "\t\t\t\t";
// The two characters backslash and 'n' as they stand in the file's text, not a line break: in a
// resource value they separate one entry of the list from the next.
constexpr std::string_view kSeparator = "\\n";

// Splits at each '\n'. A final '\n' gives no empty last line, and "" gives no lines at all, so
// "a\nb\n" becomes {"a", "b"} and JoinLines with finalBreak set rebuilds it exactly.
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

// Puts a '\n' between lines, and after the last one only when finalBreak is set. This keeps
// whether the original file ended in a line break.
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
    // Counts the backslashes at the end of the line. "x\\" (one) continues, "x\\\\" (two, an
    // escaped backslash) does not, and a line "\\n\\" ends in a single backslash and so continues.
    std::size_t count = 0;
    while (count < line.size() && line[line.size() - 1 - count] == '\\') ++count;
    return count % 2 == 1;
}

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

bool WordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the value of the resource `name` starts in a setting's first line, such as "programs:" or
// "*programs:" or "xscreensaver.programs :"; npos when the line sets another resource.
std::size_t ValueStartOf(std::string_view line, std::string_view name) {
    // Skips leading blanks, then at most one prefix word followed by '.' or '*'; the name must
    // come right after it, then optional blanks and ':'. "*programs:" gives 10, the index after
    // the colon. "a.b.programs:" and "programsX:" give npos. For "programs:" the word scan stops
    // at ':', which is no prefix, so matching starts at 0.
    std::size_t at = 0;
    while (at < line.size() && Blank(line[at])) ++at;
    std::size_t word = at;
    while (word < line.size() && WordChar(line[word])) ++word;
    if (word < line.size() && (line[word] == '.' || line[word] == '*')) at = word + 1;
    if (line.substr(at, name.size()) != name) return std::string_view::npos;
    at += name.size();
    while (at < line.size() && Blank(line[at])) ++at;
    return at < line.size() && line[at] == ':' ? at + 1 : std::string_view::npos;
}

// The list's lines in a resource file: the first line, the line after the last, and where the
// value starts in the first line.
struct ListLines {
    // Index of the line that names the resource.
    std::size_t first = 0;
    // One past the list's last line; the last line never ends in a continuation.
    std::size_t end = 0;
    // Index in the first line just after the ':'.
    std::size_t valueStart = 0;
};

struct FindResult {
    std::optional<ListLines> list;
    // Only the first physical line of each setting is checked, so "selected" inside a continued
    // value is never matched.
    std::vector<std::size_t> selected;  // the lines that set "selected"
    std::string problem;                // why the file is not understood, or ""
};

// Walks the file one setting at a time: a setting is a line plus every following line that the one
// before it continues. Comment lines pass as settings of their own that match no name. The walk
// stops with a problem at the first setting that runs past the last line, or at a second
// "programs" setting. In both cases the lines read so far stay in the result.
FindResult FindList(const std::vector<std::string>& lines) {
    FindResult found;
    for (std::size_t i = 0; i < lines.size();) {
        const std::size_t valueStart = ValueStartOf(lines[i], "programs");
        if (ValueStartOf(lines[i], "selected") != std::string_view::npos) found.selected.push_back(i);
        std::size_t end = i;
        while (end < lines.size() && Continues(lines[end])) ++end;
        // The file's last line ends in a continuation, so the setting has no end.
        if (end == lines.size()) {
            found.problem = "it is not understood: a setting runs on past the end of the file";
            return found;
        }
        // From here end is exclusive: one past the line that no longer continues.
        ++end;
        if (valueStart != std::string_view::npos) {
            if (found.list) {
                found.problem = "it is not understood: it holds two lists of screen savers";
                return found;
            }
            found.list = ListLines{i, end, valueStart};
        }
        i = end;
    }
    return found;
}

// The first word of a shell command, its quotes taken away, and where the word ends.
std::pair<std::string, std::size_t> ShellWord(std::string_view command) {
    // Quotes as a POSIX shell does, for the first word only. Inside single quotes every character
    // is literal. Outside quotes a backslash takes the next character literally. Inside double
    // quotes a backslash escapes only ", \, $ and `, and otherwise stays in the word. An unquoted
    // blank ends the word. "'/opt/my app'/x /S" gives "/opt/my app/x", with the end at the blank
    // before "/S".
    std::string word;
    std::size_t at = 0;
    char quote = 0;
    for (; at < command.size(); ++at) {
        const char c = command[at];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (c == '\\' && at + 1 < command.size() &&
                   (quote == 0 ||
                    std::string_view("\"\\$`").find(command[at + 1]) != std::string_view::npos)) {
            // Skips the backslash and keeps the escaped character, so an escaped blank or quote
            // stays in the word.
            word += command[++at];
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (Blank(c)) {
            break;
        } else {
            word += c;
        }
    }
    return {word, at};
}

// Leading blanks are dropped, inner runs of blanks or tabs become one space, and trailing blanks
// go: " -a\t\t-b " gives "-a -b". RunsSameCommand therefore compares arguments whatever their
// spacing.
std::string Collapsed(std::string_view text) {
    std::string result;
    for (const char c : text) {
        const bool blank = Blank(c);
        if (blank && (result.empty() || result.back() == ' ')) continue;
        result += blank ? ' ' : c;
    }
    return std::string(settings::TrimTrailingBlanks(result, settings::kBlankOrTab));
}

// One entry of the list, read as the daemon reads it: "-" when it is switched off, a visual
// ("GL:"), a label in double quotes, then the command. Offsets are into its physical line.
struct Entry {
    std::size_t line = 0;
    // begin and end lie on the physical line; end is where the next separator or the value's end
    // is.
    std::size_t begin = 0;  // the entry's part of the line, between separators
    std::size_t end = 0;
    std::size_t dash = std::string::npos;  // the mark of a switched-off entry
    // bodyBegin..bodyEnd is the span a replacement takes over, with the leading mark and visual
    // and the trailing blanks kept outside it.
    std::size_t bodyBegin = 0;             // after the mark and the visual: the label or the command
    std::size_t bodyEnd = 0;               // before the trailing blanks
    bool disabled = false;
    std::string command;
    std::string word;     // the program as the shell sees it
    std::string program;  // its file name
    std::string arguments;
};

// Reads the parts in order. First an optional '-' with blanks after it. Then a visual: a run of
// characters before any blank or '"' that ends in ':'. Then an optional label in double quotes,
// then the command. For "- GL: \"Name\"  prog  -x " the result is disabled, a dash at the '-', a
// body from the '"' to "-x", and the command "prog  -x" with the program "prog" and the arguments
// "-x".
void ReadEntry(std::string_view line, Entry& entry) {
    std::size_t at = entry.begin;
    while (at < entry.end && Blank(line[at])) ++at;
    if (at < entry.end && line[at] == '-') {
        entry.disabled = true;
        entry.dash = at++;
        while (at < entry.end && Blank(line[at])) ++at;
    }
    std::size_t visual = at;
    while (visual < entry.end && line[visual] != ':' && line[visual] != '"' && !Blank(line[visual])) ++visual;
    if (visual < entry.end && line[visual] == ':') {
        at = visual + 1;
        while (at < entry.end && Blank(line[at])) ++at;
    }
    entry.bodyBegin = at;
    entry.bodyEnd = entry.end;
    while (entry.bodyEnd > at && Blank(line[entry.bodyEnd - 1])) --entry.bodyEnd;
    if (at < entry.bodyEnd && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        // A label with no closing quote inside the body takes the whole body, which leaves the
        // command empty.
        at = close == std::string_view::npos || close >= entry.bodyEnd ? entry.bodyEnd : close + 1;
        while (at < entry.bodyEnd && Blank(line[at])) ++at;
    }
    entry.command = std::string(line.substr(at, entry.bodyEnd - at));
    const auto [word, wordEnd] = ShellWord(entry.command);
    entry.word = word;
    // Only the last path component, so "/usr/lib/xscreensaver/orrivane" and "orrivane" give the
    // same program name.
    entry.program = fs::path(word).filename().string();
    entry.arguments = Collapsed(std::string_view(entry.command).substr(wordEnd));
}

// Where a line's entries lie: without the resource's name and the continuation.
std::pair<std::size_t, std::size_t> ValueRange(const std::vector<std::string>& lines, const ListLines& list,
                                               std::size_t i) {
    // On the first line the value starts after the colon; on the others at column 0. A continuing
    // line's last backslash is cut off, so it is never read as part of an entry.
    const std::size_t start = i == list.first ? list.valueStart : 0;
    return {start, lines[i].size() - (Continues(lines[i]) ? 1 : 0)};
}

// Splits each line's value range at every separator. The loop runs while start <= valueEnd, so the
// text after a line's last separator, possibly empty, is still read. Segments holding only blanks
// are dropped unless they carry a '-', so empty segments take no number. An entry's index plus one
// is its position in ListChange.
std::vector<Entry> EntriesOf(const std::vector<std::string>& lines, const ListLines& list) {
    std::vector<Entry> entries;
    for (std::size_t i = list.first; i < list.end; ++i) {
        const std::string& line = lines[i];
        const auto [valueBegin, valueEnd] = ValueRange(lines, list, i);
        std::size_t start = valueBegin;
        while (start <= valueEnd) {
            std::size_t end = line.find(kSeparator, start);
            if (end == std::string::npos || end > valueEnd) end = valueEnd;
            Entry entry;
            entry.line = i;
            entry.begin = start;
            entry.end = end;
            ReadEntry(line, entry);
            if (entry.bodyEnd > entry.bodyBegin || entry.disabled) entries.push_back(std::move(entry));
            // After the last segment end == valueEnd, so start goes past valueEnd and the line is
            // done.
            start = end + kSeparator.size();
        }
    }
    return entries;
}

// The daemon's default list as the lines of a user's file.
std::optional<std::vector<std::string>> DefaultListLines(const std::optional<std::string>& appDefaults) {
    // Copies the app-defaults file's "programs" setting and rewrites its first line's prefix:
    // "*programs:\t\\" becomes "programs:\t\\", a setting a user's file can hold. An unreadable or
    // unparsable defaults file gives nothing.
    if (!appDefaults) return std::nullopt;
    const std::vector<std::string> lines = SplitLines(*appDefaults);
    const FindResult found = FindList(lines);
    if (!found.list || !found.problem.empty()) return std::nullopt;
    std::vector<std::string> list(lines.begin() + found.list->first, lines.begin() + found.list->end);
    list.front() = "programs:" + list.front().substr(found.list->valueStart);
    return list;
}

// The daemon's default for "selected": its app-defaults value, or -1 (none).
std::string DefaultSelected(const std::optional<std::string>& appDefaults) {
    if (appDefaults) {
        const std::vector<std::string> lines = SplitLines(*appDefaults);
        const FindResult found = FindList(lines);
        if (found.problem.empty() && !found.selected.empty()) {
            const std::string& line = lines[found.selected.back()];
            const std::string value(
                settings::TrimBlanks(line.substr(ValueStartOf(line, "selected")), settings::kBlankOrTab));
            if (!value.empty() && value.find_first_not_of("-0123456789") == std::string::npos) return value;
        }
    }
    return "-1";
}

// Only the reason is set; every other field keeps ListChange's defaults.
ListChange Refuse(std::string reason) {
    ListChange change;
    change.reason = std::move(reason);
    return change;
}

// Why the daemon could not read `text` as it stands, or "".
std::string TextProblem(const std::string& text) {
    // A NUL byte marks a file that is not text. A single CR anywhere refuses the whole file rather
    // than guessing which lines it belongs to.
    if (text.find('\0') != std::string::npos) return "it is not understood: it is not a text file";
    if (text.find('\r') != std::string::npos)
        return "it has Windows line ends (CR LF), which the xscreensaver daemon does not read; convert them "
               "to Unix line ends (dos2unix) and try again";
    return "";
}

// A file that looks unfinished: empty, cut off in a line, or without its list.
bool LooksUnfinished(const std::string& text) {
    // ReadSettledUserFile uses this to tell a file caught in the middle of being rewritten: one
    // that is empty, lacks a final '\n', or has no complete list.
    if (text.empty() || text.back() != '\n') return true;
    const FindResult found = FindList(SplitLines(text));
    return !found.problem.empty() || !found.list;
}

// The program a command's first word starts, as the daemon's shell finds it: a bare name is looked
// up in the daemon's folder of screen savers, then along PATH.
std::optional<fs::path> ProgramFileOf(const std::string& word) {
    // A word holding a '/' is used as it stands, relative to the current folder if it is not
    // absolute. A bare word is tried in kHackFolder first, then in each PATH folder in order; an
    // empty PATH element means the current folder. The first candidate that access() reports
    // executable wins.
    if (word.empty()) return std::nullopt;
    if (word.find('/') != std::string::npos) return fs::path(word);
    std::string folders = kHackFolder;
    if (const char* path = std::getenv("PATH")) folders += ":" + std::string(path);
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / word;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Whether `entry` starts the program `ours` names, with the same arguments.
bool RunsSameCommand(const Entry& entry, const Entry& ours) {
    // The arguments must match after Collapsed, and an entry with no program never matches. An
    // identical first word matches at once. Otherwise the word is resolved as the shell would
    // resolve it, and the two must be one file; a failed lookup or a failed comparison means no
    // match.
    if (entry.arguments != ours.arguments || entry.word.empty()) return false;
    if (entry.word == ours.word) return true;
    const auto file = ProgramFileOf(entry.word);
    std::error_code error;
    return file && fs::equivalent(*file, ours.word, error);
}

}  // namespace

// Refuses a file the daemon could not read. A file with no list of its own gets the daemon's
// default list appended, because the daemon would use that list. An enabled entry already running
// our command is left as it is. Otherwise the first entry whose program has our file name is
// rewritten in place. Failing that, our entry is appended as the list's last line.
ListChange AddToProgramList(const std::optional<std::string>& userFile,
                            const std::optional<std::string>& appDefaults, std::string_view entry,
                            std::string_view programName) {
    if (userFile) {
        if (std::string problem = TextProblem(*userFile); !problem.empty()) return Refuse(problem);
    }
    std::vector<std::string> lines = userFile ? SplitLines(*userFile) : std::vector<std::string>{};
    // A new or empty file counts as ending in a line break, so the text written ends in one.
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
        // Parsing again checks that the appended default lines form the only list, beginning where
        // they were appended.
        if (!found.list || found.list->first != first) return Refuse("the daemon's list was not understood");
    }
    const ListLines list = *found.list;
    const std::vector<Entry> entries = EntriesOf(lines, list);
    // Our entry is parsed the same way as the file's, over the whole string (begin 0), so its word
    // and arguments compare like for like.
    Entry ours;
    const std::string entryText(entry);
    ours.end = entryText.size();
    ReadEntry(entryText, ours);

    ListChange change;
    // An entry the daemon runs as it is, labelled or not (its settings tool saves it without the label).
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Switched-off entries are skipped here: such an entry is switched on by the next loop
        // instead.
        if (entries[i].disabled || !RunsSameCommand(entries[i], ours)) continue;
        change.position = static_cast<int>(i) + 1;
        change.outcome = ListOutcome::AlreadyListed;
        return change;
    }
    // Otherwise Orrivane's first entry, switched off or starting another file, becomes the entry;
    // its visual and the blanks around it stay.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& old = entries[i];
        if (old.program != programName) continue;
        std::string& line = lines[old.line];
        // The '-' is dropped and everything else before the body stays. "\t- GL: \"Orrivane\" old
        // /S  \\n\\" becomes "\t GL: " + entryText + "  \\n\\".
        const std::size_t afterDash = old.disabled ? old.dash + 1 : old.begin;
        line = line.substr(0, old.disabled ? old.dash : old.begin) +
               line.substr(afterDash, old.bodyBegin - afterDash) + entryText + line.substr(old.bodyEnd);
        change.position = static_cast<int>(i) + 1;
        change.outcome =
            old.disabled && RunsSameCommand(old, ours) ? ListOutcome::Enabled : ListOutcome::Updated;
        change.text = JoinLines(lines, finalBreak);
        return change;
    }

    // At the end, so that every other entry keeps its number (the daemon's "selected" names one).
    std::string& last = lines[list.end - 1];
    const std::size_t valueStart = list.end - 1 == list.first ? list.valueStart : 0;
    const std::string lastValue(settings::TrimTrailingBlanks(last.substr(valueStart), settings::kBlankOrTab));
    last = last.substr(0, valueStart) + lastValue;
    // A bare "programs:" line gets only a continuation. A value ending in a separator gets "\\"
    // right after it. Any other value first gets " \\n" to end its last entry, then the
    // continuation.
    if (settings::TrimBlanks(lastValue, settings::kBlankOrTab).empty())
        last += " \\";
    else if (lastValue.ends_with(kSeparator))
        last += "\\";
    else
        last += " \\n\\";
    // The new line ends in a separator and no backslash, so it closes the setting:
    // "\t\t\t\t\"Orrivane\"  orrivane /S  \\n".
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(list.end),
                 std::string(kIndent) + entryText + "  \\n");
    change.outcome = ListOutcome::Added;
    // Appended after every counted entry, so its number is their count plus one.
    change.position = static_cast<int>(entries.size()) + 1;
    change.text = JoinLines(lines, finalBreak);
    return change;
}

// With no file, or a file with no list, the daemon uses its defaults, which this treats as holding
// no entry of ours. Otherwise every entry whose program has our file name is removed, switched off
// or not, and each "selected" value is moved to keep naming the same saver.
ListChange RemoveFromProgramList(const std::optional<std::string>& userFile,
                                 const std::optional<std::string>& appDefaults,
                                 std::string_view programName) {
    ListChange change;
    change.outcome = ListOutcome::NotListed;
    if (!userFile) return change;
    if (std::string problem = TextProblem(*userFile); !problem.empty()) return Refuse(problem);
    std::vector<std::string> lines = SplitLines(*userFile);
    const bool finalBreak = userFile->empty() || userFile->back() == '\n';
    const FindResult found = FindList(lines);
    if (!found.problem.empty()) return Refuse(found.problem);
    if (!found.list) return change;  // the daemon's defaults, which hold no Orrivane
    const std::vector<Entry> entries = EntriesOf(lines, *found.list);

    std::vector<std::size_t> ours;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].program == programName) ours.push_back(i);
    }
    if (ours.empty()) return change;

    // From the last to the first, so that the places of those not yet removed stay as they are.
    ListLines list = *found.list;
    for (auto it = ours.rbegin(); it != ours.rend(); ++it) {
        const Entry& entry = entries[*it];
        std::string& line = lines[entry.line];
        const auto [valueBegin, valueEnd] = ValueRange(lines, list, entry.line);
        // An entry is alone on its line when the line is not the first, holds only blanks before
        // it, and holds only blanks after it apart from one separator (and no separator when the
        // entry reaches the value's end). The whole line can then go.
        const bool alone =
            entry.line != list.first &&
            settings::TrimBlanks(line.substr(0, entry.begin), settings::kBlankOrTab).empty() &&
            settings::TrimBlanks(line.substr(entry.end, valueEnd - entry.end), settings::kBlankOrTab) ==
                (entry.end < valueEnd ? std::string(kSeparator) : std::string());
        if (alone) {
            // The previous line continues, so its last character is the continuation backslash;
            // removing it makes that line the setting's last. list.end is lowered each time, so a
            // run of alone lines at the end is handled line by line.
            if (entry.line == list.end - 1) lines[entry.line - 1].pop_back();  // it ended the list
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(entry.line));
            --list.end;
        } else if (entry.end < valueEnd) {
            // The entry is not last on its line: it goes with the separator after it.
            line.erase(entry.begin, entry.end + kSeparator.size() - entry.begin);
        } else {
            // The entry is last on its line: the separator before it goes too, if one fits there.
            // "a \\n orrivane /S" then leaves "a ", while the continuation after valueEnd stays.
            const std::size_t from =
                entry.begin >= valueBegin + kSeparator.size() ? entry.begin - kSeparator.size() : entry.begin;
            line.erase(from, entry.end - from);
        }
    }

    // "selected" counts the entries from 0: it follows its saver, or falls back to the default.
    for (const std::size_t at : found.selected) {
        // Lines after the list move up by the number of lines erased, found.list->end - list.end.
        // Lines before it keep their place.
        const std::size_t line = at - (at >= found.list->end ? found.list->end - list.end : 0);
        std::string& text = lines[line];
        const std::size_t valueStart = ValueStartOf(text, "selected");
        const std::string value(settings::TrimBlanks(text.substr(valueStart), settings::kBlankOrTab));
        if (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos) continue;
        // Counts removed entries below the selected index. With ours = {2, 5}, selected 7 becomes
        // 5, selected 5 falls back to the default, and selected 1 or -1 is left as it is.
        const long selected = std::strtol(value.c_str(), nullptr, 10);
        long before = 0;
        bool removed = false;
        for (const std::size_t i : ours) {
            removed = removed || static_cast<long>(i) == selected;
            before += static_cast<long>(i) < selected;
        }
        if (!removed && before == 0) continue;
        const std::string now = removed ? DefaultSelected(appDefaults) : std::to_string(selected - before);
        change.selectedReset = change.selectedReset || removed;
        // Replaces the first occurrence of the value after the colon, which is the trimmed value
        // itself, so the blanks around it stay.
        text.replace(text.find(value, valueStart), value.size(), now);
    }

    change.outcome = ListOutcome::Removed;
    // The number reported is the first removed entry's, counting from 1.
    change.position = static_cast<int>(ours.front()) + 1;
    change.removed = static_cast<int>(ours.size());
    change.text = JoinLines(lines, finalBreak);
    return change;
}

// When the hack folder's "orrivane" is the same file as the program, the bare name is listed,
// which ProgramFileOf finds in that folder first. A failed comparison keeps the full path.
fs::path ListedProgram(const fs::path& program, const fs::path& hackFolder) {
    std::error_code error;
    const fs::path link = hackFolder / "orrivane";
    return fs::equivalent(link, program, error) && !error ? fs::path("orrivane") : program;
}

// Backslashes, CRs and newlines are refused because in the resource file they would act as
// separators or continuations. A path made only of characters the shell leaves alone is written
// bare. Any other path is put in single quotes, with each ' written as '\'', so "/opt/it's/x"
// becomes "'/opt/it'\''s/x'" and an empty path becomes "''".
std::optional<std::string> SaverEntry(const fs::path& program) {
    const std::string path = program.string();
    if (path.find_first_of("\\\n\r") != std::string::npos) return std::nullopt;
    constexpr std::string_view plain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+,:@%=-";
    std::string word = path;
    if (path.empty() || path.find_first_not_of(plain) != std::string::npos) {
        word = "'";
        for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        word += "'";
    }
    return "\"Orrivane\"  " + word + " /S";
}

// ApplyToUserFile tries these in order and uses the first one that can be read.
std::vector<fs::path> DefaultAppDefaultsFiles() {
    return {"/etc/X11/app-defaults/XScreenSaver", "/usr/share/X11/app-defaults/XScreenSaver",
            "/etc/X11/app-defaults/XScreenSaver-nogl"};
}

namespace {

// The whole of an open file, however long its lines; nullopt when it cannot be read.
std::optional<std::string> ReadAll(int fd) {
    // A read of 0 ends the file. EINTR is retried. Any other error, including EAGAIN from a
    // non-blocking descriptor, gives nullopt, so partial text is never returned.
    std::string text;
    char block[65536];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(block, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    // O_NONBLOCK keeps open() from waiting when the path is a FIFO.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text = ReadAll(fd);
    close(fd);
    return text;
}

std::string UserName(uid_t uid) {
    const passwd* user = getpwuid(uid);
    // Falls back to the numeric id when the account has no entry.
    return user && user->pw_name ? std::string(user->pw_name) : "the user with id " + std::to_string(uid);
}

// The user's file as it stands: where it is, what it holds (nullopt: there is none), the
// permissions a new file takes, or why it must be left alone.
struct UserFile {
    // The file written: the path itself, or the file a link at that path resolves to.
    fs::path target;
    std::optional<std::string> text;
    // For a new file this becomes 0644 less the umask; for an existing file, its own permission
    // bits.
    mode_t mode = 0644;
    std::string problem;
};

// Checks, in order, everything that would make replacing the file wrong. It must be a regular file
// or a link to one, owned by the effective user, readable, not immutable or append-only, writable,
// and unchanged between the stat and the open. Each failure gives a refusal with a message for the
// user. A missing path is not a refusal: text stays nullopt.
UserFile ReadUserFile(const fs::path& userFile) {
    UserFile file;
    file.target = userFile;
    const auto refuse = [&](std::string why) {
        file.problem = std::move(why);
        return file;
    };
    struct stat info {};
    if (lstat(userFile.c_str(), &info) != 0) {
        if (errno != ENOENT) return refuse(std::string("it cannot be read (") + std::strerror(errno) + ")");
        // umask can only be read by setting it, so it is set to 0 for a moment and then restored.
        const mode_t mask = umask(0);
        umask(mask);
        file.mode &= ~mask;
        return file;
    }
    std::string what = "it";
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        const fs::path linked = fs::read_symlink(userFile, error);
        // The canonical path contains no links, so the O_NOFOLLOW open below fails if a link is
        // put there meanwhile.
        file.target = fs::canonical(userFile, error);
        if (error == std::errc::no_such_file_or_directory)
            // Renaming over the link would put a file in its place: the user meant another file.
            return refuse("it is a link to " + linked.string() +
                          ", which does not exist; create that file, or remove the link, and try again");
        if (error) return refuse("it cannot be read (" + error.message() + ")");
        what = "it is a link to " + file.target.string() + ", which";
        if (stat(file.target.c_str(), &info) != 0)
            return refuse(std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) return refuse(what + " is not a file");
    // Replacing another user's file would make it this user's: the list is left to its owner.
    if (info.st_uid != geteuid())
        return refuse(what + " belongs to " + UserName(info.st_uid) + ", not to you (" + UserName(geteuid()) +
                      "); only a file of your own is changed" +
                      (what == "it" ? " (if it should be yours: sudo chown " + UserName(geteuid()) + ": " +
                                          userFile.string() + ")"
                                    : std::string()));
    if (!(info.st_mode & S_IRUSR)) return refuse("it cannot be read (no permission to read it)");
    const int fd = open(file.target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return refuse(errno == EACCES ? "it cannot be read (no permission to read it)"
                                      : std::string("it cannot be read (") + std::strerror(errno) + ")");
    int flags = 0;
    // An ioctl that fails, as on a filesystem without these flags, counts as no mark.
    const bool fixed = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
    struct stat opened {};
    // The same device and inode as the stat above; otherwise the file was swapped between the stat
    // and the open.
    const bool same = fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino;
    file.text = same ? ReadAll(fd) : std::nullopt;
    close(fd);
    if (!same) return refuse("another program replaced it while it was read; try again");
    if (fixed)
        return refuse(what + " is marked " + ((flags & FS_IMMUTABLE_FL) ? "immutable" : "append-only") +
                      ", so that no one can replace it; its mark comes off with sudo chattr -" +
                      ((flags & FS_IMMUTABLE_FL) ? "i " : "a ") + file.target.string());
    if (!file.text) return refuse("it cannot be read (" + std::string(std::strerror(errno)) + ")");
    if (!(info.st_mode & S_IWUSR))
        return refuse("it is read-only; make it writable (chmod u+w " + file.target.string() +
                      ") and try again");
    if (access(file.target.c_str(), W_OK) != 0)
        return refuse(std::string("it cannot be written (") + std::strerror(errno) + ")");
    // The replacement keeps all permission bits, including setuid, setgid and sticky.
    file.mode = info.st_mode & 07777;
    return file;
}

// The user's file once it holds still: another program that truncates it and writes it a moment
// later (as the shell's "cat saved > ~/.xscreensaver" does) must not make it look empty or cut off.
UserFile ReadSettledUserFile(const fs::path& userFile) {
    // Rereads up to 10 times, 100 ms apart, while the text looks unfinished. Two identical
    // non-empty reads settle it even if it still looks unfinished, since such a file may simply
    // have no list; a missing file is never reread. A file that is still empty at the end is
    // refused rather than taken as holding no list.
    UserFile file = ReadUserFile(userFile);
    for (int attempt = 0; attempt < 10 && file.problem.empty() && file.text && LooksUnfinished(*file.text);
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        UserFile again = ReadUserFile(userFile);
        const bool settled = again.problem.empty() && again.text == file.text && !file.text->empty();
        file = std::move(again);
        if (settled) break;
    }
    if (file.problem.empty() && file.text && file.text->empty())
        file.problem =
            "it is empty (another program may be writing it); try again in a moment, or remove it "
            "to start from the daemon's default list";
    return file;
}

// hadFile tells the messages whether the list came from the daemon's defaults.
struct Applied {
    ListChange change;
    bool hadFile = false;
    std::string refusal;
};

// Makes the change `compute` gives for the user's file, and the daemon's defaults, in the file.
Applied ApplyToUserFile(const fs::path& userFile, const std::vector<fs::path>& appDefaultsFiles,
                        const std::function<ListChange(const std::optional<std::string>&,
                                                       const std::optional<std::string>&)>& compute) {
    // Each attempt reads the file afresh, checks that its folder is writable (the new file is
    // created there), reads the first readable defaults file, and computes the change. Empty text
    // means nothing is to be written, as for AlreadyListed or NotListed. Only a file changed by
    // someone else during the attempt leads to another attempt, and the third such change ends in
    // a refusal.
    Applied applied;
    for (int attempt = 1;; ++attempt) {
        const UserFile file = ReadSettledUserFile(userFile);
        if (!file.problem.empty()) {
            applied.refusal = file.problem;
            return applied;
        }
        applied.hadFile = file.text.has_value();
        if (access(file.target.parent_path().c_str(), W_OK) != 0) {
            applied.refusal = "its folder " + file.target.parent_path().string() + " cannot be written";
            return applied;
        }
        std::optional<std::string> defaults;
        for (const fs::path& candidate : appDefaultsFiles) {
            if ((defaults = ReadWhole(candidate))) break;
        }
        applied.change = compute(file.text, defaults);
        if (applied.change.outcome == ListOutcome::Refused) {
            applied.refusal = applied.change.reason;
            return applied;
        }
        if (applied.change.text.empty()) return applied;
        const Replacement replacement =
            ReplaceIfUnchanged(file.target, file.text, applied.change.text, file.mode);
        if (replacement.replaced) return applied;
        if (!replacement.changedMeanwhile) {
            applied.refusal = "a new file could not be written beside it (" + replacement.error + ")";
            return applied;
        }
        // Another program saved it meanwhile: start again from what it holds now.
        if (attempt == 3) {
            applied.refusal = "another program kept changing it meanwhile; try again";
            return applied;
        }
    }
}

// What is said after every change, and after none.
constexpr const char* kSettingsToolNote =
    "An open xscreensaver-settings writes its own list back over this change when it saves:\n"
    "close it first, or reopen it now.\n";

}  // namespace

// Writes the text to a new file named from the target with a random suffix, in the same folder, so
// that the rename is atomic on one filesystem. The file is given the mode and synced. It then
// checks the target again and renames the new file over it only if the target still matches what
// was read. On every path that does not rename, the new file is unlinked.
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
    // errno is kept before close() can overwrite it: after a failed step it names that step's
    // error, otherwise close()'s.
    const int error = errno;
    if (close(fd) != 0 || !ok) {
        result.error = std::strerror(ok ? errno : error);
        unlink(temporary.c_str());
        return result;
    }
    // Looked at again only now that the new file is ready, so that a save by the daemon's settings
    // tool since the file was read is seen, and kept. A file that was not there must still not be
    // there at the rename itself, and one that was must still be this user's.
    struct stat info {};
    // An lstat failure other than ENOENT counts as a file being there. Against a missing file
    // expected, that reads as a change; against an existing one, the zeroed mode is not a regular
    // file.
    const bool exists = lstat(target.c_str(), &info) == 0 || errno != ENOENT;
    if (exists != expected.has_value() ||
        (expected && (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || ReadWhole(target) != expected))) {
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

// The entry is built before the file is touched, so a path the list cannot hold leaves the file
// unread. Any refusal gives exit code 1 and one line naming the file. A file too large to hold in
// memory surfaces as bad_alloc or length_error and is refused the same way.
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
    // The bare name is listed when the hack folder's link is this program, and the full path
    // otherwise.
    const std::optional<std::string> entry = SaverEntry(ListedProgram(program, kHackFolder));
    if (!entry)
        return refuse("the program's path " + program.string() + " holds a character the list cannot hold");
    Applied applied;
    try {
        applied = ApplyToUserFile(
            userFile, appDefaultsFiles,
            [&](const std::optional<std::string>& before, const std::optional<std::string>& defaults) {
                return AddToProgramList(before, defaults, *entry, "orrivane");
            });
    } catch (const std::bad_alloc&) {
        return refuse("it is too large to be read");
    } catch (const std::length_error&) {
        return refuse("it is too large to be read");
    }
    if (!applied.refusal.empty()) return refuse(applied.refusal);
    const ListChange& change = applied.change;

    std::ostringstream message;
    const std::string number = "entry " + std::to_string(change.position);
    switch (change.outcome) {
        case ListOutcome::Added:
            message << "Orrivane was added to the xscreensaver daemon's list of screen savers in " << shown
                    << ", as " << number << ":\n    " << *entry << "\n";
            if (!applied.hadFile)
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
        // Reached for AlreadyListed, the only other outcome AddToProgramList returns once refusals
        // have been handled.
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
    // The note about the settings tool overwriting the change is left out only when nothing was
    // written.
    if (change.outcome != ListOutcome::AlreadyListed) message << kSettingsToolNote;
    result.exitCode = 0;
    result.message = message.str();
    return result;
}

// Works like RegisterWithXScreenSaver with the removal, except that a refusal sets only the
// message and leaves the exit code as it is.
RegisterResult UnregisterFromXScreenSaver(const fs::path& userFile,
                                          const std::vector<fs::path>& appDefaultsFiles) {
    RegisterResult result;
    const std::string shown = userFile.string();
    Applied applied;
    try {
        applied = ApplyToUserFile(
            userFile, appDefaultsFiles,
            [](const std::optional<std::string>& before, const std::optional<std::string>& defaults) {
                return RemoveFromProgramList(before, defaults, "orrivane");
            });
    } catch (const std::bad_alloc&) {
        applied.refusal = "it is too large to be read";
    } catch (const std::length_error&) {
        applied.refusal = "it is too large to be read";
    }
    if (!applied.refusal.empty()) {
        result.message = "Orrivane: " + shown + " was not changed: " + applied.refusal + ".\n";
        return result;
    }
    const ListChange& change = applied.change;
    std::ostringstream message;
    if (change.outcome == ListOutcome::NotListed) {
        message << "Orrivane is not in the list of screen savers in " << shown << "; nothing was changed.\n";
    } else {
        // change.position is the first removed entry's number, counted before any removal.
        if (change.removed == 1)
            message << "Orrivane's entry " << change.position << " was removed";
        else
            message << "Orrivane's " << change.removed << " entries (the first was entry " << change.position
                    << ") were removed";
        message << " from the list of screen savers in " << shown << "; nothing else was changed.\n";
        if (change.selectedReset)
            message << "Orrivane was the chosen screen saver: the daemon now uses its default; pick another "
                       "one in\n"
                       "xscreensaver-settings.\n";
        message << kSettingsToolNote;
    }
    result.exitCode = 0;
    result.message = message.str();
    return result;
}

}  // namespace orv::shell
