// Record validation. Every out-of-range stored field of one galaxy type or composite is
// replaced by the nearer bound, in place; nothing is reported and nothing rejected.
//
// The ranges are data: the tables below list every clamped field, in the order validation applies
// them, and one clamp routine walks them. Windows take their ranges from the same tables (through
// `GalaxyTypeFieldRange` or directly), so a field's range is written down once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "settings/galaxy_type.h"

namespace orv::settings {

// Bounds of a value, both inclusive, lo not above hi.
template <typename T>
struct Range {
    T lo;
    T hi;
};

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

// The style bounds table: for the four fields whose meaning depends on `GalStyle`, the lower and
// upper bound in each style's column (0 standard to 9 user-defined molecule, GalaxyStyle).
inline constexpr Range<Integer> kGalStyleRange{0, kGalaxyStyleCount - 1};

enum class StyleBound { RadSegs, RadFill, RadBands, RadBFill };

struct StyleBoundsRow {
    std::string_view name;
    std::array<Integer, kGalaxyStyleCount> lower;
    std::array<Integer, kGalaxyStyleCount> upper;
};

// Rows in the order of `StyleBound`. The style-4 (nebula) uppers of RadSegs and RadFill, 20 and
// 9999, are the bounds of `CP_Points` and `CP_Steps`, which the properties window shows in those two
// fields for a nebula; validation applies them to RadSegs and RadFill all the same.
// clang-format off
inline constexpr std::array<StyleBoundsRow, 4> kStyleBounds{{
    //            lower, style 0 to 9              upper, style 0 to 9
    {"RadSegs",  {1, 1, 4, 4, 1, 1, 1, 1, 1, 1}, {99,  99, 10,  10,   20,  99,  99,  99,  99,  99}},
    {"RadFill",  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 100, 100, 100, 9999, 100, 100, 100, 100, 100}},
    {"RadBands", {1, 0, 1, 0, 1, 1, 1, 1, 1, 1}, {99,  360, 99,  100, 99,   99,  99,  99,  99,  99}},
    {"RadBFill", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 100, 100, 100, 100,  100, 100, 999, 100, 100}},
}};
// clang-format on

// The bounds of one style-bounds row for a style; the style is first clamped to 0..9, as validation
// does with `GalStyle`.
Range<Integer> StyleBounds(StyleBound row, Integer style);

// A galaxy-type field bounded by a row of the style bounds table. An Integer field is clamped; a
// Single field (RadFill, RadBFill) is first rounded to a whole number, halves to even.
template <typename T>
struct StyleRange {
    T GalaxyType::*member;
    StyleBound row;
};

using GalaxyTypeRange = std::variant<FieldRange<GalaxyType, Integer>, FieldRange<GalaxyType, Long>,
                                     FieldRange<GalaxyType, Single>, StyleRange<Integer>, StyleRange<Single>>;

// The name of a galaxy-type range entry as the record declares it.
constexpr std::string_view RangeName(const GalaxyTypeRange& entry) {
    return std::visit(
        [](const auto& f) -> std::string_view {
            if constexpr (requires { f.name; })
                return f.name;
            else
                return kStyleBounds[static_cast<std::size_t>(f.row)].name;
        },
        entry);
}

// The record-level fields of a galaxy type, in the order of validation steps 1 to 10 and 12 (the
// style fields of steps 5 to 7 among them; `GalStyle` at step 9, where it takes the clamped style).
inline constexpr std::array<GalaxyTypeRange, 57> kGalaxyTypeRanges{{
    // 1. Universe weight.
    FieldRange<GalaxyType, Integer>{"UniGalPct", &GalaxyType::UniGalPct, {0, 9999}},
    // 2. Palette.
    FieldRange<GalaxyType, Integer>{"HueRed", &GalaxyType::HueRed, {0, 100}},
    FieldRange<GalaxyType, Integer>{"HueGrn", &GalaxyType::HueGrn, {0, 100}},
    FieldRange<GalaxyType, Integer>{"HueBlu", &GalaxyType::HueBlu, {0, 100}},
    FieldRange<GalaxyType, Integer>{"HueBase", &GalaxyType::HueBase, {0, 100}},
    FieldRange<GalaxyType, Integer>{"HueBlend", &GalaxyType::HueBlend, {1, 60}},
    // 3. Size, speed and distance.
    FieldRange<GalaxyType, Long>{"Radius", &GalaxyType::Radius, {1, 30000}},
    FieldRange<GalaxyType, Long>{"Rotation", &GalaxyType::Rotation, {0, 30000}},
    FieldRange<GalaxyType, Long>{"Distance", &GalaxyType::Distance, {0, 30000}},
    // 5 to 7. By style.
    StyleRange<Integer>{&GalaxyType::RadSegs, StyleBound::RadSegs},
    StyleRange<Single>{&GalaxyType::RadFill, StyleBound::RadFill},
    StyleRange<Integer>{&GalaxyType::RadBands, StyleBound::RadBands},
    StyleRange<Single>{&GalaxyType::RadBFill, StyleBound::RadBFill},
    // 8. New stars, novas, pulsars, comets, shape.
    FieldRange<GalaxyType, Integer>{"NewFreq", &GalaxyType::NewFreq, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"NewFrames", &GalaxyType::NewFrames, {0, 99}},
    FieldRange<GalaxyType, Integer>{"NewExtMult", &GalaxyType::NewExtMult, {1, 9999}},
    FieldRange<GalaxyType, Integer>{"NovaFreq", &GalaxyType::NovaFreq, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"NovaFrames", &GalaxyType::NovaFrames, {1, 999}},
    FieldRange<GalaxyType, Integer>{"NovaExtMult", &GalaxyType::NovaExtMult, {1, 9999}},
    FieldRange<GalaxyType, Integer>{"PulsarFreq", &GalaxyType::PulsarFreq, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"PulsarDepth", &GalaxyType::PulsarDepth, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"PulsarShape", &GalaxyType::PulsarShape, {0, 4}},
    FieldRange<GalaxyType, Integer>{"PulsarCycles", &GalaxyType::PulsarCycles, {1, 99}},
    FieldRange<GalaxyType, Integer>{"PulsarFrames", &GalaxyType::PulsarFrames, {1, 99}},
    FieldRange<GalaxyType, Integer>{"PulsarMinExt", &GalaxyType::PulsarMinExt, {1, 9999}},
    FieldRange<GalaxyType, Integer>{"PulsarMaxExt", &GalaxyType::PulsarMaxExt, {1, 9999}},
    FieldRange<GalaxyType, Integer>{"CometFreq", &GalaxyType::CometFreq, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"CometStars", &GalaxyType::CometStars, {1, 999}},
    FieldRange<GalaxyType, Integer>{"CometOrbit", &GalaxyType::CometOrbit, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"CometSpeed", &GalaxyType::CometSpeed, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"CometSWind", &GalaxyType::CometSWind, {0, 9999}},
    FieldRange<GalaxyType, Single>{"CometSPersist", &GalaxyType::CometSPersist, {0.1f, 0.9999f}},
    FieldRange<GalaxyType, Single>{"CometCPersist", &GalaxyType::CometCPersist, {0.1f, 0.9999f}},
    FieldRange<GalaxyType, Integer>{"HWC_Start", &GalaxyType::HWC_Start, {0, 999}},
    FieldRange<GalaxyType, Integer>{"HWC_End", &GalaxyType::HWC_End, {0, 999}},
    FieldRange<GalaxyType, Single>{"HWC_Inc", &GalaxyType::HWC_Inc, {0.0f, 1.0f}},
    FieldRange<GalaxyType, Single>{"GHW_Ratio", &GalaxyType::GHW_Ratio, {0.0f, 99.9f}},
    FieldRange<GalaxyType, Single>{"RadiusExp", &GalaxyType::RadiusExp, {0.0f, 99.9f}},
    FieldRange<GalaxyType, Single>{"HeightExp", &GalaxyType::HeightExp, {0.0f, 99.9f}},
    FieldRange<GalaxyType, Single>{"AngleTilt", &GalaxyType::AngleTilt, {0.0f, 360.0f}},
    FieldRange<GalaxyType, Single>{"AngleTInc", &GalaxyType::AngleTInc, {0.0f, 360.0f}},
    FieldRange<GalaxyType, Single>{"HWheelInc", &GalaxyType::HWheelInc, {0.0f, 360.0f}},
    FieldRange<GalaxyType, Long>{"ColorMult", &GalaxyType::ColorMult, {0, 30000}},
    // 9. Style, plane, hue computation, hue start, profile.
    FieldRange<GalaxyType, Integer>{"GalStyle", &GalaxyType::GalStyle, kGalStyleRange},
    FieldRange<GalaxyType, Integer>{"AxisPlane", &GalaxyType::AxisPlane, {0, 1}},
    FieldRange<GalaxyType, Integer>{"ColorComp", &GalaxyType::ColorComp, {0, 6}},
    FieldRange<GalaxyType, Integer>{"HueStart", &GalaxyType::HueStart, {0, 359}},
    FieldRange<GalaxyType, Integer>{"Profile", &GalaxyType::Profile, {0, 6}},
    // 10. Nebula.
    FieldRange<GalaxyType, Integer>{"CP_Points", &GalaxyType::CP_Points, {1, 20}},
    FieldRange<GalaxyType, Integer>{"CP_Steps", &GalaxyType::CP_Steps, {0, 9999}},
    FieldRange<GalaxyType, Integer>{"CP_B_Pts", &GalaxyType::CP_B_Pts, {1, 99}},
    FieldRange<GalaxyType, Integer>{"CP_B_Exp", &GalaxyType::CP_B_Exp, {0, 100}},
    FieldRange<GalaxyType, Integer>{"CP_B_Spd", &GalaxyType::CP_B_Spd, {0, 999}},
    FieldRange<GalaxyType, Integer>{"CP_Close", &GalaxyType::CP_Close, {0, 1}},
    FieldRange<GalaxyType, Integer>{"CP_AdvHW", &GalaxyType::CP_AdvHW, {0, 1}},
    // 12. (After step 11 resets `RibbonPhase`.) Quasar and graviton force, levels.
    FieldRange<GalaxyType, Single>{"QG_Force", &GalaxyType::QG_Force, {0.0f, 99.9f}},
    FieldRange<GalaxyType, Integer>{"StdLevels", &GalaxyType::StdLevels, {1, kMaxLevels}},
}};

// 13. The attractor points: the count and centre, then each point in use.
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

// 14. The atoms: the count and centre, then each atom in use; an atom of a lattice structure type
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
// 0 to 9): the style's column for RadSegs, RadFill, RadBands and RadBFill, the fixed bounds for the
// other fields and for the slots of the attractor points and atoms (for `AtomX` the general
// 0 to 9999; an atom of a lattice type takes kLatticeAtomX). Nothing for a field validation leaves.
std::optional<Range<double>> GalaxyTypeFieldRange(std::string_view name, Integer style = 0);

}  // namespace orv::settings
