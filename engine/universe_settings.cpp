#include "engine/universe_settings.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/context.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/record_persistence.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

constexpr std::string_view kUniverse = "Universe";

// How a stored value becomes its field: the reader used and the conversion after it.
enum class Reader : std::uint8_t {
    Int,           // GetSettingInt
    IntAsSingle,   // GetSettingInt, kept as a single
    IntAsBool,     // GetSettingInt, true when not 0
    LongAsSingle,  // GetSettingLong, kept as a single
    Single,        // GetSettingSingle
    StarCount,     // GetSettingLong, limited to kMinStars..kMaxStars
};

using Field = std::variant<Integer UniverseSettings::*, Single UniverseSettings::*, bool UniverseSettings::*>;

struct UniverseValue {
    Field field;
    std::string_view name;
    Reader reader;
    double def;
};

// The stored universe values in the order they are read.
const UniverseValue kUniverseValues[] = {
    {&UniverseSettings::Stars, "Universe_Stars", Reader::StarCount, 5000},
    {&UniverseSettings::Galaxy, "Universe_Galaxy", Reader::Int, 100},
    {&UniverseSettings::STrail, "Universe_STrail", Reader::Int, 1},
    {&UniverseSettings::Expand, "Universe_Expand", Reader::Single, 2500},
    {&UniverseSettings::ESteps, "Universe_ESteps", Reader::Int, 300},
    {&UniverseSettings::Persist, "Universe_Persist", Reader::Single, 0.99},
    {&UniverseSettings::Damping, "Universe_Damping", Reader::Single, 0.01},
    {&UniverseSettings::Recycle, "Universe_Recycle", Reader::Int, 20},
    {&UniverseSettings::Profile, "Universe_Profile", Reader::Int, 51},
    {&UniverseSettings::NewFreq, "Universe_NewFreq", Reader::Int, 1250},
    {&UniverseSettings::NewPctStEx, "Universe_NewPctStEx", Reader::IntAsSingle, 85},
    {&UniverseSettings::Tour, "Universe_Tour", Reader::IntAsBool, 1},
    {&UniverseSettings::GSteps, "Universe_GSteps", Reader::Int, 160},
    {&UniverseSettings::GPCtrl, "Universe_GPCtrl", Reader::Int, 2},
    {&UniverseSettings::GCCtrl, "Universe_GCCtrl", Reader::Int, 3},
    {&UniverseSettings::DstCen, "Universe_DstCen", Reader::LongAsSingle, 4000},
    {&UniverseSettings::GVisit, "Universe_GVisit", Reader::IntAsBool, 0},
    {&UniverseSettings::AmStar, "Universe_AmStar", Reader::Int, 300},
    {&UniverseSettings::AmFrames, "Universe_AmFrames", Reader::Int, 30},
    {&UniverseSettings::AmMaxExt, "Universe_AmMaxExt", Reader::Single, 1000},
    {&UniverseSettings::AmPers, "Universe_AmPers", Reader::Single, 0.998},
    {&UniverseSettings::AmCAge, "Universe_AmCAge", Reader::Single, 0.1},
    {&UniverseSettings::GravForce, "Universe_GravForce", Reader::Single, 0},
    {&UniverseSettings::GravFrame, "Universe_GravFrame", Reader::Int, 1},
};

// The value as its reader gives it, in the widest form any field needs.
double ReadValue(settings::Registry& reg, const UniverseValue& v) {
    switch (v.reader) {
        case Reader::Int:
        case Reader::IntAsSingle:
        case Reader::IntAsBool:
            return reg.GetSettingInt(kUniverse, v.name, static_cast<Integer>(v.def));
        case Reader::LongAsSingle:
            return reg.GetSettingLong(kUniverse, v.name, static_cast<Long>(v.def));
        case Reader::StarCount:
            // Read in 32 bits: taking the low 16 bits of a count such as 40000 would wrap it.
            return settings::ClampLong(reg.GetSettingLong(kUniverse, v.name, static_cast<Long>(v.def)),
                                       kMinStars, kMaxStars);
        case Reader::Single:
            return reg.GetSettingSingle(kUniverse, v.name, static_cast<Single>(v.def));
    }
    return v.def;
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
    for (const UniverseValue& v : kUniverseValues) Store(ctx.Universe, v.field, ReadValue(ctx.Settings, v));
    const std::string tourText = ctx.Settings.GetSettingString(kUniverse, "Universe_GS_Idx", "");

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
    if (hueStart == -1) hueStart = ctx.Settings.GetSettingInt(kUniverse, "Universe_HW_Start", 165);
    if (hueEnd == -1) hueEnd = ctx.Settings.GetSettingInt(kUniverse, "Universe_HW_End", 210);
    BuildHueRamp(ctx.Colours.UniverseHueWheel, hueStart, hueEnd);
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        const settings::GalaxyType& type = ctx.Tables.GalaxyTypes[t];
        BuildHueRamp(ctx.Colours.TypeHueWheels[t], type.HWC_Start, type.HWC_End);
    }
}

}  // namespace orv::engine
