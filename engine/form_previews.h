// The properties window's previews: the whole universe as its universe page describes it, or one
// galaxy type or composite, drawn in the window's picture box from the values in memory and on the
// page, never from the store (but for the focal length, which previews share with the display).
#pragma once

#include <optional>

#include "engine/context.h"
#include "engine/pixel_surface.h"
#include "settings/universe_page.h"
#include "settings/universe_values.h"

namespace orv::engine {

// A universe value as every preview takes it from the page: its control's number converted to the
// row's width and kept to the row's preview clamp; nothing when the control is missing or the
// number does not fit the width.
std::optional<double> PreviewValue(const settings::UniversePage& page, const settings::UniverseValue& row);
// The same as a whole number; a box that is missing or does not fit its width gives the least
// value the preview allows, the smallest scene.
Integer PreviewWhole(const settings::UniversePage& page, const settings::UniverseValue& row);

// Fills the universe settings from the page, one value at a time in the table's order; a value
// whose text does not fit its integer width leaves that field as it was. Clamps as the page's
// boxes do; the run applies its own clamps afterwards.
void ReadUniverseSettingsFromPage(UniverseSettings& u, const settings::UniversePage& page);

// Runs the universe described by the page in `pic` until StopFlag or EffectAbortFlag is set. The
// caller sets and clears the flags around the call.
void PreviewUniverseFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page);

// Runs the preview of galaxy type `index` (0..49) or, with composite, of composite `index`
// (0..15), with the star count and trail length of the page's boxes 0 and 2, until EffectAbortFlag
// (which it clears) or StopFlag is set. An index outside its table runs nothing.
void PreviewGalaxyFromForm(EngineContext& ctx, PixelSurface& pic, const settings::UniversePage& page,
                           int index, bool composite);

}  // namespace orv::engine
