#include "engine/framebuffer.h"

#include <algorithm>

// clang-format off
#include "engine/poison.h"  // after every other header, which may still use the names it bans
// clang-format on

namespace orv::engine {

void Framebuffer::Resize(std::int32_t width, std::int32_t height) {
    width_ = std::max<std::int32_t>(width, 0);
    height_ = std::max<std::int32_t>(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void Framebuffer::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), Colour{0});
}

Colour Framebuffer::Pixel(std::int32_t x, std::int32_t y) const {
    return Inside(x, y, width_, height_) ? pixels_[Offset(x, y, width_)] : Colour{0};
}

}  // namespace orv::engine
