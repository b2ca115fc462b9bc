/*
 * Builds the backup path under the user's data folder, empty when no base folder is found.
 * MakeBackupFolder judges success by checking the folder afterwards rather than by the result of
 * create_directories.
 */
#include "ui/common/settings_backup.h"

#include <system_error>

namespace orv::ui {

std::filesystem::path SettingsBackupPath(const platform::EnvironmentLookup& getEnv) {
    const std::filesystem::path base = platform::UserBaseFolder(getEnv, "XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base / "orrivane" / kBackupFileName;
}

bool MakeBackupFolder(const std::filesystem::path& backup) {
    if (backup.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(backup.parent_path(), ec);
    return std::filesystem::is_directory(backup.parent_path(), ec);
}

}  // namespace orv::ui
