// Every named help topic (help_topics.h), in one table by window, so that one test can check that
// each opens a topic of the compiled help. A topic added to HelpTopic is added here too.
#pragma once

#include <span>
#include <string_view>

#include "ui/help/help_topics.h"

namespace orv::ui::help {

struct KnownContext {
    HelpTopic id;
    std::string_view window;  // the window that uses it first, for the test's messages
};

std::span<const KnownContext> KnownContexts();

}  // namespace orv::ui::help
