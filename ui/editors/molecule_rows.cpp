/*
 * Converts between a galaxy record's molecule block and the atom list's text rows. FormatAtomRow
 * lays an element name, a type name and five numbers into fixed columns, and RowTypeText and
 * RowNumberTexts cut those same columns back out, so all three must agree on kTypeColumn,
 * kTypeWidth and kNumberColumns. StoreMoleculeAtoms writes rows into the block, clamping each
 * value to its record range, and AtomRowsOf turns a block back into rows.
 */
#include "ui/editors/molecule_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include "settings/element_tables.h"
#include "settings/number_reader.h"
#include "settings/text.h"
#include "ui/editors/editor_ranges.h"

namespace orv::ui::editors {

// Every name is exactly kTypeWidth characters, padded with blanks, because FindStructureType
// compares the full 10-character slice of a row.
const std::array<std::string_view, kStructureTypes> kStructureTypeNames{
    "Single    ", " 6 Point  ", " 8 Point  ", "18 Shell  ", "26 Shell  ", "38 Shell  ",
    "Rectgrid  ", "Hexagrid  ", "Cube      ", "Tetramatrx", "Octamatrix", "Hexamatrix",
};

namespace {

// Columns, counted from 0: type name, then the five numbers.
constexpr std::size_t kTypeColumn = 18;
constexpr std::size_t kTypeWidth = 10;
struct Column {
    std::size_t start, width;
};
// Start and width of each number column. Each column starts two places after the previous column's
// end: 18 + 10 + 2 = 30, 30 + 4 + 2 = 36, and so on up to 56.
constexpr std::array<Column, 5> kNumberColumns{{{30, 4}, {36, 4}, {42, 4}, {48, 6}, {56, 6}}};

// A row too short to reach the column gives an empty slice, and substr cuts a column that runs
// past the row's end.
std::string_view Slice(std::string_view row, Column c) {
    if (c.start >= row.size()) return {};
    return row.substr(c.start, c.width);
}

// The value is rounded and then clamped, so "12.6" in a 0 to 10 range gives 10.
settings::Integer Clamped(std::string_view text, DoubleRange range) {
    const double value = std::nearbyint(settings::ReadFieldNumber(text));
    return static_cast<settings::Integer>(std::clamp(value, range.lo, range.hi));
}

std::string ElementName(int element) {
    const auto name = settings::GetElementProperty(static_cast<settings::Integer>(element), "Name");
    return std::holds_alternative<std::string>(name) ? std::get<std::string>(name) : std::string();
}

}  // namespace

// An out-of-range type is clamped to the first or last name, so -3 gives "Single    ".
std::string_view StructureTypeName(int type) {
    return kStructureTypeNames[static_cast<std::size_t>(std::clamp(type, 0, kStructureTypes - 1))];
}

// Returns 0 (Single) when no name matches.
int FindStructureType(std::string_view typeText) {
    int found = 0;
    for (int t = 0; t < kStructureTypes; ++t)
        if (kStructureTypeNames[static_cast<std::size_t>(t)] == typeText) found = t;
    return found;
}

std::string FormatAtomRow(std::string_view elementName, std::string_view typeName,
                          const AtomNumbers& numbers) {
    // The name is padded to column 18. The columns hold only while the name fits in 18 characters
    // and each number fits its width, since a longer one pushes everything after it to the right.
    std::string row(elementName);
    row.resize(std::max<std::size_t>(row.size(), kTypeColumn), ' ');
    row += typeName;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        char field[16];
        // Each number is two blanks followed by the number right-aligned in its column width; for
        // example, 7 in a width of 4 becomes "     7".
        std::snprintf(field, sizeof field, "  %*ld", static_cast<int>(kNumberColumns[i].width), numbers[i]);
        row += field;
    }
    return row;
}

std::string_view RowTypeText(std::string_view row) {
    return Slice(row, {kTypeColumn, kTypeWidth});
}

std::array<std::string, 5> RowNumberTexts(std::string_view row) {
    std::array<std::string, 5> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::string(settings::TrimBlanks(Slice(row, kNumberColumns[i])));
    return out;
}

bool StoreMoleculeAtoms(const std::vector<AtomEntry>& entries, const std::array<std::string, 3>& center,
                        settings::MoleculeBlock& block) {
    // Entries beyond kMaxAtomRows are dropped, and the atom count stored is the count kept.
    const auto count = std::min<std::size_t>(entries.size(), kMaxAtomRows);
    block.Atoms = static_cast<settings::Integer>(count);
    block.Atom_CenterX = Clamped(center[0], RecordRange("Atom_CenterX"));
    block.Atom_CenterY = Clamped(center[1], RecordRange("Atom_CenterY"));
    block.Atom_CenterZ = Clamped(center[2], RecordRange("Atom_CenterZ"));
    const DoubleRange element = RecordRange("AtomElement");
    for (std::size_t i = 0; i < count; ++i) {
        const AtomEntry& entry = entries[i];
        const int type = FindStructureType(RowTypeText(entry.text));
        const auto numbers = RowNumberTexts(entry.text);
        // An entry's data is only ever an element number; an odd one is kept within the table.
        block.AtomElement[i] =
            static_cast<settings::Integer>(std::clamp<double>(entry.element, element.lo, element.hi));
        block.AtomType[i] = static_cast<settings::Integer>(type);
        // A lattice's points per edge index the engine's lattice tables: they are kept within 1..99.
        block.AtomX[i] = Clamped(numbers[0], IsLatticeType(type) ? DoubleRange{settings::kLatticeAtomX.lo,
                                                                               settings::kLatticeAtomX.hi}
                                                                 : RecordRange("AtomX"));
        block.AtomY[i] = Clamped(numbers[1], RecordRange("AtomY"));
        block.AtomZ[i] = Clamped(numbers[2], RecordRange("AtomZ"));
        block.AtomRadius[i] = Clamped(numbers[3], RecordRange("AtomRadius"));
        block.AtomSymRadius[i] = Clamped(numbers[4], RecordRange("AtomSymRadius"));
        // A type with no known point count stores 1.
        block.AtomPoints[i] =
            settings::GetAtomTypePointCount(static_cast<settings::Integer>(type)).value_or(1);
    }
    // False means no atoms were stored; the count and the centre have still been written to the
    // block.
    return count > 0;
}

std::vector<AtomEntry> AtomRowsOf(const settings::MoleculeBlock& block) {
    std::vector<AtomEntry> rows;
    // A negative atom count gives no rows, and a count above the limit gives kMaxAtomRows rows.
    const int count = std::clamp<int>(block.Atoms, 0, kMaxAtomRows);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const int element = block.AtomElement[i];
        rows.push_back({FormatAtomRow(ElementName(element), StructureTypeName(block.AtomType[i]),
                                      {block.AtomX[i], block.AtomY[i], block.AtomZ[i], block.AtomRadius[i],
                                       block.AtomSymRadius[i]}),
                        element});
    }
    return rows;
}

}  // namespace orv::ui::editors
