// The credits window's rules without widgets: the limits of its inputs, the starfield's stars
// flying toward the viewer, the lines of credit text, the rise of the text through its frame and
// the layout of the window's three parts.
#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "settings/galaxy_type.h"

namespace orv::ui::dialogs {

using settings::Integer;
using settings::Single;

// What the opener hands the window: the stars of the field (it holds one more), the depth a star
// loses per frame and the pixels the text rises per frame.
struct StarfieldInputs {
    Integer starCount = 0;
    Single starSpeed = 0;
    Single scrollStep = 0;
};

// Each input kept to its range when the animation starts: 10..200 stars, speed 0.0025..0.25,
// step 0.5..10.
StarfieldInputs ClampStarfieldInputs(const StarfieldInputs& inputs);

// The stars, indices 0 to starCount: each one's place at depth 1 (in [-1, 1) across and down), its
// depth, and where it is plotted now (its place divided by its depth), in the field's scale of -1
// to 1 both ways.
struct Starfield {
    std::vector<Single> X, Y, Z, PX, PY;

    void Resize(int stars);
    int size() const { return static_cast<int>(Z.size()); }
    // Star i born afresh: a random place, depth 1, plotted at its place.
    void Birth(int i, engine::RandomSource& random);
    // Star i one frame nearer: its depth falls by `speed`; a star whose plotted point leaves the
    // square or whose depth falls below 0.02 is born afresh in the same frame.
    void Advance(int i, Single speed, engine::RandomSource& random);
    // The diameter in pixels of star i's dot: the integer part of 1 / depth.
    int DotWidth(int i) const;
};

// One printed line of the credit text and its point size; lines of 9 points and more are large:
// centred and green, the others set in from the left and cyan.
struct CreditLine {
    std::string text;
    int size = 8;
    bool large() const { return size >= 9; }
};

// The header (product, maker, version) and then the given lines: a line starting with a blank is
// an entry (five blanks and its first 40 characters after trimming, at 8 points), any other line,
// an empty one included, a heading (an empty 8-point line, then its first 30 characters after
// trimming, at 10 points). The product name is larger on screens of 12 twips per pixel.
std::vector<CreditLine> CreditLines(const std::vector<std::string>& lines, Integer twipsPerPixelX);

// The text box's next top: back to 10 pixels above the frame's bottom once its bottom edge has
// risen above the frame's top, otherwise `step` higher.
double NextCreditsTop(double top, double height, double frameHeight, double step);

// Where the window's parts go at a window size; nothing below 240 x 160 pixels, where the parts
// keep their last places.
struct CreditsLayout {
    QRect field;
    QRect frame;  // the frame's width is its own, set from the reference text
    QRect dismiss;
};
std::optional<CreditsLayout> LayoutCredits(QSize window, int frameWidth, QSize dismissButton);

}  // namespace orv::ui::dialogs
