#include "engine/tour_stages.h"

#include <cmath>

#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

bool IsTypeEntry(Long t) {
    return t >= 0 && t < settings::kGalaxyTypeCount;
}

Integer NewFreqOf(const settings::SettingsTables& tables, Integer type) {
    return IsTypeEntry(type) ? tables.GalaxyTypes[type].NewFreq : Integer{0};
}

// From rate `from` to rate `to` by weight w (1 gives `from`), rounded halves to even.
Integer Fade(Integer from, Integer to, Single w) {
    return settings::Nearest16(static_cast<float>(from - to) * w + static_cast<float>(to));
}

}  // namespace

Integer ResolveSlotType(const settings::SettingsTables& tables, std::span<const Integer> typeIndexOf,
                        Integer index) {
    if (index < 0 || static_cast<std::size_t>(index) >= typeIndexOf.size()) return 0;
    const Integer t = typeIndexOf[static_cast<std::size_t>(index)];
    if (!IsTypeEntry(t)) return 0;
    if (tables.GalaxyTypes[t].IsComposite != 0 && t >= settings::kUserGalaxyTypes) {
        const Integer major = tables.Composites[t - settings::kUserGalaxyTypes].CompGalType[0];
        return major >= 0 && major < settings::kUserGalaxyTypes ? major : Integer{0};
    }
    return t;
}

Integer TourStageNewFreq(const settings::SettingsTables& tables, const UniverseSettings& universe,
                         std::span<const Integer> typeIndexOf, Single& blend, Integer visit, Integer ctrlStep,
                         Single t, bool touring, Integer previewMode) {
    // t * pi in double: a single product would round before the cosine and move the blend by a
    // step in the last place, enough to change the rounded rate.
    blend = static_cast<Single>((std::cos(static_cast<double>(t) * kSinglePi) + 1) * 0.5);
    const Integer u = universe.NewFreq;

    if (previewMode == 1) {
        if (visit < 0 || static_cast<std::size_t>(visit) >= typeIndexOf.size()) return u;
        return NewFreqOf(tables, typeIndexOf[static_cast<std::size_t>(visit)]);
    }
    if (ctrlStep == 1 && visit >= 1) {
        const Integer previous = ResolveSlotType(tables, typeIndexOf, static_cast<Integer>(visit - 1));
        return Fade(NewFreqOf(tables, previous), u, blend);
    }
    if (ctrlStep > universe.GPCtrl && touring) {
        const Integer visited = ResolveSlotType(tables, typeIndexOf, visit);
        if (ctrlStep - universe.GPCtrl == 1) return Fade(NewFreqOf(tables, visited), u, 1.0f - blend);
        return NewFreqOf(tables, visited);
    }
    return u;
}

}  // namespace orv::engine
