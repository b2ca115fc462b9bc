// Lookups by name in the program's own tables (layout rows, value rows, field ranges) fail loudly.
// Every name such a lookup is given is written in the code, so a name no row has is a programming
// error: falling back to some row would misplace or mis-clamp a control without a word. A lookup
// that is constexpr turns the error into a compile error where it is evaluated at compile time;
// at run time it ends the program with the name, in every build, so the windows' tests (which build
// every window and so run every lookup) catch a typo at once.
#pragma once

#include <string_view>

namespace orv::settings {

// Says which name of which table was not found, on standard error, and aborts.
[[noreturn]] void MissingTableRow(std::string_view table, std::string_view name, int index = -1);

}  // namespace orv::settings
