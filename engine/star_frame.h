// One animation frame of every galaxy star. There is no back buffer and the surface is never
// cleared between frames: each star first erases what it showed (with a trail, what it showed
// STrail frames ago), moves by its type's motion, is tilted and projected, and is plotted as one
// pixel or, while in a star event, as a flash, nova or pulsar sprite. After the stars the comets
// move, a random handful of stars retire to be reborn elsewhere, each type's comet and nova hue
// range drifts, and hue-cycling stars take their next hue (owed to the next frame step, which takes
// it for each star just before drawing it; see SettleStarHues).
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// Where the camera tour stands in this frame.
struct FrameStepArgs {
    Integer VisitIndex = 0;   // the instance being visited
    Integer CometType = 0;    // the galaxy type whose comet settings apply
    Integer CtrlStep = 0;     // control step within the visit; the single-galaxy preview passes 32000
    Single StepT = 0;         // 0..1 within the control step
    bool Touring = true;      // false during the fly-out
    Integer PreviewMode = 0;  // 0 universe, 1 one-type preview, 2 composite preview
};

// The caller has set GalaxyViewX/Y/Z for this frame and advanced the types' rotations. The star
// loops allocate nothing and walk the run's arrays in index order.
void AnimateStarFrame(EngineContext& ctx, RunState& run, const FrameStepArgs& args);

// How many stars retire this frame at a new-star rate of r per 100 frames: r / 100, plus one with
// the chance (r mod 100) / 100. One draw.
Long RetirementCount(RandomSource& rng, Integer rate);

}  // namespace orv::engine
