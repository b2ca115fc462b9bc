#include "ui/common/accept_save.h"

namespace orv::ui {

bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page) {
    if (!settings::SaveAllSettings(ui.shell.ctx.Settings, ui.shell.ctx.Tables, page, ui.staged)) return false;
    ui.staged.clear();
    return true;
}

void DropStagedValues(UiSession& ui) {
    ui.staged.clear();
}

}  // namespace orv::ui
