// Preparation of the galaxy types for a run: the run-time values that the star generators, the
// star events, the comets and the frame step read many times per frame, computed once from the
// stored settings as they are in memory (with a fresh random scaling per run when randomisation is
// switched on), the composites' cumulative member weights and the molecule lattice tables.
#pragma once

#include <string_view>

#include "engine/context.h"

namespace orv::engine {

// Once at the start of every universe run and every single-galaxy or composite preview, before the
// hue-cycle flags, the star-event tables and the instance shapes are built. Prepares types 0..49
// (entries 50..65 are untouched), sets StdLevels to 1 for every type that is not Standard, fills
// CumWeight of every composite and rebuilds ctx.Lattice. With "Adv_Randomize" on it draws four
// random numbers per type from ctx.Rng.
void PrepareGalaxyTypes(EngineContext& ctx);

// The one step of a run's preparation that rewrites fields of the record that are stored (a later
// save stores them as they are in memory): StdLevels becomes 1 for every style but Standard. The
// same step refreshes each atom's AtomPoints (the point count of its structure type), which the
// record keeps but never stores. The rest of the preparation writes run-time fields only; a test
// pins the list of stored values a run rewrites (kRunRewrittenValues, by their stored names).
void RewriteStoredFieldsForRun(settings::GalaxyType& type);
inline constexpr std::string_view kRunRewrittenValues[] = {"Galaxy_StdLevels"};

}  // namespace orv::engine
