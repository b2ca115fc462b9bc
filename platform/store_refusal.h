// Why the settings store could not be written, as the file system and the file show it.
#pragma once

#include <filesystem>

#include "platform/store.h"

namespace orv::platform {

// Why a write of the store file `file` failed with SQLite's result `code` (SQLITE_OK when SQLite
// was never reached): the cause the file system or the file shows, with its path.
StoreRefusal DiagnoseRefusal(const std::filesystem::path& file, int code);

}  // namespace orv::platform
