#include "engine/sprite_layers.h"

#include <cmath>

#include "engine/projection.h"
#include "settings/numeric.h"

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {
namespace {

// A layer whose size is at most this shows its centre only.
constexpr Single kSmallestSprite = 1.0f / 128.0f;

}  // namespace

std::int32_t SpriteRadius(Single k, Single size) {
    // The product in double: rounded to single first, k * size can land on a half and round the
    // other way.
    return settings::Nearest32(static_cast<double>(k) * static_cast<double>(size));
}

void DrawLayeredSprite(const DisplayState& display, const LayeredSprite& sprite, Single vx, Single vy,
                       Single depth, Single extent, double growth, double step, Colour colour) {
    if (display.SurfaceDC == nullptr) return;
    WithSurface(display.SurfaceDC, [&](auto surface) {
        SpritePen pen(surface, colour);
        const auto layerSize = [&](double d) {
            return static_cast<Single>(static_cast<double>(display.ActiveFocalLength) / d * extent * growth);
        };
        // Centres the pen on the layer at depth d; false when that layer cannot be drawn.
        const auto moveTo = [&](double d) {
            Long cx = 0, cy = 0;
            if (!ProjectPoint(display, vx, vy, d, cx, cy)) return false;
            pen.MoveTo(cx, cy, layerSize(d));
            return true;
        };

        const double main = depth;
        const bool mainShown = moveTo(main);
        if (mainShown && sprite.PlotsMainCentre) pen.Centre();
        if (!(layerSize(main) > kSmallestSprite)) return;
        if (mainShown) pen.Draw(sprite.MainMarks);

        for (const DepthLayer& layer : sprite.Layers) {
            const double shift = static_cast<double>(layer.Offset) * step;
            if (moveTo(main + shift)) pen.Draw(layer.Marks);
            // The near side is drawn only while its own depth stays in front of the camera;
            // ProjectPoint makes that test.
            if (moveTo(main - shift)) pen.Draw(layer.Marks);
        }
    });
}

}  // namespace orv::engine
