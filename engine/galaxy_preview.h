// The preview of one galaxy type or one composite: a single instance seen head-on at the type's
// core distance, drawn with the universe's star creation and frame step but without a tour, a
// creation phase or ambient stars, until a frame limit, the stop flag or the scene-abort flag.
#pragma once

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

// Previews never run faster than one frame per this many milliseconds, also when no frame delay is
// set (a configuration window opened on its own): a preview on a framebuffer would otherwise pin a
// core at thousands of frames per second.
inline constexpr Long kPreviewFrameFloorMs = 10;

struct GalaxyPreviewArgs {
    Integer Index = 0;  // galaxy type 0..49, or composite 0..15 when Composite
    Integer Mode = 0;   // 1: end after FrameLimit frames; otherwise no limit
    Integer FrameLimit = 0;
    Integer StarBase = 0;  // stars before scaling (callers pass at least 10)
    Integer Trail = 1;     // trail length wanted
    bool Composite = false;
    Single StarFactor = 1.0f;
};

// The caller has prepared the surface, the palettes and the hue wheels, and sets and clears the
// flags around the call. Overwrites Stars, Galaxy, STrail and NewPctStEx of ctx.Universe and leaves
// them so. Frames are paced by the frame delay, at least kPreviewFrameFloorMs apart. Returns with
// EffectAbortFlag clear when that flag ended it; StopFlag is left for the caller.
void RunGalaxyPreview(EngineContext& ctx, const GalaxyPreviewArgs& args);

}  // namespace orv::engine
