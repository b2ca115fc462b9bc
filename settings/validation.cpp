#include "settings/validation.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// Step 11 (the `RibbonPhase` reset) falls between steps 10 and 12 of the table.
constexpr std::size_t FirstStep12Entry() {
    for (std::size_t i = 0; i < kGalaxyTypeRanges.size(); ++i)
        if (RangeName(kGalaxyTypeRanges[i]) == "QG_Force") return i;
    return kGalaxyTypeRanges.size();
}

constexpr Integer Clamp(Integer value, Range<Integer> r) {
    return ClampInt(value, r.lo, r.hi);
}
constexpr Long Clamp(Long value, Range<Long> r) {
    return ClampLong(value, r.lo, r.hi);
}
constexpr Single Clamp(Single value, Range<Single> r) {
    return ClampSingle(value, r.lo, r.hi);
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

// The one clamp routine: every entry of the galaxy-type table goes through here.
struct ApplyRange {
    GalaxyType& type;
    Integer style;

    template <typename T>
    void operator()(const FieldRange<GalaxyType, T>& f) const {
        type.*f.member = Clamp(type.*f.member, f.range);
    }
    void operator()(const StyleRange<Integer>& f) const {
        type.*f.member = Clamp(type.*f.member, StyleBounds(f.row, style));
    }
    void operator()(const StyleRange<Single>& f) const {
        type.*f.member = ClampWhole(type.*f.member, StyleBounds(f.row, style));
    }
};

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

Range<Integer> StyleBounds(StyleBound row, Integer style) {
    const auto& bounds = kStyleBounds[static_cast<std::size_t>(row)];
    const auto column = static_cast<std::size_t>(Clamp(style, kGalStyleRange));
    return {bounds.lower[column], bounds.upper[column]};
}

void ValidateGalaxyType(GalaxyType& type) {
    constexpr std::size_t step12 = FirstStep12Entry();
    static_assert(step12 < kGalaxyTypeRanges.size());
    const std::span<const GalaxyTypeRange> ranges(kGalaxyTypeRanges);

    // Step 4: the style that selects the column of the style bounds, read before the walk (steps 1
    // to 3 leave `GalStyle` alone); `GalStyle` itself takes it at step 9, from its own entry.
    const ApplyRange apply{type, Clamp(type.GalStyle, kGalStyleRange)};
    for (const auto& entry : ranges.first(step12)) std::visit(apply, entry);    // steps 1 to 10
    type.RibbonPhase = 0;                                                       // step 11
    for (const auto& entry : ranges.subspan(step12)) std::visit(apply, entry);  // step 12
    ValidateAttractorPoints(type.Ifs);                                          // step 13
    ValidateAtoms(type.Molecule);                                               // step 14
    type.SpinPhase = 0;                                                         // step 15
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
    for (const auto& entry : kGalaxyTypeRanges) {
        if (RangeName(entry) != name) continue;
        return std::visit(
            [style](const auto& f) -> Range<double> {
                if constexpr (requires { f.range; })
                    return AsDouble(f.range);
                else
                    return AsDouble(StyleBounds(f.row, style));
            },
            entry);
    }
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
