// The windows the properties window opens in the program: the structure editors, the template
// file dialog and the auxiliary windows.
#pragma once

#include "ui/common/ui_session.h"

namespace orv::ui::properties {

WindowOpeners DefaultWindowOpeners();

}  // namespace orv::ui::properties
