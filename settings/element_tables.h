// The two constant lookup tables of the molecule style: the 17 chemical elements an atom can be
// made of, and how many points each atomic structure type places around its atom.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/galaxy_type.h"

namespace orv::settings {

// Elements are numbered 1 to 17; structure types 0 to 13 have a point count (the molecule editor
// offers 0 to 11).
inline constexpr Integer kElementCount = 17;
inline constexpr Integer kStructureTypeCount = 14;

// The answer of an element lookup: nothing (an unknown property), a text ("name", "symbol",
// "shells"), a hue ("color", a 16-bit position on the 0..359 wheel, not a colour value) or a
// float ("radius").
using ElementProperty = std::variant<std::monostate, std::string, Integer, Single>;

// Looks up one property of an element; the property name is matched without regard to case. An
// element outside 1..17 gives the empty text for the text properties, 0 for "color" and 0.0 for
// "radius"; a property name outside the five gives the empty value.
ElementProperty GetElementProperty(Integer element, std::string_view property);

// The number of points structure type `structureType` places around its atom: 1 for a single
// point and for every lattice, 6 to 38 for the shells. Nothing for a type outside 0..13, so the
// caller keeps the point count it had.
std::optional<Integer> GetAtomTypePointCount(Integer structureType);

}  // namespace orv::settings
