#include "engine/nebula_ribbons.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/bspline.h"
#include "engine/galaxy_instances.h"
#include "engine/placement_common.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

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
    // Instance set-up limits CP_Points to 1..20 in the table; the same limit here keeps the
    // divisor above 0 and the segment's four points inside the 23 slots whatever the table holds.
    at.points = settings::ClampInt(t.CP_Points, 1, 20);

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

void PlaceOnNebulaRibbon(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& vx,
                         Single& vy, Single& vz, Single& colourPosition, Single& ribbonPosition,
                         Integer typeIndex, Integer galaxy) {
    GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr || galaxy < 0 || static_cast<std::size_t>(galaxy) >= run.NebulaPathT.size()) return;
    const RibbonPlace at = PickRibbonPlace(ctx.Rng, *t);
    ribbonPosition = static_cast<Single>(at.i) + at.f;
    EvalBSplineByType(x, y, z, at.f, galaxy, at.i, at.i + 1, at.i + 2, at.i + 3, run.NebulaPointX,
                      run.NebulaPointY, run.NebulaPointZ);
    RandomSpherePoint(ctx, vx, vy, vz, t->RadiusExp * 0.001f);
    vx = vx + x * t->NebulaSolarWind;
    vy = vy + y * t->NebulaSolarWind;
    vz = vz + z * t->NebulaSolarWind;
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
