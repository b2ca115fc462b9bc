// The shared perspective rule of every drawing routine: a camera-space point (horizontal, vertical,
// depth) with a depth above kMinDrawDepth lands at CenterX + horizontal * ProjectionScale / depth,
// CenterY + vertical * ProjectionScale / depth, each rounded to the nearest integer, halves to even.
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

inline bool IsDrawableDepth(Single depth) {
    return depth > kMinDrawDepth;  // false for NaN as well
}

// Screen coordinates are kept well inside 32 bits so that a sprite's offsets added to them can
// never leave the 64-bit arithmetic the sprites use, and so that the fast conversion below only
// ever sees values it converts exactly.
inline constexpr float kScreenLimit = 1.0e9f;

// Nearest integer, halves to even, of a float known to lie within +-kScreenLimit. The hot loops
// project tens of thousands of stars per frame; one conversion instruction under the default
// round-to-nearest-even mode gives the same result as the library's nearbyint without its call.
inline std::int32_t NearestOnScreen(float value) {
#if defined(__SSE2__)
    return _mm_cvtss_si32(_mm_set_ss(value));
#else
    return static_cast<std::int32_t>(std::nearbyint(value));
#endif
}

// Whether a projected coordinate can be represented (also false for NaN).
inline bool IsOnScreenRange(float value) {
    return value > -kScreenLimit && value < kScreenLimit;
}

// The projection with the surface's values held by value, so that a loop over many points keeps
// them in registers: the star loops build one per frame.
class Projector {
public:
    explicit Projector(const DisplayState& display)
        : scale_(display.ProjectionScale),
          centerX_(static_cast<Single>(display.CenterX)),
          centerY_(static_cast<Single>(display.CenterY)) {}

    // The screen position of a camera-space point, or false when it is not drawn.
    bool operator()(Single horizontal, Single vertical, Single depth, Long& sx, Long& sy) const {
        if (!IsDrawableDepth(depth)) return false;
        const Single k = scale_ / depth;
        const Single fx = horizontal * k + centerX_;
        const Single fy = vertical * k + centerY_;
        if (!IsOnScreenRange(fx) || !IsOnScreenRange(fy)) return false;
        sx = NearestOnScreen(fx);
        sy = NearestOnScreen(fy);
        return true;
    }

private:
    Single scale_;
    Single centerX_;
    Single centerY_;
};

// The screen position of a camera-space point, or false when it is not drawn.
inline bool ProjectPoint(const DisplayState& display, Single horizontal, Single vertical, Single depth,
                         Long& sx, Long& sy) {
    return Projector(display)(horizontal, vertical, depth, sx, sy);
}

}  // namespace orv::engine
