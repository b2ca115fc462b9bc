#include "engine/nebula_ribbons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/galaxy_instances.h"
#include "engine/placement_common.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// Four positions into tables of the given sizes, or false when any lies outside one of them.
bool AllInside(const std::array<long, 4>& at, std::size_t sx, std::size_t sy, std::size_t sz) {
    for (long i : at) {
        const auto u = static_cast<std::size_t>(i);
        if (i < 0 || u >= sx || u >= sy || u >= sz) return false;
    }
    return true;
}

void Evaluate(Single& x, Single& y, Single& z, Single t, const std::array<long, 4>& at,
              std::span<const Single> cx, std::span<const Single> cy, std::span<const Single> cz) {
    if (!AllInside(at, cx.size(), cy.size(), cz.size())) return;
    const auto v = [&at](std::span<const Single> c, int k) { return c[static_cast<std::size_t>(at[k])]; };
    x = BSplineValue(v(cx, 0), v(cx, 1), v(cx, 2), v(cx, 3), t);
    y = BSplineValue(v(cy, 0), v(cy, 1), v(cy, 2), v(cy, 3), t);
    z = BSplineValue(v(cz, 0), v(cz, 1), v(cz, 2), v(cz, 3), t);
}

bool IsRibbonPoint(Integer p) {
    return p >= 0 && p < kRibbonPoints;
}

using settings::GalaxyType;

// A place on a ribbon: the curve segment i (starting at control point i), the parameter f within
// it, and the unwrapped position pos in control-point units.
struct RibbonPlace {
    Integer i = 0;
    Single f = 0;
    Single pos = 0;
    Integer points = 1;
};

RibbonPlace PickRibbonPlace(RandomSource& rng, GalaxyType& t) {
    RibbonPlace at;
    at.points = RibbonPointsInUse(t);

    t.RibbonPhase = t.RibbonPhase + t.BiasSpeedFactor;
    if (t.RibbonPhase >= at.points) t.RibbonPhase = t.RibbonPhase - at.points;

    const Single spread = rng.Next();
    const Single side = rng.Next();
    const Single bias = rng.Next();
    // A bias-point count of 0 (no valid record holds one) would divide by zero: the position then
    // stays at the ribbon's start.
    if (t.CP_B_Pts != 0) {
        const std::int32_t m = settings::Floor32(static_cast<double>(bias) * t.CP_B_Pts);
        const double e = (1 - Power(spread, t.BiasSpanFactor)) * 0.5;
        const double sigma = SignAroundHalf(side);
        at.pos = static_cast<Single>(at.points * (sigma * e + m + 0.5) / t.CP_B_Pts + t.RibbonPhase);
    }
    // The bias offset can carry pos up to just under twice the ribbon; one wrap brings the segment
    // back.
    const std::int32_t whole = settings::Floor32(at.pos);
    std::int32_t i = whole;
    if (i >= at.points) i -= at.points;
    // Kept within 16 bits; a segment that would leave the ribbon is refused by the evaluation.
    at.i = static_cast<Integer>(std::clamp<std::int32_t>(i, -1, kRibbonPoints));
    at.f = at.pos - static_cast<Single>(whole);
    return at;
}

}  // namespace

void EvalBSplineGrid(Single& x, Single& y, Single& z, Single t, Integer instance, Integer point,
                     std::span<const Single> pathX, std::span<const Single> pathY,
                     std::span<const Single> pathZ) {
    if (instance < 0 || !IsRibbonPoint(point)) return;
    const long base = (static_cast<long>(instance) * kRibbonPoints + point) * kNebulaPathEntries;
    Evaluate(x, y, z, t, {base, base + 1, base + 2, base + 3}, pathX, pathY, pathZ);
}

void EvalBSplineByType(Single& x, Single& y, Single& z, Single t, Integer instance, Integer i0, Integer i1,
                       Integer i2, Integer i3, std::span<const Single> ptX, std::span<const Single> ptY,
                       std::span<const Single> ptZ) {
    if (instance < 0 || !IsRibbonPoint(i0) || !IsRibbonPoint(i1) || !IsRibbonPoint(i2) || !IsRibbonPoint(i3))
        return;
    const long row = static_cast<long>(instance) * kRibbonPoints;
    Evaluate(x, y, z, t, {row + i0, row + i1, row + i2, row + i3}, ptX, ptY, ptZ);
}

void EvalBSplineWindow(Single& x, Single& y, Single& z, Single t, const std::array<Single, 4>& ctlX,
                       const std::array<Single, 4>& ctlY, const std::array<Single, 4>& ctlZ) {
    x = BSplineValue(ctlX[0], ctlX[1], ctlX[2], ctlX[3], t);
    y = BSplineValue(ctlY[0], ctlY[1], ctlY[2], ctlY[3], t);
    z = BSplineValue(ctlZ[0], ctlZ[1], ctlZ[2], ctlZ[3], t);
}

void EvalBSplineIndexed(Single& x, Single& y, Single& z, Single t, Integer i0, Integer i1, Integer i2,
                        Integer i3, std::span<const Single> ctlX, std::span<const Single> ctlY,
                        std::span<const Single> ctlZ) {
    Evaluate(x, y, z, t, {i0, i1, i2, i3}, ctlX, ctlY, ctlZ);
}

void PlaceOnNebulaRibbon(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& vx,
                         Single& vy, Single& vz, Single& colourPosition, Single& ribbonPosition,
                         Integer typeIndex, Integer galaxy) {
    GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr || galaxy < 0 || static_cast<std::size_t>(galaxy) >= run.NebulaPathT.size()) return;
    const RibbonPlace at = PickRibbonPlace(ctx.Rng, *t);
    ribbonPosition = static_cast<Single>(at.i) + at.f;
    EvalBSplineByType(x, y, z, at.f, galaxy, at.i, at.i + 1, at.i + 2, at.i + 3, run.NebulaPointX,
                      run.NebulaPointY, run.NebulaPointZ);
    RandomSpherePoint(ctx, vx, vy, vz, static_cast<Single>(t->RadiusExp * 0.001));
    const double wind = t->NebulaSolarWind;
    vx = static_cast<Single>(vx + x * wind);
    vy = static_cast<Single>(vy + y * wind);
    vz = static_cast<Single>(vz + z * wind);
    colourPosition = at.pos / static_cast<Single>(at.points);
}

void PlaceOnUniverseRibbon(EngineContext& ctx, Single& x, Single& y, Single& z, Integer typeIndex) {
    GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    const RibbonPlace at = PickRibbonPlace(ctx.Rng, *t);
    const UniverseShape& u = ctx.Shape;
    EvalBSplineIndexed(x, y, z, at.f, at.i, at.i + 1, at.i + 2, at.i + 3, u.UniverseRibbonX,
                       u.UniverseRibbonY, u.UniverseRibbonZ);
}

}  // namespace orv::engine
