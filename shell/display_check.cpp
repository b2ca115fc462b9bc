#include "shell/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace orv::shell {
namespace {

// The toolkit paints 16-bit colour and more; below that the screen would stay black.
constexpr int kLeastDepth = 15;

bool toolkitUsesX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return !platform || !*platform || std::string_view(platform).starts_with("xcb");
}

}  // namespace

std::optional<std::string> DisplayProblem() {
    if (!toolkitUsesX11()) return std::nullopt;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);  // xcb hands back an error object that must be freed all the same
        return "Orrivane: an X display is needed, and none could be reached.";
    }
    int depth = 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
        if (i == screenNumber) depth = screens.data->root_depth;
    xcb_disconnect(connection);
    if (depth < kLeastDepth)
        return "Orrivane: the display shows " + std::to_string(depth) +
               "-bit colour; the animation needs at least 16-bit colour.";
    return std::nullopt;
}

}  // namespace orv::shell
