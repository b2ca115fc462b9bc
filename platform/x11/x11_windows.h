// The X server as the shell needs it: windows found by their title, a window brought to the front,
// whether a window id names an existing window (and which one is a root window), the inside size
// of a window, and the end of a window another program owns. Every call talks to the server named
// by $DISPLAY; without a server the queries answer "no such window".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct xcb_connection_t;

namespace orv::platform {

// An X11 window id as it stands on the command line (a handle of a host window).
using WindowId = std::uint32_t;

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What a window id names.
enum class WindowKind {
    Missing,  // no such window (or no X server)
    Root,     // a screen's root window
    Window,   // any other existing window
};

class X11Connection {
public:
    X11Connection();  // connects to $DISPLAY; IsOpen() says whether that worked
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool IsOpen() const { return connection_ != nullptr; }

    WindowKind Classify(WindowId id);
    // The root window of the screen $DISPLAY names; nothing without a server.
    std::optional<WindowId> DefaultRootWindow();
    // The number of the screen $DISPLAY names, and of the screen a window lies on (nothing when it
    // does not exist).
    int DefaultScreen() const { return screen_; }
    std::optional<int> ScreenOf(WindowId id);
    bool WindowExists(WindowId id) { return Classify(id) != WindowKind::Missing; }
    // The size of the window's inside in pixels; nothing when the window does not exist.
    std::optional<WindowSize> ClientSize(WindowId id);

    // A top-level window whose title (the UTF-8 name, else the plain name) equals `title`. Top level
    // means a child of a root window, or a child of such a window, where a window manager keeps
    // the program's window inside a frame of its own. Hidden windows count too.
    std::optional<WindowId> FindTopLevelWindow(std::string_view title);

    // Raises the window and asks the window manager to activate it. False when it does not exist.
    bool BringToFront(WindowId id);

    xcb_connection_t* Raw() { return connection_; }

private:
    bool isRoot(WindowId id) const;
    std::uint32_t atom(std::string_view name);

    xcb_connection_t* connection_ = nullptr;
    int screen_ = 0;  // the screen $DISPLAY names
};

// Follows a window that another program owns, such as the host of the preview: the X server
// tells every client that asked for it when the window changes size or is destroyed. The watch
// keeps a connection of its own, whose descriptor becomes readable when the server has news, so a
// toolkit can wake on it instead of polling.
class HostWindowWatch {
public:
    // Starts watching; Watching() is false when the window does not exist or there is no server.
    explicit HostWindowWatch(WindowId id);
    ~HostWindowWatch();
    HostWindowWatch(const HostWindowWatch&) = delete;
    HostWindowWatch& operator=(const HostWindowWatch&) = delete;

    bool Watching() const { return watching_; }
    // The descriptor to wait on, or -1.
    int FileDescriptor() const;
    // Reads what the server has sent without blocking; true once the window has been destroyed.
    bool Destroyed();
    // Reads what the server has sent without blocking: the window's newest inside size when it
    // changed since the last call, else nothing.
    std::optional<WindowSize> NewSize();

private:
    void readEvents();

    xcb_connection_t* connection_ = nullptr;
    WindowId id_;
    bool watching_ = false;
    bool destroyed_ = false;
    std::optional<WindowSize> newSize_;
};

}  // namespace orv::platform
