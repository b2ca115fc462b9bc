// The profile curve: the height of a galaxy profile from the core (left edge) to the rim (right
// edge) of a picture, drawn as a black line rising from the bottom edge.
#pragma once

#include <vector>

class QImage;

namespace orv::ui::properties {

// The curve's y for x = 0 to round(width) (halves to even): (1 - |height(r)|) * height of the box,
// with r = x / width limited to the rim (1), where every profile ends inside the box. A profile
// outside 0 to 6 has height 0: the bottom edge. Empty for a width of 0 or less.
std::vector<double> ProfileCurveYs(int profile, double width, double height);

// Clears the image to white and draws the curve of a profile across it.
void DrawProfileCurve(QImage& image, int profile);

}  // namespace orv::ui::properties
