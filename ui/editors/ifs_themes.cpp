/*
 * Holds the ten built-in attractor designs in one table and turns the design of a 1-based list
 * entry into the text that ReadIfsTheme reads back field by field. GetIfsTheme writes the
 * description, the three centre values, the three galaxy values and then each of the five points'
 * seven fields. ReadIfsTheme's field numbers depend on this order: description 0, centre 1 to 3,
 * galaxy 4 to 6, and point p from 7 + 7p.
 */
#include "ui/editors/ifs_themes.h"

#include <cstdio>

namespace orv::ui::editors {

// clang-format off
const std::array<IfsTheme, kIfsThemeCount> kIfsThemes{{
    {"Hexagonal Tree", "Tree structure with a hexagonal shape.", {400, 0, 0}, {250, 1000, 200},
     {{{1000, 0, 0, 40, 0, 0, 2}, {0, 0, 0, 0, 0, 60, 1}, {0, 0, 0, 0, 0, 300, 1},
       {0, 0, 0, 50, 1, 60, 1}, {0, 0, 0, 50, 1, 300, 1}}}},
    {"Space Station", "Attenuated space station scaffolding structure.", {0, 500, 0}, {300, 600, 400},
     {{{0, 1500, 0, 33, 0, 0, 4}, {0, 0, 0, 50, 0, 90, 2}, {0, 0, 0, 50, 0, 270, 2},
       {0, 0, 0, 50, 1, 90, 1}, {0, 0, 0, 50, 1, 270, 1}}}},
    {"Vortex Vectors", "Swirls of color pulled to the galaxy core", {500, 500, 500}, {250, 2500, 200},
     {{{500, 500, 500, 3, 1, 5, 200}, {1000, 0, 0, 50, 0, 0, 3}, {0, 2000, 0, 50, 0, 0, 2},
       {0, 0, 2500, 50, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}}}},
    {"Bulky Starship", "Bulky shaped starship.", {250, 400, 0}, {250, 2500, 250},
     {{{250, 1000, 0, 55, 0, 30, 2}, {0, 0, 0, 50, 1, 30, 1}, {0, 0, 0, 50, 1, 330, 1},
       {500, 0, 0, 50, 1, 30, 1}, {500, 0, 0, 50, 1, 330, 1}}}},
    {"Fractional Fragments", "Fractional Segments", {500, 150, 0}, {300, 2500, 500},
     {{{0, 0, 0, 33, 2, 60, 2}, {1000, 0, 0, 33, 1, 90, 1}, {0, 0, 1000, 33, 1, 0, 1},
       {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}}},
    {"Fractal Fern", "Fractal Fern", {300, 300, 0}, {250, 2500, 300},
     {{{0, 1000, 0, 25, 1, 60, 1}, {1000, 0, 0, 33, 0, 15, 1}, {0, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}}},
    {"Twisted Branches", "Twisted tree-like branches", {200, 300, 300}, {350, 750, 400},
     {{{1000, 0, 0, 50, 0, 90, 1}, {0, 1000, 0, 50, 1, 90, 1}, {0, 0, 1000, 50, 2, 90, 1},
       {1000, 0, 0, 33, 0, 60, 1}, {0, 0, 0, 0, 0, 0, 0}}}},
    {"Warped Tetrahedron", "Warped Tetrahedron.", {500, 300, 400}, {1500, 1000, 1500},
     {{{0, 0, 0, 55, 0, 10, 1}, {1000, 0, 0, 55, 1, 20, 1}, {500, 0, 800, 55, 2, 30, 1},
       {500, 800, 300, 55, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}}}},
    {"Root-Like Structures", "Root-Like Structures", {500, 200, 500}, {1000, 500, 1150},
     {{{500, 0, 1000, 50, 0, 45, 4}, {0, 0, 0, 50, 2, 60, 1}, {1000, 0, 0, 50, 2, 300, 1},
       {0, 0, 0, 50, 2, 60, 1}, {1000, 0, 0, 50, 2, 300, 1}}}},
    {"Symmetric Starbird", "Elegant Starship", {0, 0, 750}, {600, 1200, 1500},
     {{{0, 0, 2000, 33, 0, 15, 6}, {0, 0, 0, 50, 0, 90, 2}, {0, 0, 0, 50, 0, 270, 2},
       {0, 0, 0, 50, 1, 90, 1}, {0, 0, 0, 50, 1, 270, 1}}}},
}};
// clang-format on

namespace {

// Pads each number to five columns and ends it with a comma, so 40 becomes "   40,". A wider
// number takes more columns, and the 16-byte buffer holds any int with its sign and comma.
void AppendNumber(std::string& text, int value) {
    char field[16];
    std::snprintf(field, sizeof field, "%5d,", value);
    text += field;
}

}  // namespace

std::string GetIfsTheme(int entry) {
    if (entry < 1 || entry > kIfsThemeCount) return {};
    const IfsTheme& theme = kIfsThemes[static_cast<std::size_t>(entry - 1)];
    std::string text(theme.description);
    // The description is the first field and ends at this comma, so a comma inside a description
    // would shift every later field.
    text += ", ";
    for (int v : theme.center) AppendNumber(text, v);
    for (int v : theme.galaxy) AppendNumber(text, v);
    // Every point is written, including those with weight 0, so each text holds 41 numbers after
    // the description and a blank row still takes its seven fields.
    for (const IfsThemePoint& p : theme.points)
        for (int v : {p.locX, p.locY, p.locZ, p.scale, p.axis, p.angle, p.relPct}) AppendNumber(text, v);
    text += "   ";
    return text;
}

}  // namespace orv::ui::editors
