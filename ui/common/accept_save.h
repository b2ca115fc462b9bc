// Where the properties window's "&Accept Settings" saves: everything the window shows and the
// values staged for it (ui/common/staged_values.h), in one batch; and what a close without Accept
// does with the staged values.
#pragma once

#include "settings/whole_settings.h"
#include "ui/common/ui_session.h"

namespace orv::ui {

// The properties window's save: everything the page and the tables hold and the staged values, in
// one batch (settings::SaveAllSettings), after which the staged values are forgotten. False, with
// the values kept staged, the store as it was and the user told why, when the store refused it.
bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page);
// Forgets the staged values.
void DropStagedValues(UiSession& ui);

}  // namespace orv::ui
