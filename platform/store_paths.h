// Where the settings store's files lie: the user's folders under the XDG base-directory rules, the
// two database files the environment names, the file a link among them stands for, and what a path
// that is no file is, as the user is told it. Nothing here opens a database.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace orv::platform {

struct StorePaths {
    std::filesystem::path user;     // hive 1; an empty path reads nothing and takes no writes
    std::filesystem::path machine;  // hive 0; an empty path reads nothing
};

// Looks up one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's folder of one kind under the XDG base-directory rules: the folder `variable` names,
// else `homeSubfolder` below $HOME. Only absolute paths count, so that a relative setting never
// puts the user's files under whatever folder the program was started in; empty when neither is.
std::filesystem::path UserBaseFolder(const EnvironmentLookup& getEnv, const char* variable,
                                     const std::filesystem::path& homeSubfolder);

// The two database files as the environment places them. ORRIVANE_USER_STORE and
// ORRIVANE_MACHINE_STORE, when set and not empty, name the files themselves (tests point them at
// temporary folders); otherwise the XDG base-directory rules apply, where relative entries do not
// count.
StorePaths StorePathsFromEnvironment(const EnvironmentLookup& getEnv);

// The file a store path stands for. SQLite keeps a database's log and its index beside the file
// its links lead to, not beside the link, so a path that is a link stands for the file at the end
// of its links: one that exists and is a regular file, or one that does not exist yet in a folder
// that does (SQLite would create it there). Any other path, a link that leads round in a loop or
// into a missing folder included, stands for itself.
std::filesystem::path ResolveStoreFile(const std::filesystem::path& file);

// What a path that is no file is, as the user is told after "is ": "a folder, not a file", "a named
// pipe, not a file", "a device, not a file", "a socket, not a file", "a link to nothing", "a loop
// of links", or "not an ordinary file".
std::string WhatIsNotAFile(const std::filesystem::path& path);

}  // namespace orv::platform
