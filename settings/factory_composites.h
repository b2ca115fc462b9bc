// The factory composites of the two factory sets and the eight universe profiles (the properties
// window's universe themes), each as a comma-separated preset text, and the loader that fills the
// composite table from a set. Nothing here validates a record or stores anything.
#pragma once

#include <string>
#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

// Composite preset fields: 0 the name, 1 the universe percentage, 2 the member count, then the
// member type indices (0 to 49, the first the major type), which refer to the types of the same
// factory set.
inline constexpr Integer kFactoryCompositeCount = kCompositeCount;

// The preset of composite number n (1 to 16, not the index) of a set; empty for any other set or
// number.
std::string GetFactoryCompositePreset(Integer set, Integer n);
std::string GetCompositePresetSet0(Integer n);
std::string GetCompositePresetSet1(Integer n);

// Fills composites 0 to 15 from factory set `set`, in ascending order: name, percentage, count,
// then the members in use. A field that is empty or not a number leaves its target alone (so an
// unknown set empties the sixteen names and changes nothing else); member slots from the count on
// and `CumWeight` keep their values.
void LoadFactoryComposites(SettingsTables& tables, Integer set);

// The per-record part of `LoadFactoryComposites`: fills one composite from a preset text.
void LoadCompositePreset(CompositeGalaxy& composite, std::string_view preset);

// Universe profile columns: 0 to 19 and 21 to 27 each carry one universe value, column 20 is read
// by nothing, and column 28 is the tour-galaxy list, empty in every profile.
inline constexpr Integer kUniverseProfileCount = 8;
inline constexpr Integer kUniverseProfileColumns = 29;
inline constexpr Integer kUniverseProfileTourColumn = 28;

// The preset of universe profile 1 to 8 (empty for any other). Only profile 1 has a variant:
// `alternate` true (any non-zero value) gives it, false the plain profile, which holds exactly the
// defaults of the universe values.
std::string GetUniverseProfilePreset(Integer profile, Integer alternate);

}  // namespace orv::settings
