#include "shell/frm_preview.h"

#include <cstdio>

#include "platform/x11/x11_windows.h"
#include "shell/host_run.h"
#include "shell/titles.h"

namespace orv::shell {

frmPreview::frmPreview(ShellSession& session) : s_(session) {}

frmPreview::~frmPreview() = default;

int frmPreview::Run() {
    setWindowTitle(QString::fromStdString(PreviewTitle()));
    const std::uint32_t host = s_.ctx.Shell.PreviewHostWnd;

    // The handle comes from the command line: it must name an existing window, and not a screen's
    // root window, before anything is drawn into it.
    x11_ = std::make_unique<platform::X11Connection>();
    const platform::WindowKind kind = x11_->Classify(host);
    if (kind != platform::WindowKind::Window) {
        std::fprintf(stderr, "Orrivane: the preview cannot be shown in window 0x%x: %s.\n", host,
                     kind == platform::WindowKind::Root ? "it is a root window" : "there is no such window");
        return 1;
    }

    // The end of the host, as the window system reports it, stops the run; so does the engine's
    // frame end, which asks whether the host still exists.
    s_.host.SetWindowProbe([this](std::uint32_t id) {
        const bool alive = x11_->WindowExists(id);
        if (!alive) onHostDestroyed();
        return alive;
    });

    picPreview = std::make_unique<FramebufferView>();
    picPreview->Surface().SetUnitsPerPixel(s_.ctx.Shell.TwipsPerPixelX, s_.ctx.Shell.TwipsPerPixelY);
    PreviewPicWnd = static_cast<std::uint32_t>(picPreview->winId());
    // The picture box follows the host's size, as the display settings resize their preview.
    picPreview->ShowInside(host, [this] { onHostDestroyed(); });

    s_.host.SetPresenter(picPreview.get());
    RunPreview(*picPreview);
    s_.host.SetPresenter(nullptr);
    return 0;
}

void frmPreview::RunPreview(FramebufferView& pic) {
    s_.ctx.Flags.StopFlag = false;
    RunHostLoop(HostKind::Preview, s_.ctx, s_.services.engine, s_.Factory, pic.Surface(), nullptr);
}

void frmPreview::onHostDestroyed() {
    s_.ctx.Flags.StopFlag = true;
    // The picture box went with its host: nothing more is shown.
    s_.host.SetPresenter(nullptr);
    QuietLostWindowWarnings();
}

}  // namespace orv::shell
