// Comets inside the visited galaxy instance. A comet head follows the path a star of the comet
// type would follow (an orbit, an attractor point, a ride along a nebula ribbon) and sheds a stream
// of particles blown outward from the galaxy's core by a solar wind, coloured by age along the
// type's comet hue ramp. The heads live in 101 slots of the run; head h owns the particles
// h * CometStars .. (h + 1) * CometStars - 1 of the 2500.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"
#include "settings/galaxy_type.h"

namespace orv::engine {

// All heads inactive with no particles left.
void AllocateCometHeads(RunState& run);

// The number of heads whose particle blocks fit into the 2500 particles for a type with
// `cometStars` particles per comet, at most 100.
Integer CometCapacityFor(Integer cometStars);

// Between visits: when visit > 0, erases every particle still on the screen and forgets it; then
// sets CometCapacity for typeIndex's CometStars and clears the heads.
void ResetComets(EngineContext& ctx, RunState& run, Integer visit, Integer typeIndex);

// One frame of the comets of instance `galaxy`, whose view position (centre minus camera) is
// given: maybe starts one comet (never before control step 3, never with no capacity), then moves
// every head and moves, erases and redraws every particle. Particles of ages 80 and above move on
// unseen. Draws: two for the start, one per live particle, one per head, and the placement's.
void UpdateComets(EngineContext& ctx, RunState& run, Single viewX, Single viewY, Single viewZ, Integer galaxy,
                  Integer cometType, Integer capacity, Integer ctrlStep);

}  // namespace orv::engine
