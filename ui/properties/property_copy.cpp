/*
 * Holds the 68-row table behind copying one galaxy property to every user galaxy type, with the
 * functions that read it. Each row gives its field, input kind, clamp kind, a bitmask of the
 * styles it writes, and the page control it mirrors. Small builders fill the columns shared by
 * most rows. CopyBounds derives a text row's clamp range from its own bounds or from the page box
 * it maps to. CopyLabel and ClampCopyText show and apply that range, and ApplyPropertyCopy writes
 * a value into every matching type and reports whether the shown page's control should follow.
 */
#include "ui/properties/property_copy.h"

#include <cmath>

#include "settings/galaxy_type_fields.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"
#include "ui/properties/galaxy_page_layout.h"

namespace orv::ui::properties {

namespace {

using G = GalaxyType;

// Bit s stands for style s. For example, Only(7) is 0x80.
constexpr std::uint16_t Only(int style) {
    return static_cast<std::uint16_t>(1u << style);
}
// The ten low bits, one for each of styles 0 to 9.
constexpr std::uint16_t kAll = 0x3FF;
// For example, AllBut(Only(4) | Only(7)) is 0x3FF & ~0x90 = 0x36F.
constexpr std::uint16_t AllBut(std::uint16_t styles) {
    return static_cast<std::uint16_t>(kAll & ~styles);
}

constexpr ClampKind I = ClampKind::Integer;
constexpr ClampKind S = ClampKind::Single;
constexpr ClampKind L = ClampKind::Long;

// Own bounds and the shown low start empty, so CopyBounds falls back to the range of the row's
// control.
constexpr PropertyCopyRow Text(std::string_view text, int length, ClampKind clamp, bool decimal,
                               GalaxyField field, std::uint16_t styles, CopyControl control, int index) {
    return {text,    CopyInput::Text, length, clamp,   std::nullopt, std::nullopt,
            decimal, field,           styles, control, index};
}
// Whole-number rows: decimal keys are off and the control defaults to a galaxy box, whose index is
// box.
constexpr PropertyCopyRow Digits(std::string_view text, int length, ClampKind clamp, GalaxyField field,
                                 std::uint16_t styles, int box, CopyControl control = CopyControl::Galaxy) {
    return Text(text, length, clamp, false, field, styles, control, box);
}
// Decimal rows always mirror a galaxy box and default to a value box length of 8.
constexpr PropertyCopyRow Decimal(std::string_view text, ClampKind clamp, GalaxyField field,
                                  std::uint16_t styles, int box, int length = 8) {
    return Text(text, length, clamp, true, field, styles, CopyControl::Galaxy, box);
}
constexpr PropertyCopyRow Choice(std::string_view text, CopyInput input, GalaxyField field,
                                 std::uint16_t styles, CopyControl control) {
    // List and check rows have no length, and their control index is -1. CopyBounds gives them {0,
    // 0}, and CopyLabel gives them no label.
    return {text, input, 0, I, std::nullopt, std::nullopt, false, field, styles, control, -1};
}
// A text row with bounds of its own, and with a label that shows another lower bound.
constexpr PropertyCopyRow Own(PropertyCopyRow row, double lo, double hi) {
    // The row is taken by value, so the builder returns a changed copy for the table initialiser.
    row.ownBounds = settings::Range<double>{lo, hi};
    return row;
}
constexpr PropertyCopyRow ShownFrom(PropertyCopyRow row, double low) {
    row.shownLow = low;
    return row;
}

constexpr CopyControl Pix = CopyControl::PixHue;
constexpr std::uint16_t kRadialStyles = Only(0) | 0x3F0;  // 0 and 4 to 9

}  // namespace

// clang-format off
const std::array<PropertyCopyRow, kPropertyCopyRows> kPropertyCopyTable{{
    Digits("Galaxy Hue:  Red", 3, I, &G::HueRed, kAll, 0, Pix),
    Digits("Galaxy Hue:  Green", 3, I, &G::HueGrn, kAll, 1, Pix),
    Digits("Galaxy Hue:  Blue", 3, I, &G::HueBlu, kAll, 2, Pix),
    Digits("Galaxy Hue:  Base", 3, I, &G::HueBase, kAll, 3, Pix),
    Digits("Galaxy Hue:  Blend", 2, I, &G::HueBlend, kAll, 4, Pix),
    Digits("Galaxy Radius", 5, L, &G::Radius, AllBut(Only(7)), 0),
    Digits("Galaxy Rotation Speed", 5, L, &G::Rotation, kAll, 1),
    Digits("Galaxy Core Distance from Eye", 5, L, &G::Distance, kAll, 2),
    Digits("Galaxy Radial Arms", 2, I, &G::RadSegs, kRadialStyles, 3),
    Digits("Galaxy Radial Arm Fill %", 3, I, &G::RadFill, kRadialStyles, 4),
    Digits("Galaxy Radial Bands", 2, I, &G::RadBands, AllBut(Only(1) | Only(2) | Only(7)), 5),
    Digits("Galaxy Radial Band Fill %", 3, I, &G::RadBFill, AllBut(Only(7)), 6),
    Choice("Galaxy Style", CopyInput::List, &G::GalStyle, kAll, CopyControl::StyleList),
    Choice("Galaxy Axial Plane of Rotation", CopyInput::List, &G::AxisPlane, kAll, CopyControl::PlaneList),
    Choice("Galaxy Shape Profile", CopyInput::List, &G::Profile, kAll, CopyControl::ProfileList),
    Decimal("Galaxy Height/Width Ratio", S, &G::GHW_Ratio, kAll, 90),
    Decimal("Galaxy Radius Exponent", S, &G::RadiusExp, AllBut(Only(4) | Only(7)), 91),
    Decimal("Galaxy Height Exponent", S, &G::HeightExp, AllBut(Only(4)), 92),
    // The copy takes the tilt as a whole angle below a full turn; the page's box admits 360.
    Own(Decimal("Galaxy Angular Tilt", I, &G::AngleTilt, kAll, 93, 3), 0, 359),
    Decimal("Galaxy Angular Tilt Increment", S, &G::AngleTInc, kAll, 94),
    // Nebula and molecule types take their colour computation from their style.
    Choice("Galaxy Color Computation Index", CopyInput::List, &G::ColorComp, AllBut(Only(4) | Only(9)),
           CopyControl::ColorList),
    Digits("Galaxy Color Multiplier", 5, L, &G::ColorMult, kAll, 7),
    Digits("Galaxy Hue Wheel Start", 3, I, &G::HueStart, kAll, 95),
    Decimal("Galaxy Hue Wheel Increment", S, &G::HWheelInc, kAll, 96),
    Digits("New Star Frequency", 4, I, &G::NewFreq, kAll, 10),
    Digits("New Star Frames", 2, I, &G::NewFrames, kAll, 11),
    Digits("New Star Extension Multiplier", 4, I, &G::NewExtMult, kAll, 12),
    Digits("Nova Star Frequency", 4, I, &G::NovaFreq, kAll, 20),
    Digits("Nova Star Frames", 3, I, &G::NovaFrames, kAll, 21),
    Digits("Nova Star Extension Multiplier", 4, I, &G::NovaExtMult, kAll, 22),
    Digits("Pulsar Star Frequency", 4, I, &G::PulsarFreq, kAll, 30),
    Digits("Pulsar Star Z-Depth", 4, I, &G::PulsarDepth, kAll, 31),
    Digits("Pulsar Star Cycles", 2, I, &G::PulsarCycles, kAll, 32),
    Digits("Pulsar Star Frames per Cycle", 2, I, &G::PulsarFrames, kAll, 33),
    Digits("Pulsar Star Radius Start", 4, I, &G::PulsarMinExt, kAll, 34),
    Digits("Pulsar Star Radius End", 4, I, &G::PulsarMaxExt, kAll, 35),
    Choice("Pulsar Star General Shape", CopyInput::List, &G::PulsarShape, kAll, CopyControl::PulsarList),
    Digits("Comet Frequency", 4, I, &G::CometFreq, kAll, 40),
    Digits("Comet Stars", 3, I, &G::CometStars, kAll, 41),
    Digits("Comet Orbital Speed", 4, I, &G::CometOrbit, kAll, 42),
    Digits("Comet Emit Speed", 4, I, &G::CometSpeed, kAll, 43),
    Digits("Comet Solar Wind", 4, I, &G::CometSWind, kAll, 44),
    Decimal("Comet Persistence", S, &G::CometCPersist, kAll, 45),
    Decimal("Comet Star Persistence", S, &G::CometSPersist, kAll, 46),
    Digits("Comet Hue Wheel Start", 3, I, &G::HWC_Start, kAll, 47),
    Digits("Comet Hue Wheel End", 3, I, &G::HWC_End, kAll, 48),
    Digits("Attractor Iteration Points", 2, I, &G::RadSegs, Only(1), 3),
    Digits("Attractor Iteration Scale %", 3, I, &G::RadFill, Only(1), 4),
    Digits("Attractor Rotation Angle", 3, I, &G::RadBands, Only(1), 5),
    Digits("Wireframe Vertices", 2, I, &G::RadSegs, Only(2), 3),
    Digits("Wireframe Scale %", 3, I, &G::RadFill, Only(2), 4),
    Digits("Wireframe Iteration Levels", 2, I, &G::RadBands, Only(2), 5),
    Digits("Fractal Iteration Points", 2, I, &G::RadSegs, Only(3), 3),
    Digits("Fractal Iteration Scale %", 3, I, &G::RadFill, Only(3), 4),
    Digits("Nebula Control Points", 2, I, &G::CP_Points, Only(4), 3),
    // The copy asks for at least one step; the page's box admits 0.
    Own(Digits("Nebula Control Point Steps", 4, I, &G::CP_Steps, Only(4), 4), 1, 9999),
    Digits("Nebula Bias Points", 2, I, &G::CP_B_Pts, Only(4), 5),
    Digits("Nebula Bias Exponent", 3, I, &G::CP_B_Exp, Only(4), 6),
    Digits("Nebula Bias Travel Speed", 3, I, &G::CP_B_Spd, Only(4), 93),
    Decimal("Nebula Expansion Speed", S, &G::RadiusExp, Only(4), 91),
    Decimal("Nebula Solar Wind Magnitude", S, &G::HeightExp, Only(4), 92),
    Choice("Nebula Control Points Closed", CopyInput::Check, &G::CP_Close, Only(4), CopyControl::ClosedCheck),
    Decimal("Quasar Emit Speed", S, &G::QG_Force, Only(5), 8),
    Decimal("Graviton Force", S, &G::QG_Force, Only(6), 8),
    Digits("Starwave Expansion Rate", 5, L, &G::Radius, Only(7), 0),
    Digits("Starwave Interleaved Waves", 2, I, &G::RadBands, Only(7), 5),
    // The label has always read from 1, though the clamp admits 0.
    ShownFrom(Digits("Starwave Amplitude Persistence", 3, I, &G::RadBFill, Only(7), 6), 1),
    Decimal("Starwave Particle Angle Increment", S, &G::RadiusExp, Only(7), 91),
}};
// clang-format on

std::vector<std::string_view> CopyListEntries(int row) {
    // The cases are the table's list rows: style 12, plane 13, profile 14, colour computation 20
    // and pulsar shape 36. Every other row, the check row included, gets no entries.
    switch (row) {
        case 12:
            return {kGalaxyStyleNames.begin(), kGalaxyStyleNames.end()};
        case 13:
            return {kGalaxyPlaneNames.begin(), kGalaxyPlaneNames.end()};
        case 14:
            return {kGalaxyProfileNames.begin(), kGalaxyProfileNames.end()};
        case 20:
            return {kGalaxyColorNames.begin(), kGalaxyColorNames.end()};
        case 36:
            return {kPulsarShapeNames.begin(), kPulsarShapeNames.end()};
        default:
            return {};
    }
}

int CopyListInitialSelection(int row) {
    // Only the plane list starts with its first entry selected.
    return row == 13 ? 0 : -1;
}

settings::Range<double> CopyBounds(const PropertyCopyRow& row) {
    if (row.ownBounds) return *row.ownBounds;
    // The range comes from the lowest style the row writes. For example, Galaxy Radius (all but 7)
    // takes box 0's range for style 0, while Starwave Expansion Rate (only 7) takes the same box's
    // range for style 7.
    int style = 0;
    while (style < kGalaxyStyles && !RowWritesStyle(row, style)) ++style;
    switch (row.control) {
        case CopyControl::PixHue:
            // Weight rows take the bounds of the weight box whose index they hold.
            return PixHueBounds(row.controlIndex);
        case CopyControl::Galaxy:
            return BoxBounds(*FindGalaxyBox(row.controlIndex), style);
        default:
            return {0, 0};
    }
}

std::string CopyLabel(const PropertyCopyRow& row) {
    if (row.input != CopyInput::Text) return {};
    const settings::Range<double> r = CopyBounds(row);
    // A single's whole upper bound carries its decimal ("360.0"): the box takes fractions.
    const bool fractions = row.clamp == ClampKind::Single && std::floor(r.hi) == r.hi;
    // shownLow changes only the label. Starwave Amplitude Persistence reads from 1, but its clamp
    // keeps its own lower bound.
    return "Range (" + settings::BoundText(row.shownLow.value_or(r.lo)) + " - " +
           settings::BoundText(r.hi, fractions ? 1 : 0) + "):";
}

std::string ClampCopyText(int row, std::string_view text) {
    // row must lie in 0 to 67, because it indexes the table directly.
    const PropertyCopyRow& p = kPropertyCopyTable[static_cast<std::size_t>(row)];
    const settings::Range<double> r = CopyBounds(p);
    const double number = settings::ReadFieldNumber(text);
    switch (p.clamp) {
        // The number and both bounds are rounded to 16 bits before the clamp. For example, tilt
        // text "400.6" becomes 401, which is clamped to 359 and returned as "359".
        case ClampKind::Integer:
            return std::to_string(settings::ClampInt(settings::Nearest16(number), settings::Nearest16(r.lo),
                                                     settings::Nearest16(r.hi)));
        case ClampKind::Long:
            // The same as above, at the width of Long.
            return std::to_string(settings::ClampLong(settings::NearestSat<Long>(number),
                                                      settings::NearestSat<Long>(r.lo),
                                                      settings::NearestSat<Long>(r.hi)));
        case ClampKind::Single:
            // The clamp is done in single precision, and SingleValueText formats the result.
            return SingleValueText(settings::ClampSingle(
                static_cast<Single>(number), static_cast<Single>(r.lo), static_cast<Single>(r.hi)));
        case ClampKind::None:
            break;
    }
    // Rows with ClampKind::None reach this line through the break and keep their text as typed.
    return std::string(text);
}

// For example, the nebula style gives 5 whatever comes in. A 5 left on a type moved back to style
// 0 turns into 0, and a 3 stays 3.
Integer ColorCompForStyle(int style, Integer colorComp) {
    if (style == settings::kStyleNebula) return 5;
    if (style == settings::kStyleMolecule) return 6;
    return colorComp >= 0 && colorComp <= 4 ? colorComp : Integer{0};
}

namespace {

// Writes v into a field by its width: whole fields take it rounded, halves to even.
void WriteValue(GalaxyType& record, const GalaxyField& field, double v) {
    // The field is a variant of member pointers. The lambda picks the conversion from the member's
    // own type, so one row can target Single, Integer or Long fields alike.
    std::visit(
        [&record, v](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, Single>)
                record.*member = static_cast<Single>(v);
            else
                record.*member = settings::NearestSat<T>(v);
        },
        field);
}

// Whether the shown page's control of a row stands for the row's field under the page's style: the
// boxes 3 to 6 and 93 hold the nebula field set only under the nebula style.
bool ControlHoldsField(const PropertyCopyRow& row, int pageStyle) {
    // Weight boxes, lists and the check box hold the same field under every style.
    if (row.control != CopyControl::Galaxy) return true;
    const GalaxyBox* box = FindGalaxyBox(row.controlIndex);
    // For example, Galaxy Radial Arms writes RadSegs to style 4 types. On a style 4 page, however,
    // box 3 holds CP_Points, so that box is left alone.
    return box != nullptr && BoxField(*box, pageStyle) == row.field;
}

}  // namespace

CopyOutcome ApplyPropertyCopy(settings::SettingsTables& tables, int row, double v,
                              std::optional<ShownGalaxyType> shown) {
    CopyOutcome outcome;
    // An out-of-range row writes nothing, and the outcome stays zero and false.
    if (row < 0 || row >= kPropertyCopyRows) return outcome;
    const PropertyCopyRow& r = kPropertyCopyTable[static_cast<std::size_t>(row)];
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        GalaxyType& type = tables.GalaxyTypes[static_cast<std::size_t>(t)];
        // The test uses the type's style before this write. For the style row, which covers all
        // ten styles, every type qualifies.
        if (!RowWritesStyle(r, type.GalStyle)) continue;
        WriteValue(type, r.field, v);
        if (r.control == CopyControl::StyleList)
            type.ColorComp = ColorCompForStyle(type.GalStyle, type.ColorComp);
        ++outcome.typesWritten;
    }
    // When no type took the value, the page control is left untouched.
    if (outcome.typesWritten == 0) return outcome;
    // Outside galaxy-props mode the control is always set. Otherwise, the shown page's style must
    // be a target and its control must hold the row's field.
    outcome.setPageControl =
        !shown || (RowWritesStyle(r, shown->pageStyle) && ControlHoldsField(r, shown->pageStyle));
    return outcome;
}

}  // namespace orv::ui::properties
