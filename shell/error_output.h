// The error output, which a screen-saver daemon keeps in its log and a terminal shows: each message
// there is one line, led by the program's name.
#pragma once

#include <string_view>

#include "settings/factory_galaxy_types.h"
#include "settings/registry.h"

namespace orv::shell {

// Writes `message` as one line: its line breaks and the blanks around them become one blank.
void TellErrorOutput(std::string_view message);

// What the settings store refused while a saver started (a write of the factory set, or a read the
// store could not make), said in one line with what the saver runs on (the settings it could read,
// or the factory settings where it read none of the user's: settings::FindStoredSettings); nothing
// when it refused nothing. The saver runs all the same: a store it cannot use never keeps a screen
// from blanking.
void TellStoreRefusal(settings::Registry& registry, const settings::FactoryGalaxyTables& factory);

}  // namespace orv::shell
