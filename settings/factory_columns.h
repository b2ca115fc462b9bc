// Reading one column of a factory preset (a comma-separated text) into a field of its width.
#pragma once

#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

// Stores column `column` of preset, converted to the target's width, and returns true. A column
// that is empty, not a number, or outside the width's range leaves target as it was and gives
// false. Whole-number targets take the nearest integer, halves to even.
bool ReadPresetColumn(std::string_view preset, Integer column, Integer& target);
bool ReadPresetColumn(std::string_view preset, Integer column, Long& target);
bool ReadPresetColumn(std::string_view preset, Integer column, Single& target);

// The number a column starts with (blanks, a sign, digits, one point and an exponent), or 0 when
// it starts with no number: "3 atoms" gives 3, "abc" gives 0.
double PresetColumnLeadingNumber(std::string_view preset, Integer column);

}  // namespace orv::settings
