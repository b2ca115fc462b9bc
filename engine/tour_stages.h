// Two small services of the camera tour: which galaxy type stands for a galaxy instance, and the
// new-star rate of the current moment of the tour with its blend weight.
#pragma once

#include <span>

#include "engine/types.h"
#include "engine/universe_settings.h"
#include "settings/galaxy_type.h"

namespace orv::engine {

// The galaxy type whose settings stand for instance `index`: its own type, or the major type of
// the composite it stands for. An index or a table entry out of range gives type 0.
Integer ResolveSlotType(const settings::SettingsTables& tables, std::span<const Integer> typeIndexOf,
                        Integer index);

// The new-star rate (new stars per 100 frames) at position t (0..1) of control step ctrlStep of
// the visit of instance `visit`. While the camera leaves the previous instance (control step 1) the
// rate fades from that instance's type to the universe rate; in the first core step it fades from
// the universe rate to the visited type's. previewMode is 0 for a universe run, 1 for a one-type
// preview (always the type's own rate), 2 for a composite preview. `blend` receives
// (cos(t * pi) + 1) / 2 on every call.
Integer TourStageNewFreq(const settings::SettingsTables& tables, const UniverseSettings& universe,
                         std::span<const Integer> typeIndexOf, Single& blend, Integer visit, Integer ctrlStep,
                         Single t, bool touring, Integer previewMode);

}  // namespace orv::engine
