// Plain text helpers every layer shares: cutting a text to a number of characters and trimming
// blanks. Texts are UTF-8; a character is a code point, never a byte or a UTF-16 unit, so a cut
// never splits a letter and every limit means the same count wherever it is applied.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::settings {

// What TrimBlanks removes by default: the blank, as stored values and typed numbers are trimmed.
inline constexpr std::string_view kBlank = " ";
// Blanks and tabs, as text files written by hand (templates' patterns, a daemon's list) are trimmed.
inline constexpr std::string_view kBlankOrTab = " \t";

// The first `count` characters of a UTF-8 text, never cutting a character in two. A text of at most
// `count` characters is returned whole.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// The text with the leading and trailing characters of `blanks` removed.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlank);
// The text with the trailing characters of `blanks` removed.
std::string_view TrimTrailingBlanks(std::string_view text, std::string_view blanks = kBlank);

}  // namespace orv::settings
