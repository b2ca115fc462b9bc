#include "shell/x11_presenter.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>

namespace orv::shell {
namespace {

// The visual of a window's class: its channel masks tell the pixel layout.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// Whether images of this depth are 32 bits a pixel, each row a whole number of pixels.
bool ThirtyTwoBitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

}  // namespace

std::unique_ptr<X11Presenter> X11Presenter::For(QWidget& widget) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    xcb_connection_t* const c = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget.winId());

    // Both asked at once: one round trip to the server, not two.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(c, window);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(c, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr);
    std::unique_ptr<X11Presenter> presenter;
    if (geometry != nullptr && attributes != nullptr) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
        const bool layout = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
                            ThirtyTwoBitsPerPixel(setup, geometry->depth) && visual != nullptr &&
                            visual->red_mask == 0xFF0000u && visual->green_mask == 0xFF00u &&
                            visual->blue_mask == 0xFFu;
        if (layout) presenter = std::make_unique<X11Presenter>(c, window, geometry->depth);
    }
    std::free(geometry);
    std::free(attributes);
    return presenter;
}

X11Presenter::X11Presenter(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth), gc_(xcb_generate_id(connection)) {
    // No exposure events for the puts: the window's own paint answers exposures.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The request's own header and fields take 24 bytes of the largest request.
    maxBytes_ = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4 - 24;
}

X11Presenter::~X11Presenter() {
    ReleaseSharedImage();
    xcb_free_gc(connection_, gc_);
    xcb_flush(connection_);
}

void X11Presenter::Put(const engine::Framebuffer& frame, const std::vector<engine::PixelRect>& areas) {
    joined_.clear();
    for (const engine::PixelRect& area : areas) {
        const std::int32_t right = std::min(area.X + area.Width, frame.Width());
        const std::int32_t bottom = std::min(area.Y + area.Height, frame.Height());
        if (area.X < 0 || area.Y < 0 || right <= area.X || bottom <= area.Y) continue;
        const engine::PixelRect clipped{area.X, area.Y, right - area.X, bottom - area.Y};
        engine::PixelRect* const last = joined_.empty() ? nullptr : &joined_.back();
        if (last && last->Y == clipped.Y && last->Height == clipped.Height &&
            clipped.X >= last->X + last->Width && clipped.X - (last->X + last->Width) <= kJoinGap) {
            last->Width = clipped.X + clipped.Width - last->X;
            continue;
        }
        joined_.push_back(clipped);
    }
    if (InSharedImage(frame)) {
        // In pieces only where the clip would not fit in one request.
        const std::size_t most = std::max<std::size_t>(maxBytes_ / sizeof(xcb_rectangle_t), 1);
        for (std::size_t first = 0; first < joined_.size(); first += most)
            PutShared(frame, std::span(joined_).subspan(first, std::min(most, joined_.size() - first)));
    } else {
        for (const engine::PixelRect& area : joined_) PutRows(frame, area);
    }
    xcb_flush(connection_);
}

std::optional<platform::WindowSize> X11Presenter::WindowSize() {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
    if (geometry == nullptr) return std::nullopt;
    const platform::WindowSize size{geometry->width, geometry->height};
    std::free(geometry);
    return size;
}

void X11Presenter::UseBlackBackground() {
    // In the frame's layout black is pixel 0.
    const std::uint32_t black = 0;
    xcb_change_window_attributes(connection_, window_, XCB_CW_BACK_PIXEL, &black);
    xcb_flush(connection_);
}

void X11Presenter::Clear(const std::vector<engine::PixelRect>& areas) {
    for (const engine::PixelRect& r : areas)
        xcb_clear_area(connection_, 0, window_, static_cast<std::int16_t>(r.X),
                       static_cast<std::int16_t>(r.Y), static_cast<std::uint16_t>(r.Width),
                       static_cast<std::uint16_t>(r.Height));
    xcb_flush(connection_);
}

engine::Colour* X11Presenter::Provide(std::size_t count) {
    ReleaseSharedImage();
    if (!shareable_ || count == 0) return nullptr;
    shareable_ = false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_shm_id);
    if (extension == nullptr || !extension->present) return nullptr;
    const int id = shmget(IPC_PRIVATE, count * sizeof(engine::Colour), IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    const xcb_shm_seg_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error =
        memory == reinterpret_cast<void*>(-1)
            ? nullptr
            : xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment,
                                                                    static_cast<std::uint32_t>(id), 1));
    const bool attached = memory != reinterpret_cast<void*>(-1) && error == nullptr;
    std::free(error);
    // Marked for removal at once: the segment goes when both sides have let go of it, even after a
    // crash.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
        return nullptr;
    }
#ifdef MADV_POPULATE_WRITE
    // The pages made present in one call, not one fault at a time as the frame is first cleared:
    // on a virtual machine each fault is a costly trap.
    madvise(memory, count * sizeof(engine::Colour), MADV_POPULATE_WRITE);
#endif
    shareable_ = true;
    shmOpcode_ = extension->major_opcode;
    segment_ = segment;
    shared_ = static_cast<engine::Colour*>(memory);
    return shared_;
}

void X11Presenter::ReleaseSharedImage() {
    if (segment_ == 0) return;
    xcb_shm_detach(connection_, segment_);
    // The server must have read the last puts and let go of the memory before it is unmapped here.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    shmdt(shared_);
    segment_ = 0;
    shared_ = nullptr;
}

bool X11Presenter::InSharedImage(const engine::Framebuffer& frame) const {
    // The frame's pixels are in the shared image only as given for its present size: a new size
    // asks for a new one.
    return shared_ != nullptr && frame.Data() == shared_;
}

void X11Presenter::PutShared(const engine::Framebuffer& frame, std::span<const engine::PixelRect> areas) {
    // The areas are the clip of one put of the box around them: the server copies what lies in
    // them and nothing else, for two requests where one for each area would cost it far more. The
    // server is told when the areas form a banded region (as the frame's changes and the window
    // system's exposures do), so that it need not sort them.
    clip_.clear();
    bool banded = true;
    std::int32_t left = areas.front().X, top = areas.front().Y;
    std::int32_t right = left, bottom = top;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const engine::PixelRect& a = areas[i];
        if (i > 0) {
            const engine::PixelRect& b = areas[i - 1];
            banded = banded &&
                     ((a.Y == b.Y && a.Height == b.Height && a.X >= b.X + b.Width) || a.Y >= b.Y + b.Height);
        }
        clip_.push_back({static_cast<std::int16_t>(a.X), static_cast<std::int16_t>(a.Y),
                         static_cast<std::uint16_t>(a.Width), static_cast<std::uint16_t>(a.Height)});
        left = std::min(left, a.X);
        top = std::min(top, a.Y);
        right = std::max(right, a.X + a.Width);
        bottom = std::max(bottom, a.Y + a.Height);
    }
    xcb_set_clip_rectangles(connection_, banded ? XCB_CLIP_ORDERING_YX_BANDED : XCB_CLIP_ORDERING_UNSORTED,
                            gc_, 0, 0, static_cast<std::uint32_t>(clip_.size()), clip_.data());
    clipped_ = true;
    // The request is made whole here, with the extension's opcode kept from when the image was
    // shared: the library's own call looks the extension up again, under a lock of its own.
    xcb_shm_put_image_request_t request{};
    request.major_opcode = shmOpcode_;
    request.minor_opcode = XCB_SHM_PUT_IMAGE;
    request.length = sizeof request / 4;
    request.drawable = window_;
    request.gc = gc_;
    request.total_width = static_cast<std::uint16_t>(frame.Width());
    request.total_height = static_cast<std::uint16_t>(frame.Height());
    request.src_x = static_cast<std::uint16_t>(left);
    request.src_y = static_cast<std::uint16_t>(top);
    request.src_width = static_cast<std::uint16_t>(right - left);
    request.src_height = static_cast<std::uint16_t>(bottom - top);
    request.dst_x = static_cast<std::int16_t>(left);
    request.dst_y = static_cast<std::int16_t>(top);
    request.depth = depth_;
    request.format = XCB_IMAGE_FORMAT_Z_PIXMAP;
    request.shmseg = segment_;
    // The library writes into the two parts before the request's own.
    std::array<iovec, 3> parts{};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol{1, &xcb_shm_id, XCB_SHM_PUT_IMAGE, 1};
    xcb_send_request(connection_, XCB_REQUEST_RAW, parts.data() + 2, &protocol);
}

void X11Presenter::PutRows(const engine::Framebuffer& frame, const engine::PixelRect& area) {
    if (clipped_) {
        // These rows travel in the request, which is as large as the area: no clip.
        const std::uint32_t none = XCB_NONE;
        xcb_change_gc(connection_, gc_, XCB_GC_CLIP_MASK, &none);
        clipped_ = false;
    }
    const auto width = static_cast<std::size_t>(area.Width);
    const std::size_t rowBytes = width * sizeof(engine::Colour);
    const std::int32_t rowsPerPut = static_cast<std::int32_t>(std::max<std::size_t>(maxBytes_ / rowBytes, 1));
    for (std::int32_t top = area.Y; top < area.Y + area.Height; top += rowsPerPut) {
        const std::int32_t rows = std::min(rowsPerPut, area.Y + area.Height - top);
        const engine::Colour* first = frame.Data() + engine::Framebuffer::Offset(area.X, top, frame.Width());
        const engine::Colour* data = first;
        // Rows as wide as the frame lie side by side already; narrower ones are packed first.
        if (area.Width != frame.Width()) {
            rows_.resize(width * static_cast<std::size_t>(rows));
            for (std::int32_t r = 0; r < rows; ++r)
                std::copy_n(first + static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.Width()),
                            width, rows_.data() + static_cast<std::size_t>(r) * width);
            data = rows_.data();
        }
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                      static_cast<std::uint16_t>(area.Width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(area.X), static_cast<std::int16_t>(top), 0, depth_,
                      static_cast<std::uint32_t>(rowBytes * rows),
                      reinterpret_cast<const std::uint8_t*>(data));
    }
}

}  // namespace orv::shell
