#include "settings/validation.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "settings/numeric.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

// The loops below index the slot arrays by the clamped counts; these keep the count ranges within
// the arrays, so no count taken from data can reach past a slot array.
static_assert(kIfsRanges[0].name == "IFS_Points" && kIfsRanges[0].range.lo >= 0 &&
              kIfsRanges[0].range.hi <= kIfsPointCount);
static_assert(kMoleculeRanges[0].name == "Atoms" && kMoleculeRanges[0].range.lo >= 0 &&
              kMoleculeRanges[0].range.hi <= kAtomCount);
static_assert(kCompositeRanges[1].name == "CompGalCount" && kCompositeRanges[1].range.lo >= 0 &&
              kCompositeRanges[1].range.hi <= kCompositeMemberSlots);

constexpr Integer Clamp(Integer value, Range<Integer> r) {
    return ClampInt(value, r.lo, r.hi);
}

// RadFill and RadBFill: rounded to a whole number (halves to even), clamped, stored as a float.
// The rounding stays in double, so a value beyond 16 bits is clamped like any other and nothing
// converts out of range; a NaN, which no rounding can make whole, takes the lower bound.
Single ClampWhole(Single value, Range<Integer> r) {
    const double whole = NearestValue(value);
    if (whole < r.lo || std::isnan(whole)) return r.lo;
    if (whole > r.hi) return r.hi;
    return static_cast<Single>(whole);
}

// The one clamp routine of a galaxy type's field rows, for the style whose column bounds them.
void ClampField(GalaxyType& type, const GalaxyTypeField& row, Integer style) {
    if (!row.range.bounded()) return;
    const Range<double> r = row.range.For(style);
    const bool byStyle = row.range.kind == FieldBounds::Kind::ByStyle;
    std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Integer>)
                *value = ClampInt(*value, static_cast<Integer>(r.lo), static_cast<Integer>(r.hi));
            else if constexpr (std::is_same_v<T, Long>)
                *value = ClampLong(*value, static_cast<Long>(r.lo), static_cast<Long>(r.hi));
            else if constexpr (std::is_same_v<T, Single>)
                *value = byStyle
                             ? ClampWhole(*value, {static_cast<Integer>(r.lo), static_cast<Integer>(r.hi)})
                             : ClampSingle(*value, static_cast<Single>(r.lo), static_cast<Single>(r.hi));
        },
        row.field(type));
}

template <typename Record, typename T, std::size_t N>
void ClampFields(Record& record, const std::array<FieldRange<Record, T>, N>& ranges) {
    for (const auto& f : ranges) record.*f.member = Clamp(record.*f.member, f.range);
}

template <typename Record, typename T, std::size_t N>
void ClampSlot(Record& record, const SlotRange<Record, T, N>& f, int slot) {
    auto& value = (record.*f.member)[static_cast<std::size_t>(slot)];
    value = Clamp(value, f.range);
}

// The slots in use: 0 to count - 1, with count held inside the array by the clamps above.
template <std::size_t N>
int SlotsInUse(Integer count) {
    return std::clamp<int>(count, 0, static_cast<int>(N));
}

void ValidateAttractorPoints(IfsBlock& ifs) {
    ClampFields(ifs, kIfsRanges);
    const int points = SlotsInUse<kIfsPointCount>(ifs.IFS_Points);
    for (int p = 0; p < points; ++p)
        for (const auto& f : kIfsPointRanges) ClampSlot(ifs, f, p);
}

void ValidateAtoms(MoleculeBlock& molecule) {
    ClampFields(molecule, kMoleculeRanges);
    const int atoms = SlotsInUse<kAtomCount>(molecule.Atoms);
    for (int a = 0; a < atoms; ++a) {
        for (const auto& f : kAtomRanges) ClampSlot(molecule, f, a);
        const auto slot = static_cast<std::size_t>(a);
        const Integer structure = molecule.AtomType[slot];
        if (structure >= kLatticeAtomTypes.lo && structure <= kLatticeAtomTypes.hi)
            molecule.AtomX[slot] = Clamp(molecule.AtomX[slot], kLatticeAtomX);
    }
}

template <typename T>
Range<double> AsDouble(Range<T> r) {
    return {static_cast<double>(r.lo), static_cast<double>(r.hi)};
}

}  // namespace

void ValidateGalaxyType(GalaxyType& type) {
    // Each clamp sets its own field only, so the rows are walked in their stored order. The style
    // that selects the column of the style-bound fields is read before the walk; `GalStyle` itself
    // is clamped from its own row.
    const Integer style = type.GalStyle;
    for (const GalaxyTypeField& row : kGalaxyTypeFields) ClampField(type, row, style);
    type.RibbonPhase = 0;
    ValidateAttractorPoints(type.Ifs);
    ValidateAtoms(type.Molecule);
    type.SpinPhase = 0;
    type.OrbitPhase = 0;
}

bool ValidateGalaxyType(SettingsTables& tables, Integer index) {
    if (index < 0 || index >= kUserGalaxyTypes) return false;
    ValidateGalaxyType(tables.GalaxyTypes[static_cast<std::size_t>(index)]);
    return true;
}

void ValidateComposite(CompositeGalaxy& composite) {
    ClampFields(composite, kCompositeRanges);
    const int members = SlotsInUse<kCompositeMemberSlots>(composite.CompGalCount);
    for (int k = 0; k < members; ++k) ClampSlot(composite, kCompositeMemberRange, k);
}

bool ValidateComposite(SettingsTables& tables, Integer index) {
    if (index < 0 || index >= kCompositeCount) return false;
    ValidateComposite(tables.Composites[static_cast<std::size_t>(index)]);
    return true;
}

std::optional<Range<double>> GalaxyTypeFieldRange(std::string_view name, Integer style) {
    if (const GalaxyTypeField* row = FindGalaxyTypeField(name); row != nullptr && row->range.bounded())
        return row->range.For(style);
    const auto find = [name](const auto& table) -> std::optional<Range<double>> {
        for (const auto& f : table)
            if (f.name == name) return AsDouble(f.range);
        return std::nullopt;
    };
    if (auto r = find(kIfsRanges)) return r;
    if (auto r = find(kIfsPointRanges)) return r;
    if (auto r = find(kMoleculeRanges)) return r;
    if (auto r = find(kAtomRanges)) return r;
    return std::nullopt;
}

}  // namespace orv::settings
