// Placement in the standard galaxy: a rotating disc of concentric levels, radial bands and angular
// segments, with a vertical cross-section chosen from seven height profiles. Positions are in the
// galaxy's own frame: the disc lies in the x-z plane and y is the height.
#pragma once

#include "engine/context.h"
#include "engine/random.h"
#include "engine/types.h"

namespace orv::engine {

// The signed height of height profile `profile` (0..6) at distance r from the axis, for a disc of
// radius `radius`; radiusSq is used as passed (callers pass radius squared). The sign is one draw:
// above or below the plane with equal chance, 0 when the draw is exactly 0.5. Any other profile
// gives 0, after the same draw.
Single ProfileHeight(RandomSource& rng, Integer profile, Single r, Single radius, Single radiusSq);

// One star of a Standard, Quasar or Graviton galaxy, or a comet head: its position, its level and
// the rotation it makes every frame (orbitStep radians, at most pi/2, with its cosine and sine).
// armAngle turns the segments (the type's spin or orbit phase). Seven draws: level, place within
// the band, band, the profile's sign, height, segment, place within the segment. A typeIndex
// outside 0..49 places nothing.
void PlaceStandardStar(EngineContext& ctx, Single& x, Single& y, Single& z, Single& orbitCos,
                       Single& orbitSin, Single& orbitStep, Integer& level, Integer typeIndex,
                       Single rotationFactor, Single armAngle);

// A point of the same distribution without arm angle or orbit, for shaping the universe after a
// standard-like profile type. The same seven draws in the same order.
void PlaceStandardUniverseStar(EngineContext& ctx, Single& x, Single& y, Single& z, Integer typeIndex);

}  // namespace orv::engine
