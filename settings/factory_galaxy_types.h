// The factory galaxy types: the name and percentage tables of the two factory sets, the preset
// providers, and the loaders that fill galaxy-type records (and, for a whole set, the composites)
// from them. Loading changes the in-memory tables only: it neither validates nor stores anything.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

// Set 0 is the current factory set (fifty types of all ten styles), set 1 the older one
// (thirty-two standard types and eighteen "Undefined" entries of weight 0).
inline constexpr Integer kFactorySetCount = 2;

// The factory names and default universe percentages, indexed (set, type index 0..49). Filled
// once at start-up by `InitFactoryGalaxyTables` and only read afterwards.
struct FactoryGalaxyTables {
    std::array<std::array<std::string, kUserGalaxyTypes>, kFactorySetCount> FactoryGalaxyNames;
    std::array<std::array<Integer, kUserGalaxyTypes>, kFactorySetCount> FactoryGalaxyPct{};
};

void InitFactoryGalaxyTables(FactoryGalaxyTables& factory);

// The preset text of type number n (1 to 50, not the index) of a set; empty for any other set or
// number.
std::string GetFactoryGalaxyPreset(Integer set, Integer n);
std::string GetFactoryGalaxyPresetSet0(Integer n);
// Numbers 1 and 33 to 50 give the set's standard galaxy (one and the same text).
std::string GetFactoryGalaxyPresetSet1(Integer n);

// Fills galaxy type `typeIndex` (0 to 49) of tables from factory set `set`: name and percentage,
// every preset column in ascending order, the level settings only for a type of more than one
// level, and the attractor points or atoms for styles 8 and 9 (both counts become 0 otherwise).
// A column that is empty or not a number leaves its field alone; slots beyond the new counts and
// every run-time field keep their values. A set other than 0 and 1 changes nothing but the two
// counts. Returns false, changing nothing, for a type index outside 0 to 49.
bool LoadFactoryGalaxyType(SettingsTables& tables, const FactoryGalaxyTables& factory, Integer set,
                           Integer typeIndex);

// The preset part of `LoadFactoryGalaxyType`: fills one record from a preset text, without its
// name and percentage.
void LoadGalaxyTypePreset(GalaxyType& record, std::string_view preset);

// Loads types 0 to 49 of the set in ascending order, then its sixteen composites.
void LoadFactorySet(SettingsTables& tables, const FactoryGalaxyTables& factory, Integer set);

// Reading one column of a factory preset (galaxy type or composite) into a field of its width:
// stores the column converted to the target's width and returns true. A column that is empty, not
// a number, or outside the width's range leaves target as it was and gives false. Whole-number
// targets take the nearest integer, halves to even.
bool ReadPresetColumn(std::string_view preset, Integer column, Integer& target);
bool ReadPresetColumn(std::string_view preset, Integer column, Long& target);
bool ReadPresetColumn(std::string_view preset, Integer column, Single& target);

// The number a column starts with (blanks, a sign, digits, one point and an exponent), or 0 when
// it starts with no number: "3 atoms" gives 3, "abc" gives 0.
double PresetColumnLeadingNumber(std::string_view preset, Integer column);

}  // namespace orv::settings
