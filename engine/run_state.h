// The state of one universe run or single-galaxy preview: the star, trail, galaxy-instance,
// ambient-star and comet arrays, as one structure of arrays sized once when the run starts so that
// the frame step walks memory linearly and allocates nothing per frame.
//
// A run snapshots its sizes here and its loops read them from here, never from the universe
// settings: an animation started from inside a frame wait (a nested run) rewrites those settings,
// and the outer run must keep indexing its own arrays with its own sizes.
#pragma once

#include <array>
#include <cstddef>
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

// What the frame step reads and writes of one star in every frame, kept together: a frame after the
// frame wait finds the stars out of the caches, and a star loop that walks one array of records
// misses far less than one that walks a dozen arrays of single fields.
struct HotStar {
    Single X = 0, Y = 0, Z = 0;
    Single VX = 0, VY = 0, VZ = 0;
    Single OrbitCos = 0, OrbitSin = 0;
    Single Hue = 0;
    Colour Rgb = 0;
    Long Age = 0;
    Integer Type = 0, Galaxy = 0, Level = 0;
    Integer FlashLeft = 0, NovaLeft = 0, PulsarLeft = 0, Retire = 0;
};

// One field of every star's record, indexed by star number as an array of that field would be.
// It refers to the records of the run that holds it, so it is neither copied nor moved.
template <typename T, T HotStar::*Field>
class StarField {
public:
    explicit StarField(std::vector<HotStar>& stars) : stars_(&stars) {}
    StarField(const StarField&) = delete;
    StarField& operator=(const StarField&) = delete;

    T& operator[](std::size_t i) const { return (*stars_)[i].*Field; }
    std::size_t size() const { return stars_->size(); }

private:
    std::vector<HotStar>* stars_;
};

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

    // Stars, 0..Stars-1: what the star loops read of a star in every frame in one record each, the
    // rest (what only a star event reads) in arrays of their own.
    std::vector<HotStar> Stars;
    StarField<Single, &HotStar::X> StarX{Stars};  // relative to the instance, in the galaxy's own frame
    StarField<Single, &HotStar::Y> StarY{Stars};
    StarField<Single, &HotStar::Z> StarZ{Stars};
    StarField<Single, &HotStar::VX> StarVX{Stars};  // per frame; Wave keeps its phase in StarVY
    StarField<Single, &HotStar::VY> StarVY{Stars};
    StarField<Single, &HotStar::VZ> StarVZ{Stars};
    StarField<Single, &HotStar::OrbitCos> StarOrbitCos{Stars};
    StarField<Single, &HotStar::OrbitSin> StarOrbitSin{Stars};
    StarField<Single, &HotStar::Hue> StarHue{Stars};
    StarField<Colour, &HotStar::Rgb> StarColour{Stars};
    StarField<Long, &HotStar::Age> StarAge{Stars};
    StarField<Integer, &HotStar::Type> StarType{Stars};
    StarField<Integer, &HotStar::Galaxy> StarGalaxy{Stars};
    StarField<Integer, &HotStar::Level> StarLevel{Stars};
    StarField<Integer, &HotStar::FlashLeft> StarFlashLeft{Stars};
    StarField<Integer, &HotStar::NovaLeft> StarNovaLeft{Stars};
    StarField<Integer, &HotStar::PulsarLeft> StarPulsarLeft{Stars};
    StarField<Integer, &HotStar::Retire> StarRetire{Stars};
    std::vector<Single> StarViewX, StarViewY, StarViewZ;  // camera space of a nova or pulsar
    std::vector<Single> StarPlotDepth, StarEventExtent;
    std::vector<Long> StarScreenX, StarScreenY;  // a flash's last screen position
    std::vector<Integer> StarEventLength;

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
