// Texts from files written elsewhere: every text the program keeps is UTF-8, while templates
// written on older systems hold their letters in the Windows-1252 code page.
#pragma once

#include <string>
#include <string_view>

namespace orv::settings {

// True when the text is well-formed UTF-8: no stray continuation byte, no sequence cut short, no
// overlong form, no surrogate and nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text as UTF-8 when each of its bytes is one Windows-1252 character. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the
// same numbers, as the system's own conversion takes them.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace orv::settings
