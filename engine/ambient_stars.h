// The loose stars of the universe at large, outside every galaxy instance. Each is born with a
// flash that shrinks from white to grey, then glows in the universe hue ramp's colour for its age,
// fading towards black, and at a random moment is reborn elsewhere in the universe's shape. During
// the creation they drift outward with the expansion; during the tour they stand still and the
// camera moves among them.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

enum class AmbientPhase : Integer {
    CreationPhase = 0,  // stars drift; rebirths drift outward with the expansion
    TourPhase = 1,      // stars stand still; rebirths at rest
};

// One frame of the run's ambient stars, seen from the camera at (cameraX, cameraY, cameraZ):
// erase, live on or be reborn by the profile type's shape, and draw. Draws one number per star,
// and the placement's for every rebirth. With no ambient stars it does nothing.
void UpdateAmbientStars(EngineContext& ctx, RunState& run, Single cameraX, Single cameraY, Single cameraZ,
                        Single universeSize, Single expandScale, AmbientPhase phase, Integer profileType);

}  // namespace orv::engine
