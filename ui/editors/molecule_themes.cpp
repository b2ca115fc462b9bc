/*
 * Holds the ten built-in molecule themes as constant data and turns one of them into the
 * comma-separated text the molecule editor takes. GetMoleculeTheme picks a theme by its list
 * entry, writes the description, then uses AppendPiece for a count-and-centre piece, a galaxy
 * piece and one seven-value piece per atom, in that order.
 */
#include "ui/editors/molecule_themes.h"

namespace orv::ui::editors {

// clang-format off
const std::array<MoleculeTheme, kMoleculeThemeCount> kMoleculeThemes{{
    {"Methane", "Octanitrocubane.", {1000, 1000, 1000}, {1000, 1500, 750}, {
        {6, 0, 1000, 1000, 1000, 200, 0},
        {1, 0, 1000, 1400, 1000, 75, 0},
        {1, 0, 1000, 775, 700, 75, 0},
        {1, 0, 750, 775, 1200, 75, 0},
        {1, 0, 1250, 775, 1200, 75, 0}}},
    {"Octanitrocubane", "Octanitrocubane.", {1000, 1000, 1000}, {1500, 750, 1250}, {
        {6, 0, 900, 900, 900, 40, 0},     {6, 0, 900, 900, 1100, 40, 0},
        {6, 0, 900, 1100, 900, 40, 0},    {6, 0, 900, 1100, 1100, 40, 0},
        {6, 0, 1100, 900, 900, 40, 0},    {6, 0, 1100, 900, 1100, 40, 0},
        {6, 0, 1100, 1100, 900, 40, 0},   {6, 0, 1100, 1100, 1100, 40, 0},
        {7, 0, 800, 800, 800, 50, 0},     {7, 0, 800, 800, 1200, 50, 0},
        {7, 0, 800, 1200, 800, 50, 0},    {7, 0, 800, 1200, 1200, 50, 0},
        {7, 0, 1200, 800, 800, 50, 0},    {7, 0, 1200, 800, 1200, 50, 0},
        {7, 0, 1200, 1200, 800, 50, 0},   {7, 0, 1200, 1200, 1200, 50, 0},
        {8, 0, 800, 700, 800, 20, 0},     {8, 0, 700, 800, 700, 20, 0},
        {8, 0, 800, 700, 1200, 20, 0},    {8, 0, 700, 800, 1300, 20, 0},
        {8, 0, 800, 1300, 800, 20, 0},    {8, 0, 700, 1200, 700, 20, 0},
        {8, 0, 800, 1300, 1200, 20, 0},   {8, 0, 700, 1200, 1300, 20, 0},
        {8, 0, 1200, 700, 800, 20, 0},    {8, 0, 1300, 800, 700, 20, 0},
        {8, 0, 1200, 700, 1200, 20, 0},   {8, 0, 1300, 800, 1300, 20, 0},
        {8, 0, 1200, 1300, 800, 20, 0},   {8, 0, 1300, 1200, 700, 20, 0},
        {8, 0, 1200, 1300, 1200, 20, 0},  {8, 0, 1300, 1200, 1300, 20, 0}}},
    {"Hexagonal Plane", "Hexagonal Plane.", {0, 0, 0}, {2000, 750, 2000}, {
        {16, 0, 0, 0, 0, 100, 0},
        {11, 7, 2, 0, 0, 40, 200},
        {8, 7, 5, 0, 0, 10, 100},
        {9, 7, 8, 0, 0, 0, 100}}},
    {"Tetrahedral Lattice", "Tetrahedral Lattice.", {0, 0, 0}, {4000, 500, 5000}, {
        {7, 9, 11, 0, 0, 0, 200},
        {6, 9, 7, 0, 0, 5, 200},
        {9, 9, 5, 0, 0, 15, 200},
        {10, 9, 3, 0, 0, 50, 200}}},
    {"Cubic Hydrocarbon Lattice", "Cubic Hydrocarbon Lattice.", {0, 0, 0}, {2000, 1000, 2500}, {
        {8, 8, 11, 0, 0, 1, 100},
        {6, 8, 7, 0, 0, 8, 100},
        {1, 8, 3, 0, 0, 15, 100}}},
    {"Hexagonal Nested Lattice", "Hexagonal Nested Lattice.", {0, 0, 0}, {2000, 1000, 5000}, {
        {6, 11, 3, 0, 0, 35, 200},
        {9, 11, 5, 0, 0, 15, 200},
        {8, 11, 9, 0, 0, 0, 200}}},
    {"Active Gas Configuration", "Active Gas Configuration.", {0, 0, 0}, {500, 1000, 300}, {
        {1, 1, 0, 0, 0, 35, 150},
        {8, 2, 0, 0, 0, 50, 120},
        {9, 2, 0, 0, 0, 15, 120},
        {7, 3, 0, 0, 0, 20, 300}}},
    {"Shells and Points Configuration", "Shells and Points Configuration.", {0, 0, 0}, {1000, 2000, 600}, {
        {1, 4, 0, 0, 0, 15, 100},
        {17, 3, 0, 0, 0, 30, 200},
        {7, 2, 0, 0, 0, 50, 175},
        {10, 1, 0, 0, 0, 20, 325}}},
    {"Nested Shell Configuration", "Nested Shell Configuration.", {0, 0, 0}, {1200, 500, 1800}, {
        {8, 5, 0, 0, 0, 80, 750},
        {11, 5, 0, 0, 0, 40, 750},
        {16, 5, 0, 0, 0, 20, 750},
        {7, 4, 0, 0, 0, 40, 250},
        {6, 4, 0, 0, 0, 20, 250},
        {1, 4, 0, 0, 0, 10, 250}}},
    {"Star Point System", "Star Point System.", {0, 0, 0}, {1000, 500, 2000}, {
        {16, 3, 0, 0, 0, 10, 100},
        {11, 3, 0, 0, 0, 20, 175},
        {8, 3, 0, 0, 0, 30, 250},
        {8, 3, 0, 0, 0, 30, 250},
        {17, 4, 0, 0, 0, 75, 600},
        {17, 4, 0, 0, 0, 75, 600},
        {1, 4, 0, 0, 0, 25, 600},
        {6, 5, 0, 0, 0, 30, 1100},
        {7, 5, 0, 0, 0, 20, 1175},
        {9, 5, 0, 0, 0, 10, 1250}}},
}};
// clang-format on

namespace {

// Each value is followed by ", " and the piece then gets two more blanks, so every piece ends in a
// comma and three blanks: {4, 0, 0, 0} appends "4, 0, 0, 0,   ".
void AppendPiece(std::string& text, std::initializer_list<int> values) {
    for (int v : values) text += std::to_string(v) + ", ";
    text += "  ";
}

}  // namespace

std::string GetMoleculeTheme(int entry) {
    // Entries are counted from 1, as in the theme list; 0, negative numbers and anything above 10
    // give the empty text rather than an out-of-range index.
    if (entry < 1 || entry > kMoleculeThemeCount) return {};
    const MoleculeTheme& theme = kMoleculeThemes[static_cast<std::size_t>(entry - 1)];
    // The description is closed with the same ",   " that ends each piece, so every field of the
    // text is followed by a comma. Entry 3 gives "Hexagonal Plane.,   4, 0, 0, 0,   2000, 750,
    // 2000,   16, 0, 0, 0, 0, 100, 0,   " and then three more atom pieces.
    std::string text(theme.description);
    text += ",   ";
    // The count comes from the atom list itself, so it always matches the number of atom pieces
    // that follow.
    AppendPiece(text,
                {static_cast<int>(theme.atoms.size()), theme.center[0], theme.center[1], theme.center[2]});
    AppendPiece(text, {theme.galaxy[0], theme.galaxy[1], theme.galaxy[2]});
    // The seven values keep the struct's order: element, type, X, Y, Z, radius, symmetry.
    for (const MoleculeThemeAtom& a : theme.atoms)
        AppendPiece(text, {a.element, a.type, a.x, a.y, a.z, a.radius, a.symmetry});
    return text;
}

}  // namespace orv::ui::editors
