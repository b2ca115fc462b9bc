// Every help context number the windows give their controls, in one table, so that one test can
// check that each opens a topic. A window that gives a control a new number adds it here.
#pragma once

#include <span>
#include <string_view>

namespace orv::ui::help {

struct KnownContext {
    int id;
    std::string_view window;  // the window that uses it first, for the test's messages
};

std::span<const KnownContext> KnownContexts();

}  // namespace orv::ui::help
