// The stored fields of a galaxy type, one row each: the value name in the store and a template, the
// record's field (its type is the field's kind), the default, and the range validation keeps it in,
// per style where the style changes it. The registry and template readers and writers, validation,
// and every window that shows a field's range (the galaxy-type page's captions and bounds, the copy
// frame's bounds and labels, the editors' boxes) read these rows; a range is written only here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/record_persistence_table.h"

namespace orv::settings {

// Bounds of a value, both inclusive, lo not above hi.
template <typename T>
struct Range {
    T lo;
    T hi;
};

// The range of a field in each style's column (0 standard to 9 user-defined molecule,
// GalaxyStyle). A field whose range does not follow the style has the same bounds in every column.
// A range that follows the style has whole bounds; a single-precision field under it is rounded to
// a whole number before its clamp.
struct FieldBounds {
    enum class Kind : std::uint8_t { None, Fixed, ByStyle };
    Kind kind = Kind::None;
    std::array<double, kGalaxyStyleCount> lo{};
    std::array<double, kGalaxyStyleCount> hi{};

    constexpr bool bounded() const { return kind != Kind::None; }
    // The bounds for a style; the style is first clamped to 0..9, as validation does with `GalStyle`.
    constexpr Range<double> For(Integer style) const {
        const int column = style < 0 ? 0 : (style >= kGalaxyStyleCount ? kGalaxyStyleCount - 1 : style);
        return {lo[static_cast<std::size_t>(column)], hi[static_cast<std::size_t>(column)]};
    }
};

struct GalaxyTypeField : RecordValue<GalaxyType> {
    std::string_view fieldName;  // the record's field, as validation and the windows name it
    FieldBounds range;
};

namespace galaxy_type_columns {
template <auto Member>
FieldPtr Field(GalaxyType& type) {
    return &(type.*Member);
}
template <auto Block, auto Member>
FieldPtr BlockField(GalaxyType& type) {
    return &((type.*Block).*Member);
}
// A bound as the field holds it: bounds are kept at single precision, so that a single field's
// bounds are exactly the numbers its clamp compares with (whole bounds are exact either way).
constexpr double AsStored(double v) {
    return static_cast<double>(static_cast<Single>(v));
}
constexpr FieldBounds In(double lo, double hi) {
    FieldBounds b{FieldBounds::Kind::Fixed, {}, {}};
    for (std::size_t s = 0; s < b.lo.size(); ++s) {
        b.lo[s] = AsStored(lo);
        b.hi[s] = AsStored(hi);
    }
    return b;
}
using StyleColumn = std::array<double, kGalaxyStyleCount>;
constexpr FieldBounds ByStyle(StyleColumn lo, StyleColumn hi) {
    return {FieldBounds::Kind::ByStyle, lo, hi};
}
inline constexpr FieldBounds kUnbounded{};
}  // namespace galaxy_type_columns

inline constexpr int kGalaxyTypeFieldCount = 65;

// In the order of a template section; the last two are the point and atom counts, whose range is
// their block's (kIfsRanges, kMoleculeRanges in settings/validation.h). The name's default is formed
// from the type's index.
// clang-format off
inline constexpr std::array<GalaxyTypeField, kGalaxyTypeFieldCount> kGalaxyTypeFields = [] {
    using namespace galaxy_type_columns;
    using G = GalaxyType;
    using R = RecordValue<GalaxyType>;
    return std::array<GalaxyTypeField, kGalaxyTypeFieldCount>{{
    // {stored name, template name, field, default, "0" in front in a template}, field name, range
    {R{"_UniGalName", {}, &Field<&G::UniGalName>, 0, false},          "UniGalName",    kUnbounded},
    {R{"_UniGalPct", {}, &Field<&G::UniGalPct>, 0, true},             "UniGalPct",     In(0, 9999)},
    {R{"Galaxy_HueRed", {}, &Field<&G::HueRed>, 100, false},          "HueRed",        In(0, 100)},
    {R{"Galaxy_HueGrn", {}, &Field<&G::HueGrn>, 100, false},          "HueGrn",        In(0, 100)},
    {R{"Galaxy_HueBlu", {}, &Field<&G::HueBlu>, 100, false},          "HueBlu",        In(0, 100)},
    {R{"Galaxy_HueBase", {}, &Field<&G::HueBase>, 0, false},          "HueBase",       In(0, 100)},
    {R{"Galaxy_HueBlend", {}, &Field<&G::HueBlend>, 60, false},       "HueBlend",      In(1, 60)},
    {R{"Galaxy_Radius", {}, &Field<&G::Radius>, 300, false},          "Radius",        In(1, 30000)},
    {R{"Galaxy_Rotation", {}, &Field<&G::Rotation>, 500, false},      "Rotation",      In(0, 30000)},
    {R{"Galaxy_Distance", {}, &Field<&G::Distance>, 400, false},      "Distance",      In(0, 30000)},
    // The four fields whose meaning follows the style. The nebula's (style 4) uppers of RadSegs and
    // RadFill, 20 and 9999, are the bounds of `CP_Points` and `CP_Steps`, which the properties
    // window shows in those two fields' boxes for a nebula; validation applies them to RadSegs and
    // RadFill all the same.
    //                                                                                style 0 to 9
    {R{"Galaxy_RadSegs", {}, &Field<&G::RadSegs>, 1, false},          "RadSegs",
        ByStyle({1, 1, 4, 4, 1, 1, 1, 1, 1, 1}, {99, 99, 10, 10, 20, 99, 99, 99, 99, 99})},
    {R{"Galaxy_RadFill", {}, &Field<&G::RadFill>, 100, false},        "RadFill",
        ByStyle({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 100, 100, 100, 9999, 100, 100, 100, 100, 100})},
    {R{"Galaxy_RadBands", {}, &Field<&G::RadBands>, 1, false},        "RadBands",
        ByStyle({1, 0, 1, 0, 1, 1, 1, 1, 1, 1}, {99, 360, 99, 100, 99, 99, 99, 99, 99, 99})},
    {R{"Galaxy_RadBFill", {}, &Field<&G::RadBFill>, 100, false},      "RadBFill",
        ByStyle({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 100, 100, 100, 100, 100, 100, 999, 100, 100})},
    {R{"Galaxy_ColorMult", {}, &Field<&G::ColorMult>, 1800, false},   "ColorMult",     In(0, 30000)},
    {R{"Galaxy_NewFreq", {}, &Field<&G::NewFreq>, 400, false},        "NewFreq",       In(0, 9999)},
    {R{"Galaxy_NewFrames", {}, &Field<&G::NewFrames>, 8, false},      "NewFrames",     In(0, 99)},
    {R{"Galaxy_NewExtMult", {}, &Field<&G::NewExtMult>, 100, false},  "NewExtMult",    In(1, 9999)},
    {R{"Galaxy_NovaFreq", {}, &Field<&G::NovaFreq>, 320, false},      "NovaFreq",      In(0, 9999)},
    {R{"Galaxy_NovaFrames", {}, &Field<&G::NovaFrames>, 30, false},   "NovaFrames",    In(1, 999)},
    {R{"Galaxy_NovaExtMult", {}, &Field<&G::NovaExtMult>, 600, false}, "NovaExtMult",  In(1, 9999)},
    {R{"Galaxy_PulsarFreq", {}, &Field<&G::PulsarFreq>, 0, false},    "PulsarFreq",    In(0, 9999)},
    {R{"Galaxy_PulsarDepth", {}, &Field<&G::PulsarDepth>, 100, false}, "PulsarDepth",  In(0, 9999)},
    {R{"Galaxy_PulsarCycles", {}, &Field<&G::PulsarCycles>, 1, false}, "PulsarCycles", In(1, 99)},
    {R{"Galaxy_PulsarFrames", {}, &Field<&G::PulsarFrames>, 40, false}, "PulsarFrames", In(1, 99)},
    {R{"Galaxy_PulsarMinExt", {}, &Field<&G::PulsarMinExt>, 50, false}, "PulsarMinExt", In(1, 9999)},
    {R{"Galaxy_PulsarMaxExt", {}, &Field<&G::PulsarMaxExt>, 1000, false}, "PulsarMaxExt", In(1, 9999)},
    {R{"Galaxy_PulsarShape", {}, &Field<&G::PulsarShape>, 0, false},  "PulsarShape",   In(0, 4)},
    {R{"Galaxy_CometFreq", {}, &Field<&G::CometFreq>, 400, false},    "CometFreq",     In(0, 9999)},
    {R{"Galaxy_CometStars", {}, &Field<&G::CometStars>, 60, false},   "CometStars",    In(1, 999)},
    {R{"Galaxy_CometOrbit", {}, &Field<&G::CometOrbit>, 100, false},  "CometOrbit",    In(0, 9999)},
    {R{"Galaxy_CometSpeed", {}, &Field<&G::CometSpeed>, 50, false},   "CometSpeed",    In(0, 9999)},
    {R{"Galaxy_CometSWind", {}, &Field<&G::CometSWind>, 200, false},  "CometSWind",    In(0, 9999)},
    {R{"Galaxy_CometSPersist", {}, &Field<&G::CometSPersist>, 0.95, false}, "CometSPersist", In(0.1, 0.9999)},
    {R{"Galaxy_CometCPersist", {}, &Field<&G::CometCPersist>, 0.9975, false}, "CometCPersist", In(0.1, 0.9999)},
    {R{"Galaxy_HWC_Start", {}, &Field<&G::HWC_Start>, 140, false},    "HWC_Start",     In(0, 999)},
    {R{"Galaxy_HWC_End", {}, &Field<&G::HWC_End>, 220, false},        "HWC_End",       In(0, 999)},
    {R{"Galaxy_HWC_Inc", {}, &Field<&G::HWC_Inc>, 0, false},          "HWC_Inc",       In(0, 1)},
    {R{"Galaxy_GHW_Ratio", {}, &Field<&G::GHW_Ratio>, 0.3, false},    "GHW_Ratio",     In(0, 99.9)},
    {R{"Galaxy_RadiusExp", {}, &Field<&G::RadiusExp>, 1.15, false},   "RadiusExp",     In(0, 99.9)},
    {R{"Galaxy_HeightExp", {}, &Field<&G::HeightExp>, 2, false},      "HeightExp",     In(0, 99.9)},
    {R{"Galaxy_AngleTilt", {}, &Field<&G::AngleTilt>, 170, false},    "AngleTilt",     In(0, 360)},
    {R{"Galaxy_AngleTInc", {}, &Field<&G::AngleTInc>, 0, false},      "AngleTInc",     In(0, 360)},
    {R{"Galaxy_HWheelInc", {}, &Field<&G::HWheelInc>, 0.005, false},  "HWheelInc",     In(0, 360)},
    {R{"Galaxy_GalStyle", {}, &Field<&G::GalStyle>, 0, false},        "GalStyle",      In(0, kGalaxyStyleCount - 1)},
    {R{"Galaxy_AxisPlane", {}, &Field<&G::AxisPlane>, 0, false},      "AxisPlane",     In(0, 1)},
    {R{"Galaxy_ColorComp", {}, &Field<&G::ColorComp>, 3, false},      "ColorComp",     In(0, 6)},
    {R{"Galaxy_HueStart", {}, &Field<&G::HueStart>, 240, false},      "HueStart",      In(0, 359)},
    {R{"Galaxy_Profile", {}, &Field<&G::Profile>, 0, false},          "Profile",       In(0, 6)},
    {R{"Galaxy_CP_Points", {}, &Field<&G::CP_Points>, 8, false},      "CP_Points",     In(1, 20)},
    {R{"Galaxy_CP_Steps", {}, &Field<&G::CP_Steps>, 500, false},      "CP_Steps",      In(0, 9999)},
    {R{"Galaxy_CP_B_Pts", {}, &Field<&G::CP_B_Pts>, 1, false},        "CP_B_Pts",      In(1, 99)},
    {R{"Galaxy_CP_B_Exp", {}, &Field<&G::CP_B_Exp>, 100, false},      "CP_B_Exp",      In(0, 100)},
    {R{"Galaxy_CP_B_Spd", {}, &Field<&G::CP_B_Spd>, 0, false},        "CP_B_Spd",      In(0, 999)},
    {R{"Galaxy_CP_Close", {}, &Field<&G::CP_Close>, 1, false},        "CP_Close",      In(0, 1)},
    {R{"Galaxy_CP_AdvHW", {}, &Field<&G::CP_AdvHW>, 0, false},        "CP_AdvHW",      In(0, 1)},
    {R{"Galaxy_QG_Force", {}, &Field<&G::QG_Force>, 5, false},        "QG_Force",      In(0, 99.9)},
    {R{"Galaxy_StdLevels", {}, &Field<&G::StdLevels>, 1, false},      "StdLevels",     In(1, kMaxLevels)},
    // The level details that validation leaves alone.
    {R{"Galaxy_StdLevDRad", {}, &Field<&G::StdLevDRad>, 300, false},  "StdLevDRad",    kUnbounded},
    {R{"Galaxy_StdLevHSca", {}, &Field<&G::StdLevHSca>, 1, false},    "StdLevHSca",    kUnbounded},
    {R{"Galaxy_StdLevB_HS", {}, &Field<&G::StdLevB_HS>, 0, false},    "StdLevB_HS",    kUnbounded},
    {R{"Galaxy_StdLevB_A0", {}, &Field<&G::StdLevB_A0>, 0, false},    "StdLevB_A0",    kUnbounded},
    {R{"Galaxy_StdLevB_A1", {}, &Field<&G::StdLevB_A1>, 0, false},    "StdLevB_A1",    kUnbounded},
    {R{"Galaxy_IFS_Points", {}, &BlockField<&G::Ifs, &IfsBlock::IFS_Points>, 0, false}, "IFS_Points", kUnbounded},
    {R{"Galaxy_Atoms", {}, &BlockField<&G::Molecule, &MoleculeBlock::Atoms>, 0, false}, "Atoms", kUnbounded},
    }};
}();
// clang-format on

// The rows as the store and template readers and writers walk them.
inline std::span<const GalaxyTypeField> GalaxyTypeValues() {
    return kGalaxyTypeFields;
}

// The row of a field by the record's name, or null when no row has it.
constexpr const GalaxyTypeField* FindGalaxyTypeField(std::string_view fieldName) {
    for (const GalaxyTypeField& row : kGalaxyTypeFields)
        if (row.fieldName == fieldName) return &row;
    return nullptr;
}

// A bound as the windows write it: a whole number in its digits, any other in its shortest form of
// at most six significant digits; with `decimals` above 0, in fixed notation with that many.
std::string BoundText(double value, int decimals = 0);

// A caption with the ranges of the fields it names filled in for a style: "{Name}" becomes
// "lo - hi", "{Name.lo}" and "{Name.hi}" one bound, and ":1" before the brace writes the bounds
// with one decimal ("{GHW_Ratio:1}" is "0.0 - 99.9"). A name is a field as GalaxyTypeFieldRange
// finds it (settings/validation.h: the rows above, the attractor points' and the atoms' fields);
// one that validation does not bound ends the program (settings/lookup.h).
std::string FillFieldRanges(std::string_view caption, Integer style = 0);

}  // namespace orv::settings
