#include "ui/common/settings_backup.h"

#include <system_error>

namespace orv::ui {

std::filesystem::path SettingsBackupPath(const platform::EnvironmentLookup& getEnv) {
    std::filesystem::path base;
    if (const char* data = getEnv("XDG_DATA_HOME"); data && std::filesystem::path(data).is_absolute()) {
        base = data;
    } else if (const char* home = getEnv("HOME"); home && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "orrivane" / kBackupFileName;
}

bool MakeBackupFolder(const std::filesystem::path& backup) {
    if (backup.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(backup.parent_path(), ec);
    return std::filesystem::is_directory(backup.parent_path(), ec);
}

}  // namespace orv::ui
