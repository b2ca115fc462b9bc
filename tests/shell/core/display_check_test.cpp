/*
 * Checks that DisplayOnScreen keeps a display name's host and display number and sets its screen
 * number, whether or not the name already has a screen, a host or a unix prefix.
 */
#include "shell/display_check.h"

#include <gtest/gtest.h>

namespace orv::shell {
namespace {

TEST(DisplayOnScreen, NamesTheOtherScreenOfTheSameDisplay) {
    struct Case {
        const char* display;
        int screen;
        const char* expected;
    };
    // ":150" with screen 1 gains ".1", while ":0.1" with screen 0 has its existing ".1" replaced
    // by ".0".
    const Case cases[] = {
        {":150", 1, ":150.1"},
        {":150.0", 1, ":150.1"},
        {":0.1", 0, ":0.0"},
        {"localhost:10.0", 2, "localhost:10.2"},
        {"host.example:3", 1, "host.example:3.1"},
        {"unix:0", 1, "unix:0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(DisplayOnScreen(c.display, c.screen), c.expected);
    }
}

}  // namespace
}  // namespace orv::shell
