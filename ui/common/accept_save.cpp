#include "ui/common/accept_save.h"

namespace orv::ui {

bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page) {
    if (!settings::SaveAllSettings(ui.shell.ctx.Settings, ui.shell.ctx.Tables, page, ui.staged)) return false;
    ui.staged.clear();
    return true;
}

std::optional<std::string> UnreadStoreRefusal(UiSession& ui) {
    switch (settings::FindStoredSettings(ui.shell.ctx.Settings, ui.shell.Factory)) {
        case settings::StoredSettings::Unreadable:
            return "The settings file is still in use by another program, so your settings could not be "
                   "read and nothing was saved.\r\n\r\nThe window shows the factory settings, not your own. "
                   "Cancel and open the window again in a moment to see and edit your own settings.";
        case settings::StoredSettings::Some:
            return "Your settings can be read again, but this window shows the factory settings in their "
                   "place, so nothing was saved.\r\n\r\nCancel and open the window again to see and edit "
                   "your own settings.";
        case settings::StoredSettings::None:
            break;
    }
    return std::nullopt;
}

void DropStagedValues(UiSession& ui) {
    ui.staged.clear();
}

}  // namespace orv::ui
