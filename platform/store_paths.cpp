#include "platform/store_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace orv::platform {
namespace {

std::filesystem::path underConfigFolder(const std::filesystem::path& folder) {
    return folder / "orrivane" / "settings.db";
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

}  // namespace

std::filesystem::path UserBaseFolder(const EnvironmentLookup& getEnv, const char* variable,
                                     const std::filesystem::path& homeSubfolder) {
    const auto absolute = [&](const char* name) -> const char* {
        const char* value = getEnv(name);
        return value && isAbsolute(value) ? value : nullptr;
    };
    if (const char* folder = absolute(variable)) return folder;
    if (const char* home = absolute("HOME")) return std::filesystem::path(home) / homeSubfolder;
    return {};
}

StorePaths StorePathsFromEnvironment(const EnvironmentLookup& getEnv) {
    const auto variable = [&](const char* name) -> std::string_view {
        const char* value = getEnv(name);
        return value ? value : "";
    };
    StorePaths paths;

    if (const auto user = variable("ORRIVANE_USER_STORE"); !user.empty()) {
        paths.user = user;
    } else if (const auto config = UserBaseFolder(getEnv, "XDG_CONFIG_HOME", ".config"); !config.empty()) {
        paths.user = underConfigFolder(config);
    }

    if (const auto machine = variable("ORRIVANE_MACHINE_STORE"); !machine.empty()) {
        paths.machine = machine;
        return paths;
    }
    std::string_view dirs = variable("XDG_CONFIG_DIRS");
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (isAbsolute(entry)) {
            paths.machine = underConfigFolder(entry);
            return paths;
        }
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    paths.machine = underConfigFolder("/etc/xdg");
    return paths;
}

std::filesystem::path ResolveStoreFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return file;
    // Link by link, so that a link to nothing still shows where it leads.
    std::filesystem::path end = file;
    for (int hop = 0; std::filesystem::is_symlink(end, error); ++hop) {
        const std::filesystem::path to = std::filesystem::read_symlink(end, error);
        if (error || hop == 40) return file;
        end = to.is_absolute() ? to : end.parent_path() / to;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(end, error);
    if (error) return file;
    struct stat status {};
    if (::stat(resolved.c_str(), &status) == 0) return S_ISREG(status.st_mode) ? resolved : file;
    return errno == ENOENT && std::filesystem::is_directory(resolved.parent_path(), error) ? resolved : file;
}

std::string WhatIsNotAFile(const std::filesystem::path& path) {
    std::error_code error;
    struct stat status {};
    if (std::filesystem::is_symlink(path, error) && ::stat(path.c_str(), &status) != 0)
        return errno == ELOOP ? "a loop of links" : "a link to nothing";
    switch (std::filesystem::status(path, error).type()) {
        case std::filesystem::file_type::directory:
            return "a folder, not a file";
        case std::filesystem::file_type::fifo:
            return "a named pipe, not a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device, not a file";
        case std::filesystem::file_type::socket:
            return "a socket, not a file";
        default:
            return "not an ordinary file";
    }
}

}  // namespace orv::platform
