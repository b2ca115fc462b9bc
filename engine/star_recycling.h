// The rebirth of a galaxy star: a new type (a member, for a composite instance), a new place by its
// type's style through star creation, and the roll of its event for the new life: a pulsar, a nova
// or a new-star flash. The first frame of a flash or nova is drawn at once; a pulsar is first drawn
// by the next frame step.
#pragma once

#include "engine/context.h"
#include "engine/run_state.h"
#include "engine/types.h"

namespace orv::engine {

// The galaxy type a star of type-table entry `typeIndex` takes: the entry itself for a plain type,
// or for an entry that stands for a composite one member, chosen in proportion to the member
// weights (CumWeight) with one draw. A composite without members stands for its member slot 0, the
// same type the camera tour resolves it to (ResolveSlotType), so that the tour and the stars of such
// an instance agree; an entry outside the table gives type 0.
Integer PickCompositeMember(EngineContext& ctx, Integer typeIndex);

// Rebirth of star `star` in the instance its StarGalaxy holds: in previewMode 1 (one-type preview)
// it takes that instance's type as it is, otherwise a composite member is picked. Then it is
// created anew and its event is rolled with one draw.
void RecycleStar(EngineContext& ctx, RunState& run, Long star, Integer previewMode);

}  // namespace orv::engine
