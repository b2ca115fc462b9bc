// The full-screen saver window. It covers the screen, hides the pointer and runs the outer run
// loop until a close attempt is accepted (see SaverInput for what closes it and
// VerifySaverPassword for the password). Started by a host that names a window to draw in (a
// screen-saver daemon's XSCREENSAVER_WINDOW, -root, -window-id), it draws inside that window
// instead, leaves the input to the host and ends when the host sends SIGTERM or its window is
// destroyed.
#pragma once

#include <memory>
#include <optional>

#include "shell/framebuffer_view.h"
#include "shell/message_widget.h"
#include "shell/saver_input.h"
#include "shell/session.h"

namespace orv::shell {

class frmSaver final : public FramebufferView {
public:
    // `hostWindow`: the host's window to draw in, already checked to exist.
    frmSaver(ShellSession& session, std::optional<std::uint32_t> hostWindow = std::nullopt);
    ~frmSaver() override;

    // The window's load step: window setup, then the run loop; returns when the saver has closed.
    void Run();
    void SetupSaverWindow();
    void RunSaver();
    // A close attempt, which the password check may refuse.
    void UnloadSaver();

    bool Closed() const { return closed_; }
    const SaverInput* Input() const { return input_.get(); }

    MessageWidget* picMessage;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onHostDestroyed();

    ShellSession& s_;
    std::optional<std::uint32_t> hostWindow_;
    std::unique_ptr<SaverInput> input_;
    bool closed_ = false;
};

}  // namespace orv::shell
