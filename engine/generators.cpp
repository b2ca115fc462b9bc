#include "engine/generators.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/placement_common.h"
#include "engine/standard_placement.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;

// The vertices in use: SegmentsClamped, which instance set-up limits to 1..10, limited again here
// so that a vertex index can never leave the set whatever the field holds.
std::int32_t VerticesInUse(const GalaxyType& t) {
    return settings::ClampInt(t.SegmentsClamped, 1, kVertexSlots);
}

struct Point {
    Single x, y, z;
};

Point Vertex(const GeneratorSlot& g, std::int32_t k) {
    const auto i = static_cast<std::size_t>(k);
    if (i >= g.VertexX.size() || i >= g.VertexY.size() || i >= g.VertexZ.size()) return {0, 0, 0};
    return {g.VertexX[i], g.VertexY[i], g.VertexZ[i]};
}

Point RandomVertex(RandomSource& rng, const GeneratorSlot& g, const GalaxyType& t) {
    return Vertex(g, settings::RandomIndex(rng.Next(), VerticesInUse(t)));
}

void StepSpiral(EngineContext& ctx, const GeneratorSlot& g, const GalaxyType& t) {
    if (g.StepCount == 0) {
        FreshDiscPoint(ctx, t, g.PointX, g.PointY, g.PointZ);
    } else {
        // Shrink toward the core, then turn about the axis by RadBands degrees.
        g.PointX = g.PointX * t.RadFillFactor;
        g.PointY = g.PointY * t.RadFillFactor;
        g.PointZ = g.PointZ * t.RadFillFactor;
        Turn(g.PointX, g.PointZ, t.BandAngleCos, t.BandAngleSin);
    }
    // Every RadSegs-th step starts a new spiral. A segment count of 0 (no valid record holds one)
    // would divide by zero: the counter then stays as it is.
    if (auto next = settings::ModKeepSign<std::int32_t>(g.StepCount + 1, t.RadSegs))
        g.StepCount = static_cast<Integer>(*next);
}

void StepLines(RandomSource& rng, const GeneratorSlot& g, const GalaxyType& t) {
    Point q = RandomVertex(rng, g, t);
    Point l{0, 0, 0};
    for (int i = 0; i < t.RadBands; ++i) {
        l = q;
        const Point v = RandomVertex(rng, g, t);
        q = {Toward(q.x, v.x, t.RadFillFactor), Toward(q.y, v.y, t.RadFillFactor),
             Toward(q.z, v.z, t.RadFillFactor)};
    }
    // From L through Q and as far again beyond.
    const Single along = 2 * rng.Next();
    g.PointX = Toward(l.x, q.x, along);
    g.PointY = Toward(l.y, q.y, along);
    g.PointZ = Toward(l.z, q.z, along);
}

// Turns d about the axis `axis` (0 x, 1 y, 2 z); any other axis leaves it. In double: the point
// is rounded once, when it is stored.
void TurnAbout(Integer axis, double c, double s, double& dx, double& dy, double& dz) {
    const auto turn = [c, s](double& a, double& b) {
        const double a0 = a;
        a = a0 * c - b * s;
        b = a0 * s + b * c;
    };
    switch (axis) {
        case 0:
            turn(dy, dz);
            break;
        case 1:
            turn(dx, dz);
            break;
        case 2:
            turn(dx, dy);
            break;
        default:
            break;
    }
}

void StepTowardAttractor(RandomSource& rng, const GeneratorSlot& g, const GalaxyType& t) {
    const settings::IfsBlock& ifs = t.Ifs;
    const int points = std::min<int>(ifs.IFS_Points, settings::kIfsPointCount);
    if (points < 1) {
        // The chaos game over the built-in vertices.
        const Point v = RandomVertex(rng, g, t);
        g.PointX = Toward(g.PointX, v.x, t.RadFillFactor);
        g.PointY = Toward(g.PointY, v.y, t.RadFillFactor);
        g.PointZ = Toward(g.PointZ, v.z, t.RadFillFactor);
        return;
    }
    const std::int32_t pick = settings::Floor32(
        rng.Next() * static_cast<double>(ifs.PointCumPct[static_cast<std::size_t>(points - 1)]));
    int j = 0;
    while (j < points && !(pick < ifs.PointCumPct[static_cast<std::size_t>(j)])) ++j;
    if (j == points) return;  // all weights 0: the point stays

    const auto at = static_cast<std::size_t>(j);
    const Single ax = ifs.PointX[at], ay = ifs.PointY[at], az = ifs.PointZ[at];
    const Single scale = ifs.PointScaleF[at];
    g.PointX = Toward(g.PointX, ax, scale);
    g.PointY = Toward(g.PointY, ay, scale);
    g.PointZ = Toward(g.PointZ, az, scale);
    if (ifs.PointAngle[at] > 0) {
        double dx = static_cast<double>(g.PointX) - ax, dy = static_cast<double>(g.PointY) - ay,
               dz = static_cast<double>(g.PointZ) - az;
        TurnAbout(ifs.PointAxis[at], ifs.PointCos[at], ifs.PointSin[at], dx, dy, dz);
        g.PointX = static_cast<Single>(ax + dx);
        g.PointY = static_cast<Single>(ay + dy);
        g.PointZ = static_cast<Single>(az + dz);
    }
}

bool HasInstance(const RunState& run, Integer galaxy) {
    const auto g = static_cast<std::size_t>(galaxy);
    return galaxy >= 0 && g < run.IfsPointX.size() && g < run.IfsPointY.size() && g < run.IfsPointZ.size() &&
           g < run.IfsStepCount.size() && (g + 1) * kVertexSlots <= run.IfsVertexX.size() &&
           (g + 1) * kVertexSlots <= run.IfsVertexY.size() && (g + 1) * kVertexSlots <= run.IfsVertexZ.size();
}

}  // namespace

void FreshDiscPoint(EngineContext& ctx, const GalaxyType& t, Single& x, Single& y, Single& z) {
    const Single r = static_cast<Single>(Power(ctx.Rng.Next(), t.RadiusExp) * t.RadiusFactor + kCoreOffset);
    const Single h = ProfileHeight(ctx.Rng, t.Profile, r, t.RadiusFactor, t.RadiusFactorSq);
    y = static_cast<Single>(Power(ctx.Rng.Next(), t.HeightExp) * t.GHW_Ratio * h);
    const Single a = ctx.Rng.Next() * settings::kTwoPi;
    OnCircle(r, a, x, z);
}

void IteratePoint(EngineContext& ctx, const GeneratorSlot& slot, Integer typeIndex) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr) return;
    switch (t->GalStyle) {
        case 1:
            StepSpiral(ctx, slot, *t);
            break;
        case 2:
            StepLines(ctx.Rng, slot, *t);
            break;
        case 3:
        case 8:
            StepTowardAttractor(ctx.Rng, slot, *t);
            break;
        default:
            break;
    }
}

GeneratorSlot InstanceGenerator(RunState& run, Integer galaxy) {
    const auto g = static_cast<std::size_t>(galaxy);
    const std::span<const Single> vx(run.IfsVertexX), vy(run.IfsVertexY), vz(run.IfsVertexZ);
    return {run.IfsPointX[g],
            run.IfsPointY[g],
            run.IfsPointZ[g],
            run.IfsStepCount[g],
            vx.subspan(g * kVertexSlots, kVertexSlots),
            vy.subspan(g * kVertexSlots, kVertexSlots),
            vz.subspan(g * kVertexSlots, kVertexSlots)};
}

void NextGeneratorPoint(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z, Single& orbitCos,
                        Single& orbitSin, Single& orbitStep, Integer typeIndex, Integer galaxy) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr || !HasInstance(run, galaxy)) return;
    const GeneratorSlot g = InstanceGenerator(run, galaxy);
    IteratePoint(ctx, g, typeIndex);
    orbitStep = t->OrbitStep;
    orbitCos = t->OrbitStepCos;
    orbitSin = t->OrbitStepSin;
    // The generator works in the figure's rest frame; the orbit phase has grown by the same step as
    // every existing star has turned, so this puts the new star where the turning figure stands.
    x = g.PointX;
    y = g.PointY;
    z = g.PointZ;
    Turn(x, z, t->OrbitPhaseCos, t->OrbitPhaseSin);
}

void NextUniverseGeneratorPoint(EngineContext& ctx, RunState& run, Single& x, Single& y, Single& z,
                                Integer typeIndex) {
    if (UserType(ctx, typeIndex) == nullptr) return;
    UniverseShape& u = ctx.Shape;
    // Without an instance 0 there is no counter to share: every step then counts from 0.
    Integer ownCount = 0;
    Integer& count = run.IfsStepCount.empty() ? ownCount : run.IfsStepCount[0];
    const GeneratorSlot g{u.UniversePointX,  u.UniversePointY,  u.UniversePointZ, count,
                          u.UniverseVertexX, u.UniverseVertexY, u.UniverseVertexZ};
    IteratePoint(ctx, g, typeIndex);
    x = u.UniversePointX;
    y = u.UniversePointY;
    z = u.UniversePointZ;
}

}  // namespace orv::engine
