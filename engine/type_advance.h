// What a galaxy type shares among all its stars and advances once per frame for the type as a
// whole (level tilts, hue-wheel offset, spin and orbit phases, with their cosines and sines), and
// the cycling of star hues along the type's palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/colour_tables.h"
#include "engine/run_state.h"
#include "settings/galaxy_type.h"
#include "settings/numeric.h"

namespace orv::engine {

// Once per frame for types 0..49: each level's tilt, the hue-wheel offset and the spin and orbit
// phases grow by their steps and wrap. The cached cosines and sines follow for the types the run
// reads (TurnsInUse); those of the others lag behind (TurnsBehind) until CatchUpTypeTurns.
void AdvanceTypeRotations(settings::SettingsTables& tables);

// The cosines and sines of every type that lags behind, from its phases as they stand: the values
// that working them every frame would have left.
void CatchUpTypeTurns(settings::SettingsTables& tables);

// Once per run for types 0..49: whether the type's stars cycle their hues. Stars drawn black
// (ColorComp 4) and Starwave types never do; Nebula types only with their advanced-hues switch.
void ComputeHueCycleFlags(settings::SettingsTables& tables);

// One frame's hue step of each type: the palette row of a hue-cycling type (null for a type that
// does not cycle) and its HWheelInc.
HueSteps GatherHueSteps(const settings::SettingsTables& tables, const ColourTables& colours);

// One star's hue step: a star of a hue-cycling type moves its hue by the type's step (wrapping at
// 360) and takes the palette colour of its rounded hue; any other star keeps both.
inline void StepStarHue(const HueSteps& steps, Integer type, Single& hue, Colour& colour) {
    const auto t = static_cast<std::size_t>(type);  // a negative type wraps above 49
    if (t >= steps.size() || steps[t].Row == nullptr) return;
    Single next = hue + steps[t].Increment;
    if (next >= 360.0f) next -= 360.0f;
    hue = next;
    // A hue of 359.5 or more rounds to 360 and so uses index 0. A hue that has no index in 0..359
    // (a negative one) leaves the colour as it was. Nearly every rounded hue already lies in
    // 0..359, so only the others take the remainder.
    Long index = settings::Nearest32(next);
    if (static_cast<std::uint32_t>(index) >= 360u) index %= 360;
    if (index >= 0) colour = steps[t].Row[index];
}

// At the end of every frame: each star of a hue-cycling type moves its hue by the type's HWheelInc
// (wrapping at 360) and takes the palette colour of its rounded hue. A hue step still owed by the
// frame step is taken first.
void CycleStarHues(const settings::SettingsTables& tables, const ColourTables& colours, RunState& run);

// The frame step does not walk the stars again for their hue step at its end: it owes the step
// (run.HueStepOwed, with the frame's steps in run.OwedHueSteps) and the next frame step takes it
// star by star, just before it draws each star. Whatever reads or remakes the stars' hues and
// colours between frame steps (the creation of a universe) first takes the owed step here.
void SettleStarHues(RunState& run);

}  // namespace orv::engine
