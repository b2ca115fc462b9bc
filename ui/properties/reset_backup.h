// Where the factory reset keeps its backup of the settings it is about to replace: the file
// "propsave.orv" in the user's data folder, $XDG_DATA_HOME/orrivane (~/.local/share/orrivane when
// the variable is unset or not an absolute path), a place the user can always write to.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace orv::ui::properties {

inline constexpr std::string_view kBackupFileName = "propsave.orv";

// The backup file's path; empty when neither XDG_DATA_HOME nor HOME names an absolute folder.
std::filesystem::path ResetBackupPath(const std::function<const char*(const char*)>& getenv);

// Creates the backup's folder when missing. False when the folder cannot be made.
bool MakeBackupFolder(const std::filesystem::path& backup);

}  // namespace orv::ui::properties
