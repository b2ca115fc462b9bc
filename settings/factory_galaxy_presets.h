// The factory galaxy types as data: for each of the two factory sets, the name, the default
// universe percentage and the preset text of all fifty types. `factory_galaxy_types.h` holds the
// operations over them.
#pragma once

#include <array>
#include <string_view>

#include "settings/galaxy_type.h"

namespace orv::settings {

struct FactoryGalaxyEntry {
    std::string_view name;
    Integer pct;  // the value `UniGalPct` takes
    std::string_view preset;
};

// Set 0 is the current factory set, set 1 the older one. Entry i is type index i (type number
// i + 1).
extern const std::array<FactoryGalaxyEntry, kUserGalaxyTypes> kFactoryGalaxySet0;
extern const std::array<FactoryGalaxyEntry, kUserGalaxyTypes> kFactoryGalaxySet1;

}  // namespace orv::settings
