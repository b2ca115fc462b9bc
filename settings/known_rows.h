// Which rows of a store the program knows: those it writes, each by its key and value name.
#pragma once

#include <string_view>

namespace orv::settings {

// Whether a stored row is one the program writes: its key and name are those of a galaxy type's
// value (of a type number the program has, its attractor points and atoms among them), a
// composite's, a universe or advanced value, a general row or a window's placement
// (general_rows.h), in any case of ASCII letters, as the store compares them. A salvage counts a
// row of any other key or name as a setting lost (platform::KnownRow): damage changed its text,
// also where the text is still printable. The rows are taken from the tables their writers walk,
// once.
bool IsProgramSettingRow(std::string_view key, std::string_view name);

}  // namespace orv::settings
