// A 32-bit framebuffer in the engine's colour layout. The Qt hosts show it through an image over the
// same memory once per frame; tests read its pixels back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/pixel_surface.h"

namespace orv::engine {

class Framebuffer final : public PixelSurface {
public:
    Framebuffer() = default;
    Framebuffer(std::int32_t width, std::int32_t height) { Resize(width, height); }

    // New size (negative sizes count as 0); the contents become black.
    void Resize(std::int32_t width, std::int32_t height);

    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
        // One unsigned compare per axis: a negative coordinate wraps to a huge value and fails too.
        if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(width_) ||
            static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(height_))
            return;
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = colour;
    }
    void Clear() override;
    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }

    // The colour at (x, y), or 0 outside the surface.
    Colour Pixel(std::int32_t x, std::int32_t y) const;
    // Row-major pixels, Width() per row.
    const std::vector<Colour>& Pixels() const { return pixels_; }
    Colour* Data() { return pixels_.data(); }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace orv::engine
