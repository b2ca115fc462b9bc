#include "settings/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "settings/text.h"

namespace orv::settings {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the number at the very start of text: one sign, digits with at most one ".", at least
// one digit, then an exponent only when digits follow its marker. 0 when text starts with none.
// The grammar is checked by hand because from_chars alone would also take "inf", "nan" and hex.
std::size_t numericPrefixLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j > expStart) i = j;
    }
    return i;
}

// The value of a text that numericPrefixLength accepts whole; nothing when it overflows a double.
std::optional<double> parseNumeric(std::string_view text) {
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string clean(text);
    if (clean.front() == '.') clean.insert(clean.begin(), '0');
    double value = 0;
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Plain decimal text, never an exponent: the largest single has 39 digits, the smallest a fraction
// of 45 and a double a few hundred either way.
template <typename T>
std::string formatShortest(T value) {
    char buffer[1100];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::optional<double> ParseSettingNumber(std::string_view text) {
    text = TrimBlanks(text, kBlankOrTab);
    if (text.empty()) return std::nullopt;
    const std::size_t length = numericPrefixLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return parseNumeric(text);
}

std::optional<float> ParseSingleSettingNumber(std::string_view text) {
    // A double rounds to a finite single below the midpoint between the largest single and 2^128;
    // the largest single's own shortest text ("3.4028235e+38") lies just above that single, so a
    // bound of the largest single itself would refuse a value this code wrote.
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr double kRoundsToInfinity = kLargest + 0x1p103;  // half a unit in the last place
    const auto number = ParseSettingNumber(text);
    if (!number || std::fabs(*number) >= kRoundsToInfinity) return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<double> ParseLeadingSettingNumber(std::string_view text) {
    const auto first = text.find_first_not_of(kBlankOrTab);
    if (first == std::string_view::npos) return std::nullopt;
    text.remove_prefix(first);
    const std::size_t length = numericPrefixLength(text);
    if (length == 0) return std::nullopt;
    return parseNumeric(text.substr(0, length));
}

std::string FormatSingle(float value) {
    return formatShortest(value);
}
std::string FormatDouble(double value) {
    return formatShortest(value);
}

}  // namespace orv::settings
