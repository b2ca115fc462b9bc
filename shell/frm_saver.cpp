#include "shell/frm_saver.h"

#include <unistd.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <csignal>

#include "settings/whole_settings.h"
#include "shell/host_run.h"
#include "shell/system_integration.h"
#include "shell/titles.h"

namespace orv::shell {
namespace {

// SIGTERM from the daemon reaches the event loop through a pipe: the handler only writes a byte.
int terminationPipe[2] = {-1, -1};

extern "C" void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(terminationPipe[1], &byte, 1);
}

}  // namespace

frmSaver::frmSaver(ShellSession& session, std::optional<std::uint32_t> daemonWindow)
    : s_(session), daemonWindow_(daemonWindow) {
    picMessage = new MessageWidget(this);
    setMouseTracking(true);
}

frmSaver::~frmSaver() {
    if (termination_) std::signal(SIGTERM, SIG_DFL);
}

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
        setCursor(Qt::BlankCursor);
    if (daemonWindow_) {
        // The daemon's window becomes our parent and we fill it.
        ShowInside(*daemonWindow_);
        watchTermination();
    } else {
        ShowCoveringScreen();
        activateWindow();
        setFocus();
    }
    SetSaverZOrder(*s_.services.system, s_.ctx.Settings, static_cast<std::uint32_t>(winId()));
}

void frmSaver::watchTermination() {
    if (terminationPipe[0] < 0 && pipe(terminationPipe) != 0) return;
    termination_ = std::make_unique<QSocketNotifier>(terminationPipe[0], QSocketNotifier::Read);
    QObject::connect(termination_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        [[maybe_unused]] const auto got = read(terminationPipe[0], &byte, 1);
        terminated_ = true;
        s_.ctx.Flags.StopFlag = true;
    });
    std::signal(SIGTERM, onTerminate);
}

void frmSaver::RunSaver() {
    s_.ctx.Flags.StopFlag = false;
    input_ = std::make_unique<SaverInput>(
        settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kDispBackG),
        settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kMouseMove));
    RunHostLoop(HostKind::Saver, s_.ctx, s_.services.engine, s_.Factory, Surface(), picMessage);
    UnloadSaver();
}

void frmSaver::UnloadSaver() {
    if (!closed_) close();
}

void frmSaver::keyPressEvent(QKeyEvent*) {
    // One key event stands for both the key going down and the character it types.
    if (input_ && !daemonWindow_ && input_->KeyDown()) UnloadSaver();
}

void frmSaver::mousePressEvent(QMouseEvent*) {
    if (input_ && !daemonWindow_ && input_->MouseDown()) UnloadSaver();
}

void frmSaver::mouseDoubleClickEvent(QMouseEvent*) {
    if (input_ && !daemonWindow_ && input_->DoubleClick()) UnloadSaver();
}

void frmSaver::mouseMoveEvent(QMouseEvent*) {
    if (input_ && !daemonWindow_ && input_->MouseMove(s_.services.monotonicSeconds())) UnloadSaver();
}

void frmSaver::wheelEvent(QWheelEvent*) {
    // A turn of the wheel is a press of a mouse button to the window system.
    if (input_ && !daemonWindow_ && input_->MouseDown()) UnloadSaver();
}

void frmSaver::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    s_.ctx.Flags.StopFlag = true;
    if (!VerifySaverPassword(*s_.services.system, static_cast<std::uint32_t>(winId()))) {
        event->ignore();
        s_.ctx.Flags.StopFlag = false;
        return;
    }
    SetScreenSaverRunning(*s_.services.system, false);
    closed_ = true;
    event->accept();
}

}  // namespace orv::shell
