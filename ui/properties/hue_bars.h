// The page's colour pictures: the swatches of the colour weights and of the hue-wheel start, and
// the hue range bar of 80 stripes. The colours are worked out without widgets; the drawing
// functions paint a QImage that a picture box shows.
#pragma once

#include <array>
#include <string_view>

#include "settings/galaxy_type.h"

class QImage;

namespace orv::ui::properties {

inline constexpr int kHueBarStripes = 80;

// The swatch colour of colour weight box 0 to 3 (red, green, blue, grey base) for its text: the
// number limited to 0 to 100, times 2.55. Red in the lowest byte.
settings::Long PixHueSwatchColour(int index, std::string_view text);

// The hue-wheel start swatch: the hue of the text at full brightness (black from 360 on).
settings::Long HueStartSwatchColour(std::string_view text);

// The stripe colours of the hue range bar from a start and an end hue text; a text that does not
// fit 16 bits leaves the bar black.
std::array<settings::Long, kHueBarStripes> HueRangeBarColours(std::string_view startText,
                                                              std::string_view endText);

// Paints the bar over the whole image, stripe i from i*W/80 to (i+1)*W/80.
void DrawHueRangeBar(std::string_view startText, std::string_view endText, QImage& image);

}  // namespace orv::ui::properties
