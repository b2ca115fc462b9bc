/*
 * Sizes every array of a run from one snapshot of its sizes, zeroing each element, then resets the
 * comet heads, camera window and run scalars. Vectors are sized with their own count or a product
 * of counts, so the later frame step indexes them without allocating.
 */
#include "engine/run_state.h"

#include <algorithm>

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// assign replaces every element with a value-initialised T, so a vector reused from an earlier run
// is zeroed as well as resized.
template <typename T>
void Size(std::vector<T>& v, std::size_t n) {
    v.assign(n, T{});
}

template <typename... V>
void SizeAll(std::size_t n, V&... vectors) {
    (Size(vectors, n), ...);
}

// A negative size counts as 0 rather than wrapping to a huge size_t: -5 gives 0.
std::size_t Count(Integer n) {
    return static_cast<std::size_t>(std::max<Integer>(n, 0));
}

}  // namespace

void RunState::Allocate(const RunSizes& sizes) {
    Sizes = sizes;
    // A hue step still owed from an earlier run is dropped.
    HueStepOwed = false;
    const std::size_t g = Count(sizes.Galaxy);
    const std::size_t s = Count(sizes.Stars);
    // An STrail of 0 or less still gives t = 1, so the trail arrays hold at least one slot per
    // star.
    const std::size_t t = Count(std::max<Integer>(sizes.STrail, 1));
    const std::size_t a = Count(sizes.AmStar);

    SizeAll(g, GalaxyX, GalaxyY, GalaxyZ, GalaxyVX, GalaxyVY, GalaxyVZ, GalaxyViewX, GalaxyViewY, GalaxyViewZ,
            GalaxyTypeIndex, IfsPointX, IfsPointY, IfsPointZ, IfsStepCount, NebulaPathT);
    SizeAll(3 * g, GravityPositions);
    SizeAll(g * kVertexSlots, IfsVertexX, IfsVertexY, IfsVertexZ);
    SizeAll(g * kRibbonPoints, NebulaPointX, NebulaPointY, NebulaPointZ);
    SizeAll(g * kRibbonPoints * kNebulaPathEntries, NebulaPathX, NebulaPathY, NebulaPathZ);

    Size(Stars, s);
    SizeAll(s, StarViewX, StarViewY, StarViewZ, StarPlotDepth, StarEventExtent, StarScreenX, StarScreenY,
            StarEventLength);
    SizeAll(s * t, TrailScreenX, TrailScreenY);

    SizeAll(a, AmX, AmY, AmZ, AmVX, AmVY, AmVZ, AmDepth, AmColourAge, AmScreenX, AmScreenY, AmFlashLeft);
    // The ramp covers 0..AmFrames inclusive, hence one extra entry: AmFrames 10 gives 11.
    Size(AmFlashRamp, Count(sizes.AmFrames) + 1);

    // The particle pool has the fixed size kCometParticles, whatever the run's sizes.
    SizeAll(kCometParticles, CometPartX, CometPartY, CometPartZ, CometPartVX, CometPartVY, CometPartVZ,
            CometPartScreenX, CometPartScreenY, CometPartAge, CometPartDrawn);
    CometActive = {};
    CometParticlesLeft = {};
    CometLevel = {};
    CometX = CometY = CometZ = {};
    CometOrbitCos = CometOrbitSin = CometRibbonPos = {};

    CameraCtrlX = CameraCtrlY = CameraCtrlZ = {};
    CameraX = CameraY = CameraZ = 0;
    ProfileType = -1;
    TourCount = 0;
    UniverseSize = ExpandScale = 0;
    TrailCursor = 0;
    CometType = CometCapacity = 0;
    GravityCounter = 0;
    VisitIndex = CtrlStep = 0;
    StepT = 0;
}

}  // namespace orv::engine
