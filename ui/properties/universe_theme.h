// A universe theme: one factory universe profile, a comma-separated string of 29 columns, put into
// the universe page's controls in one step. The columns map to the controls through one table.
#pragma once

#include <string_view>

#include "settings/universe_page.h"

namespace orv::ui::properties {

// Applies every column of the profile, column 0 first, each the trimmed n-th comma-separated
// field. A box takes its column's text as it stands (the window clamps the boxes afterwards); the
// profile selection and the three check boxes take the column as a 16-bit whole number, and an
// empty or non-numeric column leaves them as they were; column 20 is not applied (box 34 keeps its
// text); column 28 is the tour text.
void LoadUniverseTheme(settings::UniversePage& page, std::string_view profile);

}  // namespace orv::ui::properties
