/*
 * Evaluates the engine's uniform cubic B-spline from four control values per coordinate.
 * BSplineValue holds the one formula. The table-based variants turn their arguments into four
 * table positions and hand them to Evaluate. Evaluate writes x, y and z only when AllInside
 * accepts all four positions for all three tables.
 */
#include "engine/bspline.h"

#include <cstddef>

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// Four positions into tables of the given sizes, or false when any lies outside one of them.
bool AllInside(const std::array<long, 4>& at, std::size_t sx, std::size_t sy, std::size_t sz) {
    for (long i : at) {
        const auto u = static_cast<std::size_t>(i);
        // Each position is tested against all three table sizes because the same position is read
        // from each table.
        if (i < 0 || u >= sx || u >= sy || u >= sz) return false;
    }
    return true;
}

void Evaluate(Single& x, Single& y, Single& z, Single t, const std::array<long, 4>& at,
              std::span<const Single> cx, std::span<const Single> cy, std::span<const Single> cz) {
    // Out-of-range control points return early, so callers keep whatever x, y and z held before.
    if (!AllInside(at, cx.size(), cy.size(), cz.size())) return;
    const auto v = [&at](std::span<const Single> c, int k) { return c[static_cast<std::size_t>(at[k])]; };
    x = BSplineValue(v(cx, 0), v(cx, 1), v(cx, 2), v(cx, 3), t);
    y = BSplineValue(v(cy, 0), v(cy, 1), v(cy, 2), v(cy, 3), t);
    z = BSplineValue(v(cz, 0), v(cz, 1), v(cz, 2), v(cz, 3), t);
}

bool IsRibbonPoint(Integer p) {
    return p >= 0 && p < kRibbonPoints;
}

}  // namespace

Single BSplineValue(Single p0, Single p1, Single p2, Single p3, Single t) {
    const Single t2 = t * t;
    const Single t3 = t2 * t;
    // At t = 1 this gives (p1 + 4 p2 + p3) / 6, the next segment's t = 0 value, so segments join.
    // With 0, 6, 12, 18 it gives 6 at t = 0 and 12 at t = 1.
    return ((-p0 + 3 * p1 - 3 * p2 + p3) * t3 + (3 * p0 - 6 * p1 + 3 * p2) * t2 + (-3 * p0 + 3 * p2) * t +
            (p0 + 4 * p1 + p2)) *
           0.16666667f;
}

void EvalBSplineGrid(Single& x, Single& y, Single& z, Single t, Integer instance, Integer point,
                     std::span<const Single> pathX, std::span<const Single> pathY,
                     std::span<const Single> pathZ) {
    if (instance < 0 || !IsRibbonPoint(point)) return;
    // The multiply is done in long, not Integer. The four positions are consecutive path entries k
    // = 0..3 of that point.
    const long base = (static_cast<long>(instance) * kRibbonPoints + point) * kNebulaPathEntries;
    Evaluate(x, y, z, t, {base, base + 1, base + 2, base + 3}, pathX, pathY, pathZ);
}

void EvalBSplineByType(Single& x, Single& y, Single& z, Single t, Integer instance, Integer i0, Integer i1,
                       Integer i2, Integer i3, std::span<const Single> ptX, std::span<const Single> ptY,
                       std::span<const Single> ptZ) {
    // Each index must be a ribbon point, so an index that fits the table still cannot reach into
    // the next instance's row.
    if (instance < 0 || !IsRibbonPoint(i0) || !IsRibbonPoint(i1) || !IsRibbonPoint(i2) || !IsRibbonPoint(i3))
        return;
    const long row = static_cast<long>(instance) * kRibbonPoints;
    Evaluate(x, y, z, t, {row + i0, row + i1, row + i2, row + i3}, ptX, ptY, ptZ);
}

void EvalBSplineWindow(Single& x, Single& y, Single& z, Single t, const std::array<Single, 4>& ctlX,
                       const std::array<Single, 4>& ctlY, const std::array<Single, 4>& ctlZ) {
    // The arrays always hold four elements, so this variant has no bounds check and always writes.
    x = BSplineValue(ctlX[0], ctlX[1], ctlX[2], ctlX[3], t);
    y = BSplineValue(ctlY[0], ctlY[1], ctlY[2], ctlY[3], t);
    z = BSplineValue(ctlZ[0], ctlZ[1], ctlZ[2], ctlZ[3], t);
}

void EvalBSplineIndexed(Single& x, Single& y, Single& z, Single t, Integer i0, Integer i1, Integer i2,
                        Integer i3, std::span<const Single> ctlX, std::span<const Single> ctlY,
                        std::span<const Single> ctlZ) {
    // Here only the tables' sizes limit the indices; there is no instance row.
    Evaluate(x, y, z, t, {i0, i1, i2, i3}, ctlX, ctlY, ctlZ);
}

}  // namespace orv::engine
