/*
 * Makes sure the folder meant to hold the reset backup file exists.
 */
#include "ui/properties/reset_backup.h"

#include <system_error>

namespace orv::ui::properties {

bool MakeBackupFolder(const std::filesystem::path& backup) {
    if (backup.empty()) return false;
    std::error_code ec;
    // The path names the backup file, so only its parent is created; errors are caught in ec and
    // the directory check reports the outcome.
    std::filesystem::create_directories(backup.parent_path(), ec);
    return std::filesystem::is_directory(backup.parent_path(), ec);
}

}  // namespace orv::ui::properties
