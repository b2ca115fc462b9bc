// The state of one universe run or single-galaxy preview: the star, trail, galaxy-instance,
// ambient-star and comet arrays, as one structure of arrays sized once when the run starts so that
// the frame step walks memory linearly and allocates nothing per frame.
//
// A run snapshots its sizes here and its loops read them from here, never from the universe
// settings: an animation started from inside a frame wait (a nested run) rewrites those settings,
// and the outer run must keep indexing its own arrays with its own sizes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

inline constexpr int kCometParticles = 2500;
inline constexpr int kCometHeadSlots = 101;  // heads 0..100
inline constexpr int kNebulaPathEntries = 4;

// What one frame's hue step does for each galaxy type 0..49 (engine/type_advance.h).
struct HueStep {
    const Colour* Row = nullptr;  // the type's palette row; null when the type does not cycle
    Single Increment = 0;
};
using HueSteps = std::array<HueStep, settings::kUserGalaxyTypes>;

// The sizes of one run, after the run's clamps: Stars * STrail never exceeds 30000.
struct RunSizes {
    Integer Stars = 0;
    Integer Galaxy = 0;
    Integer STrail = 1;
    Integer AmStar = 0;
    Integer AmFrames = 0;
};

struct RunState {
    // Sizes every array for `sizes` and zeroes it; the only allocation of a run (the comet heads
    // are cleared again between visits by AllocateCometHeads, which reuses their storage).
    void Allocate(const RunSizes& sizes);

    RunSizes Sizes;

    // Galaxy instances, 0..Galaxy-1.
    std::vector<Single> GalaxyX, GalaxyY, GalaxyZ;
    std::vector<Single> GalaxyVX, GalaxyVY, GalaxyVZ;
    std::vector<Single> GalaxyViewX, GalaxyViewY, GalaxyViewZ;  // position minus camera
    std::vector<Integer> GalaxyTypeIndex;  // 0..49 a type, 50..65 the entry of composite 0..15
    // The gravity frame's positions widened to double, x then y then z: 3 * Galaxy values.
    std::vector<double> GravityPositions;

    // Per-instance shape stores: one generator point and step count, kVertexSlots vertices,
    // kRibbonPoints ribbon points and kNebulaPathEntries path entries per ribbon point.
    std::vector<Single> IfsPointX, IfsPointY, IfsPointZ;
    std::vector<Integer> IfsStepCount;
    std::vector<Single> IfsVertexX, IfsVertexY, IfsVertexZ;        // [instance * 10 + vertex]
    std::vector<Single> NebulaPointX, NebulaPointY, NebulaPointZ;  // [instance * 23 + point]
    std::vector<Single> NebulaPathX, NebulaPathY, NebulaPathZ;     // [(instance * 23 + point) * 4 + entry]
    std::vector<Single> NebulaPathT;

    // Stars, 0..Stars-1.
    std::vector<Single> StarX, StarY, StarZ;     // relative to the instance, in the galaxy's own frame
    std::vector<Single> StarVX, StarVY, StarVZ;  // per frame; Wave keeps its phase in StarVY
    std::vector<Single> StarOrbitCos, StarOrbitSin;
    std::vector<Single> StarViewX, StarViewY, StarViewZ;  // camera space of a nova or pulsar
    std::vector<Single> StarPlotDepth, StarEventExtent, StarHue;
    std::vector<Long> StarScreenX, StarScreenY;  // a flash's last screen position
    std::vector<Colour> StarColour;
    std::vector<Long> StarAge;
    std::vector<Integer> StarEventLength, StarType, StarGalaxy, StarLevel;
    std::vector<Integer> StarRetire, StarFlashLeft, StarNovaLeft, StarPulsarLeft;

    // Trails: the slot of star i is i * STrail + TrailCursor.
    std::vector<Long> TrailScreenX, TrailScreenY;

    // Ambient stars, 0..AmStar-1 (empty when AmStar is 0), and the flash ramp 0..AmFrames.
    std::vector<Single> AmX, AmY, AmZ, AmVX, AmVY, AmVZ, AmDepth, AmColourAge;
    std::vector<Long> AmScreenX, AmScreenY;
    std::vector<Integer> AmFlashLeft;
    std::vector<Colour> AmFlashRamp;

    // Comet particles, 0..2499; heads 0..100. Truth values are bytes (0 or 1), not vector<bool>.
    std::vector<Single> CometPartX, CometPartY, CometPartZ, CometPartVX, CometPartVY, CometPartVZ;
    std::vector<Long> CometPartScreenX, CometPartScreenY;
    std::vector<Integer> CometPartAge;
    std::vector<std::uint8_t> CometPartDrawn;
    std::array<std::uint8_t, kCometHeadSlots> CometActive{};
    std::array<Integer, kCometHeadSlots> CometParticlesLeft{}, CometLevel{};
    std::array<Single, kCometHeadSlots> CometX{}, CometY{}, CometZ{};
    std::array<Single, kCometHeadSlots> CometOrbitCos{}, CometOrbitSin{}, CometRibbonPos{};

    // The sliding window of camera control points and the run's scalars.
    std::array<Single, 4> CameraCtrlX{}, CameraCtrlY{}, CameraCtrlZ{};
    Single CameraX = 0, CameraY = 0, CameraZ = 0;
    Integer ProfileType = -1;
    Integer TourCount = 0;
    Single UniverseSize = 0;
    Single ExpandScale = 0;
    Integer TrailCursor = 0;
    // The hue step of the last frame, owed until the next frame step takes it (SettleStarHues).
    bool HueStepOwed = false;
    HueSteps OwedHueSteps{};
    Integer CometType = 0;
    Integer CometCapacity = 0;
    Integer GravityCounter = 0;
    Integer VisitIndex = 0;
    Integer CtrlStep = 0;
    Single StepT = 0;
};

}  // namespace orv::engine
