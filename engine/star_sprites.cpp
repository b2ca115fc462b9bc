#include "engine/star_sprites.h"

#include <array>
#include <cmath>

#include "engine/sprite_layers.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// The nova's extra layers lie 0.1 and 0.2 extents in front of and behind the star.
constexpr std::array kNovaLayers = {DepthLayer{0.1f, kNovaInnerMarks}, DepthLayer{0.2f, kNovaOuterMarks}};
constexpr LayeredSprite kNovaSprite{true, kNovaMainMarks, kNovaLayers};

// How fast the nova grows with its age: (age in frames)^0.6375, a single constant like the others.
constexpr Single kNovaGrowthExponent = 0.6375f;

}  // namespace

void DrawFlashBurst(const DisplayState& display, Long sx, Long sy, Single depth, Integer frameLeft,
                    Integer frames, Single extent, Colour colour) {
    if (display.SurfaceDC == nullptr) return;
    WithSurface(display.SurfaceDC, [&](auto surface) {
        SpritePen pen(surface, colour);
        // A flash of no frames has no size: its centre alone.
        // Worked in double and rounded once, where the size is kept.
        const Single s = frames != 0 ? static_cast<Single>(static_cast<double>(display.ActiveFocalLength) /
                                                           depth * extent * frameLeft / frames)
                                     : 0.0f;
        pen.MoveTo(sx, sy, s);
        pen.Centre();

        const std::int32_t big = pen.Radius(32);
        if (big < 1) return;
        if (big == 1) {
            pen.ArmSet(big);
            return;
        }
        if (big <= 3) {
            pen.ArmSet(pen.Radius(16));
            pen.ArmSet(big);
            return;
        }
        if (big >= 8) {
            // The arms at the unrounded size, each end rounded on its own.
            const double x = static_cast<double>(sx);
            const double y = static_cast<double>(sy);
            const double half = static_cast<double>(s);
            const auto offset = [](double end, Long from) {
                return static_cast<std::int64_t>(settings::Nearest32(end)) - from;
            };
            pen.Plot(offset(x - half, sx), 0);
            pen.Plot(offset(x + half, sx), 0);
            pen.Plot(0, offset(y - half, sy));
            pen.Plot(0, offset(y + half, sy));
            pen.ArmSet(pen.Radius(4));
        }
        pen.DiagonalSet(pen.Radius(8));
        pen.DiagonalSet(pen.Radius(12));
        pen.ArmSet(pen.Radius(16));
        pen.ArmSet(big);
    });
}

void DrawNovaBurst(const DisplayState& display, Single vx, Single vy, Single depth, Integer frameLeft,
                   Integer frames, Single extent, Colour colour) {
    const double age = static_cast<double>(frames) - static_cast<double>(frameLeft) + 1.0;
    DrawLayeredSprite(display, kNovaSprite, vx, vy, depth, extent,
                      std::pow(age, static_cast<double>(kNovaGrowthExponent)), extent, colour);
}

}  // namespace orv::engine
