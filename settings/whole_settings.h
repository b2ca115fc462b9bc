// The whole-settings operations of the properties window: load the stored universe values and
// composites into it, save everything it holds, and reset everything to a factory set.
#pragma once

#include <string_view>

#include "settings/factory_galaxy_types.h"
#include "settings/galaxy_type.h"
#include "settings/registry.h"
#include "settings/universe_page.h"

namespace orv::settings {

// "AnimationType" of section "General" marks that settings exist: every full save writes it as
// "0", and a store without it counts as one that never held settings.
inline constexpr std::string_view kGeneralSection = "General";
inline constexpr std::string_view kSettingsMarker = "AnimationType";
inline constexpr Integer kSettingsMarkerValue = 0;

// Fills the page from the current user's universe values, reloads the composites from the store
// (each validated) and refills the window's composite lists from the store. Galaxy types are not
// read: the window has reloaded them and filled its galaxy list before.
void LoadUniverseAndComposites(Registry& registry, SettingsTables& tables, PropertiesForm& form);

// After a successful writability test (which shows its own message when it fails), stores the
// marker, the page's universe values, every galaxy type (validated) and every composite, all in
// one batch: a save that fails part way leaves the store exactly as it was, never a marker over
// half-written settings. The advanced values are not part of it. False when nothing was saved.
bool SaveAllSettings(Registry& registry, SettingsTables& tables, const UniversePage& page);

// Stores the twelve advanced defaults for the current user, in one batch. False when they were
// not stored.
bool WriteAdvancedDefaults(Registry& registry);

// Factory set 0 or 1: stores the advanced defaults (the only change to the store), loads the set's
// composites and galaxy types into the tables, refills the galaxy list with the factory names and
// percentages and selects its first entry, applies universe theme 1 to the page and shows the
// first universe sub-page. The tables and the page then differ from the store until the next
// SaveAllSettings. Any other set changes nothing. False when the set is not 0 or 1 or the
// advanced defaults could not be stored (the rest is done all the same).
bool ResetToFactorySettings(Registry& registry, SettingsTables& tables, const FactoryGalaxyTables& factory,
                            PropertiesForm& form, Integer set);

}  // namespace orv::settings
