// The engine's drawing surface inside a Qt window: a framebuffer that the widget shows through an
// image over the same memory. Each frame sends only the areas that changed since the last one.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "engine/framebuffer.h"

class QSocketNotifier;

namespace orv::platform {
class HostWindowWatch;
}  // namespace orv::platform

namespace orv::shell {

// The frame a host window shows: an engine framebuffer, so that the engine's star loops write into
// it directly, in screen mode, so that a present sends only the changed areas, as they are.
class HostSurface final : public engine::Framebuffer {
public:
    HostSurface() { SetScreenMode(true); }

    double ScaleWidth() const override { return Width() * unitsPerPixelX_; }
    double ScaleHeight() const override { return Height() * unitsPerPixelY_; }

    // A preview's picture box measures in twips: its scale size is the pixel size times these.
    void SetUnitsPerPixel(double x, double y) {
        unitsPerPixelX_ = x;
        unitsPerPixelY_ = y;
    }

private:
    double unitsPerPixelX_ = 1;
    double unitsPerPixelY_ = 1;
};

class X11Presenter;

// A widget whose whole area is the framebuffer; the framebuffer follows the widget's size in device
// pixels, one pixel of the frame for each pixel of the screen whatever the desktop's scale (a new
// size starts black). Child widgets, such as the message box, are drawn over it.
//
// A window (the saver, the program window, the preview in a host) whose X window takes the frame's
// pixels as they are is never painted by the toolkit: the server fills what it exposes with black
// and the view puts the exposed areas from the frame itself, so that no copy of the frame passes
// through the toolkit's backing store. Its child widgets, made before it is shown, become windows
// of their own inside it, which the toolkit paints and the server keeps above the frame.
class FramebufferView : public QWidget {
public:
    explicit FramebufferView(QWidget* parent = nullptr);
    ~FramebufferView() override;

    HostSurface& Surface() { return surface_; }
    const HostSurface& Surface() const { return surface_; }

    // Shows at once the areas drawn since the last present; nothing when nothing was drawn or the
    // widget is hidden (showing it again paints it whole). The window system may still be reading
    // the shown areas from the frame when this returns, and nothing waits for it: should the next
    // frame be drawn before it has read them (a busy server, no frame delay), an area may show some
    // of that frame's pixels for the moment until the next present sends them again.
    void Present();
    // How many presents found something to show: the frames shown so far.
    std::uint64_t FramesShown() const { return framesShown_; }

    // Shows the widget maximised and covering its whole screen, as the full-screen program window
    // and the saver are: its placement is stored as maximised. The geometry is set too, for a
    // display without a window manager to apply the state.
    void ShowCoveringScreen();
    // Shows the widget inside another program's window (the preview's host, a screen-saver
    // daemon's window), filling it to the pixel and following its size. `hostDestroyed` runs when
    // the window system reports the host's end, or at once when the host is gone already.
    void ShowInside(std::uint32_t host, std::function<void()> hostDestroyed = {});

    // Hides the pointer over the view.
    void HidePointer();

    // Paints on screen: no painter is ever opened on the widget itself.
    QPaintEngine* paintEngine() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sends the changes straight to the X window where that can show the frame's pixels as they
    // are, and leaves in changes_ those it does not send: all of them without such a window, those
    // under a child widget otherwise.
    void PresentDirectly();
    // Makes a presenter for the widget's window when that is new, and moves the frame into its
    // shared image.
    void FollowWindow();
    // Gives the frame the widget's size in device pixels: its window's own size where there is
    // one, else the size in units at the device pixel ratio.
    void FollowSize();
    // Sizes the widget to the host's inside, in device pixels exactly.
    void FitHost(int width, int height);
    // Leaves the toolkit's backing store: see the class's comment.
    void PaintOnScreen();
    // Answers a paint on screen: the areas of the frame in the region, put from the frame.
    void PutExposed(const QRegion& units);

    // Declared before the surface, whose pixels may live in its shared image: the surface goes first.
    std::unique_ptr<X11Presenter> x11_;
    HostSurface surface_;
    std::uint64_t framesShown_ = 0;
    WId x11Window_ = 0;      // the window x11_ was made for; 0 before the first try
    bool onScreen_ = false;  // painted on screen, from the frame
    bool blank_ = true;      // nothing drawn since the frame took its size: it is all black
    // Kept between frames so that a present allocates nothing once they have grown.
    std::vector<engine::PixelRect> changes_;
    std::vector<QRect> rects_;
    std::vector<engine::PixelRect> direct_;
    std::vector<QRect> covered_;
    std::unique_ptr<platform::HostWindowWatch> hostWatch_;
    std::unique_ptr<QSocketNotifier> hostNotifier_;
};

// A widget shown inside a host window is destroyed with it; the toolkit's complaints about the
// vanished window on the program's way out are of no interest then.
void QuietLostWindowWarnings();

}  // namespace orv::shell
