// The engine's drawing surface inside a Qt window: a framebuffer that the widget shows through an
// image over the same memory, presented once per frame, without a Qt call per pixel.
#pragma once

#include <QWidget>

#include "engine/framebuffer.h"
#include "engine/pixel_surface.h"

namespace orv::shell {

// A framebuffer that remembers whether anything was drawn since it was last shown, so that the
// frame host presents each frame once however often the engine pumps while it waits.
class HostSurface final : public engine::PixelSurface {
public:
    // The frame is kept in the screen's own pixel layout (0x00RRGGBB, Qt's RGB32), so that showing a
    // frame is a plain copy instead of a conversion of every pixel: swapping red and blue once per
    // plotted point costs far less than converting two million pixels 25 times a second.
    void SetPixel(std::int32_t x, std::int32_t y, engine::Colour colour) override {
        frame_.SetPixel(x, y, ToScreenLayout(colour));
        dirty_ = true;
    }
    static constexpr engine::Colour ToScreenLayout(engine::Colour colour) {
        return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    }
    void Clear() override {
        frame_.Clear();
        dirty_ = true;
    }
    std::int32_t Width() const override { return frame_.Width(); }
    std::int32_t Height() const override { return frame_.Height(); }
    double ScaleWidth() const override { return Width() * unitsPerPixelX_; }
    double ScaleHeight() const override { return Height() * unitsPerPixelY_; }

    // A preview's picture box measures in twips: its scale size is the pixel size times these.
    void SetUnitsPerPixel(double x, double y) {
        unitsPerPixelX_ = x;
        unitsPerPixelY_ = y;
    }
    void Resize(std::int32_t width, std::int32_t height) {
        frame_.Resize(width, height);
        dirty_ = true;
    }
    // True when something was drawn since the last call.
    bool TakeDirty() {
        const bool was = dirty_;
        dirty_ = false;
        return was;
    }
    // The pixels in the screen layout (see ToScreenLayout), not the engine's colour order.
    engine::Framebuffer& Frame() { return frame_; }
    const engine::Framebuffer& Frame() const { return frame_; }

private:
    engine::Framebuffer frame_;
    bool dirty_ = false;
    double unitsPerPixelX_ = 1;
    double unitsPerPixelY_ = 1;
};

// A widget whose whole area is the framebuffer; the framebuffer follows the widget's size (a new
// size starts black). Child widgets, such as the message box, are drawn over it.
class FramebufferView : public QWidget {
public:
    explicit FramebufferView(QWidget* parent = nullptr);

    HostSurface& Surface() { return surface_; }
    const HostSurface& Surface() const { return surface_; }

    // Shows at once what was drawn since the last present; nothing when nothing was drawn or the
    // widget is hidden.
    void Present();

    // Shows the widget maximised and covering its whole screen, as the full-screen program window
    // and the saver are: its placement is stored as maximised. The geometry is set too, for a
    // display without a window manager to apply the state.
    void ShowCoveringScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    HostSurface surface_;
};

}  // namespace orv::shell
