// The driver of the universe animation. One call clamps the universe settings, sizes every per-run
// array once and prepares the galaxy types; then it repeats universe cycles until told to stop. A
// cycle picks the type that shapes the universe, plays its creation, flies the camera along a
// uniform cubic B-spline through a sliding window of four control points from instance to
// instance (one animation frame per camera step, gravity between the instances when set), flies
// the camera out of the universe and clears the surface.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/universe_settings.h"

namespace orv::engine {

// Clamps and rescales the universe settings in place, in the order the run relies on: ranges
// first, then the trail limited so that Stars * STrail <= 30000, then the scalings of Expand,
// DstCen, AmMaxExt and GravForce. Damping becomes a per-frame factor from 1 down to 0.5, NewPctStEx
// a probability.
void ClampUniverseForRun(UniverseSettings& u);

// The frames one cycle shows: the creation's ESteps, TourCount * (GPCtrl + GCCtrl) * GSteps tour
// frames and GPCtrl * GSteps fly-out frames, for settings as ClampUniverseForRun leaves them.
std::int64_t FramesPerCycle(const UniverseSettings& u);

// The grey ramp of the ambient stars' birth flash: entry 0 white, entry k + 1 the grey
// 167 * cos(pi / 2 * k / frames) + 88 for k = 0..frames - 1.
void BuildAmbientFlashRamp(RunState& run, Integer frames);

// The start of a run: clamps the settings, sizes the run's own arrays (it reads its sizes from
// their snapshot from here on), prepares the galaxy types, the star-event tables, the hue-cycle
// flags and the ambient flash ramp.
std::unique_ptr<RunState> BeginUniverseRun(EngineContext& ctx);

// The depth of the window point a tour control step adds for an instance at depth galaxyZ seen
// from `distance`: the first gpCtrl points lie at that distance in front of it, the next gcCtrl
// move through its core to 0.5 * distance beyond it.
Single TourPointZ(Single galaxyZ, Single distance, Integer ctrlStep, Integer gpCtrl, Integer gcCtrl);

// The step parameter of the next frame of a control step of `steps` frames.
Single NextStepT(Single t, Integer steps);

// One tour frame of gravity: every ordered pair of instances attracts, in index order and in place
// (an instance updated later already sees the new positions of those before it). Velocities change
// every GravFrame-th call, positions on every call. Nothing happens with no gravity set.
void ApplyGravity(const UniverseSettings& u, RunState& run);

// Runs universe cycles on ctx.Display.SurfaceDC until StopFlag or EffectAbortFlag is found set
// (EffectAbortFlag is then cleared; StopFlag is left for the caller) or a frame wait reports a
// stop. Every flag test comes before the next frame step. The per-run arrays are its own, so a
// run started from inside a frame wait (a nested run) leaves the outer run's arrays alone.
void RunUniverse(EngineContext& ctx);

}  // namespace orv::engine
