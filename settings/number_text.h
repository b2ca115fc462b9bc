// Numbers as the settings store them: decimal text in the C locale, read back in every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::settings {

// The value of a numeric text, or nothing. Accepted: blanks around the number, one sign, digits
// with at most one "." as the decimal separator (at least one digit in all), and an exponent
// ("e" or "E", optional sign, digits). "nan", "inf", hexadecimal and the empty text are not
// numeric, and neither is a value that overflows a double.
std::optional<double> ParseSettingNumber(std::string_view text);

// Shortest decimal text that reads back as exactly the same value.
std::string FormatSingle(float value);
std::string FormatDouble(double value);

// The text with leading and trailing blanks removed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace orv::settings
