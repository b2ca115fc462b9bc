/*
 * Reads the number a text begins with, skipping blanks wherever they stand. Integer, fraction and
 * exponent digits are gathered into a cleaned text that std::from_chars converts. Cursor supplies
 * the blank-skipping walk. outOfRange decides between infinity and zero when from_chars reports
 * the value out of range. ReadFieldNumber puts a 0 in front so that a field starting with "."
 * still starts with digits.
 */
#include "settings/number_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace orv::settings {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Walks the text with blanks skipped, so that "1 2" reads as 12 and "1 e 3" as 1000.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    // peek skips blanks before looking, so after a peek pos() marks the next real character; '\0'
    // stands for the end of the text.
    char peek() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void next() { ++pos_; }
    std::size_t pos() const { return pos_; }
    void seek(std::size_t pos) { pos_ = pos; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// When from_chars finds the value out of range, the decimal magnitude of the first significant
// digit decides between overflow and underflow.
double outOfRange(const std::string& intPart, const std::string& fracPart, std::int64_t exponent) {
    std::int64_t magnitude = 0;
    const auto firstInt = intPart.find_first_not_of('0');
    if (firstInt != std::string::npos) {
        // For intPart "00120", firstInt is 2 and magnitude is 5 - 2 - 1 = 2, so the leading digit
        // is in the hundreds.
        magnitude = static_cast<std::int64_t>(intPart.size() - firstInt) - 1;
    } else {
        const auto firstFrac = fracPart.find_first_not_of('0');
        if (firstFrac == std::string::npos) return 0.0;
        // For fracPart "003", firstFrac is 2 and magnitude is -3, so the leading digit is in the
        // thousandths.
        magnitude = -static_cast<std::int64_t>(firstFrac) - 1;
    }
    // A positive decimal position means the value was too large, giving infinity; otherwise it was
    // too small, giving 0.
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    Cursor cursor(text);
    std::string intPart;
    std::string fracPart;
    bool point = false;
    // A second "." ends the mantissa, so "1.2.3" reads 1.2.
    for (char c = cursor.peek(); isDigit(c) || (c == '.' && !point); c = cursor.peek()) {
        if (c == '.')
            point = true;
        else
            (point ? fracPart : intPart) += c;
        cursor.next();
    }
    if (intPart.empty() && fracPart.empty()) return 0.0;

    // The exponent counts only when at least one digit follows the marker and its sign.
    std::string expPart;
    std::int64_t exponent = 0;
    // Kept so that a marker without exponent digits can be undone and the number ends before the
    // "e".
    const std::size_t mantissaEnd = cursor.pos();
    if (const char marker = cursor.peek(); marker == 'e' || marker == 'E') {
        cursor.next();
        bool negative = false;
        if (const char sign = cursor.peek(); sign == '+' || sign == '-') {
            negative = sign == '-';
            cursor.next();
        }
        constexpr std::int64_t kExponentCap = 1'000'000'000;  // far beyond any double
        for (char c = cursor.peek(); isDigit(c); c = cursor.peek()) {
            expPart += c;
            // Digits past the cap are still consumed and kept in expPart, so from_chars sees them
            // all, but exponent stops growing and cannot overflow.
            if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
            cursor.next();
        }
        if (expPart.empty()) {
            cursor.seek(mantissaEnd);
            exponent = 0;
        } else if (negative) {
            exponent = -exponent;
        }
    }

    // An empty integer part becomes "0", so clean always starts with a digit.
    std::string clean = intPart.empty() ? "0" : intPart;
    if (!fracPart.empty()) clean += "." + fracPart;
    // The exponent is rebuilt from expPart with the recorded sign, so "1 e - 3" becomes "1e-3".
    if (!expPart.empty()) clean += (exponent < 0 ? "e-" : "e") + expPart;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) return outOfRange(intPart, fracPart, exponent);
    // Any other error gives 0 rather than a partial value.
    if (ec != std::errc()) return 0.0;
    return value;
}

double ReadFieldNumber(std::string_view text) {
    std::string withZero = "0";
    withZero += text;
    return ReadLeadingNumber(withZero);
}

}  // namespace orv::settings
