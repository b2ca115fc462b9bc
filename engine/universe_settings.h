// The engine's own copy of the universe values and the tour list, filled before every run (from the
// settings store by LoadUniverseSettings, or from the properties window's unsaved values) and
// clamped in place by the run. Field widths follow the stored settings.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "engine/types.h"
#include "settings/galaxy_type.h"
#include "settings/universe_values.h"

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

// A field of UniverseSettings and the stored value it holds: the one map between the engine's
// record and the settings' table of universe values, which gives each field's readers and clamps.
using UniverseMember =
    std::variant<Integer UniverseSettings::*, Single UniverseSettings::*, bool UniverseSettings::*>;
struct UniverseField {
    UniverseMember member;
    const settings::UniverseValue* value;
};

// The fields in the order of the record.
std::span<const UniverseField> UniverseFields();

// Sets a field to a number of its width: a whole field takes the number as it is, a switch is on
// when the number is not 0.
void SetUniverseField(UniverseSettings& u, const UniverseMember& member, double value);

// The star count of a run, the run's range of "Universe_Stars". The stored value is read in 32 bits
// and kept in this range on every path, so that a large stored count can never wrap to a tiny one.
inline constexpr Long kMinStars = static_cast<Long>(settings::UniverseValueNamed("Universe_Stars").run.lo);
inline constexpr Long kMaxStars = static_cast<Long>(settings::UniverseValueNamed("Universe_Stars").run.hi);

inline constexpr int kTourSelectionMax = 100;

// The galaxy-type table entries the tour shows first, in order: 0..49 a galaxy type, 50..65 the
// entry that stands for composite 0..15.
struct TourList {
    std::array<Integer, kTourSelectionMax> TourSelection{};
    Integer TourSelectionCount = 0;
};

class EngineContext;

// Before every host run: reads the universe values of section "Universe" as stored (the star count
// kept within kMinStars..kMaxStars), in the reduced scene of the display-settings preview 0.65 of
// the stars and half the ambient stars, reloads the galaxy types and composites from the current
// user's settings (so that saved edits take effect at the next run), parses the tour list against
// the reloaded composites, and rebuilds the palettes and the hue wheels.
void LoadUniverseSettings(EngineContext& ctx, bool reduced);

// Parses the blank-separated galaxy numbers 1..66 of the tour list into table indices 0..65, in
// order, at most kTourSelectionMax. Tokens that are not numbers or out of range are dropped, and
// so is a number 51..66 naming a composite whose weight is 0: only a composite in use stands for
// galaxies during a run, and the entry of an unused one has no galaxy type behind it.
void ParseTourSelection(TourList& tour, std::string_view text,
                        const std::array<settings::CompositeGalaxy, settings::kCompositeCount>& composites);

// Rebuilds UniverseHueWheel from hueStart..hueEnd (-1 for either reads the stored
// "Universe_HW_Start" or "Universe_HW_End") and rows 0..49 of TypeHueWheels from each type's
// HWC_Start..HWC_End.
void BuildHueWheels(EngineContext& ctx, Integer hueStart, Integer hueEnd);

}  // namespace orv::engine
