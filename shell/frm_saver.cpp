#include "shell/frm_saver.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "settings/whole_settings.h"
#include "shell/error_output.h"
#include "shell/host_run.h"
#include "shell/saver_integration.h"
#include "shell/titles.h"

namespace orv::shell {
frmSaver::frmSaver(ShellSession& session, std::optional<std::uint32_t> hostWindow)
    : s_(session), hostWindow_(hostWindow) {
    picMessage = new MessageWidget(this);
    setMouseTracking(true);
}

frmSaver::~frmSaver() = default;

void frmSaver::Run() {
    s_.host.SetPresenter(this);
    SetupSaverWindow();
    RunSaver();
    s_.ctx.Display.SurfaceDC = nullptr;
    s_.ctx.Display.DisplaySurface = nullptr;
    s_.host.SetPresenter(nullptr);
}

void frmSaver::SetupSaverWindow() {
    const bool background = settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kDispBackG);
    setWindowTitle(QString::fromStdString(SaverTitle()));
    if (background)
        unsetCursor();
    else
        HidePointer();
    if (hostWindow_) {
        // The host's window becomes our parent and we fill it, until the host destroys it.
        ShowInside(*hostWindow_, [this] { onHostDestroyed(); });
    } else {
        ShowCoveringScreen();
        activateWindow();
        setFocus();
    }
    SetSaverZOrder(static_cast<std::uint32_t>(winId()));
}

void frmSaver::onHostDestroyed() {
    // Nothing is left to draw in; the window went with its host.
    s_.ctx.Flags.StopFlag = true;
    s_.host.SetPresenter(nullptr);
    QuietLostWindowWarnings();
}

void frmSaver::RunSaver() {
    s_.ctx.Flags.StopFlag = false;
    input_ = std::make_unique<SaverInput>(
        settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kDispBackG),
        settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kMouseMove));
    // Whatever the store refused on the way goes to the daemon's log; the saver runs on.
    RunHostLoop(HostKind::Saver, s_.ctx, s_.services.engine, s_.Factory, Surface(), picMessage,
                [this] { TellStoreRefusal(s_.ctx.Settings, s_.Factory); });
    UnloadSaver();
}

void frmSaver::UnloadSaver() {
    if (!closed_) close();
}

void frmSaver::keyPressEvent(QKeyEvent*) {
    // One key event stands for both the key going down and the character it types.
    if (input_ && !hostWindow_ && input_->KeyDown()) UnloadSaver();
}

void frmSaver::mousePressEvent(QMouseEvent*) {
    if (input_ && !hostWindow_ && input_->MouseDown()) UnloadSaver();
}

void frmSaver::mouseDoubleClickEvent(QMouseEvent*) {
    if (input_ && !hostWindow_ && input_->DoubleClick()) UnloadSaver();
}

void frmSaver::mouseMoveEvent(QMouseEvent*) {
    if (input_ && !hostWindow_ && input_->MouseMove(s_.services.monotonicSeconds())) UnloadSaver();
}

void frmSaver::wheelEvent(QWheelEvent*) {
    // A turn of the wheel is a press of a mouse button to the window system.
    if (input_ && !hostWindow_ && input_->MouseDown()) UnloadSaver();
}

void frmSaver::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    s_.ctx.Flags.StopFlag = true;
    if (!VerifySaverPassword(static_cast<std::uint32_t>(winId()))) {
        event->ignore();
        s_.ctx.Flags.StopFlag = false;
        return;
    }
    SetScreenSaverRunning(false);
    closed_ = true;
    event->accept();
}

}  // namespace orv::shell
