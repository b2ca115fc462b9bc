// The saver's side of the system's screen-saver services: the password check when the saver
// closes, the "a screen saver runs" state, the saver window's place in the stacking order and the
// password change asked for with "/A".
//
// On Linux none of them is the saver's business. The desktop's screen locker owns the password and
// the running state, and the host that starts the saver (a screen-saver daemon, the window
// manager) stacks its window; a saver that asked for a password of its own would only stand in the
// locker's way. So every routine here leaves the system alone, and the saver may always close.
// They stay as the places where the saver's life meets the system, called where it does.
#pragma once

#include <cstdint>

namespace orv::shell {

// Whether the saver may close: always, since the system's locker asks for the password.
inline bool VerifySaverPassword(std::uint32_t /*window*/) {
    return true;
}

// Tells the system whether a screen saver runs: the system knows already.
inline void SetScreenSaverRunning(bool /*running*/) {}

// Places the saver window in the stacking order: its host or the window manager does.
inline void SetSaverZOrder(std::uint32_t /*window*/) {}

// The password change of a "/A" start: there is no saver password to change.
inline void ChangeSaverPassword(std::uint32_t /*window*/) {}

}  // namespace orv::shell
