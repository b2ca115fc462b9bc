// The building blocks of the star-event sprites. A sprite is a set of single pixels of one colour
// around a centre; drawing the same sprite again in colour 0 erases exactly those pixels, because
// the pixels depend only on the arguments and on the surface's projection values.
//
// Radii are multiples k of a layer's size s, rounded: r(k) = nearest(k * s). A layer is drawn as a
// list of marks:
//   arm set r       (-r, 0), (+r, 0), (0, -r), (0, +r)
//   diagonal set r  (+-r, +-r)
//   cross pair a,b  (+-a, +-b) and (+-b, +-a)
// The depth-layered sprites (nova and pulsar) stack such layers at shifted depths around the star:
// each layer is the same camera-space point projected at its own depth, with its own size.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/context.h"
#include "engine/framebuffer.h"
#include "engine/pixel_surface.h"
#include "engine/types.h"

namespace orv::engine {

enum class MarkKind : std::uint8_t { Centre, Arm, Diagonal, Cross };

struct Mark {
    MarkKind Kind;
    std::int8_t A = 0;  // radius multiplier (Arm, Diagonal) or the first of a cross pair
    std::int8_t B = 0;  // the second multiplier of a cross pair
};

constexpr Mark kCentreMark{MarkKind::Centre};
constexpr Mark ArmMark(int k) {
    return {MarkKind::Arm, static_cast<std::int8_t>(k)};
}
constexpr Mark DiagonalMark(int k) {
    return {MarkKind::Diagonal, static_cast<std::int8_t>(k)};
}
constexpr Mark CrossMark(int a, int b) {
    return {MarkKind::Cross, static_cast<std::int8_t>(a), static_cast<std::int8_t>(b)};
}

// The nova burst's layers, shared by the nova and by the pulsar shape "Nova": a dense main layer, a
// sparser pair of layers nearer the star and a small pair further out.
inline constexpr std::array kNovaMainMarks = {ArmMark(16), DiagonalMark(16), DiagonalMark(7),
                                              ArmMark(11), DiagonalMark(11), CrossMark(2, 24),
                                              ArmMark(32)};
inline constexpr std::array kNovaInnerMarks = {CrossMark(3, 10), CrossMark(7, 5), ArmMark(24)};
inline constexpr std::array kNovaOuterMarks = {ArmMark(2), CrossMark(3, 5)};

// nearest(k * size) in 32 bits, saturated (a huge sprite stays a huge, clipped sprite).
std::int32_t SpriteRadius(Single k, Single size);

// Plots marks around one centre with one colour on a surface view (see WithSurface), so that a
// sprite on a framebuffer costs no call per pixel. Offsets are added in 64 bits and a pixel whose
// position leaves the 32-bit range is dropped; the surface clips the rest.
template <typename Surface>
class SpritePen {
public:
    SpritePen(Surface surface, Colour colour) : surface_(surface), colour_(colour) {}

    void MoveTo(std::int64_t cx, std::int64_t cy, Single size) {
        cx_ = cx;
        cy_ = cy;
        size_ = size;
    }
    std::int32_t Radius(Single k) const { return SpriteRadius(k, size_); }

    void Plot(std::int64_t dx, std::int64_t dy) const {
        const std::int64_t x = cx_ + dx;
        const std::int64_t y = cy_ + dy;
        if (!FitsSurfaceCoordinate(x) || !FitsSurfaceCoordinate(y)) return;
        surface_.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), colour_);
    }
    void Centre() const { Plot(0, 0); }
    void ArmSet(std::int64_t r) const {
        Plot(-r, 0);
        Plot(r, 0);
        Plot(0, -r);
        Plot(0, r);
    }
    void DiagonalSet(std::int64_t r) const {
        Plot(-r, -r);
        Plot(r, -r);
        Plot(-r, r);
        Plot(r, r);
    }
    void CrossPair(std::int64_t a, std::int64_t b) const {
        Plot(-a, -b);
        Plot(a, -b);
        Plot(-a, b);
        Plot(a, b);
        Plot(-b, -a);
        Plot(b, -a);
        Plot(-b, a);
        Plot(b, a);
    }
    void Draw(Mark mark) const {
        switch (mark.Kind) {
            case MarkKind::Centre:
                Centre();
                break;
            case MarkKind::Arm:
                ArmSet(Radius(mark.A));
                break;
            case MarkKind::Diagonal:
                DiagonalSet(Radius(mark.A));
                break;
            case MarkKind::Cross:
                CrossPair(Radius(mark.A), Radius(mark.B));
                break;
        }
    }
    void Draw(std::span<const Mark> marks) const {
        for (const Mark m : marks) Draw(m);
    }

private:
    static bool FitsSurfaceCoordinate(std::int64_t v) {
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }

    Surface surface_;
    Colour colour_;
    std::int64_t cx_ = 0;
    std::int64_t cy_ = 0;
    Single size_ = 0;
};

// One extra layer of a depth-layered sprite: drawn at depth + Offset * step and at depth - Offset *
// step (the near one only while its depth stays drawable), in that order.
struct DepthLayer {
    Single Offset;
    std::span<const Mark> Marks;
};

// A depth-layered sprite: the main layer's centre (when PlotsMainCentre), then, unless the main
// size is 1/128 or less, the main marks and the extra layers in order.
struct LayeredSprite {
    bool PlotsMainCentre;
    std::span<const Mark> MainMarks;
    std::span<const DepthLayer> Layers;
};

// Draws `sprite` for the camera-space point (vx, vy, depth). A layer at depth d has its centre at
// the projection of (vx, vy) at d and the size ActiveFocalLength / d * extent * growth; the extra
// layers lie at depth +- Offset * step. Layer depths, centres and sizes are worked in double and
// each size is rounded to single once, where it is kept. A layer whose centre cannot be projected
// is skipped, on drawing and on erasing alike. The caller has checked that the main depth is
// drawable.
void DrawLayeredSprite(const DisplayState& display, const LayeredSprite& sprite, Single vx, Single vy,
                       Single depth, Single extent, double growth, double step, Colour colour);

}  // namespace orv::engine
