#include "engine/universe_run.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <variant>

#include "engine/ambient_stars.h"
#include "engine/comets.h"
#include "engine/frame_pacing.h"
#include "engine/galaxy_instances.h"
#include "engine/nebula_ribbons.h"
#include "engine/star_events.h"
#include "engine/star_frame.h"
#include "engine/tour_stages.h"
#include "engine/type_advance.h"
#include "engine/type_preparation.h"
#include "engine/universe_creation.h"
#include "engine/universe_settings.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

using settings::ClampInt;
using settings::ClampSingle;

// Keeps the pull between two instances at one place finite.
constexpr double kNearestPull = static_cast<double>(1e-9f);

// Two doubles worked side by side in one register (the compiler's vector extension).
using Pair = double __attribute__((vector_size(16)));

// How a run ended a cycle's phase.
enum class Outcome { Continue, Stop };

class UniverseRun {
public:
    UniverseRun(EngineContext& ctx, RunState& run) : ctx_(ctx), run_(run), u_(ctx.Universe) {}

    void Cycles();

private:
    void ChooseProfileType();
    Outcome Tour();
    Outcome FlyOut();
    void ShiftWindow(Single x, Single y, Single z);
    void ComputeViews();
    void UpdateAmbient();
    // After a frame's drawing: true when the run must end here.
    bool EndTourFrame();

    EngineContext& ctx_;
    RunState& run_;
    const UniverseSettings& u_;
    Integer lastVisitedType_ = 0;
};

void UniverseRun::Cycles() {
    for (;;) {
        ChooseProfileType();
        run_.UniverseSize = 0;
        run_.ExpandScale = u_.Expand;
        run_.TrailCursor = 0;
        // The creation's instance set-up resets every type's hue wheel along with its motion.
        RunUniverseCreation(ctx_, run_);
        if (ctx_.Flags.StopFlag) return;
        if (ctx_.Flags.EffectAbortFlag) {
            ctx_.Flags.EffectAbortFlag = false;
            return;
        }

        std::fill(run_.GalaxyVX.begin(), run_.GalaxyVX.end(), 0.0f);
        std::fill(run_.GalaxyVY.begin(), run_.GalaxyVY.end(), 0.0f);
        std::fill(run_.GalaxyVZ.begin(), run_.GalaxyVZ.end(), 0.0f);
        run_.CameraCtrlX = {};
        run_.CameraCtrlY = {};
        run_.CameraCtrlZ.fill(-u_.DstCen);

        if (Tour() == Outcome::Stop || FlyOut() == Outcome::Stop) return;

        // The comets of the last visit are erased with their type's capacity, then the cycle's
        // pixels go. The clear acts on the surface this run draws on, so that a run inside a
        // preview's picture box starts each cycle on a black box too.
        ResetComets(ctx_, run_, run_.TourCount, lastVisitedType_);
        if (ctx_.Display.SurfaceDC != nullptr) ctx_.Display.SurfaceDC->Clear();
    }
}

// A fixed type, a random one for every cycle, or the next type in turn from type 0 on.
void UniverseRun::ChooseProfileType() {
    if (u_.Profile == 50) {
        run_.ProfileType =
            static_cast<Integer>(settings::RandomIndex(ctx_.Rng.Next(), settings::kUserGalaxyTypes));
    } else if (u_.Profile == 51) {
        run_.ProfileType = static_cast<Integer>((run_.ProfileType + 1) % settings::kUserGalaxyTypes);
    } else {
        run_.ProfileType = u_.Profile;
    }
}

void UniverseRun::ShiftWindow(Single x, Single y, Single z) {
    for (std::size_t k = 0; k < 3; ++k) {
        run_.CameraCtrlX[k] = run_.CameraCtrlX[k + 1];
        run_.CameraCtrlY[k] = run_.CameraCtrlY[k + 1];
        run_.CameraCtrlZ[k] = run_.CameraCtrlZ[k + 1];
    }
    run_.CameraCtrlX[3] = x;
    run_.CameraCtrlY[3] = y;
    run_.CameraCtrlZ[3] = z;
}

void UniverseRun::ComputeViews() {
    for (std::size_t g = 0; g < run_.GalaxyX.size(); ++g) {
        run_.GalaxyViewX[g] = run_.GalaxyX[g] - run_.CameraX;
        run_.GalaxyViewY[g] = run_.GalaxyY[g] - run_.CameraY;
        run_.GalaxyViewZ[g] = run_.GalaxyZ[g] - run_.CameraZ;
    }
}

void UniverseRun::UpdateAmbient() {
    UpdateAmbientStars(ctx_, run_, run_.CameraX, run_.CameraY, run_.CameraZ, run_.UniverseSize,
                       run_.ExpandScale, AmbientPhase::TourPhase, run_.ProfileType);
}

// The flags change only while the frame wait dispatches events, so they are tested right after it:
// a stop or a scene abort ends the run before another frame is drawn.
bool UniverseRun::EndTourFrame() {
    if (EndFrame(ctx_)) return true;
    if (ctx_.Flags.EffectAbortFlag) {
        ctx_.Flags.EffectAbortFlag = false;
        return true;
    }
    return false;
}

Outcome UniverseRun::Tour() {
    const Integer ctrlSteps = static_cast<Integer>(u_.GPCtrl + u_.GCCtrl);
    for (run_.VisitIndex = 0; run_.VisitIndex < run_.TourCount; ++run_.VisitIndex) {
        const Integer visit = run_.VisitIndex;
        const auto v = static_cast<std::size_t>(visit);
        const Integer typeIndex = ResolveSlotType(ctx_.Tables, run_.GalaxyTypeIndex, visit);
        const Single distance = ctx_.Tables.GalaxyTypes[static_cast<std::size_t>(typeIndex)].DistanceFactor;
        lastVisitedType_ = typeIndex;
        for (run_.CtrlStep = 1; run_.CtrlStep <= ctrlSteps; ++run_.CtrlStep) {
            ShiftWindow(run_.GalaxyX[v], run_.GalaxyY[v],
                        TourPointZ(run_.GalaxyZ[v], distance, run_.CtrlStep, u_.GPCtrl, u_.GCCtrl));
            if (run_.CtrlStep == 2) {
                run_.CometType = typeIndex;
                ResetComets(ctx_, run_, visit, typeIndex);
            }
            run_.StepT = 0;
            for (Integer frame = 0; frame < u_.GSteps; ++frame) {
                EvalBSplineWindow(run_.CameraX, run_.CameraY, run_.CameraZ, run_.StepT, run_.CameraCtrlX,
                                  run_.CameraCtrlY, run_.CameraCtrlZ);
                ctx_.Pacing.LastFrameTick = ctx_.Host.TickCount();
                if (!u_.Tour) {
                    run_.CameraX = run_.CameraY = 0;
                    run_.CameraZ = -u_.DstCen;
                }
                ApplyGravity(u_, run_);
                ComputeViews();
                AdvanceTypeRotations(ctx_.Tables);
                AnimateStarFrame(ctx_, run_, {visit, run_.CometType, run_.CtrlStep, run_.StepT, true, 0});
                UpdateAmbient();
                DriftNebulaControlPoints(ctx_, run_, static_cast<Integer>(run_.GalaxyX.size()), -1,
                                         run_.GalaxyTypeIndex);
                if (EndTourFrame()) return Outcome::Stop;
                run_.StepT = NextStepT(run_.StepT, u_.GSteps);
            }
        }
    }
    return Outcome::Continue;
}

// Out of the universe along the camera's axis, from wherever the tour ended (the fixed view when
// touring is off). These frames keep the last paced frame's tick, apply no gravity and do not drift
// the nebulae.
Outcome UniverseRun::FlyOut() {
    if (!u_.Tour) {
        run_.CameraCtrlX = {};
        run_.CameraCtrlY = {};
        run_.CameraCtrlZ.fill(-u_.DstCen);
    }
    const Integer lastVisit = static_cast<Integer>(run_.TourCount - 1);
    for (run_.CtrlStep = 1; run_.CtrlStep <= u_.GPCtrl; ++run_.CtrlStep) {
        const Single far = run_.CtrlStep < u_.GPCtrl ? -5.0f : -10000.0f;
        ShiftWindow(0, 0, far * run_.UniverseSize);
        run_.StepT = 0;
        for (Integer frame = 0; frame < u_.GSteps; ++frame) {
            EvalBSplineWindow(run_.CameraX, run_.CameraY, run_.CameraZ, run_.StepT, run_.CameraCtrlX,
                              run_.CameraCtrlY, run_.CameraCtrlZ);
            ComputeViews();
            AdvanceTypeRotations(ctx_.Tables);
            AnimateStarFrame(ctx_, run_, {lastVisit, run_.CometType, run_.CtrlStep, run_.StepT, false, 0});
            UpdateAmbient();
            // The scene-abort flag ends the fly-out too, so that a stopped preview stops at once.
            if (EndTourFrame()) return Outcome::Stop;
            run_.StepT = NextStepT(run_.StepT, u_.GSteps);
        }
    }
    return Outcome::Continue;
}

}  // namespace

Single TourPointZ(Single galaxyZ, Single distance, Integer ctrlStep, Integer gpCtrl, Integer gcCtrl) {
    double z = static_cast<double>(galaxyZ) - distance;
    if (ctrlStep > gpCtrl && gcCtrl > 0) z += 1.5 * distance * (ctrlStep - gpCtrl) / gcCtrl;
    return static_cast<Single>(z);
}

Single NextStepT(Single t, Integer steps) {
    return static_cast<Single>(static_cast<double>(t) + 1.0 / std::max<Integer>(steps, 1));
}

// Shaped for speed. The pull is worked in double and each velocity, a single, is rounded once per
// pair, when it is stored: each instance's sum is a chain of roundings in a fixed order (instance 0
// up), which no regrouping may change, and an instance moves as soon as its velocity is known, so
// the instances after it are pulled towards its new place. Walked instance by instance, each pair
// waits for the rounding of the one before; here two chains advance in every step instead. In round
// i, instance i adds the pulls of the instances m after it, one by one; in the same steps every such
// instance m adds the pull of instance i - 1, which has just moved and comes next in m's own order.
// So when m's round comes, it has added every instance before it but the last, in order.
void ApplyGravity(const UniverseSettings& u, RunState& run) {
    if (!(u.GravForce > 0)) return;
    run.GravityCounter = static_cast<Integer>((run.GravityCounter + 1) % std::max<Integer>(u.GravFrame, 1));
    const bool pull = run.GravityCounter == 0;
    const std::size_t count = run.GalaxyX.size();
    Single* const px = run.GalaxyX.data();
    Single* const py = run.GalaxyY.data();
    Single* const pz = run.GalaxyZ.data();
    Single* const vx = run.GalaxyVX.data();
    Single* const vy = run.GalaxyVY.data();
    Single* const vz = run.GalaxyVZ.data();
    const double force = u.GravForce;
    const auto add = [](Single& v, double d, double f) { v = static_cast<Single>(v + f * d); };
    // An instance after the one in its round has not moved yet: its position is widened to double
    // once for the whole frame rather than once for every pair.
    if (pull && run.GravityPositions.size() < 3 * count) run.GravityPositions.resize(3 * count);
    double* const wx = run.GravityPositions.data();
    double* const wy = wx + count;
    double* const wz = wy + count;
    if (pull) {
        for (std::size_t m = 0; m < count; ++m) {
            wx[m] = px[m];
            wy[m] = py[m];
            wz[m] = pz[m];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (pull) {
            const double xi = px[i], yi = py[i], zi = pz[i];
            Single ux = vx[i], uy = vy[i], uz = vz[i];
            if (i == 0) {
                for (std::size_t m = 1; m < count; ++m) {
                    const double dx = px[m] - xi, dy = py[m] - yi, dz = pz[m] - zi;
                    const double f = force / (dx * dx + dy * dy + dz * dz + kNearestPull);
                    add(ux, dx, f);
                    add(uy, dy, f);
                    add(uz, dz, f);
                }
            } else {
                // The last pull before its own round: that of instance i - 1, moved.
                const double xl = px[i - 1], yl = py[i - 1], zl = pz[i - 1];
                {
                    const double dx = xl - xi, dy = yl - yi, dz = zl - zi;
                    const double f = force / (dx * dx + dy * dy + dz * dz + kNearestPull);
                    add(ux, dx, f);
                    add(uy, dy, f);
                    add(uz, dz, f);
                }
                // Lane 0: m pulls i. Lane 1: i - 1 pulls m.
                const Pair force2 = {force, force}, nearest2 = {kNearestPull, kNearestPull};
                for (std::size_t m = i + 1; m < count; ++m) {
                    const double xm = wx[m], ym = wy[m], zm = wz[m];
                    const Pair dx = Pair{xm, xl} - Pair{xi, xm};
                    const Pair dy = Pair{ym, yl} - Pair{yi, ym};
                    const Pair dz = Pair{zm, zl} - Pair{zi, zm};
                    const Pair f = force2 / (dx * dx + dy * dy + dz * dz + nearest2);
                    add(ux, dx[0], f[0]);
                    add(uy, dy[0], f[0]);
                    add(uz, dz[0], f[0]);
                    add(vx[m], dx[1], f[1]);
                    add(vy[m], dy[1], f[1]);
                    add(vz[m], dz[1], f[1]);
                }
            }
            vx[i] = ux;
            vy[i] = uy;
            vz[i] = uz;
        }
        px[i] += vx[i];
        py[i] += vy[i];
        pz[i] += vz[i];
    }
}

void ClampUniverseForRun(UniverseSettings& u) {
    // Each value to its run's range (settings/universe_values.h), a whole value kept as a single
    // rounded first where its row says so.
    for (const UniverseField& f : UniverseFields()) {
        const settings::RunClamp& r = f.value->run;
        if (!r.applies) continue;
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(u.*field)>;
                if constexpr (std::is_same_v<T, Integer>) {
                    u.*field = ClampInt(u.*field, static_cast<Integer>(r.lo), static_cast<Integer>(r.hi));
                } else if constexpr (std::is_same_v<T, Single>) {
                    const Single v =
                        r.rounded ? static_cast<Single>(settings::NearestValue(u.*field)) : u.*field;
                    u.*field = ClampSingle(v, static_cast<Single>(r.lo), static_cast<Single>(r.hi));
                }
            },
            f.member);
    }
    // Damping becomes the per-frame factor 1 (no damping) down to 0.5, the share a probability.
    u.Damping = static_cast<Single>((1.0 - u.Damping) * 0.5 + 0.5);
    u.NewPctStEx *= 0.01f;
    u.STrail = std::min<Integer>(u.STrail, static_cast<Integer>(kMaxStars / u.Stars));
    u.Expand *= 0.001f;
    u.DstCen *= 0.01f;
    u.AmMaxExt *= 0.01f;
    u.GravForce *= 1e-7f;
}

std::int64_t FramesPerCycle(const UniverseSettings& u) {
    const std::int64_t tourCount = std::min(u.Galaxy, u.Recycle);
    const std::int64_t steps = u.GSteps;
    return u.ESteps + tourCount * (u.GPCtrl + u.GCCtrl) * steps + u.GPCtrl * steps;
}

void BuildAmbientFlashRamp(RunState& run, Integer frames) {
    if (run.AmFlashRamp.empty()) return;
    run.AmFlashRamp[0] = 0xFFFFFF;
    for (Integer i = 0; i < frames && static_cast<std::size_t>(i) + 1 < run.AmFlashRamp.size(); ++i) {
        const double angle = static_cast<double>(settings::kHalfPi) * i / frames;
        const auto v = static_cast<std::uint32_t>(
            std::clamp<Long>(settings::Nearest32(167.0 * std::cos(angle) + 88.0), 0, 255));
        run.AmFlashRamp[static_cast<std::size_t>(i) + 1] = RgbColour(v, v, v);
    }
}

std::unique_ptr<RunState> BeginUniverseRun(EngineContext& ctx) {
    UniverseSettings& u = ctx.Universe;
    ClampUniverseForRun(u);
    // The run owns its arrays; it reads its sizes from this snapshot from here on.
    auto run = std::make_unique<RunState>();
    run->Allocate({.Stars = u.Stars,
                   .Galaxy = u.Galaxy,
                   .STrail = u.STrail,
                   .AmStar = u.AmStar,
                   .AmFrames = u.AmFrames});
    PrepareGalaxyTypes(ctx);
    run->TourCount = std::min(u.Galaxy, u.Recycle);
    run->ProfileType = -1;
    BuildAmbientFlashRamp(*run, u.AmFrames);
    ComputeHueCycleFlags(ctx.Tables);
    BuildNewStarTables(ctx.Tables);
    BuildPulsarTables(ctx.Tables);
    return run;
}

void RunUniverse(EngineContext& ctx) {
    const std::unique_ptr<RunState> run = BeginUniverseRun(ctx);
    UniverseRun(ctx, *run).Cycles();
}

}  // namespace orv::engine
