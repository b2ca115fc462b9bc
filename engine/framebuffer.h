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
        if (Inside(x, y, width_, height_)) pixels_[Offset(x, y, width_)] = colour;
    }
    void Clear() override;
    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }

    // The colour at (x, y), or 0 outside the surface.
    Colour Pixel(std::int32_t x, std::int32_t y) const;
    // Row-major pixels, Width() per row.
    const std::vector<Colour>& Pixels() const { return pixels_; }
    Colour* Data() { return pixels_.data(); }

    // Whether (x, y) lies on a surface of the given size: one unsigned compare per axis, since a
    // negative coordinate wraps to a huge value and fails too.
    static bool Inside(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width) &&
               static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height);
    }
    // The row-major index of a point inside.
    static std::size_t Offset(std::int32_t x, std::int32_t y, std::int32_t width) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Colour> pixels_;
};

// A framebuffer's pixels and size held by value for a loop that plots many points: a local copy
// stays in registers, where the framebuffer's own fields would be read again after every pixel
// store (which may alias them). Valid while the framebuffer keeps its size.
class FramebufferView {
public:
    explicit FramebufferView(Framebuffer& fb)
        : pixels_(fb.Data()), width_(fb.Width()), height_(fb.Height()) {}

    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) const {
        if (Framebuffer::Inside(x, y, width_, height_)) pixels_[Framebuffer::Offset(x, y, width_)] = colour;
    }

private:
    Colour* pixels_;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace orv::engine
