#include "ui/common/settings_backup.h"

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

}  // namespace orv::ui
