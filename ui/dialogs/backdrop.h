// The painted backdrop of the About and welcome windows: a colour gradient made of flat shapes
// drawn one over another (bands, shrinking boxes or shrinking discs), and a five-pixel coloured
// frame with mitred corners along the window's edges.
//
// Both routines draw with a QPainter on any paint device (the windows keep the backdrop in a
// QImage) without antialiasing, so that every pixel has exactly one of the step colours and tests
// can read them back. A filled box covers every pixel from its first corner to its second, both
// included; shapes reaching past the device are clipped.
#pragma once

#include <cstdint>

#include "shell/forms/form.h"

class QImage;
class QPainter;

namespace orv::ui::dialogs {

// A colour as the settings store one: red in the low byte, green in the second, blue in the third.
using BackdropColour = std::uint32_t;

constexpr BackdropColour Rgb(int red, int green, int blue) {
    return static_cast<BackdropColour>(red) | (static_cast<BackdropColour>(green) << 8) |
           (static_cast<BackdropColour>(blue) << 16);
}

// The scale a picture is measured in: its left and top edges and its width and height in its own
// units (twips for the dialogs). The scale area covers the whole paint device.
struct ScaleArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The shape families of PaintGradient.
enum GradientStyle : int {
    kHorizontalBands = 0,  // colourFrom at the top
    kVerticalBands = 1,    // colourFrom at the left
    kCentredBoxes = 2,     // boxes shrinking toward the middle
    kBoxesToBottomRight = 3,
    kBoxesToBottomLeft = 4,
    kBoxesToTopLeft = 5,
    kBoxesToTopRight = 6,
    kDiscs = 7,  // discs shrinking toward a centre point
};

// The colour of step i of n: each channel f + (t - f) * i / n, red rounded to the nearest (halves
// to even), green and blue rounded at 1/256 and 1/65536 and then cut to their integer part. Step 0
// is `from` exactly; no step reaches `to`.
BackdropColour GradientStepColour(BackdropColour from, BackdropColour to, int i, int n);

// Paints `steps` shapes of `style`, each in its step's colour, over the painter's device, which
// `area` describes. The disc style centres its discs on (centreX, centreY) in scale units and
// starts with a disc reaching the farthest corner. Fewer than one step or an unknown style paints
// nothing. The painter's state is as it was afterwards.
void PaintGradient(QPainter& painter, const ScaleArea& area, BackdropColour colourFrom,
                   BackdropColour colourTo, int steps, int style, double centreX, double centreY);

// The coloured frame along the edges of a device of widthPixels x heightPixels: a band about five
// pixels wide on each side, violet-blue on the left, pink at the top, steel blue on the right and
// teal at the bottom, the bands meeting on the diagonal at each corner.
void DrawDialogBorder(QPainter& painter, int widthPixels, int heightPixels);

// The About and welcome windows' backdrop over the whole image, measured in twips: 32 discs from
// deep blue (0, 32, 128) at the far corners to dark red around (840, 660) twips, then the frame.
void PaintDialogBackdrop(QImage& image, shell::forms::TwipsPerPixel twips);

}  // namespace orv::ui::dialogs
