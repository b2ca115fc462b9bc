// The ten built-in attractor designs of the IFS editor's theme list, and the comma-separated text
// in which a design is handed to the window.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orv::ui::editors {

inline constexpr int kIfsThemeCount = 10;

struct IfsThemePoint {
    int locX, locY, locZ, scale, axis, angle, relPct;  // relPct 0: no point in this row
};

struct IfsTheme {
    std::string_view name;         // entry of `cboTheme`
    std::string_view description;  // shown in `lblTheme`
    std::array<int, 3> center;
    std::array<int, 3> galaxy;  // radius, rotation, distance
    std::array<IfsThemePoint, 5> points;
};

extern const std::array<IfsTheme, kIfsThemeCount> kIfsThemes;

// The theme text of list entry 1 to 10: description, centre, galaxy values and the five points'
// seven fields, comma-separated, numbers right-aligned in five columns; "" for any other entry.
std::string GetIfsTheme(int entry);

}  // namespace orv::ui::editors
