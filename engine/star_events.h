// The per-type tables of the star events, built once per run so that the frame loop only indexes
// them: the grey ramp of the new-star flash and the extent and colour of one pulsar cycle.
#pragma once

#include "settings/galaxy_type.h"

namespace orv::engine {

// NewStarRamp of types 0..49, indexed by the flash's frames left: read from NewFrames down it rises
// over its first quarter, peaks at grey 255 and falls along a quarter cosine to grey 80 at 0.
// NewFrames is limited to 0..99 in the record, so that it fits the table.
void BuildNewStarTables(settings::SettingsTables& tables);

// PulsarExtents and PulsarColors of types 0..49 for the PulsarFrames of one cycle: the extent
// swings from PulsarMinExt to PulsarMaxExt (times 0.001) at mid-cycle and back, the hue between
// the stored HWC_Start and HWC_End; the first and last quarter of the colours fade in and out.
// PulsarFrames is limited to 0..99 in the record.
void BuildPulsarTables(settings::SettingsTables& tables);

}  // namespace orv::engine
