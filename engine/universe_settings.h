// The engine's own copy of the universe values and the tour list, filled before every run (from the
// settings store by LoadUniverseSettings, or from the properties window's unsaved values) and
// clamped in place by the run. Field widths follow the stored settings.
#pragma once

#include <array>

#include "engine/types.h"

namespace orv::engine {

struct UniverseSettings {
    Integer Stars = 0;      // total stars
    Integer Galaxy = 0;     // galaxy instances
    Integer STrail = 0;     // trail length in frames (1 = no trail)
    Single Expand = 0;      // expansion speed of the creation burst
    Integer ESteps = 0;     // frames of the creation phase
    Single Persist = 0;     // star persistence during creation
    Single Damping = 0;     // damping of the expansion
    Integer Recycle = 0;    // instances visited before the universe is created anew
    Integer Profile = 0;    // 0..49 a type, 50 a random type per cycle, 51 the next type per cycle
    Integer NewFreq = 0;    // new stars per 100 frames between visits
    Single NewPctStEx = 0;  // share of reborn stars given to the visited instance
    bool Tour = false;      // the camera tours the instances
    Integer GSteps = 0;     // frames per camera control point
    Integer GPCtrl = 0;     // approach control points per visit
    Integer GCCtrl = 0;     // control points through the core
    Single DstCen = 0;      // camera distance from the centre when not touring
    bool GVisit = false;    // visit the galaxy types in sequence
    Integer AmStar = 0;     // ambient stars
    Integer AmFrames = 0;   // frames of an ambient star's birth flash
    Single AmMaxExt = 0;    // largest ambient flash
    Single AmPers = 0;      // ambient-star persistence
    Single AmCAge = 0;      // colour-age step of an ambient star per frame
    Single GravForce = 0;   // gravity between instances (0 = none)
    Integer GravFrame = 0;  // frames between gravity updates of the velocities
};

inline constexpr int kTourSelectionMax = 100;

// The galaxy-type table entries the tour shows first, in order: 0..49 a galaxy type, 50..65 the
// entry that stands for composite 0..15.
struct TourList {
    std::array<Integer, kTourSelectionMax> TourSelection{};
    Integer TourSelectionCount = 0;
};

}  // namespace orv::engine
