// Sends the changed areas of a host window's frame straight to its X window instead of through the
// toolkit's backing store: no painter and no region bookkeeping. Where the X server shares memory
// with us, the frame itself lives in a shared image (the presenter is the frame's pixel memory) and
// the server reads the areas from there, so nothing is copied: a present is one put, clipped to the
// areas. Elsewhere their pixels travel in the requests, one image request per run of areas. Used
// only where the window's pixels have the frame's own layout.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/framebuffer.h"
#include "platform/x11/x11_windows.h"

class QWidget;

namespace orv::shell {

class X11Presenter final : public engine::PixelMemory {
public:
    // A presenter for the widget's own window, or none: when the application does not run on X11,
    // or when the window's pixels are not 32 bits of 0x00RRGGBB, least significant byte first, as
    // the frame keeps them in screen mode.
    static std::unique_ptr<X11Presenter> For(QWidget& widget);

    X11Presenter(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);
    ~X11Presenter() override;
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // A shared image of `count` pixels, or nullptr when the server shares no memory with us. The
    // image given before is released.
    engine::Colour* Provide(std::size_t count) override;
    // A new shared segment is zero-filled by the system.
    bool ProvidesBlack() const override { return true; }

    // Puts each area of `frame` (clipped to it) at the same place of the window, and nothing else of
    // the frame; the areas may come in any order. Areas of one band (the same top and height) that
    // lie close together are put as one. A frame in the shared image is read by the server from
    // there when it handles the requests, after this returns, without a round trip: should the
    // engine draw the next frame before that, an area shows some of the next frame's pixels, and
    // every pixel drawn since lies in an area of the next Put, which sends it again.
    // The window shows each frame exactly once the server has handled its Put, as a window that
    // X draws into without waiting for the screen's refresh may show half of one frame and half of
    // the next for a moment.
    void Put(const engine::Framebuffer& frame, const std::vector<engine::PixelRect>& areas);

    // The window's size in pixels as the server has it; nothing when the server does not answer.
    std::optional<platform::WindowSize> WindowSize();

    // Has the server fill the window's exposed areas with black itself, before it reports them.
    void UseBlackBackground();
    // Fills the areas of the window with its background.
    void Clear(const std::vector<engine::PixelRect>& areas);

    // Areas of one band closer than this are put as one: each rectangle of a put costs the
    // server more than copying a few tiles' pixels it did not need.
    static constexpr std::int32_t kJoinGap = 6 * engine::Framebuffer::kTileSize;

private:
    // Whether the frame's pixels are the shared image, which the server can read them from.
    bool InSharedImage(const engine::Framebuffer& frame) const;
    // Puts the areas, which lie inside the frame, from the shared image.
    void PutShared(const engine::Framebuffer& frame, std::span<const engine::PixelRect> areas);
    // Puts an area inside the frame with its pixels in the requests.
    void PutRows(const engine::Framebuffer& frame, const engine::PixelRect& area);
    void ReleaseSharedImage();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_;
    std::size_t maxBytes_;
    std::vector<engine::Colour> rows_;       // an area's rows packed side by side
    std::vector<engine::PixelRect> joined_;  // a put's areas, clipped to the frame and joined
    std::vector<xcb_rectangle_t> clip_;      // the same, as the put's clip
    bool clipped_ = false;                   // the graphics context has a clip
    bool shareable_ = true;                  // the server took a shared segment, or was not asked yet
    xcb_shm_seg_t segment_ = 0;              // 0: none attached
    std::uint8_t shmOpcode_ = 0;             // the shared-memory extension's, once an image is shared
    engine::Colour* shared_ = nullptr;       // the shared image, which the frame's pixels are
};

}  // namespace orv::shell
