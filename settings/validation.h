// Record validation. Every out-of-range stored field of one galaxy type or composite is
// replaced by the nearer bound, in place; nothing is reported and nothing rejected.
//
// The ranges are data: a galaxy type's in its field rows (settings/galaxy_type_fields.h), the
// attractor points', the atoms' and the composite's in the tables below; one clamp routine walks
// them. Windows take their ranges from the same rows (through `GalaxyTypeFieldRange` or directly),
// so a field's range is written down once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/galaxy_type_fields.h"

namespace orv::settings {

// A stored field of Record with fixed bounds.
template <typename Record, typename T>
struct FieldRange {
    std::string_view name;
    T Record::*member;
    Range<T> range;
};

// A stored array field of Record whose bounds apply to every slot in use (points, atoms, members).
template <typename Record, typename T, std::size_t N>
struct SlotRange {
    std::string_view name;
    std::array<T, N> Record::*member;
    Range<T> range;
};

// The attractor points: the count and centre, then each point in use.
inline constexpr std::array<FieldRange<IfsBlock, Integer>, 4> kIfsRanges{{
    {"IFS_Points", &IfsBlock::IFS_Points, {0, kIfsPointCount}},
    {"IFS_CenterX", &IfsBlock::IFS_CenterX, {0, 9999}},
    {"IFS_CenterY", &IfsBlock::IFS_CenterY, {0, 9999}},
    {"IFS_CenterZ", &IfsBlock::IFS_CenterZ, {0, 9999}},
}};
inline constexpr std::array<SlotRange<IfsBlock, Integer, kIfsPointCount>, 7> kIfsPointRanges{{
    {"PointLocX", &IfsBlock::PointLocX, {0, 9999}},
    {"PointLocY", &IfsBlock::PointLocY, {0, 9999}},
    {"PointLocZ", &IfsBlock::PointLocZ, {0, 9999}},
    {"PointScale", &IfsBlock::PointScale, {0, 100}},
    {"PointAxis", &IfsBlock::PointAxis, {0, 2}},
    {"PointAngle", &IfsBlock::PointAngle, {0, 360}},
    {"PointRelPct", &IfsBlock::PointRelPct, {0, 9999}},
}};

// The atoms: the count and centre, then each atom in use; an atom of a lattice structure type
// (6 to 11) then has `AtomX`, its points per edge, clamped again to 1 to 99.
inline constexpr std::array<FieldRange<MoleculeBlock, Integer>, 4> kMoleculeRanges{{
    {"Atoms", &MoleculeBlock::Atoms, {0, kAtomCount}},
    {"Atom_CenterX", &MoleculeBlock::Atom_CenterX, {0, 9999}},
    {"Atom_CenterY", &MoleculeBlock::Atom_CenterY, {0, 9999}},
    {"Atom_CenterZ", &MoleculeBlock::Atom_CenterZ, {0, 9999}},
}};
inline constexpr std::array<SlotRange<MoleculeBlock, Integer, kAtomCount>, 8> kAtomRanges{{
    {"AtomElement", &MoleculeBlock::AtomElement, {1, 17}},
    {"AtomType", &MoleculeBlock::AtomType, {0, 11}},
    {"AtomX", &MoleculeBlock::AtomX, {0, 9999}},
    {"AtomY", &MoleculeBlock::AtomY, {0, 9999}},
    {"AtomZ", &MoleculeBlock::AtomZ, {0, 9999}},
    {"AtomPoints", &MoleculeBlock::AtomPoints, {1, 100}},
    {"AtomRadius", &MoleculeBlock::AtomRadius, {0, 9999}},
    {"AtomSymRadius", &MoleculeBlock::AtomSymRadius, {0, 9999}},
}};
inline constexpr Range<Integer> kLatticeAtomTypes{6, 11};
inline constexpr Range<Integer> kLatticeAtomX{1, 99};

// The composite: weight and member count (0 to 49, although 50 member slots exist), then each
// member in use.
inline constexpr std::array<FieldRange<CompositeGalaxy, Integer>, 2> kCompositeRanges{{
    {"CompGalPct", &CompositeGalaxy::CompGalPct, {0, 9999}},
    {"CompGalCount", &CompositeGalaxy::CompGalCount, {0, 49}},
}};
inline constexpr SlotRange<CompositeGalaxy, Integer, kCompositeMemberSlots> kCompositeMemberRange{
    "CompGalType", &CompositeGalaxy::CompGalType, {0, kUserGalaxyTypes - 1}};

// Clamps galaxy type `index` (0 to 49) of tables in place and resets `RibbonPhase`, `SpinPhase`
// and `OrbitPhase` to 0. Returns false and changes nothing for any other index (entries 50 to 65
// stand for composites and are never validated).
bool ValidateGalaxyType(SettingsTables& tables, Integer index);
// The same for one record.
void ValidateGalaxyType(GalaxyType& type);

// Clamps composite `index` (0 to 15) of tables in place; false and nothing changed for any other.
bool ValidateComposite(SettingsTables& tables, Integer index);
void ValidateComposite(CompositeGalaxy& composite);

// The bounds validation gives a galaxy-type field, named as in the record, for a style (clamped to
// 0 to 9): its row's column for that style, and the fixed bounds of the attractor points and atoms
// and their slots (for `AtomX` the general 0 to 9999; an atom of a lattice type takes
// kLatticeAtomX). Nothing for a field validation leaves.
std::optional<Range<double>> GalaxyTypeFieldRange(std::string_view name, Integer style = 0);

}  // namespace orv::settings
