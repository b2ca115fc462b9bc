// The molecule editor's atom list: every atom is one row of fixed columns (element name, structure
// type name, X or points per edge, Y, Z, radius, symmetry radius or atom offset) whose entry
// carries the element number as its data. The list is the working store of the molecule until a
// store rebuilds the record's atoms from its rows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/galaxy_type.h"

namespace orv::ui::editors {

inline constexpr int kStructureTypes = 12;
inline constexpr int kMaxAtomRows = settings::kAtomCount;
inline constexpr int kAtomRowLength = 62;

// `StructureTypeNames`: each exactly 10 characters; a type's number is its position.
extern const std::array<std::string_view, kStructureTypes> kStructureTypeNames;

inline constexpr bool IsLatticeType(int type) {
    return type >= 6 && type < kStructureTypes;
}

// The name of a structure type; a number outside 0 to 11 (a record edited by hand) is shown as the
// nearest type.
std::string_view StructureTypeName(int type);

// The position of the name equal to the text (case and blanks count), or 0 when none is.
int FindStructureType(std::string_view typeText);

// The five numbers of a row: X (or points per edge), Y, Z, radius, symmetry (or atom offset).
using AtomNumbers = std::array<long, 5>;

// A row: the name filled to 18 characters, the 10-character type name, then the numbers right-
// aligned in columns of 4, 4, 4, 6 and 6 characters, each after two blanks.
std::string FormatAtomRow(std::string_view elementName, std::string_view typeName,
                          const AtomNumbers& numbers);

// The columns of a row read back, blanks trimmed.
std::string_view RowTypeText(std::string_view row);
std::array<std::string, 5> RowNumberTexts(std::string_view row);

struct AtomEntry {
    std::string text;
    int element = 0;  // the entry's data
};

// Rebuilds the record's atoms from the list: count, centre, and per entry its element, type, five
// numbers (clamped to their ranges; a lattice's points per edge to 1..99) and point count. False,
// with only the count 0 and the centre written, when the list is empty.
bool StoreMoleculeAtoms(const std::vector<AtomEntry>& entries, const std::array<std::string, 3>& center,
                        settings::MoleculeBlock& block);

// The rows of the record's atoms, in order.
std::vector<AtomEntry> AtomRowsOf(const settings::MoleculeBlock& block);

}  // namespace orv::ui::editors
