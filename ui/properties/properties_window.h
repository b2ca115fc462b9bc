// The properties window as the shell opens it: "/C" and an empty command line without waiting, the
// program window modally. Every opening builds the window afresh.
#pragma once

#include <memory>

#include "shell/services.h"
#include "shell/session.h"
#include "ui/common/ui_session.h"

namespace orv::ui::properties {

std::shared_ptr<shell::PropertiesWindow> MakePropertiesWindow(shell::ShellSession& session,
                                                              WindowOpeners openers);

}  // namespace orv::ui::properties
