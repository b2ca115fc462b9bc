// Points of the universe as a whole, shaped like its profile type: the burst particles and ambient
// stars of a universe creation and every reborn ambient star. A point drawn from the type's
// universe-level generator is brought from galaxy scale to universe scale, turned into the
// orientation in which the type's instances start, and given a position and velocity by mode.
// Results are in camera-aligned universe coordinates: x right, y down the screen, z away from the
// eye.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

enum class PlacementMode : Integer {
    Burst = 0,  // position at the origin, velocity the scaled point
    Drift = 1,  // position the scaled point, velocity the position times speed
    Rest = 2,   // position the scaled point, no velocity
};

// Overwrites all six outputs. typeIndex is the profile type (0..49); another index gives the
// origin at rest. The generator by style: standard-like styles (0, 5, 6, 7) the standard disc,
// attractor styles (1, 2, 3, 8) the universe-level generator, Nebula the universe ribbon (advancing
// the type's RibbonPhase), Molecule an atom point with its shell scatter.
void PlaceStarByStyle(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& vx,
                      Single& vy, Single& vz, Integer typeIndex, Single scale, Single speed,
                      PlacementMode mode);

}  // namespace orv::engine
