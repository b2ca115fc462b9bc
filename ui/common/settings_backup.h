// Where the configuration windows keep their backup of the settings a factory reset is about to
// replace: the file "propsave.orv" in the user's data folder, $XDG_DATA_HOME/orrivane
// (~/.local/share/orrivane when the variable is unset or not an absolute path), a place the user can
// always write to. The program's own folder is no place for it: an installed program's folder is
// not the user's to write.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/store_paths.h"

namespace orv::ui {

inline constexpr std::string_view kBackupFileName = "propsave.orv";

// The backup file's path; empty when neither XDG_DATA_HOME nor HOME names an absolute folder.
std::filesystem::path SettingsBackupPath(const platform::EnvironmentLookup& getEnv);

// Creates the backup's folder when missing. False when the folder cannot be made.
bool MakeBackupFolder(const std::filesystem::path& backup);

}  // namespace orv::ui
