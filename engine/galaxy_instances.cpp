#include "engine/galaxy_instances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/generators.h"
#include "engine/nebula_ribbons.h"
#include "engine/placement_common.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::GalaxyType;

// A built-in vertex as multiples of R (x, z) and H (y); the fractions are exact decimals, applied
// in double.
struct UnitVertex {
    double x, y, z;
};

constexpr std::array<UnitVertex, 7> kOctahedronAndCentre{
    {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}}};
constexpr std::array<UnitVertex, 8> kCube{
    {{1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {-1, -1, -1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, 1, -1}}};
constexpr std::array<UnitVertex, 9> kTwoTrianglesAndRing{{{-0.6f, 1, -0.36f},
                                                          {0.6f, 1, -0.36f},
                                                          {0, 1, 0.72f},
                                                          {-0.6f, -1, -0.36f},
                                                          {0.6f, -1, -0.36f},
                                                          {0, -1, 0.72f},
                                                          {-1.25f, 0, 0.75f},
                                                          {1.25f, 0, 0.75f},
                                                          {0, 0, -1.5f}}};
constexpr std::array<UnitVertex, 10> kDoublePyramid{{{0, -1, 0},
                                                     {1, -0.5f, 1},
                                                     {1, -0.5f, -1},
                                                     {-1, -0.5f, 1},
                                                     {-1, -0.5f, -1},
                                                     {1, 0.5f, 0},
                                                     {-1, 0.5f, 0},
                                                     {0, 0.5f, 1},
                                                     {0, 0.5f, -1},
                                                     {0, 1, 0}}};

std::size_t PathAt(Integer instance, Integer point, int entry) {
    return (static_cast<std::size_t>(instance) * kRibbonPoints + static_cast<std::size_t>(point)) *
               kNebulaPathEntries +
           static_cast<std::size_t>(entry);
}

std::size_t PointAt(Integer instance, Integer point) {
    return static_cast<std::size_t>(instance) * kRibbonPoints + static_cast<std::size_t>(point);
}

bool HasNebulaInstance(const RunState& run, Integer instance) {
    const auto g = static_cast<std::size_t>(instance);
    const std::size_t points = (g + 1) * kRibbonPoints;
    const std::size_t paths = points * kNebulaPathEntries;
    return instance >= 0 && g < run.NebulaPathT.size() && points <= run.NebulaPointX.size() &&
           points <= run.NebulaPointY.size() && points <= run.NebulaPointZ.size() &&
           paths <= run.NebulaPathX.size() && paths <= run.NebulaPathY.size() &&
           paths <= run.NebulaPathZ.size();
}

// One random drift-path entry within +-RadiusFactor (the height also times GHW_Ratio); draws x, y
// and z in this order.
void DrawPathEntry(EngineContext& ctx, RunState& run, const GalaxyType& t, std::size_t at) {
    const double r = t.RadiusFactor;
    run.NebulaPathX[at] = static_cast<Single>((ctx.Rng.Next() - 0.5) * 2 * r);
    run.NebulaPathY[at] = static_cast<Single>((ctx.Rng.Next() - 0.5) * 2 * r * t.GHW_Ratio);
    run.NebulaPathZ[at] = static_cast<Single>((ctx.Rng.Next() - 0.5) * 2 * r);
}

// Control points 0..CP_Points + 2 from their paths at t; a closed ribbon repeats its first three
// points after the last, so that the curve segment starting at the last point runs into the first.
// The caller has checked the instance (HasNebulaInstance), so that its points and paths are read
// without a check per point: the drift works them every frame.
void ComputeRibbonPoints(RunState& run, const GalaxyType& t, Integer instance, Single at) {
    const Integer points = RibbonPointsInUse(t);
    Single* const x = run.NebulaPointX.data() + PointAt(instance, 0);
    Single* const y = run.NebulaPointY.data() + PointAt(instance, 0);
    Single* const z = run.NebulaPointZ.data() + PointAt(instance, 0);
    const Single* const pathX = run.NebulaPathX.data() + PathAt(instance, 0, 0);
    const Single* const pathY = run.NebulaPathY.data() + PathAt(instance, 0, 0);
    const Single* const pathZ = run.NebulaPathZ.data() + PathAt(instance, 0, 0);
    const auto last = static_cast<std::size_t>(points + 2);
    const auto closeFrom = static_cast<std::size_t>(t.CP_Close != 0 ? points : points + 3);
    for (std::size_t p = 0; p <= last; ++p) {
        if (p >= closeFrom) {
            const std::size_t src = p - static_cast<std::size_t>(points);
            x[p] = x[src];
            y[p] = y[src];
            z[p] = z[src];
            continue;
        }
        const std::size_t e = p * kNebulaPathEntries;
        x[p] = BSplineValue(pathX[e], pathX[e + 1], pathX[e + 2], pathX[e + 3], at);
        y[p] = BSplineValue(pathY[e], pathY[e + 1], pathY[e + 2], pathY[e + 3], at);
        z[p] = BSplineValue(pathZ[e], pathZ[e + 1], pathZ[e + 2], pathZ[e + 3], at);
    }
}

void BuildRibbon(EngineContext& ctx, RunState& run, const GalaxyType& t, Integer instance) {
    if (!HasNebulaInstance(run, instance)) return;
    const Integer points = RibbonPointsInUse(t);
    // Only the points in use get paths here; on an open ribbon the three after the last start at
    // the centre and receive random entries as the drift advances.
    for (Integer p = 0; p < points; ++p)
        for (int k = 0; k < kNebulaPathEntries; ++k) DrawPathEntry(ctx, run, t, PathAt(instance, p, k));
    ComputeRibbonPoints(run, t, instance, 0);
}

void ResetTypeMotion(GalaxyType& t) {
    const int levels = std::clamp<int>(t.StdLevels, 0, settings::kMaxLevels);
    for (int l = 0; l < levels; ++l) {
        const auto i = static_cast<std::size_t>(l);
        t.LevelTilt[i] = -t.LevelTiltInit[i];
        t.LevelTiltCos[i] = std::cos(t.LevelTilt[i]);
        t.LevelTiltSin[i] = std::sin(t.LevelTilt[i]);
    }
    t.HueWheelOffset = t.HueStart;
    t.SpinPhase = 0;
    t.OrbitPhase = 0;
    t.OrbitPhaseCos = 1;
    t.OrbitPhaseSin = 0;
    t.CP_Points = settings::ClampInt(t.CP_Points, 1, kMaxRibbonPoints);
    t.SegmentsClamped = settings::ClampInt(t.RadSegs, 1, kVertexSlots);
    t.TurnsBehind = false;
}

// The table entry at typeIndex when it stands for a composite, or nullptr.
const settings::CompositeGalaxy* CompositeOfEntry(EngineContext& ctx, Integer entry) {
    if (entry < settings::kUserGalaxyTypes || entry >= settings::kGalaxyTypeCount) return nullptr;
    if (ctx.Tables.GalaxyTypes[static_cast<std::size_t>(entry)].IsComposite == 0) return nullptr;
    return &ctx.Tables.Composites[static_cast<std::size_t>(entry - settings::kUserGalaxyTypes)];
}

// Every member of a composite into one instance, the last member first, so that where members
// write the same stores the major type (member 0) is built last.
void BuildMembers(EngineContext& ctx, RunState& run, const settings::CompositeGalaxy& c, Integer instance) {
    const int members = std::clamp<int>(c.CompGalCount, 0, settings::kCompositeMemberSlots);
    for (int k = members - 1; k >= 0; --k)
        BuildGalaxyShape(ctx, run, c.CompGalType[static_cast<std::size_t>(k)], instance);
}

// Which types the frames of a run read, and so turn every frame (GalaxyType::TurnsInUse): those of
// the instances (every member of a composite), the profile type of the ambient stars, the comet
// type a run starts with, and type 0, which stands for any entry outside the table. A superset does
// no harm; a type left out would be read with cosines and sines behind its phases.
void MarkTypesInUse(EngineContext& ctx, const RunState& run, Integer typeIndex, Integer compositeIndex,
                    std::span<const Integer> typeList) {
    settings::SettingsTables& tables = ctx.Tables;
    const auto mark = [&](Integer t) {
        if (t >= 0 && t < settings::kUserGalaxyTypes)
            tables.GalaxyTypes[static_cast<std::size_t>(t)].TurnsInUse = true;
    };
    const auto markMembers = [&](const settings::CompositeGalaxy& c) {
        const int members = std::clamp<int>(c.CompGalCount, 1, settings::kCompositeMemberSlots);
        for (int k = 0; k < members; ++k) mark(c.CompGalType[static_cast<std::size_t>(k)]);
    };
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) tables.GalaxyTypes[t].TurnsInUse = false;
    mark(0);
    mark(typeIndex);
    mark(run.ProfileType);
    mark(run.CometType);
    if (compositeIndex >= 0 && compositeIndex < settings::kCompositeCount)
        markMembers(tables.Composites[static_cast<std::size_t>(compositeIndex)]);
    for (const Integer entry : typeList) {
        mark(entry);
        if (const settings::CompositeGalaxy* c = CompositeOfEntry(ctx, entry)) markMembers(*c);
    }
}

// The type whose ribbon instance g shows: a plain type, or a composite's major type.
Integer DriftType(EngineContext& ctx, Integer typeIndex, std::span<const Integer> typeList, Integer g) {
    if (typeIndex >= 0) return typeIndex;
    if (static_cast<std::size_t>(g) >= typeList.size()) return -1;
    const Integer entry = typeList[static_cast<std::size_t>(g)];
    if (const settings::CompositeGalaxy* c = CompositeOfEntry(ctx, entry)) return c->CompGalType[0];
    return entry;
}

void DriftRibbon(EngineContext& ctx, RunState& run, const GalaxyType& t, Integer g) {
    if (!HasNebulaInstance(run, g)) return;
    Single& pathT = run.NebulaPathT[static_cast<std::size_t>(g)];
    const Integer points = RibbonPointsInUse(t);
    if (t.CP_Steps > 0) pathT = static_cast<Single>(pathT + 1.0 / t.CP_Steps);
    if (pathT >= 1) {
        // The next path segment: entries 1..3 move down, a new entry 3 is drawn.
        pathT -= 1;
        for (Integer p = 0; p <= points + 2; ++p) {
            for (int k = 0; k < kNebulaPathEntries - 1; ++k) {
                const std::size_t to = PathAt(g, p, k), from = PathAt(g, p, k + 1);
                run.NebulaPathX[to] = run.NebulaPathX[from];
                run.NebulaPathY[to] = run.NebulaPathY[from];
                run.NebulaPathZ[to] = run.NebulaPathZ[from];
            }
            DrawPathEntry(ctx, run, t, PathAt(g, p, kNebulaPathEntries - 1));
        }
    }
    const Single c = t.RotationCos, s = t.RotationSin;
    for (Integer p = 0; p <= points + 2; ++p) {
        for (int k = 0; k < kNebulaPathEntries; ++k) {
            const std::size_t at = PathAt(g, p, k);
            Turn(t.AxisPlane != 0 ? run.NebulaPathY[at] : run.NebulaPathX[at], run.NebulaPathZ[at], c, s);
        }
    }
    ComputeRibbonPoints(run, t, g, pathT);
}

}  // namespace

Integer RibbonPointsInUse(const GalaxyType& t) {
    return settings::ClampInt(t.CP_Points, 1, kMaxRibbonPoints);
}

void SetupGalaxyInstances(EngineContext& ctx, RunState& run, Integer count, Integer typeIndex,
                          Integer compositeIndex, std::span<const Integer> typeList) {
    const std::size_t n = static_cast<std::size_t>(std::max<Integer>(count, 0));
    const auto size = [](auto& v, std::size_t entries) { v.assign(entries, {}); };
    for (auto* v : {&run.NebulaPointX, &run.NebulaPointY, &run.NebulaPointZ}) size(*v, n * kRibbonPoints);
    for (auto* v : {&run.NebulaPathX, &run.NebulaPathY, &run.NebulaPathZ})
        size(*v, n * kRibbonPoints * kNebulaPathEntries);
    for (auto* v : {&run.IfsVertexX, &run.IfsVertexY, &run.IfsVertexZ}) size(*v, n * kVertexSlots);
    for (auto* v : {&run.IfsPointX, &run.IfsPointY, &run.IfsPointZ, &run.NebulaPathT}) size(*v, n);
    size(run.IfsStepCount, n);

    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) ResetTypeMotion(ctx.Tables.GalaxyTypes[t]);
    MarkTypesInUse(ctx, run, typeIndex, compositeIndex, typeList.first(std::min(n, typeList.size())));

    if (compositeIndex >= 0) {
        // All members share instance 0.
        if (compositeIndex < settings::kCompositeCount && n > 0)
            BuildMembers(ctx, run, ctx.Tables.Composites[static_cast<std::size_t>(compositeIndex)], 0);
        return;
    }
    for (std::size_t g = 0; g < n; ++g) {
        const auto instance = static_cast<Integer>(g);
        if (typeIndex >= 0) {
            BuildGalaxyShape(ctx, run, typeIndex, instance);
        } else if (g < typeList.size()) {
            if (const settings::CompositeGalaxy* c = CompositeOfEntry(ctx, typeList[g]))
                BuildMembers(ctx, run, *c, instance);
            else
                BuildGalaxyShape(ctx, run, typeList[g], instance);
        }
    }
}

void BuildGalaxyShape(EngineContext& ctx, RunState& run, Integer typeIndex, Integer instance) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    if (t == nullptr || instance < 0) return;
    switch (t->GalStyle) {
        case 1:
        case 2:
        case 3:
        case 8: {
            const auto g = static_cast<std::size_t>(instance);
            if (g >= run.IfsPointX.size() || g >= run.IfsPointY.size() || g >= run.IfsPointZ.size()) return;
            BuildIfsVertices(ctx, run.IfsVertexX, run.IfsVertexY, run.IfsVertexZ, typeIndex, instance);
            const std::size_t v0 = g * kVertexSlots;
            if (v0 >= run.IfsVertexX.size() || v0 >= run.IfsVertexY.size() || v0 >= run.IfsVertexZ.size())
                return;
            run.IfsPointX[g] = run.IfsVertexX[v0];
            run.IfsPointY[g] = run.IfsVertexY[v0];
            run.IfsPointZ[g] = run.IfsVertexZ[v0];
            break;
        }
        case 4:
            BuildRibbon(ctx, run, *t, instance);
            break;
        default:
            break;
    }
}

void BuildIfsVertices(EngineContext& ctx, std::span<Single> vertX, std::span<Single> vertY,
                      std::span<Single> vertZ, Integer typeIndex, Integer instance) {
    const GalaxyType* t = UserType(ctx, typeIndex);
    const std::size_t end = (static_cast<std::size_t>(instance) + 1) * kVertexSlots;
    if (t == nullptr || instance < 0 || end > vertX.size() || end > vertY.size() || end > vertZ.size())
        return;
    const std::size_t row = end - kVertexSlots;

    if (t->GalStyle == settings::kStyleAttractor) {
        FreshDiscPoint(ctx, *t, vertX[row], vertY[row], vertZ[row]);
        return;
    }
    const Single R = t->RadiusFactor;
    const Single H = t->RadiusFactor * t->GHW_Ratio;
    const int n = settings::ClampInt(t->SegmentsClamped, 1, kVertexSlots);
    const auto set = [&](int k, Single x, Single y, Single z) {
        vertX[row + static_cast<std::size_t>(k)] = x;
        vertY[row + static_cast<std::size_t>(k)] = y;
        vertZ[row + static_cast<std::size_t>(k)] = z;
    };
    const auto setAll = [&](std::span<const UnitVertex> figure) {
        for (std::size_t k = 0; k < figure.size(); ++k)
            set(static_cast<int>(k), static_cast<Single>(figure[k].x * R),
                static_cast<Single>(figure[k].y * H), static_cast<Single>(figure[k].z * R));
    };
    for (int k = 0; k < n; ++k) set(k, 0, 0, 0);
    switch (n) {
        case 1:
            break;  // the centre
        case 6:
            setAll(std::span(kOctahedronAndCentre).first(6));
            break;
        case 7:
            setAll(kOctahedronAndCentre);
            break;
        case 8:
            setAll(kCube);
            break;
        case 9:
            setAll(kTwoTrianglesAndRing);
            break;
        case 10:
            setAll(kDoublePyramid);
            break;
        default:  // 2..5: an apex below and n - 1 points on a circle above
            set(0, 0, -H, 0);
            for (int k = 1; k < n; ++k) {
                const Single a =
                    static_cast<Single>((k - 1) * static_cast<double>(settings::kTwoPi) / (n - 1));
                Single x = 0, z = 0;
                OnCircle(R, a, x, z);
                set(k, x, H / 2, z);
            }
            break;
    }
}

void DriftNebulaControlPoints(EngineContext& ctx, RunState& run, Integer count, Integer typeIndex,
                              std::span<const Integer> typeList) {
    for (Integer g = 0; g < count; ++g) {
        const GalaxyType* t = UserType(ctx, DriftType(ctx, typeIndex, typeList, g));
        if (t == nullptr || t->GalStyle != settings::kStyleNebula) continue;
        DriftRibbon(ctx, run, *t, g);
    }
}

void RandomSpherePoint(EngineContext& ctx, Single& x, Single& y, Single& z, Single radius) {
    RandomSpherePointFrom(ctx.Rng, ctx.Trig, x, y, z, radius);
}

}  // namespace orv::engine
