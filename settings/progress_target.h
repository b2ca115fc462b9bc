// What the settings code needs of a picture box to draw a progress bar on (`DrawProgressBar`).
// The Qt picture box implements it; tests use a plain fake.
#pragma once

#include "settings/galaxy_type.h"

namespace orv::settings {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;

    // The inner width and height in the target's own scale units.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // A box from (x1, y1) to (x2, y2) in scale units, outline and interior in colour (red + 256 *
    // green + 65536 * blue), without clearing anything else. A target that cannot draw draws
    // nothing; the call never throws.
    virtual void FillBox(double x1, double y1, double x2, double y2, Long colour) = 0;
};

}  // namespace orv::settings
