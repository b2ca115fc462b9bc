// A 32-bit framebuffer in the engine's colour layout. The Qt hosts show it through an image over the
// same memory; tests read its pixels back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/pixel_surface.h"

namespace orv::engine {

// A rectangle of pixels: left, top, width and height.
struct PixelRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Memory a framebuffer can keep its pixels in instead of its own: a window host hands out memory that
// the window system reads the frame from, so that showing a frame copies nothing.
class PixelMemory {
public:
    virtual ~PixelMemory() = default;
    // Room for `count` pixels, or nullptr when there is none (the framebuffer then keeps its own).
    // A call takes back what the previous one gave.
    virtual Colour* Provide(std::size_t count) = 0;
    // Whether what Provide gives is black (all zero) already, as fresh shared memory is: the
    // framebuffer then does not clear it again.
    virtual bool ProvidesBlack() const { return false; }
};

// The surfaces the engine draws on directly. A host that shows the frame on a screen derives from it
// (to give its own scale units) and puts it in screen mode: changes are tracked, so that the host
// sends only what changed, and pixels are kept in the screen's channel order, so that what is sent
// needs no conversion. The engine's star loops write into it without a virtual call, like into any
// framebuffer.
class Framebuffer : public PixelSurface {
public:
    // The square tiles in which changes are tracked, each in bands of a few rows: a changed pixel
    // sets its band's bit in its tile's byte, and a present sends whole bands of tiles. Flat bands
    // keep what the server copies around a star to a few rows: each row of the image lies on pages
    // of its own, and the copy's cost is mostly the lines and pages it touches.
    static constexpr int kTileShift = 4;
    static constexpr std::int32_t kTileSize = 1 << kTileShift;
    static constexpr int kBandShift = 2;
    static constexpr std::int32_t kBandHeight = 1 << kBandShift;
    static constexpr int kBandsPerTile = kTileSize / kBandHeight;

    Framebuffer() = default;
    Framebuffer(std::int32_t width, std::int32_t height) { Resize(width, height); }
    // The pixels may live in memory that another owner hands out: a framebuffer is not copied.
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // New size (negative sizes count as 0); the contents become black and, in screen mode, all changed,
    // unless they were black with every change taken: a host shows a window's new areas from the
    // frame itself, and the rest it was given black already.
    void Resize(std::int32_t width, std::int32_t height);

    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) final {
        if (!Inside(x, y, width_, height_)) return;
        black_ = false;
        if (tiles_.empty()) {
            pixels_[Offset(x, y, width_)] = colour;
            return;
        }
        pixels_[Offset(x, y, width_)] = ToScreenOrder(colour);
        tiles_[TileIndex(x, y, tilesAcross_)] |= BandBit(y);
    }
    // Black again, and in screen mode all changed. A framebuffer that nothing was drawn on since it
    // became black (fresh memory, the last clear) is left as it is, its changes too: the host was
    // given that black frame, or is still to be.
    void Clear() final;
    std::int32_t Width() const final { return width_; }
    std::int32_t Height() const final { return height_; }
    Framebuffer* AsFramebuffer() final { return this; }

    // The colour at (x, y), or 0 outside the surface.
    Colour Pixel(std::int32_t x, std::int32_t y) const;
    // Row-major pixels, Width() per row (in screen mode, in the screen's order).
    std::span<const Colour> Pixels() const { return {pixels_, count_}; }
    // Writes through this pointer are not tracked as changes; the next Clear writes.
    Colour* Data() {
        black_ = false;
        return pixels_;
    }
    const Colour* Data() const { return pixels_; }

    // Keeps the pixels in memory from `memory` from now on (they move there), and at every new size
    // asks it again; nullptr takes them back into the framebuffer's own memory. Where `memory` has
    // none to give, the framebuffer keeps its own. `memory` must outlive its use here.
    void SetPixelMemory(PixelMemory* memory);

    // Screen mode, off by default: the headless engine pays nothing for it. Turning it on counts the
    // whole surface as changed; the pixels already there keep their order.
    void SetScreenMode(bool on);
    bool InScreenMode() const { return tracking_; }
    // A colour in the screen's channel order, 0x00RRGGBB (Qt's RGB32, the X server's 24-bit visual):
    // red and blue swapped against Colour.
    static constexpr Colour ToScreenOrder(Colour colour) {
        return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    }
    // Replaces `areas` with what changed since the last call, and forgets it: runs of tiles changed
    // in a band, clipped to the surface, band by band from the top, left to right within a band.
    // Within a band the rectangles share their top and height and never touch, so that they form a
    // banded region as the window system keeps it. Empty when nothing changed.
    void TakeChanges(std::vector<PixelRect>& areas);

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
    // The index of the tile holding a point inside.
    static std::size_t TileIndex(std::int32_t x, std::int32_t y, std::int32_t tilesAcross) {
        return static_cast<std::size_t>(y >> kTileShift) * static_cast<std::size_t>(tilesAcross) +
               static_cast<std::size_t>(x >> kTileShift);
    }

    // The bit of a row's band in its tile's byte.
    static std::uint8_t BandBit(std::int32_t y) {
        return static_cast<std::uint8_t>(1u << ((y >> kBandShift) & (kBandsPerTile - 1)));
    }

    std::uint8_t* TileData() { return tiles_.data(); }
    std::int32_t TilesAcross() const { return tilesAcross_; }

private:
    // Every tile at the current size changed, or none.
    void MarkAllChanged(bool changed = true);

    // The pixels move into the framebuffer's own memory, or into memory from memory_.
    void UseOwnMemory(std::span<const Colour> keep);
    void UseProvidedMemory(Colour* provided);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Colour* pixels_ = nullptr;
    std::size_t count_ = 0;
    std::vector<Colour> ownPixels_;
    PixelMemory* memory_ = nullptr;
    bool black_ = true;  // every pixel is 0: nothing was drawn or handed out for drawing since
    bool tracking_ = false;
    std::int32_t tilesAcross_ = 0;
    std::vector<std::uint8_t> tiles_;  // a tile's changed bands; empty while not tracking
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

// The same for a framebuffer in screen mode: each store swaps red and blue and marks its band.
class ScreenFramebufferView {
public:
    explicit ScreenFramebufferView(Framebuffer& fb)
        : pixels_(fb.Data()),
          tiles_(fb.TileData()),
          width_(fb.Width()),
          height_(fb.Height()),
          tilesAcross_(fb.TilesAcross()) {}

    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) const {
        if (!Framebuffer::Inside(x, y, width_, height_)) return;
        pixels_[Framebuffer::Offset(x, y, width_)] = Framebuffer::ToScreenOrder(colour);
        tiles_[Framebuffer::TileIndex(x, y, tilesAcross_)] |= Framebuffer::BandBit(y);
    }

private:
    Colour* pixels_;
    std::uint8_t* tiles_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t tilesAcross_;
};

// The surfaces the pixel loops draw on, each a small value held in registers by the loops: a
// framebuffer's view (in screen mode or not), any other surface through its virtual call, or
// none (what is drawn still moves).
struct VirtualSurface {
    PixelSurface* surface;
    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) const { surface->SetPixel(x, y, colour); }
};
struct NoSurface {
    void SetPixel(std::int32_t, std::int32_t, Colour) const {}
};

// Runs `run` with the view of `surface` that draws on it without a virtual call where it can.
template <typename Run>
void WithSurface(PixelSurface* surface, Run&& run) {
    if (Framebuffer* fb = surface != nullptr ? surface->AsFramebuffer() : nullptr) {
        // A host's screen surface keeps the screen's order and tracks what changed; the headless
        // one does neither.
        if (fb->InScreenMode())
            run(ScreenFramebufferView(*fb));
        else
            run(FramebufferView(*fb));
    } else if (surface != nullptr)
        run(VirtualSurface{surface});
    else
        run(NoSurface{});
}

}  // namespace orv::engine
