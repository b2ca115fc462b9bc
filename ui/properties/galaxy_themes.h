// Galaxy themes: a factory galaxy preset of set 0 turned into the writes that fill the galaxy-type
// page, in the order the page makes them, and the attractor points and atoms the theme gives the
// record. Plain data and functions; the page applies them to its controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/galaxy_type.h"

namespace orv::ui::properties {

// One write of a theme into the page.
struct ThemeWrite {
    enum class Target { Galaxy, PixHue, Style, Plane, Closed, AdvHues, Color, Profile, Pulsar };
    Target target;
    int index = -1;    // the box of Galaxy and PixHue writes
    std::string text;  // Galaxy and PixHue: the column's text as it stands
    int value = 0;     // the other targets: the column as a whole number
};

// The writes of a preset, in the page's order: boxes 0 to 2, the style (which lays the page out),
// the plane, boxes 3 to 6 from the style's column set, boxes 7 to 9, 90 to 96, the check boxes,
// the colour computation and profile, the event boxes, the pulsar shape, the comet boxes and the
// colour weights. A selection or check whose column is not a whole number is left out.
std::vector<ThemeWrite> GalaxyThemeWrites(std::string_view preset);

// The preset's style (column 3), or nothing when it has none.
std::optional<int> GalaxyThemeStyle(std::string_view preset);

// Gives a record the attractor points and atoms of a preset: both counts become 0, then the block
// of the preset's style (8 points, 9 atoms) is read when its count is above 0, the count bounded by
// the block's slots. Slots beyond the count keep their values; nothing else of the record changes.
void ApplyThemeStructure(settings::GalaxyType& record, std::string_view preset);

}  // namespace orv::ui::properties
