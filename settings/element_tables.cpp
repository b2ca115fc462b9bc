#include "settings/element_tables.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orv::settings {
namespace {

struct ElementRow {
    std::string_view name;
    std::string_view symbol;
    std::string_view shells;  // electrons per shell, inner shell first
    Integer hue;              // 0 for the elements without a hue of their own
    Single radius;
};

// Element n is row n - 1. The spellings are the names the molecule editor has always listed.
constexpr std::array<ElementRow, kElementCount> ElementTable{{
    {"Hydrogen", "H", "1", 180, 10},
    {"Helium", "He", "2", 330, 12},
    {"Lithium", "Li", "2,1", 0, 10},
    {"Beryllim", "Be", "2,2", 0, 10},
    {"Boron", "B", "2,3", 0, 10},
    {"Carbon", "C", "2,4", 210, 20},
    {"Nitrogen", "N", "2,5", 240, 25},
    {"Oxygen", "O", "2,6", 0, 30},
    {"Flourine", "F", "2,7", 270, 10},
    {"Neon", "Ne", "2,8", 300, 10},
    {"Sodium", "Na", "2,8,1", 30, 10},
    {"Magnesium", "Mg", "2,8,2", 0, 10},
    {"Aluminum", "Al", "2,8,3", 0, 10},
    {"Silicon", "Si", "2,8,4", 0, 10},
    {"Phosphorus", "P", "2,8,5", 0, 10},
    {"Sulphur", "S", "2,8,6", 60, 40},
    {"Chlorine", "Cl", "2,8,7", 120, 50},
}};

// Types 0 to 5 place one point or a shell of points, each taking as many stars as a single atom;
// types 6 to 13 are lattices, which count as one point however many lattice points they hold.
constexpr std::array<Integer, kStructureTypeCount> StructurePointCounts{1, 6, 8, 18, 26, 38, 1,
                                                                        1, 1, 1, 1,  1,  1,  1};

enum class Property { Name, Symbol, Shells, Color, Radius };

std::optional<Property> PropertyByName(std::string_view property) {
    std::string lower(property);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::pair<std::string_view, Property>, 5> kNames{{
        {"name", Property::Name},
        {"symbol", Property::Symbol},
        {"shells", Property::Shells},
        {"color", Property::Color},
        {"radius", Property::Radius},
    }};
    for (const auto& [name, value] : kNames)
        if (lower == name) return value;
    return std::nullopt;
}

}  // namespace

ElementProperty GetElementProperty(Integer element, std::string_view property) {
    const auto which = PropertyByName(property);
    if (!which) return std::monostate{};
    const bool known = element >= 1 && element <= kElementCount;
    const ElementRow empty{"", "", "", 0, 0.0f};
    const ElementRow& row = known ? ElementTable[static_cast<std::size_t>(element - 1)] : empty;
    switch (*which) {
        case Property::Name:
            return std::string(row.name);
        case Property::Symbol:
            return std::string(row.symbol);
        case Property::Shells:
            return std::string(row.shells);
        case Property::Color:
            return row.hue;
        case Property::Radius:
            return row.radius;
    }
    return std::monostate{};
}

std::optional<Integer> GetAtomTypePointCount(Integer structureType) {
    if (structureType < 0 || structureType >= kStructureTypeCount) return std::nullopt;
    return StructurePointCounts[static_cast<std::size_t>(structureType)];
}

}  // namespace orv::settings
