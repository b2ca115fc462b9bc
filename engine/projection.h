// The shared perspective rule of every drawing routine: a camera-space point (horizontal, vertical,
// depth) with a depth above kMinDrawDepth lands at CenterX + horizontal * ProjectionScale / depth,
// CenterY + vertical * ProjectionScale / depth, each rounded to the nearest integer, halves to even.
// The point is taken in double and the rule is worked in double, so that a caller can pass the sums
// that place it (an instance's view position plus a star's offset) without rounding them to single
// first: chains of single operations land a step off in the last place, and a position near a half
// pixel then rounds the other way. The sprites project their layers at depths worked in double by
// the same rule.
//
// Near the camera plane, in the kicks of the Reflect motion and between galaxies that gravity has
// brought close together, that value can leave the 32-bit range or become NaN. Such a point is not
// drawn: ProjectPoint reports false, and the callers then also skip the matching erase, so nothing
// ever converts an unrepresentable float to an integer.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/context.h"
#include "engine/types.h"

namespace orv::engine {

// A point is drawable only when its depth is strictly above this.
inline constexpr Single kMinDrawDepth = 0.0001f;

inline bool IsDrawableDepth(double depth) {
    return depth > kMinDrawDepth;  // false for NaN as well
}

// Screen coordinates are kept well inside 32 bits so that a sprite's offsets added to them can
// never leave the 64-bit arithmetic the sprites use, and so that the fast conversion below only
// ever sees values it converts exactly.
inline constexpr double kScreenLimit = 1.0e9;

// Nearest integer, halves to even, of a value known to lie within +-kScreenLimit. The hot loops
// project tens of thousands of stars per frame; one conversion instruction under the default
// round-to-nearest-even mode gives the same result as the library's nearbyint without its call.
inline std::int32_t NearestOnScreen(double value) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return static_cast<std::int32_t>(std::nearbyint(value));
#endif
}

// Whether a projected coordinate can be represented (also false for NaN).
inline bool IsOnScreenRange(double value) {
    return value > -kScreenLimit && value < kScreenLimit;
}

// The projection with the surface's values held by value, so that a loop over many points keeps
// them in registers: the star loops build one per frame.
class Projector {
public:
    explicit Projector(const DisplayState& display)
        : scale_(display.ProjectionScale), centerX_(display.CenterX), centerY_(display.CenterY) {}

    // The screen position of a camera-space point, or false when it is not drawn.
    bool operator()(double horizontal, double vertical, double depth, Long& sx, Long& sy) const {
        if (!IsDrawableDepth(depth)) return false;
        const double k = scale_ / depth;
        const double fx = horizontal * k + centerX_;
        const double fy = vertical * k + centerY_;
        if (!IsOnScreenRange(fx) || !IsOnScreenRange(fy)) return false;
        sx = NearestOnScreen(fx);
        sy = NearestOnScreen(fy);
        return true;
    }

private:
    double scale_;
    double centerX_;
    double centerY_;
};

// The screen position of a camera-space point, or false when it is not drawn.
inline bool ProjectPoint(const DisplayState& display, double horizontal, double vertical, double depth,
                         Long& sx, Long& sy) {
    return Projector(display)(horizontal, vertical, depth, sx, sy);
}

}  // namespace orv::engine
