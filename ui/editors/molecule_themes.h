// The ten built-in molecules of the molecule editor's theme list, and the comma-separated text in
// which a molecule is handed to the window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ui::editors {

inline constexpr int kMoleculeThemeCount = 10;

struct MoleculeThemeAtom {
    int element;  // 1 to 17
    int type;     // structure type 0 to 11
    int x;        // X, or points per edge for the lattice types 6 to 11
    int y, z, radius;
    int symmetry;  // symmetry radius, or atom offset for the lattice types
};

struct MoleculeTheme {
    std::string_view name;         // entry of `cboTheme`
    std::string_view description;  // shown in `lblTheme`
    std::array<int, 3> center;
    std::array<int, 3> galaxy;  // radius, rotation, distance
    std::vector<MoleculeThemeAtom> atoms;
};

extern const std::array<MoleculeTheme, kMoleculeThemeCount> kMoleculeThemes;

// The theme text of list entry 1 to 10: the description, the atom count with the centre, the three
// galaxy values and one piece of seven fields per atom, each piece ending with a comma and blanks;
// "" for any other entry.
std::string GetMoleculeTheme(int entry);

}  // namespace orv::ui::editors
