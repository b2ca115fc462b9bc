// The sprites of the new-star flash and of the nova burst. The flash is a cross that shrinks as the
// flash runs out, drawn at a screen position its caller has projected (galaxy stars and the birth
// flash of ambient stars); the nova grows with its age and is built of five depth layers, so it
// projects the star's camera-space position itself. Colour 0 erases exactly what the same
// arguments drew.
#pragma once

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

// The flash at screen position (sx, sy), projected at `depth` (above 0.0001): its size is
// ActiveFocalLength / depth * extent * frameLeft / frames, so with frameLeft = frames it is at its
// largest. Centre only, a 5-, 9-, 17- or 25-pixel cross as the size grows.
void DrawFlashBurst(const DisplayState& display, Long sx, Long sy, Single depth, Integer frameLeft,
                    Integer frames, Single extent, Colour colour);

// The nova of the camera-space point (vx, vy, depth), at most 97 pixels: its size grows as
// (frames - frameLeft + 1)^0.6375, with two layers in front of it and two behind at +-0.1 and +-0.2
// extents of depth.
void DrawNovaBurst(const DisplayState& display, Single vx, Single vy, Single depth, Integer frameLeft,
                   Integer frames, Single extent, Colour colour);

}  // namespace orv::engine
