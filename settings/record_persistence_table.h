// The stored form of galaxy types and composites: the row of a stored value (its name, kind and
// default; a galaxy type's rows are in settings/galaxy_type_fields.h), the composite's rows, the
// names of the attractor-point and atom sub-blocks, and the fixed-column text of one point or atom.
// The registry and template readers and writers are all driven by these tables.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "settings/galaxy_type.h"

namespace orv::settings {

// The field a row stores; its type selects the typed reader (Integer, Long, Single or text).
using FieldPtr = std::variant<Integer*, Long*, Single*, std::string*>;

template <typename Record>
struct RecordValue {
    std::string_view name;          // value name in the registry
    std::string_view templateName;  // value name in a template; empty: the same as name
    FieldPtr (*field)(Record&);
    double def;                 // default of a numeric field; a text field defaults to the record's name
    bool zeroPrefixInTemplate;  // the template text is read with "0" in front, so an empty value is 0

    std::string_view TemplateName() const { return templateName.empty() ? name : templateName; }
};

// The main values of a galaxy type are the rows of settings/galaxy_type_fields.h.
// The scalar values of a composite, in the order of a template section; the members follow them.
std::span<const RecordValue<CompositeGalaxy>> CompositeValues();

inline constexpr std::string_view kCompositeMemberName = "CompGal_Type";
inline constexpr std::string_view kCompositeMemberTemplateName = "GalaxyIndex_";

// Default names of records that have none stored.
std::string DefaultGalaxyTypeName(int index);  // "< Galaxy Profile 1 >" for index 0
std::string DefaultCompositeName(int index);   // "< Composite Galaxy 1 >" for index 0

// Registry sections of the records, formed by the whole-table loops.
std::string GalaxyTypeSection(int index);  // "Universe\Galaxy" + index
std::string CompositeSection(int index);   // "Universe\CompGal" + index

// One stored point or atom: seven whole numbers.
inline constexpr std::size_t kSlotColumns = 7;
using SlotColumns = std::array<Integer, kSlotColumns>;

// "*" followed by the seven numbers right-aligned in five characters each (36 characters). The
// "*" keeps the first column's blanks through the trimming of stored values.
std::string FormatSlotText(const SlotColumns& columns);
// Reads each five-character column by position: its blanks removed, the number it begins with,
// rounded to a whole number; a column that is missing or holds no number gives 0.
SlotColumns ParseSlotText(std::string_view text);

// The attractor points or the atoms of a galaxy type, seen alike: the count, the centre and the
// seven stored columns of each slot, in their stored order. Works on a const record too.
template <typename Int>
struct SlotBlockView {
    Int* count;
    std::array<Int*, 3> center;
    std::array<Int*, kSlotColumns> columns;  // each the first element of a per-slot array
    int capacity;
};

// Value names of one sub-block below the type's section.
struct SlotBlockNames {
    std::string_view subKey;  // "IFS" or "ATOMIC"
    std::array<std::string_view, 3> center;
    std::string_view slotPrefix;
    int slotDigits;  // slot numbers are padded with leading zeros to this many digits

    std::string SlotName(int slot) const;
};

inline constexpr SlotBlockNames kIfsNames{"IFS", {"IFS_CenterX", "IFS_CenterY", "IFS_CenterZ"}, "IFS_P", 1};
inline constexpr SlotBlockNames kAtomNames{
    "ATOMIC", {"Atom_CenterX", "Atom_CenterY", "Atom_CenterZ"}, "Atom_P", 2};

template <typename Type>
auto IfsView(Type& type) {
    auto& b = type.Ifs;
    using Int = std::remove_reference_t<decltype((b.IFS_Points))>;
    return SlotBlockView<Int>{
        &b.IFS_Points,
        {&b.IFS_CenterX, &b.IFS_CenterY, &b.IFS_CenterZ},
        {b.PointLocX.data(), b.PointLocY.data(), b.PointLocZ.data(), b.PointScale.data(), b.PointAxis.data(),
         b.PointAngle.data(), b.PointRelPct.data()},
        kIfsPointCount};
}

template <typename Type>
auto AtomView(Type& type) {
    auto& b = type.Molecule;
    using Int = std::remove_reference_t<decltype((b.Atoms))>;
    return SlotBlockView<Int>{&b.Atoms,
                              {&b.Atom_CenterX, &b.Atom_CenterY, &b.Atom_CenterZ},
                              {b.AtomElement.data(), b.AtomX.data(), b.AtomY.data(), b.AtomZ.data(),
                               b.AtomType.data(), b.AtomRadius.data(), b.AtomSymRadius.data()},
                              kAtomCount};
}

// The slots in use: the count, but never more than the block holds and never below 0.
template <typename Int>
int SlotsInUse(const SlotBlockView<Int>& view) {
    const int count = *view.count;
    return count < 0 ? 0 : (count > view.capacity ? view.capacity : count);
}

}  // namespace orv::settings
