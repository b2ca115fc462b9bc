#include "engine/universe_settings.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/context.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/record_persistence.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// How a stored value becomes its field: the engine's own reader and the conversion after it. They
// may differ from the universe page's readers (the page shows "Universe_ESteps" as a single; the
// run needs a whole count).
enum class Reader : std::uint8_t {
    Int,           // GetSettingInt
    IntAsSingle,   // GetSettingInt, kept as a single
    IntAsBool,     // GetSettingInt, true when not 0
    LongAsSingle,  // GetSettingLong, kept as a single
    Single,        // GetSettingSingle
    StarCount,     // GetSettingLong, limited to kMinStars..kMaxStars
};

using Field = std::variant<Integer UniverseSettings::*, Single UniverseSettings::*, bool UniverseSettings::*>;

// The settings' row of a stored universe value, for its name and default. A name the settings do
// not table stops the build.
consteval const settings::UniverseValue* Stored(std::string_view name) {
    for (const settings::UniverseValue& row : settings::kUniverseValues)
        if (row.name == name) return &row;
    throw "not a stored universe value";
}

struct UniverseField {
    Field field;
    const settings::UniverseValue* stored;
    Reader reader;
};

// The fields in the order they are read.
constexpr UniverseField kUniverseFields[] = {
    {&UniverseSettings::Stars, Stored("Universe_Stars"), Reader::StarCount},
    {&UniverseSettings::Galaxy, Stored("Universe_Galaxy"), Reader::Int},
    {&UniverseSettings::STrail, Stored("Universe_STrail"), Reader::Int},
    {&UniverseSettings::Expand, Stored("Universe_Expand"), Reader::Single},
    {&UniverseSettings::ESteps, Stored("Universe_ESteps"), Reader::Int},
    {&UniverseSettings::Persist, Stored("Universe_Persist"), Reader::Single},
    {&UniverseSettings::Damping, Stored("Universe_Damping"), Reader::Single},
    {&UniverseSettings::Recycle, Stored("Universe_Recycle"), Reader::Int},
    {&UniverseSettings::Profile, Stored("Universe_Profile"), Reader::Int},
    {&UniverseSettings::NewFreq, Stored("Universe_NewFreq"), Reader::Int},
    {&UniverseSettings::NewPctStEx, Stored("Universe_NewPctStEx"), Reader::IntAsSingle},
    {&UniverseSettings::Tour, Stored("Universe_Tour"), Reader::IntAsBool},
    {&UniverseSettings::GSteps, Stored("Universe_GSteps"), Reader::Int},
    {&UniverseSettings::GPCtrl, Stored("Universe_GPCtrl"), Reader::Int},
    {&UniverseSettings::GCCtrl, Stored("Universe_GCCtrl"), Reader::Int},
    {&UniverseSettings::DstCen, Stored("Universe_DstCen"), Reader::LongAsSingle},
    {&UniverseSettings::GVisit, Stored("Universe_GVisit"), Reader::IntAsBool},
    {&UniverseSettings::AmStar, Stored("Universe_AmStar"), Reader::Int},
    {&UniverseSettings::AmFrames, Stored("Universe_AmFrames"), Reader::Int},
    {&UniverseSettings::AmMaxExt, Stored("Universe_AmMaxExt"), Reader::Single},
    {&UniverseSettings::AmPers, Stored("Universe_AmPers"), Reader::Single},
    {&UniverseSettings::AmCAge, Stored("Universe_AmCAge"), Reader::Single},
    {&UniverseSettings::GravForce, Stored("Universe_GravForce"), Reader::Single},
    {&UniverseSettings::GravFrame, Stored("Universe_GravFrame"), Reader::Int},
};

constexpr const settings::UniverseValue* kHueStart = Stored("Universe_HW_Start");
constexpr const settings::UniverseValue* kHueEnd = Stored("Universe_HW_End");
constexpr const settings::UniverseValue* kTourText = Stored("Universe_GS_Idx");

Integer ReadInt(settings::Registry& reg, const settings::UniverseValue& row) {
    return reg.GetSettingInt(settings::kUniverseSection, row.name,
                             static_cast<Integer>(settings::UniverseDefault(row)));
}

// The value as its reader gives it, in the widest form any field needs.
double ReadValue(settings::Registry& reg, const UniverseField& f) {
    const settings::UniverseValue& row = *f.stored;
    const double def = settings::UniverseDefault(row);
    switch (f.reader) {
        case Reader::Int:
        case Reader::IntAsSingle:
        case Reader::IntAsBool:
            return ReadInt(reg, row);
        case Reader::LongAsSingle:
            return reg.GetSettingLong(settings::kUniverseSection, row.name, static_cast<Long>(def));
        case Reader::StarCount:
            // Read in 32 bits: taking the low 16 bits of a count such as 40000 would wrap it.
            return settings::ClampLong(
                reg.GetSettingLong(settings::kUniverseSection, row.name, static_cast<Long>(def)), kMinStars,
                kMaxStars);
        case Reader::Single:
            return reg.GetSettingSingle(settings::kUniverseSection, row.name, static_cast<Single>(def));
    }
    return def;
}

// Every reader returns a value of its field's width, so these conversions are exact.
void Store(UniverseSettings& settings, const Field& field, double value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                settings.*member = value != 0;
            else
                settings.*member = static_cast<T>(value);
        },
        field);
}

}  // namespace

void LoadUniverseSettings(EngineContext& ctx, bool reduced) {
    for (const UniverseField& f : kUniverseFields) Store(ctx.Universe, f.field, ReadValue(ctx.Settings, f));
    const std::string tourText =
        ctx.Settings.GetSettingString(settings::kUniverseSection, kTourText->name, kTourText->def);

    if (reduced) {
        ctx.Universe.Stars = settings::Nearest16(ctx.Universe.Stars * 0.65);
        ctx.Universe.AmStar = settings::Nearest16(ctx.Universe.AmStar * 0.5);
    }

    // The tables first, then the tour list: whether a composite may be toured depends on its
    // weight as just reloaded.
    settings::LoadAllGalaxyTypes(ctx.Settings, ctx.Tables, settings::kHiveUser);
    settings::LoadAllComposites(ctx.Settings, ctx.Tables, settings::kHiveUser);
    ParseTourSelection(ctx.Tour, tourText, ctx.Tables.Composites);

    BuildTypePalettes(ctx.Tables, ctx.Colours);
    BuildHueWheels(ctx, -1, -1);
}

void ParseTourSelection(TourList& tour, std::string_view text,
                        const std::array<settings::CompositeGalaxy, settings::kCompositeCount>& composites) {
    tour.TourSelectionCount = 0;
    std::size_t pos = 0;
    while (pos < text.size() && tour.TourSelectionCount < kTourSelectionMax) {
        const std::size_t blank = text.find(' ', pos);
        const std::size_t stop = blank == std::string_view::npos ? text.size() : blank;
        const std::string_view token = text.substr(pos, stop - pos);
        pos = stop + 1;
        if (token.empty()) continue;

        const std::optional<double> v = settings::ParseSettingNumber(token);
        if (!v || !(*v > 0 && *v <= 66)) continue;
        const Long number = settings::Nearest32(*v);
        if (number < 1) continue;
        const Long entry = number - 1;
        if (entry >= settings::kUserGalaxyTypes &&
            composites[static_cast<std::size_t>(entry - settings::kUserGalaxyTypes)].CompGalPct <= 0)
            continue;
        tour.TourSelection[tour.TourSelectionCount++] = static_cast<Integer>(entry);
    }
}

void BuildHueWheels(EngineContext& ctx, Integer hueStart, Integer hueEnd) {
    if (hueStart == -1) hueStart = ReadInt(ctx.Settings, *kHueStart);
    if (hueEnd == -1) hueEnd = ReadInt(ctx.Settings, *kHueEnd);
    BuildHueRamp(ctx.Colours.UniverseHueWheel, hueStart, hueEnd);
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        const settings::GalaxyType& type = ctx.Tables.GalaxyTypes[t];
        BuildHueRamp(ctx.Colours.TypeHueWheels[t], type.HWC_Start, type.HWC_End);
    }
}

}  // namespace orv::engine
