// The test made before the toolkit starts: whether the X display can show the program at all. The
// toolkit itself would abort without a display, and cannot paint on one of 8-bit colour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::shell {

struct DisplayCheck {
    // The one line that says why the program cannot run on the display the environment names, or
    // nothing when it can (or when the toolkit is told to use a platform other than X11, as tests
    // do).
    std::optional<std::string> problem;
    // The test's connection, to be held until the toolkit has made its own: an X server that sees
    // its last client leave resets itself, and the toolkit's connection would wait for the reset.
    std::shared_ptr<void> connection;
};

DisplayCheck CheckDisplay();

// The display name `display` ("host:D" or "host:D.S") with screen `screen` of the same display.
std::string DisplayOnScreen(std::string_view display, int screen);

// A window can only be put inside a window of its own X screen. When the window a host names lies
// on another screen of the display than the one $DISPLAY names (a daemon's window on the second
// monitor of a two-screen display), DISPLAY is set to that screen, before the toolkit opens it.
void FollowHostScreen(std::optional<std::uint32_t> hostWindow);

}  // namespace orv::shell
