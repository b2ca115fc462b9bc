// The folder of the factory reset's backup (its path: ui/common/settings_backup.h).
#pragma once

#include <filesystem>

namespace orv::ui::properties {

// Creates the backup's folder when missing. False when the folder cannot be made.
bool MakeBackupFolder(const std::filesystem::path& backup);

}  // namespace orv::ui::properties
