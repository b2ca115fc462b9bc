// The creation that opens every universe cycle. It decides the galaxy type and start of every
// instance, builds the universe-level shape of the cycle's profile type, and plays the expansion:
// all stars burst out of the core as particles coloured along the universe hue ramp, each particle
// sooner or later fades and is reborn as a star of a random instance, the instances fly outward
// with the burst, the ambient stars drift with it, and the whole expansion comes to rest over the
// expansion steps. Its frames are paced like the tour's.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"

namespace orv::engine {

// Plays the creation of one cycle on the run's arrays, with run.ProfileType, run.ExpandScale
// (the expansion speed on entry, damped every frame) and run.UniverseSize (0 on entry, grown every
// frame). It returns at once, without handing the remaining particles over, when a frame wait
// reports a stop; it leaves its frame loop when EffectAbortFlag is set, and never clears that flag:
// the caller tests both flags afterwards. It allocates its working storage once per call.
void RunUniverseCreation(EngineContext& ctx, RunState& run);

}  // namespace orv::engine
