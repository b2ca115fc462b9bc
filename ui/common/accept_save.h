// Where the properties window's "&Accept Settings" saves: everything the window shows and the
// values staged for it (ui/common/staged_values.h), in one batch; and what a close without Accept
// does with the staged values.
#pragma once

#include <optional>
#include <string>

#include "settings/whole_settings.h"
#include "ui/common/ui_session.h"

namespace orv::ui {

// The properties window's save: everything the page and the tables hold and the staged values, in
// one batch (settings::SaveAllSettings), after which the staged values are forgotten. False, with
// the values kept staged, the store as it was and the user told why, when the store refused it.
bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page);
// For a window that shows the factory settings because it could not read the store: what the user
// is told in place of Accept's save while the store still cannot be read, or once it reads and
// holds settings of the user's, which the window never showed and must not replace. Nothing when
// it reads and holds none (a new user's), so that the factory settings may be saved.
std::optional<std::string> UnreadStoreRefusal(UiSession& ui);
// Forgets the staged values.
void DropStagedValues(UiSession& ui);

}  // namespace orv::ui
