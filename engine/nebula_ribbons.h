// The engine's curves and the Nebula placement that rides on them.
//
// Curves are uniform cubic B-splines: nebula ribbons, the drift paths of their control points, the
// universe ribbon and the camera's tour window. One formula, four variants that differ only in
// where the four control values come from. A B-spline does not pass through its control points: at
// t = 0 it gives (P0 + 4 P1 + P2) / 6. The per-instance stores are laid out as RunState has them:
// ribbon point (instance, p) at instance * kRibbonPoints + p, path entry (instance, p, k) at
// (instance * kRibbonPoints + p) * kNebulaPathEntries + k. Every variant writes x, y, z only when
// all of its control indices lie inside the tables; an index outside them leaves the outputs as
// they were.
//
// Nebula placement: stars are born at bunched places of a ribbon (the bias points) and stream away
// from it. The ribbon is divided into CP_B_Pts equal parts; a star falls within half a part of a
// part's centre, bunched toward the centre as the bias span shrinks, and the whole pattern slides
// along the ribbon by BiasSpeedFactor with every placement on the type (its RibbonPhase).
#pragma once

#include <array>
#include <span>

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// One coordinate of the curve at t in [0, 1), in single precision. Inline: a ribbon's drift works it
// for every control point of every nebula instance each frame.
inline Single BSplineValue(Single p0, Single p1, Single p2, Single p3, Single t) {
    // Worked in double and rounded once: a chain of single operations drifts by several steps in
    // the last place, and every star, ribbon point and camera position rides on this value.
    const double a = p0, b = p1, c = p2, d = p3, u = t;
    return static_cast<Single>(((-a + 3 * b - 3 * c + d) * u * u * u + (3 * a - 6 * b + 3 * c) * u * u +
                                (-3 * a + 3 * c) * u + (a + 4 * b + c)) *
                               static_cast<double>(0.16666667f));
}

// Control values: the four drift-path entries of ribbon point `point` of `instance`.
void EvalBSplineGrid(Single& x, Single& y, Single& z, Single t, Integer instance, Integer point,
                     std::span<const Single> pathX, std::span<const Single> pathY,
                     std::span<const Single> pathZ);

// Control values: ribbon points i0..i3 (each 0..22) of `instance`.
void EvalBSplineByType(Single& x, Single& y, Single& z, Single t, Integer instance, Integer i0, Integer i1,
                       Integer i2, Integer i3, std::span<const Single> ptX, std::span<const Single> ptY,
                       std::span<const Single> ptZ);

// Control values: elements 0..3 (the camera's sliding window).
void EvalBSplineWindow(Single& x, Single& y, Single& z, Single t, const std::array<Single, 4>& ctlX,
                       const std::array<Single, 4>& ctlY, const std::array<Single, 4>& ctlZ);

// Control values: elements i0..i3 of three one-dimensional tables.
void EvalBSplineIndexed(Single& x, Single& y, Single& z, Single t, Integer i0, Integer i1, Integer i2,
                        Integer i3, std::span<const Single> ctlX, std::span<const Single> ctlY,
                        std::span<const Single> ctlZ);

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
