#include "engine/form_previews.h"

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

using settings::UniverseCheckBox;

// How a box's number becomes its field: rounded to 16 or 32 bits, or taken as a single.
enum class Width { Int16, Int32, Single };

// The page's box of a universe value (compile time: a name without a box does not compile).
consteval int Box(std::string_view value) {
    return settings::UniBox(value);
}

struct PageField {
    int box;  // txtUni index
    Width width;
    double lo, hi;
    void (*store)(UniverseSettings&, double);
};

// The page's boxes in the order they are read. Each clamp is the page's own range.
// clang-format off
constexpr PageField kPageFields[] = {
    {Box("Universe_Stars"),      Width::Int32, 10, 30000,  [](UniverseSettings& u, double v) { u.Stars = static_cast<Integer>(v); }},
    {Box("Universe_Galaxy"),     Width::Int32, 1, 999,     [](UniverseSettings& u, double v) { u.Galaxy = static_cast<Integer>(v); }},
    {Box("Universe_STrail"),     Width::Int16, 1, 999,     [](UniverseSettings& u, double v) { u.STrail = static_cast<Integer>(v); }},
    {Box("Universe_Expand"),     Width::Int32, 0, 99999,   [](UniverseSettings& u, double v) { u.Expand = static_cast<Single>(v); }},
    {Box("Universe_ESteps"),     Width::Int32, 1, 9999,    [](UniverseSettings& u, double v) { u.ESteps = static_cast<Integer>(v); }},
    {Box("Universe_Persist"),    Width::Single, 0.25, 1,    [](UniverseSettings& u, double v) { u.Persist = static_cast<Single>(v); }},
    {Box("Universe_Damping"),    Width::Single, 0, 1,       [](UniverseSettings& u, double v) { u.Damping = static_cast<Single>(v); }},
    {Box("Universe_Recycle"),    Width::Int16, 1, 999,     [](UniverseSettings& u, double v) { u.Recycle = static_cast<Integer>(v); }},
};
constexpr PageField kLaterFields[] = {
    {Box("Universe_NewFreq"),    Width::Int16, 0, 9999,    [](UniverseSettings& u, double v) { u.NewFreq = static_cast<Integer>(v); }},
    {Box("Universe_NewPctStEx"), Width::Int16, 0, 100,     [](UniverseSettings& u, double v) { u.NewPctStEx = static_cast<Single>(v); }},
};
constexpr PageField kTourFields[] = {
    {Box("Universe_GSteps"),     Width::Int16, 1, 9999,    [](UniverseSettings& u, double v) { u.GSteps = static_cast<Integer>(v); }},
    {Box("Universe_GPCtrl"),     Width::Int16, 1, 999,     [](UniverseSettings& u, double v) { u.GPCtrl = static_cast<Integer>(v); }},
    {Box("Universe_GCCtrl"),     Width::Int16, 0, 999,     [](UniverseSettings& u, double v) { u.GCCtrl = static_cast<Integer>(v); }},
    {Box("Universe_DstCen"),     Width::Int32, 0, 999999,  [](UniverseSettings& u, double v) { u.DstCen = static_cast<Single>(v); }},
    {Box("Universe_AmStar"),     Width::Int16, 0, 3000,    [](UniverseSettings& u, double v) { u.AmStar = static_cast<Integer>(v); }},
    {Box("Universe_AmPers"),     Width::Single, 0.25, 1,    [](UniverseSettings& u, double v) { u.AmPers = static_cast<Single>(v); }},
    {Box("Universe_AmCAge"),     Width::Single, 0, 10,      [](UniverseSettings& u, double v) { u.AmCAge = static_cast<Single>(v); }},
    {Box("Universe_AmFrames"),   Width::Int16, 0, 999,     [](UniverseSettings& u, double v) { u.AmFrames = static_cast<Integer>(v); }},
    {Box("Universe_AmMaxExt"),   Width::Int16, 1, 9999,    [](UniverseSettings& u, double v) { u.AmMaxExt = static_cast<Single>(v); }},
    {Box("Universe_GravForce"),  Width::Int32, 0, 999999,  [](UniverseSettings& u, double v) { u.GravForce = static_cast<Single>(v); }},
    {Box("Universe_GravFrame"),  Width::Int16, 1, 999,     [](UniverseSettings& u, double v) { u.GravFrame = static_cast<Integer>(v); }},
};
// clang-format on

// A number converted to its width; nothing when it does not fit the width.
std::optional<double> ToWidth(double number, Width width) {
    switch (width) {
        case Width::Int16:
            return settings::TryNearest<std::int16_t>(number);
        case Width::Int32:
            return settings::TryNearest<std::int32_t>(number);
        case Width::Single: {
            const double value = static_cast<Single>(number);
            return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

// A number converted to its width and clamped; nothing when it does not fit the width.
std::optional<double> Convert(double number, Width width, double lo, double hi) {
    const std::optional<double> value = ToWidth(number, width);
    if (!value) return std::nullopt;
    return *value < lo ? lo : (*value > hi ? hi : *value);
}

// A box's number, or nothing when the page has no such box.
std::optional<double> BoxNumber(const settings::UniversePage& page, int box) {
    const std::optional<std::string> text = page.UniText(box);
    if (!text) return std::nullopt;
    return settings::ReadFieldNumber(*text);
}

void ReadFields(UniverseSettings& u, const settings::UniversePage& page, const auto& fields) {
    for (const PageField& f : fields)
        if (const auto number = BoxNumber(page, f.box))
            if (const auto value = Convert(*number, f.width, f.lo, f.hi)) f.store(u, *value);
}

std::optional<bool> CheckOn(const settings::UniversePage& page, UniverseCheckBox box) {
    const auto value = page.CheckValue(box);
    if (!value) return std::nullopt;
    return settings::ClampInt(*value, 0, 1) == 1;
}

// The set-up both previews share: the display's focal length, the picture box as the surface, the
// palettes from the records in memory and the page's hue range.
void PreparePreview(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page) {
    ctx.Display.ActiveFocalLength =
        settings::ReadAdvancedSingleInRange(ctx.Settings, settings::advanced::kFocalLength);
    InitEditorPreviewDisplay(ctx, pic, false, 1.0f);
    BuildTypePalettes(ctx.Tables, ctx.Colours);
    const auto h1 = BoxNumber(page, Box("Universe_HW_Start")), h2 = BoxNumber(page, Box("Universe_HW_End"));
    if (!h1 || !h2) return;
    const auto start = Convert(*h1, Width::Int16, 0, 999), end = Convert(*h2, Width::Int16, 0, 999);
    if (start && end) BuildHueWheels(ctx, static_cast<Integer>(*start), static_cast<Integer>(*end));
}

}  // namespace

void ReadUniverseSettingsFromPage(UniverseSettings& u, const settings::UniversePage& page) {
    ReadFields(u, page, kPageFields);
    if (const auto profile = page.UniProfileIndex())
        u.Profile =
            settings::ClampInt(static_cast<Integer>(*profile), 0, settings::kUniverseProfileEntries - 1);
    ReadFields(u, page, kLaterFields);
    if (const auto tour = CheckOn(page, UniverseCheckBox::chkUniTour)) u.Tour = *tour;
    if (const auto visit = CheckOn(page, UniverseCheckBox::chkVisitSeq)) u.GVisit = *visit;
    ReadFields(u, page, kTourFields);
}

void PreviewUniverseFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page) {
    PreparePreview(ctx, pic, page);
    ReadUniverseSettingsFromPage(ctx.Universe, page);
    if (const auto tour = page.TourGalaxiesText()) ParseTourSelection(ctx.Tour, *tour, ctx.Tables.Composites);
    RunUniverse(ctx);
}

void PreviewGalaxyFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page,
                           int index, bool composite) {
    const int count = composite ? settings::kCompositeCount : settings::kUserGalaxyTypes;
    if (index < 0 || index >= count) return;
    PreparePreview(ctx, pic, page);
    GalaxyPreviewArgs args;
    args.Index = static_cast<Integer>(index);
    args.Composite = composite;
    args.StarFactor = 1.0f;
    // A box that is missing or does not fit its width keeps the smallest scene the preview allows.
    const auto stars = BoxNumber(page, Box("Universe_Stars"));
    const auto starBase = stars ? Convert(*stars, Width::Int32, 10, 30000) : std::nullopt;
    args.StarBase = static_cast<Integer>(starBase.value_or(10));
    const auto trailText = BoxNumber(page, Box("Universe_STrail"));
    const auto trail = trailText ? Convert(*trailText, Width::Int16, 1, 999) : std::nullopt;
    args.Trail = static_cast<Integer>(trail.value_or(1));
    RunGalaxyPreview(ctx, args);
}

}  // namespace orv::engine
