// What a galaxy type shares among all its stars and advances once per frame for the type as a
// whole (level tilts, hue-wheel offset, spin and orbit phases, with their cosines and sines), and
// the cycling of star hues along the type's palette.
#pragma once

#include "engine/colour_tables.h"
#include "engine/run_state.h"
#include "settings/galaxy_type.h"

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

// At the end of every frame: each star of a hue-cycling type moves its hue by the type's HWheelInc
// (wrapping at 360) and takes the palette colour of its rounded hue.
void CycleStarHues(const settings::SettingsTables& tables, const ColourTables& colours, RunState& run);

}  // namespace orv::engine
