// The shapes of galaxy instances. The attractor styles (1, 2, 3, 8) draw their stars with a
// generator that moves a point among a vertex set of its instance; the Nebula style (4) spreads its
// stars along a ribbon through control points that drift slowly along random B-spline paths while
// the whole ribbon turns. This sizes and fills those per-instance stores at the start of a run or
// preview, resets the rotation and tilt state of all 50 types, and advances the drift once per
// frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/colour_tables.h"
#include "engine/context.h"
#include "engine/placement_common.h"
#include "engine/run_state.h"
#include "engine/types.h"
#include "settings/numeric.h"

namespace orv::engine {

// The control points of a ribbon in use: CP_Points, which set-up limits to 1..kMaxRibbonPoints in
// the table, limited again wherever it is read so that the three points after the last stay inside
// the 23 slots and a divisor by it stays above 0 whatever the table holds.
inline constexpr Integer kMaxRibbonPoints = 20;
Integer RibbonPointsInUse(const settings::GalaxyType& t);

// Sizes the fourteen shape stores of `run` for `count` instances (all zero), resets the per-type
// rotation, tilt and hue-wheel state of types 0..49, limits CP_Points to 1..20 in the table, sets
// SegmentsClamped (RadSegs limited to 1..10), and builds the shapes:
//   compositeIndex 0..15: every member of that composite into instance 0, last member first;
//   otherwise typeIndex >= 0: that type into every instance;
//   otherwise entry g of typeList for instance g (a composite's entry 50..65: all its members,
//   last first).
void SetupGalaxyInstances(EngineContext& ctx, RunState& run, Integer count, Integer typeIndex,
                          Integer compositeIndex, std::span<const Integer> typeList);

// Builds one instance's shape for one type: the vertex set and generator start of the attractor
// styles, or the drift paths and ribbon points of the Nebula style. Other styles need no shape.
void BuildGalaxyShape(EngineContext& ctx, RunState& run, Integer typeIndex, Integer instance);

// Fills row `instance` (kVertexSlots entries from instance * kVertexSlots) of a vertex table: for
// style 1 only vertex 0, a random disc point; otherwise SegmentsClamped vertices of a built-in
// figure of size RadiusFactor (height RadiusFactor * GHW_Ratio). Vertices beyond keep their values.
void BuildIfsVertices(EngineContext& ctx, std::span<Single> vertX, std::span<Single> vertY,
                      std::span<Single> vertZ, Integer typeIndex, Integer instance);

// Once per frame: moves every Nebula instance's control points one frame along their drift paths
// (a new path segment every CP_Steps frames) and turns the ribbon about the type's axis by
// RotationFactor. The type of instance g is typeIndex when it is 0 or more, else entry g of
// typeList (a composite's entry stands for its major type).
void DriftNebulaControlPoints(EngineContext& ctx, RunState& run, Integer count, Integer typeIndex,
                              std::span<const Integer> typeList);

// A random point at distance `radius` from the origin, from the engine's 1000-step half-circle
// tables: polar angle uniform, so points gather toward the poles of the z axis. Three draws.
void RandomSpherePoint(EngineContext& ctx, Single& x, Single& y, Single& z, Single radius);

// The same with the draws from `rng`, so that a hot loop holding the engine's generator itself
// (WithRandom) draws without a call.
template <typename Rng>
void RandomSpherePointFrom(Rng& rng, const TrigTables& trig, Single& x, Single& y, Single& z, Single radius) {
    // Each index is the nearest of draw * 1000, which a draw below 1 keeps within the 1001 entries.
    const auto index = [](Single u) {
        return static_cast<std::size_t>(std::clamp(settings::Nearest32(u * 1000.0), 0, kTrigTableSize - 1));
    };
    const std::size_t a = index(rng.Next());
    const std::size_t b = index(rng.Next());
    const Single sign = SignAroundHalf(rng.Next());
    const double r = radius;
    x = static_cast<Single>(r * trig.CosTable[b] * trig.SinTable[a]);
    y = static_cast<Single>(sign * r * trig.SinTable[b] * trig.SinTable[a]);
    z = static_cast<Single>(r * trig.CosTable[a]);
}

}  // namespace orv::engine
