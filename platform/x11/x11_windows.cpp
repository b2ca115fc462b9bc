/*
 * Answers questions about X11 windows over xcb and watches one window for its end or resizing.
 * X11Connection opens a single connection when built, records the default screen number, and uses
 * it to find root windows, the screen of a window, whether a window exists, its size, a top-level
 * window by title, and to raise and activate a window. HostWindowWatch opens its own connection
 * and subscribes to structure events of one window. Nothing is read until Destroyed or NewSize is
 * called; each call then drains the queued events into the stored state.
 */
#include "platform/x11/x11_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::platform {
namespace {

// Replies are malloc'ed by xcb and freed by the caller.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A null reply stays null inside the wrapper, so callers test the wrapper to tell a failed request
// from a reply.
template <typename T>
Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

// xcb_connect returns a connection object even when it fails, and that object must still be
// disconnected. A failure therefore becomes nullptr, the single case callers test. `screen` may be
// null when the number is not wanted.
xcb_connection_t* connect(int* screen) {
    xcb_connection_t* c = xcb_connect(nullptr, screen);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return c;
}

// Roots come in setup order, one per screen, so an index into this vector is a screen number;
// DefaultRootWindow and ScreenOf depend on that.
std::vector<xcb_window_t> roots(xcb_connection_t* c) {
    std::vector<xcb_window_t> result;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        result.push_back(it.data->root);
    return result;
}

// A failed query, for example on a window already destroyed, gives no children rather than an
// error.
std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t parent) {
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree) return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

}  // namespace

X11Connection::X11Connection() {
    // In the body: a member initialiser of screen_ after connection_'s would overwrite the number.
    connection_ = connect(&screen_);
}

X11Connection::~X11Connection() {
    if (connection_) xcb_disconnect(connection_);
}

// Calls roots on connection_ without testing it, so it must only be reached once the connection is
// known to be live, as Classify ensures.
bool X11Connection::isRoot(WindowId id) const {
    for (xcb_window_t root : roots(connection_))
        if (root == id) return true;
    return false;
}

// only_if_exists is 0, so the server creates the atom if it is missing. A failed request yields
// XCB_ATOM_NONE.
std::uint32_t X11Connection::atom(std::string_view name) {
    auto r = reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return r ? r->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

std::optional<WindowId> X11Connection::DefaultRootWindow() {
    if (!connection_) return std::nullopt;
    const auto all = roots(connection_);
    // With one screen and screen_ 0, `all` has a single entry and that root is returned. A number
    // outside the list gives nothing.
    if (screen_ < 0 || static_cast<std::size_t>(screen_) >= all.size()) return std::nullopt;
    return all[static_cast<std::size_t>(screen_)];
}

std::optional<int> X11Connection::ScreenOf(WindowId id) {
    if (!connection_ || id == XCB_WINDOW_NONE) return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    // The tree reply names the root of the window's screen; its index among the roots is the
    // screen number.
    auto tree = reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, id), &error));
    std::free(error);
    if (!tree) return std::nullopt;
    const auto all = roots(connection_);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == tree->root) return static_cast<int>(i);
    return std::nullopt;
}

WindowKind X11Connection::Classify(WindowId id) {
    if (!connection_ || id == XCB_WINDOW_NONE) return WindowKind::Missing;
    if (isRoot(id)) return WindowKind::Root;
    // A failed request comes back as an error instead of a reply: the window does not exist.
    xcb_generic_error_t* error = nullptr;
    auto attributes = reply(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), &error));
    std::free(error);
    return attributes ? WindowKind::Window : WindowKind::Missing;
}

std::optional<WindowSize> X11Connection::ClientSize(WindowId id) {
    if (!connection_) return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    auto geometry = reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), &error));
    std::free(error);
    if (!geometry) return std::nullopt;
    return WindowSize{geometry->width, geometry->height};
}

// The first candidate in gathering order whose name matches wins. The loop still reads every
// remaining reply, so none is left unread on the connection.
std::optional<WindowId> X11Connection::FindTopLevelWindow(std::string_view title) {
    if (!connection_) return std::nullopt;
    const xcb_atom_t utf8Name = atom("_NET_WM_NAME");
    const xcb_atom_t utf8String = atom("UTF8_STRING");

    // Both generations of candidates, the root's children and their children; the title requests
    // of all candidates go out before the first reply is read, so the search costs few round trips.
    std::vector<xcb_window_t> candidates;
    for (xcb_window_t root : roots(connection_)) {
        const auto top = children(connection_, root);
        candidates.insert(candidates.end(), top.begin(), top.end());
        for (xcb_window_t frame : top) {
            const auto inner = children(connection_, frame);
            candidates.insert(candidates.end(), inner.begin(), inner.end());
        }
    }
    struct Pending {
        xcb_window_t window;
        xcb_get_property_cookie_t utf8, plain;
    };
    std::vector<Pending> pending;
    pending.reserve(candidates.size());
    // The length is counted in 32-bit words. A 10-byte title asks for 10/4+2 = 4 words, which is
    // 16 bytes. A 10-byte name arrives whole with bytes_after 0, while a 20-byte name arrives cut
    // at 16 with 4 bytes after, and is rejected.
    const auto maxWords = static_cast<std::uint32_t>(title.size() / 4 + 2);
    for (xcb_window_t w : candidates)
        pending.push_back(
            {w, xcb_get_property(connection_, 0, w, utf8Name, utf8String, 0, maxWords),
             xcb_get_property(connection_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, maxWords)});

    const auto matches = [&](xcb_get_property_reply_t* p) {
        // Format 8 means the value is bytes. Any bytes_after means the name is longer than the
        // title.
        if (!p || p->format != 8 || p->bytes_after != 0) return false;
        const auto* text = static_cast<const char*>(xcb_get_property_value(p));
        return std::string_view(text, static_cast<std::size_t>(xcb_get_property_value_length(p))) == title;
    };
    std::optional<WindowId> found;
    for (const Pending& p : pending) {
        auto utf8 = reply(xcb_get_property_reply(connection_, p.utf8, nullptr));
        auto plain = reply(xcb_get_property_reply(connection_, p.plain, nullptr));
        // A window with a UTF-8 name is known by it; the plain name only stands in when it is absent.
        const bool hasUtf8 = utf8 && utf8->type != XCB_ATOM_NONE;
        if (!found && (hasUtf8 ? matches(utf8.get()) : matches(plain.get()))) found = p.window;
    }
    return found;
}

bool X11Connection::BringToFront(WindowId id) {
    if (Classify(id) != WindowKind::Window) return false;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);

    // Under a window manager, activation is a request to it on the root window.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1;  // from an application
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The window's screen is not looked up, so the request goes to every root.
    for (xcb_window_t root : roots(connection_))
        xcb_send_event(connection_, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    // Nothing here waits for a reply, so without the flush these requests would stay in the output
    // buffer.
    xcb_flush(connection_);
    return true;
}

// A watch that cannot subscribe keeps watching_ false. Destroyed then never reports true and
// NewSize never reports a size.
HostWindowWatch::HostWindowWatch(WindowId id) : connection_(connect(nullptr)), id_(id) {
    if (!connection_ || id == XCB_WINDOW_NONE) return;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Checked, so that a window that is already gone shows up as an error here.
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, id, XCB_CW_EVENT_MASK, &mask));
    watching_ = error == nullptr;
    std::free(error);
}

HostWindowWatch::~HostWindowWatch() {
    if (connection_) xcb_disconnect(connection_);
}

// The caller can poll this descriptor and call Destroyed or NewSize once it is readable. It is -1
// when the connection failed.
int HostWindowWatch::FileDescriptor() const {
    return connection_ ? xcb_get_file_descriptor(connection_) : -1;
}

void HostWindowWatch::readEvents() {
    // Once destroyed_ is set, no more events are read; the flag never clears.
    if (!watching_ || destroyed_) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The high bit marks events delivered through SendEvent; masking it lets those count as
        // well.
        const auto type = event->response_type & 0x7F;
        if (type == XCB_DESTROY_NOTIFY && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == id_)
            destroyed_ = true;
        if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // Of several resizes queued before a read, only the last size is kept.
            if (configured->window == id_) newSize_ = WindowSize{configured->width, configured->height};
        }
        std::free(event);
    }
    // A broken connection means the server is gone, and the window with it.
    if (xcb_connection_has_error(connection_)) destroyed_ = true;
}

bool HostWindowWatch::Destroyed() {
    readEvents();
    return destroyed_;
}

std::optional<WindowSize> HostWindowWatch::NewSize() {
    readEvents();
    // Each size is reported once. Later calls give nothing until another resize arrives.
    return std::exchange(newSize_, std::nullopt);
}

}  // namespace orv::platform
