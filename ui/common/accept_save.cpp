/*
 * Saves the properties window's page, tables and staged values through settings::SaveAllSettings.
 * ui.staged is cleared only once the store has taken the write, and in the batched form only once
 * the batch has committed. SaveOverUnreadStore first opens a batch on the user hive. It then asks
 * FindStoredSettings what the store holds, while that batch holds the lock, and passes the same
 * batch on to CommitSettingsAndStagedValues.
 */
#include "ui/common/accept_save.h"

namespace orv::ui {

bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page) {
    if (!settings::SaveAllSettings(ui.shell.ctx.Settings, ui.shell.ctx.Tables, page, ui.staged)) return false;
    ui.staged.clear();
    return true;
}

bool CommitSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page,
                                   platform::StoreTransaction& batch) {
    settings::Registry& registry = ui.shell.ctx.Settings;
    // SaveAllSettings tells the user why it saved nothing; a refused commit is told here.
    if (!settings::SaveAllSettings(registry, ui.shell.ctx.Tables, page, ui.staged)) return false;
    if (!batch.commit()) {
        registry.ShowSaveFailed();
        return false;
    }
    // Cleared only after the commit succeeds: a refused commit writes nothing, so the staged
    // values must survive for another save.
    ui.staged.clear();
    return true;
}

UnreadStoreSave SaveOverUnreadStore(UiSession& ui, const settings::UniversePage& page) {
    using settings::StoredSettings;
    settings::Registry& registry = ui.shell.ctx.Settings;
    // The save's own batch nests in this one, which holds the write lock from the question on.
    auto batch = registry.Transaction(settings::kHiveUser);
    // A batch that failed to open only because the store is in use still reaches the switch as
    // Unreadable, so the user gets the in-use message. Any other open failure returns the
    // registry's own write-refused text.
    if (!batch.isOpen() && registry.LastFailure() != platform::StoreFailure::InUse)
        return {false, registry.WriteRefusedMessage()};
    // The store is read only once the lock is held, and only None lets the save go on.
    switch (batch.isOpen() ? settings::FindStoredSettings(registry, ui.shell.Factory)
                           : StoredSettings::Unreadable) {
        case StoredSettings::Unreadable:
            return {false,
                    "The settings file is still in use by another program, so your settings could not be "
                    "read and nothing was saved.\r\n\r\nThe window shows the factory settings, not your own. "
                    "Cancel and open the window again in a moment to see and edit your own settings."};
        case StoredSettings::Some:
            return {false,
                    "Your settings can be read again, but this window shows the factory settings in their "
                    "place, so nothing was saved.\r\n\r\nCancel and open the window again to see and edit "
                    "your own settings."};
        case StoredSettings::None:
            break;
    }
    // The commit runs on this same batch. The refusal is empty either way, since a failed save or
    // commit has already told the user.
    return {CommitSettingsAndStagedValues(ui, page, batch), {}};
}

void DropStagedValues(UiSession& ui) {
    ui.staged.clear();
}

}  // namespace orv::ui
