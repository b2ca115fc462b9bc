// Nebula placement: stars are born at bunched places of a ribbon (the bias points) and stream away
// from it. The ribbon is divided into CP_B_Pts equal parts; a star falls within half a part of a
// part's centre, bunched toward the centre as the bias span shrinks, and the whole pattern slides
// along the ribbon by BiasSpeedFactor with every placement on the type (its RibbonPhase).
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// A star (or comet head) on the ribbon of instance `galaxy`: its position, its velocity (a random
// drift of RadiusExp * 0.001 plus an outward push of NebulaSolarWind per unit of distance), its
// place along the ribbon as a fraction of CP_Points in [0, 2) (colourPosition, for the Nebula hue
// mode) and the same place in control-point units wrapped into [0, CP_Points) (ribbonPosition, to
// move a comet on). Six draws: spread, side, bias point, then the drift's three. Advances the type's
// RibbonPhase. A typeIndex outside 0..49 or an instance outside the run's stores places nothing.
void PlaceOnNebulaRibbon(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& vx,
                         Single& vy, Single& vz, Single& colourPosition, Single& ribbonPosition,
                         Integer typeIndex, Integer galaxy);

// A point on the universe ribbon (ctx.Shape) at a biased place, for shaping the universe after a
// Nebula profile type. Three draws; advances the same RibbonPhase of the type.
void PlaceOnUniverseRibbon(EngineContext& ctx, Single& x, Single& y, Single& z, Integer typeIndex);

}  // namespace orv::engine
