/*
 * Turns the values shown on a universe properties page into numbers the engine can run with, then
 * drives either a whole universe run or a single galaxy preview in the page's picture box. A value
 * goes from its control (text box, check box or profile list) through ControlNumber, then to its
 * row's integer or single width through ToWidth, then into the row's preview clamp through
 * Convert. PreparePreview runs before either preview, since it sets the surface, palettes and hue
 * wheels the drawing uses.
 */
#include "engine/form_previews.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/colour_tables.h"
#include "engine/display.h"
#include "engine/galaxy_preview.h"
#include "engine/universe_run.h"
#include "engine/universe_settings.h"
#include "settings/number_reader.h"
#include "settings/numeric.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"

namespace orv::engine {
namespace {

using settings::NumberWidth;
using settings::UniverseValue;

// The values the previews read by name besides the record's fields.
constexpr const UniverseValue& kStars = settings::UniverseValueNamed("Universe_Stars");
constexpr const UniverseValue& kTrail = settings::UniverseValueNamed("Universe_STrail");
constexpr const UniverseValue& kHueStart = settings::UniverseValueNamed("Universe_HW_Start");
constexpr const UniverseValue& kHueEnd = settings::UniverseValueNamed("Universe_HW_End");

// A number converted to its width; nothing when it does not fit the width.
std::optional<double> ToWidth(double number, NumberWidth width) {
    switch (width) {
        case NumberWidth::Int16:
            return settings::TryNearest<std::int16_t>(number);
        case NumberWidth::Int32:
            return settings::TryNearest<std::int32_t>(number);
        case NumberWidth::Single: {
            // A non-finite result, whether already in the input or produced by the narrowing,
            // gives nothing.
            const double value = static_cast<Single>(number);
            return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
        }
    }
    // Reached only when the width holds a value other than the three handled above.
    return std::nullopt;
}

// A number converted to its width and clamped; nothing when it does not fit the width.
std::optional<double> Convert(double number, const settings::PreviewClamp& clamp) {
    const std::optional<double> value = ToWidth(number, clamp.width);
    if (!value) return std::nullopt;
    // A row clamped to 1..100 turns 250 into 100 and 0 into 1; a number that failed its width
    // never reaches the clamp, so it gives nothing rather than a bound.
    return *value < clamp.lo ? clamp.lo : (*value > clamp.hi ? clamp.hi : *value);
}

// The number the page's control of a value holds, or nothing when the page has no such control.
std::optional<double> ControlNumber(const settings::UniversePage& page, const UniverseValue& row) {
    switch (row.control) {
        case settings::UniverseControl::TextBox: {
            const std::optional<std::string> text = page.UniText(row.index);
            if (!text) return std::nullopt;
            return settings::ReadFieldNumber(*text);
        }
        case settings::UniverseControl::CheckBox:
            if (const auto value = page.CheckValue(static_cast<settings::UniverseCheckBox>(row.index)))
                return *value;
            return std::nullopt;
        case settings::UniverseControl::ProfileList:
            if (const auto index = page.UniProfileIndex()) return *index;
            return std::nullopt;
        case settings::UniverseControl::TourList:
            // A tour list holds no single number; PreviewUniverseFromForm reads the tour text
            // separately.
            break;
    }
    return std::nullopt;
}

// The set-up both previews share: the display's focal length, the picture box as the surface, the
// palettes from the records in memory and the page's hue range.
void PreparePreview(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page) {
    ctx.Display.ActiveFocalLength =
        settings::ReadAdvancedSingleInRange(ctx.Settings, settings::advanced::kFocalLength);
    // The focal length is read first because this call, outside editor mode, keeps it and builds
    // the projection scale from it.
    InitEditorPreviewDisplay(ctx, pic, false, 1.0f);
    BuildTypePalettes(ctx.Tables, ctx.Colours);
    const auto start = PreviewValue(page, kHueStart), end = PreviewValue(page, kHueEnd);
    // The hue wheels are rebuilt only when both ends read; otherwise the wheels of the last build
    // stay in use.
    if (start && end) BuildHueWheels(ctx, static_cast<Integer>(*start), static_cast<Integer>(*end));
}

}  // namespace

std::optional<double> PreviewValue(const settings::UniversePage& page, const UniverseValue& row) {
    const std::optional<double> number = ControlNumber(page, row);
    if (!number) return std::nullopt;
    return Convert(*number, row.preview);
}

Integer PreviewWhole(const settings::UniversePage& page, const UniverseValue& row) {
    // The fallback is converted like a read value, so a fractional lower bound is truncated toward
    // zero.
    return static_cast<Integer>(PreviewValue(page, row).value_or(row.preview.lo));
}

void ReadUniverseSettingsFromPage(UniverseSettings& u, const settings::UniversePage& page) {
    // Rows whose preview does not apply are never read, and a value the page cannot supply leaves
    // its field untouched, so such fields keep their earlier contents.
    for (const UniverseField& f : UniverseFields())
        if (f.value->preview.applies)
            if (const auto value = PreviewValue(page, *f.value)) SetUniverseField(u, f.member, *value);
}

void PreviewUniverseFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page) {
    PreparePreview(ctx, pic, page);
    ReadUniverseSettingsFromPage(ctx.Universe, page);
    // Without tour text the tour list keeps its previous selection.
    if (const auto tour = page.TourGalaxiesText()) ParseTourSelection(ctx.Tour, *tour, ctx.Tables.Composites);
    RunUniverse(ctx);
}

void PreviewGalaxyFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page,
                           int index, bool composite) {
    const int count = composite ? settings::kCompositeCount : settings::kUserGalaxyTypes;
    // The range is checked before PreparePreview, so an index outside its table leaves the
    // surface, palettes and hue wheels untouched.
    if (index < 0 || index >= count) return;
    PreparePreview(ctx, pic, page);
    GalaxyPreviewArgs args;
    args.Index = static_cast<Integer>(index);
    args.Composite = composite;
    args.StarFactor = 1.0f;
    args.StarBase = PreviewWhole(page, kStars);
    args.Trail = PreviewWhole(page, kTrail);
    RunGalaxyPreview(ctx, args);
}

}  // namespace orv::engine
