#include "engine/type_advance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::kTwoPi;

// A phase in radians wraps by one subtraction when strictly above 2 pi. Steps can be negative
// (interleaved and dampened level tilts), so a phase strictly below -2 pi wraps back by one
// addition: otherwise it would grow without bound and lose all precision over a long run.
Single WrapPhase(Single phase) {
    if (phase > kTwoPi) return phase - kTwoPi;
    if (phase < -kTwoPi) return phase + kTwoPi;
    return phase;
}

Single Cos(Single x) {
    return static_cast<Single>(std::cos(static_cast<double>(x)));
}
Single Sin(Single x) {
    return static_cast<Single>(std::sin(static_cast<double>(x)));
}

int LevelCount(const settings::GalaxyType& type) {
    return std::clamp<int>(type.StdLevels, 0, settings::kMaxLevels);
}

// The cosines and sines that follow a type's level tilts and orbit phase.
void WorkTurns(settings::GalaxyType& type) {
    const int levels = LevelCount(type);
    for (int l = 0; l < levels; ++l) {
        // The tilt read once: read again after the cosine's store (which the compiler must assume
        // may change it), the sine could not share the cosine's work in one library call.
        const Single tilt = type.LevelTilt[l];
        type.LevelTiltCos[l] = Cos(tilt);
        type.LevelTiltSin[l] = Sin(tilt);
    }
    type.OrbitPhaseCos = Cos(type.OrbitPhase);
    type.OrbitPhaseSin = Sin(type.OrbitPhase);
    type.TurnsBehind = false;
}

}  // namespace

void AdvanceTypeRotations(settings::SettingsTables& tables) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        settings::GalaxyType& type = tables.GalaxyTypes[t];
        const int levels = LevelCount(type);
        for (int l = 0; l < levels; ++l)
            type.LevelTilt[l] = WrapPhase(type.LevelTilt[l] + type.LevelTiltStep[l]);
        type.HueWheelOffset += type.HWheelInc;
        if (type.HueWheelOffset > 360.0f) type.HueWheelOffset -= 360.0f;
        type.SpinPhase = WrapPhase(type.SpinPhase + type.SpinStep);
        type.OrbitPhase = WrapPhase(type.OrbitPhase + type.OrbitStep);
        // Each cosine and sine depends only on the phase as it now stands, so a type out of use
        // skips them and catches up at once when it is needed again.
        if (type.TurnsInUse)
            WorkTurns(type);
        else
            type.TurnsBehind = true;
    }
}

void CatchUpTypeTurns(settings::SettingsTables& tables) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t)
        if (tables.GalaxyTypes[t].TurnsBehind) WorkTurns(tables.GalaxyTypes[t]);
}

void ComputeHueCycleFlags(settings::SettingsTables& tables) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        settings::GalaxyType& type = tables.GalaxyTypes[t];
        const bool styleCycles =
            (type.GalStyle != settings::kStyleNebula && type.GalStyle != settings::kStyleStarwave) ||
            (type.GalStyle == settings::kStyleNebula && type.CP_AdvHW != 0);
        type.HueWheelActive = (type.ColorComp != 4 && styleCycles) ? settings::kTrue : settings::kFalse;
    }
}

HueSteps GatherHueSteps(const settings::SettingsTables& tables, const ColourTables& colours) {
    HueSteps steps{};
    for (std::size_t t = 0; t < steps.size(); ++t)
        if (tables.GalaxyTypes[t].HueWheelActive != 0)
            steps[t] = {colours.PaletteTable[t].data(), tables.GalaxyTypes[t].HWheelInc};
    return steps;
}

namespace {

void StepAllStarHues(const HueSteps& steps, RunState& run) {
    for (HotStar& s : run.Stars) StepStarHue(steps, s.Type, s.Hue, s.Rgb);
}

}  // namespace

void SettleStarHues(RunState& run) {
    if (!run.HueStepOwed) return;
    run.HueStepOwed = false;
    StepAllStarHues(run.OwedHueSteps, run);
}

void CycleStarHues(const settings::SettingsTables& tables, const ColourTables& colours, RunState& run) {
    SettleStarHues(run);
    StepAllStarHues(GatherHueSteps(tables, colours), run);
}

}  // namespace orv::engine
