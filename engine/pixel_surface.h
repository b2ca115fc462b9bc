// What the engine draws on: single pixels without a back buffer. A pixel is removed by drawing it
// again in colour 0, so a surface needs nothing beyond setting one pixel, clearing and its size.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace orv::engine {

class Framebuffer;

class PixelSurface {
public:
    virtual ~PixelSurface() = default;

    // Sets one pixel in the colour layout of Colour. Points outside the surface are dropped
    // silently: projected stars land anywhere, including far off screen.
    virtual void SetPixel(std::int32_t x, std::int32_t y, Colour colour) = 0;
    // Fills the whole surface with black.
    virtual void Clear() = 0;
    // Size in pixels.
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    // Size in the surface's own scale units. A full display measures in pixels; the picture box of
    // the preview inside the display settings measures in twips, which the display set-up divides
    // by the screen's twips per pixel.
    virtual double ScaleWidth() const { return Width(); }
    virtual double ScaleHeight() const { return Height(); }
    // The framebuffer this surface is, if it is one: the pixel loops then write into its memory
    // without a call per pixel. One virtual call, as the sprites ask it for every sprite they draw.
    virtual Framebuffer* AsFramebuffer() { return nullptr; }
};

}  // namespace orv::engine
