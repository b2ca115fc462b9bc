// Sends the changed areas of a host window's frame straight to its X window, one image request per
// area, instead of through the toolkit's backing store: no painter and no region bookkeeping. Where
// the X server shares memory with us, the changed areas are copied into a shared image the server
// reads them from; elsewhere their pixels travel in the requests. Used only where the window's
// pixels have the frame's own layout.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/framebuffer.h"

class QWidget;

namespace orv::shell {

class X11Presenter {
public:
    // A presenter for the widget's own window, or none: when the application does not run on X11,
    // or when the window's pixels are not 32 bits of 0x00RRGGBB, least significant byte first, as
    // the frame keeps them in screen mode.
    static std::unique_ptr<X11Presenter> For(QWidget& widget);

    X11Presenter(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Puts each area of `frame` (clipped to it) at the same place of the window.
    void Put(const engine::Framebuffer& frame, const std::vector<engine::PixelRect>& areas);

private:
    void PutRows(const engine::Framebuffer& frame, const engine::PixelRect& area);
    // A shared image of the frame's size, made on first use and when the size changes; false when
    // the server shares no memory with us.
    bool HaveSharedImage(const engine::Framebuffer& frame);
    void ReleaseSharedImage();
    void PutShared(const engine::Framebuffer& frame, const engine::PixelRect& area);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_;
    std::size_t maxBytes_;
    std::vector<engine::Colour> rows_;  // an area's rows packed side by side
    bool shareable_ = true;             // the server took a shared segment, or was not asked yet
    xcb_shm_seg_t segment_ = 0;         // 0: none attached
    engine::Colour* shared_ = nullptr;  // the shared image, the frame's layout
    std::int32_t sharedWidth_ = 0;
    std::int32_t sharedHeight_ = 0;
};

}  // namespace orv::shell
