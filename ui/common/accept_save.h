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
// The same save inside the caller's open batch, which it then commits: the staged values are
// forgotten only once the batch is committed. False, the user told why, when the store refused the
// save or the commit.
bool CommitSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page,
                                   platform::StoreTransaction& batch);

// What came of the save of a window that shows the factory settings because it could not read the
// store.
struct UnreadStoreSave {
    bool saved = false;
    // What the user is to be told in place of the save, when nothing was written: the store cannot
    // be written, still cannot be read, or reads and holds settings of the user's, which the window
    // never showed and must not replace. Nothing when the save was made, or when the store refused
    // it on the way and the user has been told why.
    std::optional<std::string> refusal;
};
// The save of SaveSettingsAndStagedValues for such a window, decided inside its own batch, under
// the store's write lock: settings another program stores before the lock is had (the save may
// wait for it) are never written over. Nothing is written when it refuses.
UnreadStoreSave SaveOverUnreadStore(UiSession& ui, const settings::UniversePage& page);
// Forgets the staged values.
void DropStagedValues(UiSession& ui);

}  // namespace orv::ui
