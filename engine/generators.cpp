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
        const Single px = g.PointX * t.RadFillFactor;
        const Single pz = g.PointZ * t.RadFillFactor;
        g.PointY = g.PointY * t.RadFillFactor;
        g.PointX = px * t.BandAngleCos - pz * t.BandAngleSin;
        g.PointZ = pz * t.BandAngleCos + px * t.BandAngleSin;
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
        q = {q.x + (v.x - q.x) * t.RadFillFactor, q.y + (v.y - q.y) * t.RadFillFactor,
             q.z + (v.z - q.z) * t.RadFillFactor};
    }
    // From L through Q and as far again beyond.
    const Single along = 2 * rng.Next();
    g.PointX = l.x + (q.x - l.x) * along;
    g.PointY = l.y + (q.y - l.y) * along;
    g.PointZ = l.z + (q.z - l.z) * along;
}

// Turns d about the axis `axis` (0 x, 1 y, 2 z); any other axis leaves it.
void TurnAbout(Integer axis, Single c, Single s, Single& dx, Single& dy, Single& dz) {
    const auto turn = [c, s](Single& a, Single& b) {
        const Single a0 = a;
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
        g.PointX = g.PointX + (v.x - g.PointX) * t.RadFillFactor;
        g.PointY = g.PointY + (v.y - g.PointY) * t.RadFillFactor;
        g.PointZ = g.PointZ + (v.z - g.PointZ) * t.RadFillFactor;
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
    g.PointX = g.PointX + (ax - g.PointX) * scale;
    g.PointY = g.PointY + (ay - g.PointY) * scale;
    g.PointZ = g.PointZ + (az - g.PointZ) * scale;
    if (ifs.PointAngle[at] > 0) {
        Single dx = g.PointX - ax, dy = g.PointY - ay, dz = g.PointZ - az;
        TurnAbout(ifs.PointAxis[at], ifs.PointCos[at], ifs.PointSin[at], dx, dy, dz);
        g.PointX = ax + dx;
        g.PointY = ay + dy;
        g.PointZ = az + dz;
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
    x = r * std::cos(a);
    z = r * std::sin(a);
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
    x = g.PointX * t->OrbitPhaseCos - g.PointZ * t->OrbitPhaseSin;
    y = g.PointY;
    z = g.PointZ * t->OrbitPhaseCos + g.PointX * t->OrbitPhaseSin;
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
