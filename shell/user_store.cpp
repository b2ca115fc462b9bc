#include "shell/user_store.h"

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "settings/known_rows.h"
#include "settings/whole_settings.h"

namespace orv::shell {

OpenedUserStore OpenUserStore(const platform::StorePaths& paths, StartMode mode, std::string_view date) {
    OpenedUserStore opened;
    // The two starts that can open the properties window: /C, and the program window at a key.
    const bool opensProperties = mode == StartMode::Configuration || mode == StartMode::ProgramWindow;
    opened.salvaged = platform::SalvageDamagedStore(
        paths.user, date, platform::RenameFile, settings::SettingsMarkerRow(),
        opensProperties ? platform::StoreCheck::Full : platform::StoreCheck::Quick,
        settings::IsProgramSettingRow);
    auto store = std::make_unique<platform::SqliteStore>(paths);
    if (opened.salvaged && opened.salvaged->held)
        store->refuseWrites({platform::RefusalCause::Damaged, paths.user.string()});
    opened.store = std::move(store);
    return opened;
}

}  // namespace orv::shell
