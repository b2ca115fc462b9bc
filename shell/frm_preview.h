// The preview inside another program's window ("/P" and an X11 window id): a hidden window whose
// picture box is moved into the host window, fills its inside as the host's size changes and shows
// a reduced universe there until the host window is destroyed; then the process ends.
#pragma once

#include <QWidget>
#include <memory>

#include "shell/framebuffer_view.h"
#include "shell/session.h"

namespace orv::platform {
class X11Connection;
}  // namespace orv::platform

namespace orv::shell {

class frmPreview final : public QWidget {
public:
    explicit frmPreview(ShellSession& session);
    ~frmPreview() override;

    // The window's load step: checks the host window, adopts the picture box into it and runs the
    // preview. Returns the process's exit code: 0 when the preview ran until its host went away, 1
    // when the host handle names no window that can hold it (said on standard error).
    int Run();

    // The preview's run loop in the picture box.
    void RunPreview(FramebufferView& pic);

    std::unique_ptr<FramebufferView> picPreview;
    std::uint32_t PreviewPicWnd = 0;

private:
    void onHostDestroyed();

    ShellSession& s_;
    std::unique_ptr<platform::X11Connection> x11_;
};

}  // namespace orv::shell
