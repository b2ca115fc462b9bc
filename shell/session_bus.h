// The session bus when the desktop has none. The toolkit asks the session bus for a few desktop
// services at start-up; with no bus named in DBUS_SESSION_BUS_ADDRESS and none at the usual socket,
// the D-Bus library starts a bus of its own for the X display (dbus-launch and a daemon left
// running), which costs the start tens of milliseconds and offers nothing this program uses.
#pragma once

#include <optional>
#include <string>

namespace orv::shell {

// The address to set before the toolkit starts: "disabled:" when `address` (the environment's
// DBUS_SESSION_BUS_ADDRESS) is unset or empty and `runtimeDir` (XDG_RUNTIME_DIR) holds no "bus"
// socket; nothing when a bus is there to be found.
std::optional<std::string> SessionBusOverride(const char* address, const char* runtimeDir);

// Sets DBUS_SESSION_BUS_ADDRESS to SessionBusOverride's address when it gives one.
void KeepSessionBusFromAutoLaunching();

}  // namespace orv::shell
