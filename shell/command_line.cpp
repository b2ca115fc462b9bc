#include "shell/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::shell {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool countsAsFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::string name = path.filename().string();
    return !name.empty() && name.front() != '.' && std::filesystem::is_regular_file(path, error);
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    std::string number;
    bool point = false;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size()) break;
        if (isDigit(text[i])) {
            number += text[i];
        } else if (text[i] == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    // An exponent belongs to the number only with at least one digit.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        std::size_t digits = 0;
        for (; j < text.size(); ++j) {
            if (text[j] == ' ') continue;
            if (!isDigit(text[j])) break;
            exponent += text[j];
            ++digits;
        }
        if (digits > 0) number += exponent;
    }
    if (number.empty() || number == ".") return 0;
    if (number.front() == '.') number.insert(number.begin(), '0');
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as 0; the exponent's sign tells which.
        const bool tiny = number.find("e-") != std::string::npos;
        return tiny ? 0.0 : HUGE_VAL;
    }
    return error == std::errc() ? value : 0.0;
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::uint32_t ReadWindowHandle(std::string_view rest) {
    std::string text(rest);
    if (!text.empty() && text.front() == ':') text.front() = ' ';
    const std::size_t start = text.find_first_not_of(" \t");
    if (start != std::string::npos && text.size() > start + 2 && text[start] == '0' &&
        (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        std::uint32_t id = 0;
        const char* first = text.data() + start + 2;
        const auto [end, error] = std::from_chars(first, text.data() + text.size(), id, 16);
        return error == std::errc() ? id : 0;
    }
    const double number = ReadLeadingNumber(text);
    const auto id = settings::TryNearest<std::int64_t>(number);
    return id && *id >= 0 && *id <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(*id) : 0;
}

ProgramFiles ProbeProgramFiles(const std::filesystem::path& programFile) {
    const auto marker = programFile.parent_path() / (programFile.stem().string() + ".scr");
    return {countsAsFile(programFile), countsAsFile(marker)};
}

StartDecision DecideStart(std::string_view commandLine, const ProgramFiles& files) {
    StartDecision d;
    if (files.programExists && !files.saverMarkerExists) {
        d.mode = StartMode::ProgramWindow;
        d.runMode = 0;
        return d;
    }
    d.runMode = 1;
    const std::string head = upper(commandLine.substr(0, 2));
    const std::string_view rest = commandLine.size() > 2 ? commandLine.substr(2) : std::string_view{};
    if (settings::TrimBlanks(commandLine).empty() || head == "/C") {
        d.mode = StartMode::Configuration;
    } else if (head == "/S") {
        d.mode = StartMode::SaverUnlessRunning;
    } else if (head == "/P") {
        d.mode = StartMode::Preview;
        d.runMode = 2;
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
