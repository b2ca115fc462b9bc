/*
 * Binds each numeric box of the galaxy-type page to a field of a GalaxyType record through one
 * constant table, and turns field values into box text and back. A box holds two fields when the
 * table gives it a nebula field; the lookups pick one of them from the current style, and the same
 * choice drives the name under which validation's range is looked up. Text leaves a field through
 * FieldText and returns through WriteFieldText, which uses the shared number reader so that a
 * shown value reads back unchanged.
 */
#include "ui/properties/galaxy_binding.h"

#include <charconv>
#include <cmath>

#include "settings/number_reader.h"
#include "settings/number_text.h"
#include "settings/numeric.h"

namespace orv::ui::properties {

namespace {

using G = GalaxyType;

// A box that edits one field for every style: empty nebula name and no nebula field.
constexpr GalaxyBox Box(int index, std::string_view name, GalaxyField field, bool decimal, int length,
                        int step, bool spinner, ClampKind clamp) {
    return {index, name, field, {}, std::nullopt, decimal, length, step, spinner, clamp};
}
// A box whose field changes under the nebula style; it always takes digit keys and integer
// clamping, and a spinner gives an arrow step of 1, otherwise 0.
constexpr GalaxyBox StyleBox(int index, std::string_view name, GalaxyField field, std::string_view nebulaName,
                             GalaxyField nebulaField, int length, bool spinner) {
    return {index, name,   field,           nebulaName, nebulaField,
            false, length, spinner ? 1 : 0, spinner,    ClampKind::Integer};
}

constexpr ClampKind I = ClampKind::Integer;
constexpr ClampKind S = ClampKind::Single;
constexpr ClampKind L = ClampKind::Long;

// Single-precision text with at most seven significant digits; a value that seven digits cannot
// carry exactly takes its shortest exact form, so that showing a record and reading it back never
// changes it.
std::string ShortSingleText(Single value) {
    // Negative zero compares equal to 0, so this assignment replaces it with positive zero before
    // formatting.
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    // General format with precision 7 gives at most seven significant digits, in fixed or exponent
    // form, whichever is shorter.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                         std::chars_format::general, 7);
    if (ec == std::errc()) {
        std::string text(buffer, end);
        // The text is kept only if reading it back with the page's own reader and narrowing to
        // Single gives the same value.
        if (static_cast<Single>(settings::ReadFieldNumber(text)) == value) return text;
    }
    // Reached when seven digits lose the value or to_chars fails.
    return settings::FormatSingle(value);
}

}  // namespace

// clang-format off
const std::array<GalaxyBox, 39> kGalaxyBoxes{{
    Box(0, "Radius", &G::Radius, false, 5, 10, true, L),
    Box(1, "Rotation", &G::Rotation, false, 5, 10, true, L),
    Box(2, "Distance", &G::Distance, false, 5, 10, true, L),
    StyleBox(3, "RadSegs", &G::RadSegs, "CP_Points", &G::CP_Points, 2, true),
    StyleBox(4, "RadFill", &G::RadFill, "CP_Steps", &G::CP_Steps, 3, true),
    StyleBox(5, "RadBands", &G::RadBands, "CP_B_Pts", &G::CP_B_Pts, 2, true),
    StyleBox(6, "RadBFill", &G::RadBFill, "CP_B_Exp", &G::CP_B_Exp, 3, true),
    Box(7, "ColorMult", &G::ColorMult, false, 5, 10, true, L),
    Box(8, "QG_Force", &G::QG_Force, true, 5, 0, false, S),
    Box(9, "StdLevels", &G::StdLevels, false, 2, 0, false, I),
    Box(10, "NewFreq", &G::NewFreq, false, 4, 0, false, I),
    Box(11, "NewFrames", &G::NewFrames, false, 2, 0, false, I),
    Box(12, "NewExtMult", &G::NewExtMult, false, 4, 0, false, I),
    Box(20, "NovaFreq", &G::NovaFreq, false, 4, 0, false, I),
    Box(21, "NovaFrames", &G::NovaFrames, false, 3, 0, false, I),
    Box(22, "NovaExtMult", &G::NovaExtMult, false, 4, 0, false, I),
    Box(30, "PulsarFreq", &G::PulsarFreq, false, 4, 0, false, I),
    Box(31, "PulsarDepth", &G::PulsarDepth, false, 4, 0, false, I),
    Box(32, "PulsarCycles", &G::PulsarCycles, false, 2, 0, false, I),
    Box(33, "PulsarFrames", &G::PulsarFrames, false, 2, 0, false, I),
    Box(34, "PulsarMinExt", &G::PulsarMinExt, false, 4, 0, false, I),
    Box(35, "PulsarMaxExt", &G::PulsarMaxExt, false, 4, 0, false, I),
    Box(40, "CometFreq", &G::CometFreq, false, 4, 0, false, I),
    Box(41, "CometStars", &G::CometStars, false, 3, 0, false, I),
    Box(42, "CometOrbit", &G::CometOrbit, false, 4, 0, false, I),
    Box(43, "CometSpeed", &G::CometSpeed, false, 4, 0, false, I),
    Box(44, "CometSWind", &G::CometSWind, false, 4, 0, false, I),
    Box(45, "CometCPersist", &G::CometCPersist, true, 7, 0, false, S),
    Box(46, "CometSPersist", &G::CometSPersist, true, 6, 0, false, S),
    Box(47, "HWC_Start", &G::HWC_Start, false, 3, 1, true, I),
    Box(48, "HWC_End", &G::HWC_End, false, 3, 1, true, I),
    Box(49, "HWC_Inc", &G::HWC_Inc, true, 6, 0, false, S),
    Box(90, "GHW_Ratio", &G::GHW_Ratio, true, 6, 0, false, S),
    Box(91, "RadiusExp", &G::RadiusExp, true, 6, 0, false, S),
    Box(92, "HeightExp", &G::HeightExp, true, 6, 0, false, S),
    {93, "AngleTilt", &G::AngleTilt, "CP_B_Spd", &G::CP_B_Spd, false, 3, 0, false, I},
    Box(94, "AngleTInc", &G::AngleTInc, true, 8, 0, false, S),
    Box(95, "HueStart", &G::HueStart, false, 3, 5, true, I),
    Box(96, "HWheelInc", &G::HWheelInc, true, 8, 0, false, S),
}};

const std::array<PixHueBox, 5> kPixHueBoxes{{
    {"HueRed", &G::HueRed, 3},
    {"HueGrn", &G::HueGrn, 3},
    {"HueBlu", &G::HueBlu, 3},
    {"HueBase", &G::HueBase, 3},
    {"HueBlend", &G::HueBlend, 2},
}};
// clang-format on

const GalaxyBox* FindGalaxyBox(int index) {
    // Linear search over the 39 entries; the first entry with a matching index wins.
    for (const auto& box : kGalaxyBoxes)
        if (box.index == index) return &box;
    return nullptr;
}

bool HoldsNebulaField(const GalaxyBox& box, int style) {
    // Every style but the nebula style, and every box without a nebula field, keeps the main
    // field.
    return style == settings::kStyleNebula && box.nebulaField.has_value();
}

GalaxyField BoxField(const GalaxyBox& box, int style) {
    return HoldsNebulaField(box, style) ? *box.nebulaField : box.field;
}

std::string_view BoxFieldName(const GalaxyBox& box, int style) {
    return HoldsNebulaField(box, style) ? box.nebulaName : box.name;
}

settings::Range<double> BoxBounds(const GalaxyBox& box, int style) {
    // Boxes 3 to 6 take the style's column of the style bounds under their own field names (the
    // nebula column carries the control-point bounds); box 93 switches fields with the style.
    const std::string_view name = box.index == 93 ? BoxFieldName(box, style) : box.name;
    // Only box 93 looks up the nebula field's name under the nebula style; boxes 3 to 6 always use
    // their main name, and the style picks the column.
    const auto range = settings::GalaxyTypeFieldRange(name, static_cast<Integer>(style));
    // A name with no range gives 0 to 0 bounds.
    return range ? *range : settings::Range<double>{0, 0};
}

settings::Range<double> PixHueBounds(int index) {
    // The index is not checked here; it must be 0 to 4.
    const auto range = settings::GalaxyTypeFieldRange(kPixHueBoxes[static_cast<std::size_t>(index)].name);
    return range ? *range : settings::Range<double>{0, 0};
}

std::string SingleValueText(Single value) {
    return ShortSingleText(value);
}

int DigitCount(long value) {
    int digits = 1;
    // The magnitude is divided by 10 until below 10, one digit per step: 250 goes to 25, then 2,
    // giving 3.
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++digits;
    return digits;
}

int BoxLength(const GalaxyBox& box, int style) {
    // The upper bound is rounded to the nearest whole number first, so an upper bound of 99.6
    // becomes 100 and gives a length of 3.
    if (box.index >= 3 && box.index <= 6) return DigitCount(std::lround(BoxBounds(box, style).hi));
    return box.length;
}

std::string FieldText(const GalaxyType& record, const GalaxyField& field) {
    return std::visit(
        [&record](auto member) -> std::string {
            // The copy is const, so the Single test compares against const Single; Integer and
            // Long values go to std::to_string.
            const auto value = record.*member;
            if constexpr (std::is_same_v<decltype(value), const Single>)
                return ShortSingleText(value);
            else
                return std::to_string(value);
        },
        field);
}

bool WriteFieldText(GalaxyType& record, const GalaxyField& field, std::string_view text) {
    // The text is read once as a double before the field's type is known.
    const double number = settings::ReadFieldNumber(text);
    return std::visit(
        [&record, number](auto member) -> bool {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, Single>) {
                // Narrowing first makes a double beyond Single's range become infinite, so it is
                // rejected rather than stored.
                if (!std::isfinite(static_cast<Single>(number))) return false;
                record.*member = static_cast<Single>(number);
                return true;
            } else {
                // Rounds to the nearest whole value of the field's type; an empty result, when the
                // number does not fit, leaves the field as it was.
                const auto whole = settings::TryNearest<T>(number);
                if (!whole) return false;
                record.*member = *whole;
                return true;
            }
        },
        field);
}

}  // namespace orv::ui::properties
