#include "engine/comets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/framebuffer.h"
#include "engine/galaxy_instances.h"
#include "engine/generators.h"
#include "engine/molecule_placement.h"
#include "engine/nebula_ribbons.h"
#include "engine/projection.h"
#include "engine/random.h"
#include "engine/standard_placement.h"
#include "engine/star_motion.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

constexpr Integer kMaxCometHeads = kCometHeadSlots - 1;  // slot 100 is never used
constexpr Integer kVisibleCometAge = 80;                 // the comet ramp's steps

// A head position turned into camera alignment by its level's tilt, and the factor that makes an
// outward push of length CometWindSpeed from the galaxy's core. Worked in double: a particle keeps
// the position and its velocity rounded to single once.
struct OrientedHead {
    double X, Y, Z;
    double Wind;
};

OrientedHead OrientHead(const settings::GalaxyType& type, const RunState& run, std::size_t h) {
    const std::size_t level = LevelSlot(run.CometLevel[h]);
    const double c = type.LevelTiltCos[level];
    const double s = type.LevelTiltSin[level];
    const double x = run.CometX[h], y = run.CometY[h], z = run.CometZ[h];
    OrientedHead head{};
    head.Z = y * s + z * c;
    const double t = z * s - y * c;
    if (type.AxisPlane == 0) {
        head.X = x;
        head.Y = t;
    } else {
        head.Y = x;
        head.X = t;
    }
    const double length = std::sqrt(head.X * head.X + head.Y * head.Y + head.Z * head.Z);
    head.Wind = type.CometWindSpeed / (length + static_cast<double>(1e-9f));
    return head;
}

// Particle p leaves the head anew: age 0, at the head, with a random velocity of length
// CometEmitSpeed plus the solar wind, drawn from `rng`.
template <typename Rng>
void EmitParticle(Rng& rng, const TrigTables& trig, RunState& run, const settings::GalaxyType& type,
                  const OrientedHead& head, std::size_t p) {
    run.CometPartDrawn[p] = 1;
    run.CometPartAge[p] = 0;
    run.CometPartX[p] = static_cast<Single>(head.X);
    run.CometPartY[p] = static_cast<Single>(head.Y);
    run.CometPartZ[p] = static_cast<Single>(head.Z);
    Single vx = 0, vy = 0, vz = 0;
    RandomSpherePointFrom(rng, trig, vx, vy, vz, type.CometEmitSpeed);
    run.CometPartVX[p] = static_cast<Single>(vx + head.Wind * head.X);
    run.CometPartVY[p] = static_cast<Single>(vy + head.Wind * head.Y);
    run.CometPartVZ[p] = static_cast<Single>(vz + head.Wind * head.Z);
}

// The start position of head h by the comet type's style.
void PlaceHead(EngineContext& ctx, RunState& run, const settings::GalaxyType& type, Integer typeIndex,
               Integer galaxy, std::size_t h) {
    Single droppedStep = 0;
    run.CometLevel[h] = 0;
    switch (type.GalStyle) {
        case 0:
        case 5:
        case 6:
        case 7: {
            Integer level = 0;
            PlaceStandardStar(ctx, run.CometX[h], run.CometY[h], run.CometZ[h], run.CometOrbitCos[h],
                              run.CometOrbitSin[h], droppedStep, level, typeIndex, type.CometOrbitSpeed,
                              type.SpinPhase);
            run.CometLevel[h] = level;
            break;
        }
        case 1:
        case 2:
        case 3:
        case 8:
            NextGeneratorPoint(ctx, run, run.CometX[h], run.CometY[h], run.CometZ[h], run.CometOrbitCos[h],
                               run.CometOrbitSin[h], droppedStep, typeIndex, galaxy);
            break;
        case 4: {
            Single vx = 0, vy = 0, vz = 0, relative = 0;
            PlaceOnNebulaRibbon(ctx, run, run.CometX[h], run.CometY[h], run.CometZ[h], vx, vy, vz, relative,
                                run.CometRibbonPos[h], typeIndex, galaxy);
            break;
        }
        case 9: {
            Colour droppedColour = 0;
            PlaceMoleculeStar(ctx, run.CometX[h], run.CometY[h], run.CometZ[h], run.CometOrbitCos[h],
                              run.CometOrbitSin[h], droppedColour, droppedStep, typeIndex, false);
            break;
        }
        default:
            break;
    }
}

// One frame of head h's path: a turn about the galaxy's axis, or for the Nebula style a step along
// the instance's ribbon. Each new value is worked in double and rounded once, where it is kept.
void MoveHead(RunState& run, const settings::GalaxyType& type, Integer galaxy, std::size_t h) {
    if (type.GalStyle != settings::kStyleNebula) {
        const double x = run.CometX[h], z = run.CometZ[h];
        const double c = run.CometOrbitCos[h], s = run.CometOrbitSin[h];
        run.CometX[h] = static_cast<Single>(x * c - z * s);
        run.CometZ[h] = static_cast<Single>(x * s + z * c);
        return;
    }
    const auto points = static_cast<Single>(type.CP_Points);
    if (!(points > 0)) return;
    Single& pos = run.CometRibbonPos[h];
    pos += type.CometOrbitSpeed;
    if (pos >= points) {
        const double p = pos;
        pos = static_cast<Single>(p - std::floor(p / points) * points);
    }
    const Single floorPos = std::floor(pos);
    const Long seg = settings::Floor32(floorPos);
    if (seg < 0 || seg > kRibbonPoints - 4) return;  // a position the ribbon's points cannot carry
    const auto p0 = static_cast<Integer>(seg);
    EvalBSplineByType(run.CometX[h], run.CometY[h], run.CometZ[h], pos - floorPos, galaxy, p0,
                      static_cast<Integer>(p0 + 1), static_cast<Integer>(p0 + 2),
                      static_cast<Integer>(p0 + 3), run.NebulaPointX, run.NebulaPointY, run.NebulaPointZ);
}

}  // namespace

void AllocateCometHeads(RunState& run) {
    run.CometActive = {};
    run.CometParticlesLeft = {};
    run.CometLevel = {};
    run.CometX = run.CometY = run.CometZ = {};
    run.CometOrbitCos = run.CometOrbitSin = run.CometRibbonPos = {};
}

Integer CometCapacityFor(Integer cometStars) {
    const Integer n = std::max<Integer>(cometStars, 1);
    return static_cast<Integer>(std::min<int>(kCometParticles / n, kMaxCometHeads));
}

void ResetComets(EngineContext& ctx, RunState& run, Integer visit, Integer typeIndex) {
    if (visit > 0) {
        for (std::size_t p = 0; p < run.CometPartDrawn.size(); ++p) {
            if (run.CometPartDrawn[p] != 0 && ctx.Display.SurfaceDC != nullptr)
                ctx.Display.SurfaceDC->SetPixel(run.CometPartScreenX[p], run.CometPartScreenY[p], 0);
            run.CometPartDrawn[p] = 0;
        }
    }
    const bool known = typeIndex >= 0 && typeIndex < settings::kGalaxyTypeCount;
    run.CometCapacity = CometCapacityFor(
        known ? ctx.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)].CometStars : Integer{1});
    AllocateCometHeads(run);
}

void UpdateComets(EngineContext& ctx, RunState& run, Single viewX, Single viewY, Single viewZ, Integer galaxy,
                  Integer cometType, Integer capacity, Integer ctrlStep) {
    if (cometType < 0 || cometType >= settings::kUserGalaxyTypes) return;
    const settings::GalaxyType& type = ctx.Tables.GalaxyTypes[static_cast<std::size_t>(cometType)];
    const HueRamp& ramp = ctx.Colours.TypeHueWheels[static_cast<std::size_t>(cometType)];
    const Long stars = type.CometStars;
    // Only heads whose whole particle block lies within the 2500 particles take part.
    const Long heads =
        stars > 0 ? std::clamp<Long>(std::min<Long>(capacity, kCometParticles / stars), 0, kMaxCometHeads)
                  : 0;

    // Both draws are made in every frame. With no capacity there is no slot to start a comet in.
    const Long slot = settings::RandomIndex(ctx.Rng.Next(), std::max<Long>(heads, 1));
    const Single chance = ctx.Rng.Next();
    if (heads > 0 && run.CometParticlesLeft[static_cast<std::size_t>(slot)] == 0 &&
        run.CometActive[static_cast<std::size_t>(slot)] == 0 && ctrlStep > 2 &&
        chance < type.CometProbability) {
        const auto h = static_cast<std::size_t>(slot);
        run.CometActive[h] = 1;
        run.CometParticlesLeft[h] = static_cast<Integer>(stars);
        PlaceHead(ctx, run, type, cometType, galaxy, h);
        const OrientedHead head = OrientHead(type, run, h);
        for (Long p = slot * stars; p < (slot + 1) * stars; ++p)
            EmitParticle(ctx.Rng, ctx.Trig, run, type, head, static_cast<std::size_t>(p));
    }

    // The particles are drawn without a virtual call per pixel where the surface allows, and drawn
    // from the generator itself where it is the engine's: their loop then calls nothing but a
    // particle's new emission, and keeps what it reads in registers.
    WithSurface(ctx.Display.SurfaceDC, [&](auto surface) {
        WithRandom(ctx.Rng, [&](auto& rng) {
            const Projector project(ctx.Display);
            const double originX = viewX, originY = viewY, originZ = viewZ;
            const Single persist = type.CometSPersist;
            Single* const px = run.CometPartX.data();
            Single* const py = run.CometPartY.data();
            Single* const pz = run.CometPartZ.data();
            const Single* const pvx = run.CometPartVX.data();
            const Single* const pvy = run.CometPartVY.data();
            const Single* const pvz = run.CometPartVZ.data();
            Long* const screenX = run.CometPartScreenX.data();
            Long* const screenY = run.CometPartScreenY.data();
            Integer* const age = run.CometPartAge.data();
            const auto* const drawn = run.CometPartDrawn.data();
            for (Long slotIndex = 0; slotIndex < heads; ++slotIndex) {
                const auto h = static_cast<std::size_t>(slotIndex);
                if (run.CometParticlesLeft[h] > 0) {
                    MoveHead(run, type, galaxy, h);
                    const OrientedHead head = OrientHead(type, run, h);
                    for (Long p = slotIndex * stars; p < (slotIndex + 1) * stars; ++p) {
                        const auto q = static_cast<std::size_t>(p);
                        if (drawn[q] == 0) continue;
                        surface.SetPixel(screenX[q], screenY[q], 0);
                        if (rng.Next() < persist) {
                            const Single x = px[q] + pvx[q];
                            const Single y = py[q] + pvy[q];
                            const Single z = pz[q] + pvz[q];
                            px[q] = x;
                            py[q] = y;
                            pz[q] = z;
                            // A particle at the camera plane or beyond moves on unseen and does not
                            // age. Its place in view is projected as worked, in double.
                            const double depth = originZ + z;
                            if (!IsDrawableDepth(depth)) continue;
                            Long sx = 0, sy = 0;
                            const Integer a = age[q];
                            if (project(originX + x, originY + y, depth, sx, sy)) {
                                screenX[q] = sx;
                                screenY[q] = sy;
                                if (a >= 0 && a < kVisibleCometAge)
                                    surface.SetPixel(sx, sy, ramp[static_cast<std::size_t>(a)]);
                            }
                            if (a < std::numeric_limits<Integer>::max()) age[q] = static_cast<Integer>(a + 1);
                        } else if (run.CometActive[h] != 0) {
                            EmitParticle(rng, ctx.Trig, run, type, head, q);
                        } else {
                            run.CometPartDrawn[q] = 0;
                            --run.CometParticlesLeft[h];
                        }
                    }
                }
                // Heads die at random, and all of them while the camera is still approaching.
                if (rng.Next() > type.CometCPersist || ctrlStep <= 2) run.CometActive[h] = 0;
            }
        });
    });
}

}  // namespace orv::engine
