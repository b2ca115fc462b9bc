// The pulsar sprite: one frame of a pulsating star, in one of five shapes per galaxy type ("Nova",
// "Axes", "Star", "Sphere", "Sphere-2"), each a stack of pixel layers at shifted depths around the
// star so that the pattern reads as a three-dimensional object. Its size follows the extent alone;
// the frame step takes extent and colour from the type's pulsar tables.
#pragma once

#include "engine/context.h"
#include "engine/types.h"
#include "settings/galaxy_type.h"

namespace orv::engine {

// Draws the pulsar of the camera-space point (vx, vy, depth) (depth above 0.0001) in the shape of
// `type`'s PulsarShape, its layers PulsarDepthFactor * extent apart. A shape outside 0..4 draws
// nothing; colour 0 erases.
void DrawPulsar(const DisplayState& display, Single vx, Single vy, Single depth, Single extent,
                const settings::GalaxyType& type, Colour colour);

}  // namespace orv::engine
