/*
 * Checks, before the toolkit starts, whether the X display can show the program. CheckDisplay
 * opens a test connection when the toolkit will use X11 and records a problem for an unreachable
 * display or a too-shallow screen. It hands the connection back for the caller to hold.
 * FollowHostScreen uses DisplayOnScreen to point DISPLAY at the screen of the host's window.
 */
#include "shell/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

#include "platform/x11/x11_windows.h"

namespace orv::shell {
namespace {

// The toolkit paints 16-bit colour and more; below that the screen would stay black.
constexpr int kLeastDepth = 15;

bool toolkitUsesX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An unset or empty QT_QPA_PLATFORM counts as X11, as does any value starting with "xcb".
    return !platform || !*platform || std::string_view(platform).starts_with("xcb");
}

}  // namespace

DisplayCheck CheckDisplay() {
    DisplayCheck check;
    // With another platform the check has neither a problem nor a connection.
    if (!toolkitUsesX11()) return check;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb hands back an error object on failure, which must be freed all the same.
    check.connection =
        std::shared_ptr<void>(connection, [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
    if (xcb_connection_has_error(connection)) {
        check.problem = "Orrivane: an X display is needed, and none could be reached.";
        return check;
    }
    int depth = 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number beyond the screens present leaves depth 0, which is then reported as a
    // problem.
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
        if (i == screenNumber) depth = screens.data->root_depth;
    if (depth < kLeastDepth)
        check.problem = "Orrivane: the display shows " + std::to_string(depth) +
                        "-bit colour; the animation needs at least 16-bit colour.";
    return check;
}

std::string DisplayOnScreen(std::string_view display, int screen) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::string(display);
    // The search starts at the last colon, so dots in the host part are kept: "host.lan:0.1" with
    // screen 2 gives "host.lan:0.2", and ":0" gives ":0.2".
    const std::size_t dot = display.find('.', colon);
    return std::string(display.substr(0, dot)) + "." + std::to_string(screen);
}

void FollowHostScreen(std::optional<std::uint32_t> hostWindow) {
    if (!hostWindow || !toolkitUsesX11()) return;
    platform::X11Connection x11;
    const std::optional<int> screen = x11.ScreenOf(*hostWindow);
    const char* display = std::getenv("DISPLAY");
    // DISPLAY is left alone when the screen is unknown or already the default, or when DISPLAY is
    // unset.
    if (!screen || *screen == x11.DefaultScreen() || !display) return;
    setenv("DISPLAY", DisplayOnScreen(display, *screen).c_str(), 1);
}

}  // namespace orv::shell
