// The ranges of the editors' numeric fields. Where the record's validation bounds a field, the
// editors take its range from there, so that a box, its clamp and the stored record agree.
#pragma once

#include <string>
#include <string_view>

#include "settings/lookup.h"
#include "settings/validation.h"

namespace orv::ui::editors {

using DoubleRange = settings::Range<double>;

// The validation range of a galaxy-type field, named as in the record (also the attractor-point
// and atom slots). Every name the editors pass is one validation knows; any other fails loudly.
inline DoubleRange RecordRange(std::string_view name) {
    if (const auto range = settings::GalaxyTypeFieldRange(name)) return *range;
    settings::MissingTableRow("galaxy-type field", name);
}

// The level fields that validation leaves alone: the radius increment and the height multiplier.
inline constexpr DoubleRange kLevelRadiusIncrement{1, 30000};
inline constexpr DoubleRange kLevelHeightMultiplier{0, 99.9};

// A range as a caption writes it, "lo - hi", each bound as settings::BoundText writes it.
inline std::string RangeText(DoubleRange range, int decimals = 0) {
    return settings::BoundText(range.lo, decimals) + " - " + settings::BoundText(range.hi, decimals);
}

}  // namespace orv::ui::editors
