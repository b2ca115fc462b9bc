// The uniform cubic B-spline of the engine's curves: nebula ribbons, the drift paths of their
// control points, the universe ribbon and the camera's tour window. One formula, four variants that
// differ only in where the four control values come from. A B-spline does not pass through its
// control points: at t = 0 it gives (P0 + 4 P1 + P2) / 6.
//
// The per-instance stores are laid out as RunState has them: ribbon point (instance, p) at
// instance * kRibbonPoints + p, path entry (instance, p, k) at (instance * kRibbonPoints + p) *
// kNebulaPathEntries + k.
//
// Every variant writes x, y, z only when all of its control indices lie inside the tables; an
// index outside them leaves the outputs as they were.
#pragma once

#include <array>
#include <span>

#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// One coordinate of the curve at t in [0, 1), in single precision.
Single BSplineValue(Single p0, Single p1, Single p2, Single p3, Single t);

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

}  // namespace orv::engine
