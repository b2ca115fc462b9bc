/*
 * Turns the raw arguments into a start decision. JoinArguments rebuilds the single command line a
 * screen saver expects, and TakeHostOptions first pulls out the host's window options.
 * ProbeProgramFiles and NamesExistingFile gather the file-system facts. DecideStart combines the
 * line, the files and the facts into a mode, a run mode, a window handle and a template path,
 * calling ReadWindowHandle for the number after "/P" and "/A".
 */
#include "shell/command_line.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "settings/number_reader.h"
#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::shell {
namespace {

// The cast to unsigned char keeps std::toupper defined for bytes above 127; only single bytes are
// upper-cased.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The error_code overload makes a missing or unreadable path count as no file instead of throwing.
bool countsAsFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::string name = path.filename().string();
    return !name.empty() && name.front() != '.' && std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string JoinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        // Blanks go only between arguments: {"/P", "1234"} gives "/P 1234".
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    // Slot 0 is a placeholder for the program name, which the other overload skips; the c_str
    // pointers stay valid while `arguments` lives.
    std::vector<const char*> argv{""};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return JoinArguments(static_cast<int>(argv.size()), argv.data());
}

HostOptions TakeHostOptions(int argc, const char* const* argv) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-root" || arg == "--root") {
            options.root = true;
        } else if (arg == "-window-id" || arg == "--window-id") {
            // A "-window-id" that is the last argument sets `wrong` and leaves windowId empty.
            if (i + 1 < argc)
                options.windowId = argv[++i];
            else
                options.wrong = true;
        } else if (arg.starts_with("--window-id=")) {
            // "--window-id=0x2a" gives "0x2a"; a single-hyphen "-window-id=…" falls through to
            // `rest`.
            options.windowId = std::string(arg.substr(arg.find('=') + 1));
        } else {
            options.rest.emplace_back(arg);
        }
    }
    return options;
}

std::uint32_t ReadWindowHandle(std::string_view rest) {
    std::string text(rest);
    // ":1234" becomes " 1234", so the colon form reads like the blank form.
    if (!text.empty() && text.front() == ':') text.front() = ' ';
    const std::size_t start = text.find_first_not_of(" \t");
    // The hexadecimal form needs at least one character after "0x".
    if (start != std::string::npos && text.size() > start + 2 && text[start] == '0' &&
        (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        std::uint32_t id = 0;
        const char* first = text.data() + start + 2;
        // from_chars stops at the first non-hex character, so trailing text is ignored; a value
        // above 32 bits gives result_out_of_range and so 0.
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), id, 16);
        return error == std::errc() ? id : 0;
    }
    const double number = settings::ReadLeadingNumber(text);
    const auto id = settings::TryNearest<std::int64_t>(number);
    // A decimal value outside 0 to 4294967295, or no number at all, gives 0.
    return id && *id >= 0 && *id <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(*id) : 0;
}

ProgramFiles ProbeProgramFiles(const std::filesystem::path& programFile) {
    // The stem drops only the last extension: "/opt/orrivane" gives "/opt/orrivane.scr", and
    // "x.bin" gives "x.scr".
    const auto marker = programFile.parent_path() / (programFile.stem().string() + ".scr");
    return {countsAsFile(programFile), countsAsFile(marker)};
}

bool NamesExistingFile(std::string_view commandLine) {
    std::error_code error;
    return !commandLine.empty() &&
           std::filesystem::is_regular_file(std::filesystem::path(commandLine), error);
}

StartDecision DecideStart(std::string_view commandLine, const ProgramFiles& files, CommandFacts facts) {
    StartDecision d;
    // The program window needs all three: the program file, no ".scr" marker and no host window.
    if (files.programExists && !files.saverMarkerExists && !facts.hostNamesWindow) {
        d.mode = StartMode::ProgramWindow;
        d.runMode = engine::kRunProgramWindow;
        return d;
    }
    d.runMode = engine::kRunSaver;
    // A switch is its two characters alone or before a blank or a colon; a file is never one.
    const bool wholeWord = !facts.namesFile && commandLine.size() >= 2 &&
                           (commandLine.size() == 2 || commandLine[2] == ' ' || commandLine[2] == ':');
    // When the line is not a whole-word switch, `head` stays empty, so "/Sfoo" matches no switch
    // and ends as a template or a saver.
    const std::string head = wholeWord ? upper(commandLine.substr(0, 2)) : std::string();
    const std::string_view rest = commandLine.size() > 2 ? commandLine.substr(2) : std::string_view{};
    if (settings::TrimBlanks(commandLine).empty()) {
        // A host starts some savers without any argument, in the window it names.
        d.mode = facts.hostNamesWindow ? StartMode::Saver : StartMode::Configuration;
    } else if (head == "/C") {
        d.mode = StartMode::Configuration;
    } else if (head == "/S") {
        // A saver window that is open does not keep a saver out of the window a host names: the
        // daemon starts one on each monitor.
        d.mode = facts.hostNamesWindow ? StartMode::Saver : StartMode::SaverUnlessRunning;
    } else if (head == "/P") {
        d.mode = StartMode::Preview;
        d.runMode = engine::kRunPreview;
        // `rest` is everything after the two switch characters: "/P 1234" passes " 1234".
        d.handle = ReadWindowHandle(rest);
    } else if (head == "/A") {
        d.mode = StartMode::ChangePassword;
        d.handle = ReadWindowHandle(rest);
    } else if (commandLine.size() >= 4 &&
               upper(commandLine.substr(commandLine.size() - 4)) == kTemplateSuffix) {
        d.mode = StartMode::TemplateThenSaver;
        d.templatePath = std::string(commandLine);
    } else {
        d.mode = StartMode::Saver;
    }
    return d;
}

}  // namespace orv::shell
