// The birth of one star: its position in its galaxy's own frame, velocity, the rotation it makes
// every frame, level, cleared event counters, and hue and colour. Where it is born follows its
// galaxy type's style (GalStyle 0..9); how it is coloured follows the type's hue mode (ColorComp
// 0..6). Called for every star born or reborn, so it allocates nothing.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// Gives star `star` of the run its whole birth state as a star of plain type typeIndex (0..49; the
// caller resolves composites) in instance `galaxy` (used by the attractor and Nebula styles, whose
// working state is per instance). Draws: the placement's, then one more for hue mode 6. A star
// outside the run's arrays is left alone; a type outside 0..49 only has its counters cleared.
void CreateStar(EngineContext& ctx, RunState& run, Long star, Integer typeIndex, Integer galaxy);

// The palette colour of a type at a hue, the hue taken modulo 360 (a negative hue counts back from
// 360). Rows 0..50 exist; any other row gives 0.
Colour PaletteColour(const EngineContext& ctx, Integer typeIndex, Integer hue);

}  // namespace orv::engine
