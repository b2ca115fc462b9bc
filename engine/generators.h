// The iterated point generators of the attractor styles: a point persists from one star to the next
// and moves one step of an iteration each time a star is born, and the star is born where the point
// has just arrived.
//
//   style 1  spirals: a fresh disc point shrinks toward the core and turns a fixed angle for
//            RadSegs - 1 further steps;
//   style 2  lines: a fresh random walk toward the vertices for every star, the star on the line
//            through the walk's last two positions;
//   style 3  the chaos game: a fixed fraction of the way toward a random vertex;
//   style 8  the same step toward up to five user-defined attractor points chosen by weight, each
//            with its own fraction and an optional turn about one axis (style 3 uses them too when
//            the type holds any).
#pragma once

#include <span>

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// One generator's working state: its point, its style-1 step counter and its vertex set
// (kVertexSlots vertices, of which SegmentsClamped are in use).
struct GeneratorSlot {
    Single& PointX;
    Single& PointY;
    Single& PointZ;
    Integer& StepCount;
    std::span<const Single> VertexX;
    std::span<const Single> VertexY;
    std::span<const Single> VertexZ;
};

// Moves the slot's point one step by the type's style; styles other than 1, 2, 3 and 8, and a
// typeIndex outside 0..49, leave it unchanged. Draws: style 1 fresh point: radius, the profile's
// sign, height, angle; style 2: first vertex, one vertex per repeat, the place on the line; styles
// 3 and 8: one.
void IteratePoint(EngineContext& ctx, const GeneratorSlot& slot, Integer typeIndex);

// One step of instance `galaxy`'s generator, turned into the orientation the type's figure has
// reached (its orbit phase). Every star of these styles turns by the type's OrbitStep per frame, so
// the figure turns rigidly. An instance outside the run's stores places nothing.
void NextGeneratorPoint(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& orbitCos,
                        Single& orbitSin, Single& orbitStep, Integer typeIndex, Integer galaxy);

// One step of the universe-level generator (ctx.Shape), without a turn. Its step counter is the one
// of instance 0: both generators advance it.
void NextUniverseGeneratorPoint(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z,
                                Integer typeIndex);

// The generator of instance `galaxy` in the run's stores; the instance must be inside them.
GeneratorSlot InstanceGenerator(RunState& run, Integer galaxy);

// A fresh point of the style-1 disc (also vertex 0 of a style-1 instance): radius, the profile's
// sign, height and angle, drawn in this order.
void FreshDiscPoint(EngineContext& ctx, const settings::GalaxyType& type, Single& x, Single& y, Single& z);

}  // namespace orv::engine
