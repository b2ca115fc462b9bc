/*
 * Decides whether DBUS_SESSION_BUS_ADDRESS should read "disabled:" and sets it before the toolkit
 * starts.
 */
#include "shell/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace orv::shell {

std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeDir) {
    if (address != nullptr && *address != '\0') return std::nullopt;
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        struct stat found {};
        const std::string socket = std::string(runtimeDir) + "/bus";
        // Only a socket counts: a file or folder named "bus" there still leads to the override.
        if (stat(socket.c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) return std::nullopt;
    }
    return std::string("disabled:");
}

void KeepSessionBusFromAutoLaunching() {
    // The overwrite flag 1 replaces an empty DBUS_SESSION_BUS_ADDRESS, which SessionBusOverride
    // treats as unset.
    if (const auto address =
            SessionBusOverride(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

}  // namespace orv::shell
