// Numbers as the settings store them: decimal text in the C locale, read back in every locale.
// Every reader of stored or preset numbers goes through here, so that the registry, templates and
// factory presets agree on what a number is and on when it fits its field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/numeric.h"
#include "settings/text.h"  // TrimBlanks, which readers of numbers use with them

namespace orv::settings {

// The value of a numeric text, or nothing. Accepted: blanks around the number, one sign, digits
// with at most one "." as the decimal separator (at least one digit in all), and an exponent
// ("e" or "E", optional sign, digits). "nan", "inf", hexadecimal and the empty text are not
// numeric, and neither is a value that overflows a double.
std::optional<double> ParseSettingNumber(std::string_view text);

// A numeric text as a whole number of the given width (nearest, halves to even), or nothing when
// the text is not numeric or its number does not fit the width.
template <typename Int>
std::optional<Int> ParseWholeSettingNumber(std::string_view text) {
    const auto number = ParseSettingNumber(text);
    return number ? TryNearest<Int>(*number) : std::nullopt;
}

// A numeric text as a single, or nothing when the text is not numeric or lies beyond the single
// range (it would turn into infinity).
std::optional<float> ParseSingleSettingNumber(std::string_view text);

// The number a text begins with, after its leading blanks: the longest start of it that is
// numeric by the rules above, an exponent counting only when digits follow it ("2e" is 2).
// Nothing when the text begins with no number.
std::optional<double> ParseLeadingSettingNumber(std::string_view text);

// Shortest decimal text that reads back as exactly the same value, in plain decimals ("0.0001",
// never "1e-04"), as the store and templates hold numbers.
std::string FormatSingle(float value);
std::string FormatDouble(double value);

// True when the two texts differ at most in the case of ASCII letters, as the store's key and
// value names compare.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace orv::settings
