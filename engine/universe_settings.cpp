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

// The settings' row of a stored universe value. A name the settings do not table stops the build.
consteval const settings::UniverseValue* Stored(std::string_view name) {
    return &settings::UniverseValueNamed(name);
}

// clang-format off
constexpr UniverseField kUniverseFields[] = {
    {&UniverseSettings::Stars,      Stored("Universe_Stars")},
    {&UniverseSettings::Galaxy,     Stored("Universe_Galaxy")},
    {&UniverseSettings::STrail,     Stored("Universe_STrail")},
    {&UniverseSettings::Expand,     Stored("Universe_Expand")},
    {&UniverseSettings::ESteps,     Stored("Universe_ESteps")},
    {&UniverseSettings::Persist,    Stored("Universe_Persist")},
    {&UniverseSettings::Damping,    Stored("Universe_Damping")},
    {&UniverseSettings::Recycle,    Stored("Universe_Recycle")},
    {&UniverseSettings::Profile,    Stored("Universe_Profile")},
    {&UniverseSettings::NewFreq,    Stored("Universe_NewFreq")},
    {&UniverseSettings::NewPctStEx, Stored("Universe_NewPctStEx")},
    {&UniverseSettings::Tour,       Stored("Universe_Tour")},
    {&UniverseSettings::GSteps,     Stored("Universe_GSteps")},
    {&UniverseSettings::GPCtrl,     Stored("Universe_GPCtrl")},
    {&UniverseSettings::GCCtrl,     Stored("Universe_GCCtrl")},
    {&UniverseSettings::DstCen,     Stored("Universe_DstCen")},
    {&UniverseSettings::GVisit,     Stored("Universe_GVisit")},
    {&UniverseSettings::AmStar,     Stored("Universe_AmStar")},
    {&UniverseSettings::AmFrames,   Stored("Universe_AmFrames")},
    {&UniverseSettings::AmMaxExt,   Stored("Universe_AmMaxExt")},
    {&UniverseSettings::AmPers,     Stored("Universe_AmPers")},
    {&UniverseSettings::AmCAge,     Stored("Universe_AmCAge")},
    {&UniverseSettings::GravForce,  Stored("Universe_GravForce")},
    {&UniverseSettings::GravFrame,  Stored("Universe_GravFrame")},
};
// clang-format on

// Every field is read by a number reader, and a field that is read in 32 bits but is 16 bits wide
// has the run's range to be kept in.
constexpr bool EveryFieldIsReadable() {
    for (const UniverseField& f : kUniverseFields) {
        const settings::RunReader reader = f.value->runReader;
        if (reader == settings::RunReader::None || reader == settings::RunReader::String) return false;
        if (reader == settings::RunReader::Long &&
            std::holds_alternative<Integer UniverseSettings::*>(f.member) && !f.value->run.applies)
            return false;
    }
    return true;
}
static_assert(EveryFieldIsReadable());

// A row the run clamps is a field of the record: a clamp on a value the record does not hold would
// be applied nowhere.
constexpr bool EveryRunClampHasAField() {
    for (const settings::UniverseValue& row : settings::kUniverseValues) {
        if (!row.run.applies) continue;
        bool found = false;
        for (const UniverseField& f : kUniverseFields) found = found || f.value == &row;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryRunClampHasAField());

constexpr const settings::UniverseValue* kHueStart = Stored("Universe_HW_Start");
constexpr const settings::UniverseValue* kHueEnd = Stored("Universe_HW_End");
constexpr const settings::UniverseValue* kTourText = Stored("Universe_GS_Idx");

Integer ReadInt(settings::Registry& reg, const settings::UniverseValue& row) {
    return reg.GetSettingInt(settings::kUniverseSection, row.name,
                             static_cast<Integer>(settings::UniverseDefault(row)));
}

// The value as the row's engine reader gives it, in the widest form any field needs.
double ReadValue(settings::Registry& reg, const UniverseField& f) {
    const settings::UniverseValue& row = *f.value;
    const double def = settings::UniverseDefault(row);
    if (std::holds_alternative<bool UniverseSettings::*>(f.member))
        return reg.GetSettingSwitch(settings::kUniverseSection, row.name, def != 0) ? 1 : 0;
    switch (row.runReader) {
        case settings::RunReader::Long: {
            const Long read =
                reg.GetSettingLong(settings::kUniverseSection, row.name, static_cast<Long>(def));
            // A whole field is 16 bits wide: a count read in 32 bits is kept to the run's range
            // here, since taking the low 16 bits of a count such as 40000 would wrap it.
            if (std::holds_alternative<Integer UniverseSettings::*>(f.member))
                return settings::ClampLong(read, static_cast<Long>(row.run.lo),
                                           static_cast<Long>(row.run.hi));
            return read;
        }
        case settings::RunReader::Single:
            return reg.GetSettingSingle(settings::kUniverseSection, row.name, static_cast<Single>(def));
        case settings::RunReader::Integer:
        case settings::RunReader::String:
        case settings::RunReader::None:
            break;
    }
    return ReadInt(reg, row);
}

}  // namespace

std::span<const UniverseField> UniverseFields() {
    return kUniverseFields;
}

// Every reader returns a value of its field's width, so these conversions are exact.
void SetUniverseField(UniverseSettings& u, const UniverseMember& member, double value) {
    std::visit(
        [&](auto field) {
            using T = std::remove_reference_t<decltype(u.*field)>;
            if constexpr (std::is_same_v<T, bool>)
                u.*field = value != 0;
            else
                u.*field = static_cast<T>(value);
        },
        member);
}

void LoadUniverseSettings(EngineContext& ctx, bool reduced) {
    for (const UniverseField& f : kUniverseFields)
        SetUniverseField(ctx.Universe, f.member, ReadValue(ctx.Settings, f));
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
