#include "shell/user_store.h"

#include "platform/sqlite_store.h"
#include "platform/store_salvage.h"
#include "settings/known_rows.h"
#include "settings/whole_settings.h"

namespace orv::shell {

OpenedUserStore OpenUserStore(const platform::StorePaths& paths, StartMode mode, std::string_view date) {
    OpenedUserStore opened;
    // The starts that write a batch: /C and the program window (at a key), which open the
    // properties window, and a template's, which stores the template before the saver starts.
    const bool writesBatch = mode == StartMode::Configuration || mode == StartMode::ProgramWindow ||
                             mode == StartMode::TemplateThenSaver;
    opened.salvaged =
        platform::SalvageDamagedStore(paths.user, date, platform::RenameFile, settings::SettingsMarkerRow(),
                                      writesBatch ? platform::StoreCheck::Full : platform::StoreCheck::Quick,
                                      settings::IsProgramSettingRow);
    auto store = std::make_unique<platform::SqliteStore>(paths);
    if (opened.salvaged && opened.salvaged->held)
        store->refuseWrites({platform::RefusalCause::Damaged, paths.user.string()});
    opened.store = std::move(store);
    return opened;
}

}  // namespace orv::shell
