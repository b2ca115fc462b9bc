#include "engine/star_events.h"

#include <cmath>
#include <cstdlib>

#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::kHalfPi;
using settings::kTwoPi;
using settings::Long;
using settings::Single;

// Three single-precision quarter turns: sin(2 pi i / n + this) = -cos(2 pi i / n), so a cycle
// starts at its low point.
constexpr double kPhaseOffset = 4.71238911151886;

Long Grey(double v) {
    const Long c = settings::Nearest32(v);
    return settings::ComposeColor(c, c, c);
}

void BuildNewStarRamp(settings::GalaxyType& type) {
    type.NewStarRamp.fill(0);
    const int n = settings::ClampInt(type.NewFrames, 0, settings::kEventRampSize - 1);
    type.NewFrames = static_cast<settings::Integer>(n);
    if (n == 0) return;
    const int q = settings::Floor32(n * 0.25);
    for (int k = 0; k < q; ++k) {
        const Single angle = static_cast<Single>(k + 1) * kHalfPi / static_cast<Single>(q + 1);
        type.NewStarRamp[n - k] = Grey(std::sin(static_cast<double>(angle)) * 175 + 80);
    }
    for (int j = q; j <= n; ++j) {  // n - q >= 1 because q is at most a quarter of n
        const Single angle = static_cast<Single>(j - q) * kHalfPi / static_cast<Single>(n - q);
        type.NewStarRamp[n - j] = Grey(std::cos(static_cast<double>(angle)) * 175 + 80);
    }
}

void BuildPulsarCycle(settings::GalaxyType& type) {
    type.PulsarExtents.fill(0);
    type.PulsarColors.fill(0);
    const int n = settings::ClampInt(type.PulsarFrames, 0, settings::kEventRampSize - 1);
    type.PulsarFrames = static_cast<settings::Integer>(n);
    if (n == 0) return;

    // The angles in double from the single 2 pi: rounding i * 2 pi / n or the fade angle to single
    // on the way moves the extents in the last place and can tip a faded channel across a half
    // (a fade of exactly sin 30 degrees at n = 36).
    const double step = static_cast<double>(kTwoPi) / n;
    double fade = 0;
    const Long q1 = settings::Nearest32(n * 0.25 - 1);  // entries below q1 fade in
    const Long q3 = settings::Nearest32(n * 0.75 + 1);  // entries from q3 on fade out

    // Hue and extent sums in 32 bits: two 16-bit bounds can add up past 16 bits.
    const Long hueStart = type.HWC_Start;
    const Long hueEnd = type.HWC_End;
    const Long extStart = type.PulsarMinExt;
    const Long extEnd = type.PulsarMaxExt;
    for (int i = 0; i < n; ++i) {
        const double theta = static_cast<double>(kTwoPi) * i / n + kPhaseOffset;
        const double s = std::sin(theta);

        const Long hue =
            settings::Nearest32(std::abs(hueStart - hueEnd) * 0.5 * s + (hueStart + hueEnd) * 0.5) % 360;
        const Long base = settings::HueToRgb(static_cast<settings::Integer>(hue), 55, 100, 100, 100);
        Long colour = base;
        if (i < q1) {
            fade += step;
            colour = settings::ScaleColor(base, static_cast<Single>(std::sin(fade)));
        } else if (i >= q3) {
            colour = settings::ScaleColor(base, static_cast<Single>(std::sin(fade)));
            fade -= step;
        }
        type.PulsarColors[i] = colour;
        // The signed difference: a start larger than the end gives a cycle that shrinks mid-way.
        type.PulsarExtents[i] =
            static_cast<Single>(((extEnd - extStart) * 0.5 * s + (extStart + extEnd) * 0.5) * 0.001);
    }
}

}  // namespace

void BuildNewStarTables(settings::SettingsTables& tables) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) BuildNewStarRamp(tables.GalaxyTypes[t]);
}

void BuildPulsarTables(settings::SettingsTables& tables) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) BuildPulsarCycle(tables.GalaxyTypes[t]);
}

}  // namespace orv::engine
