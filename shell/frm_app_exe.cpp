#include "shell/frm_app_exe.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "settings/general_rows.h"
#include "settings/whole_settings.h"
#include "shell/engine_run_scope.h"
#include "shell/forms/window_placement.h"
#include "shell/host_run.h"
#include "shell/qt_frame_host.h"
#include "shell/titles.h"

namespace orv::shell {
namespace {

constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 600;

}  // namespace

frmAppEXE::frmAppEXE(ShellSession& session) : s_(session) {
    picMessage = new MessageWidget(this);
}

void frmAppEXE::Run() {
    s_.host.SetPresenter(this);
    for (;;) {
        restartRequested_ = false;
        propertiesRequested_ = false;
        RunAnimation();
        if (propertiesRequested_ && !ending_) openProperties();
        if (ending_ || !restartRequested_) break;
    }
    // The surface is released only now that no run can draw on it any more.
    s_.ctx.Display.SurfaceDC = nullptr;
    s_.ctx.Display.DisplaySurface = nullptr;
    s_.host.SetPresenter(nullptr);
    if (!unloaded_) close();
}

void frmAppEXE::RunAnimation() {
    setupWindow();
    // A close while the run is under way ends the program once the run has returned.
    const EngineRunScope run(s_.ctx.Flags, *this, EngineRunScope::StopWith::StopFlag);
    // The display set-up measures the window: the size the window system gives it comes first.
    DeliverWaitingEvents();
    RunHostLoop(HostKind::ProgramWindow, s_.ctx, s_.services.engine, s_.Factory, Surface(), picMessage);
}

void frmAppEXE::setupWindow() {
    const bool resizable = settings::ReadAdvancedSwitch(s_.ctx.Settings, settings::advanced::kWinResize);
    if (resizable) {
        setWindowTitle(QString::fromStdString(SaverTitle()));
        unsetCursor();
        setWindowState(Qt::WindowNoState);
        if (!sized_) resize(kDefaultWidth, kDefaultHeight);
        forms::RestoreWindowState(*this, settings::kProgramWindowPlacement, s_.ctx.Settings, s_.Twips());
        show();
    } else {
        // Named by the product alone, so that window managers and task bars can name it while a
        // saver start still finds no saver title.
        setWindowTitle(QString::fromUtf8(kProductName.data(), static_cast<qsizetype>(kProductName.size())));
        HidePointer();
        ShowCoveringScreen();
    }
    sized_ = true;
    activateWindow();
    setFocus();
}

void frmAppEXE::restart() {
    restartRequested_ = true;
    EngineRunScope::StopRun(*this);
}

void frmAppEXE::EndProgram() {
    ending_ = true;
    EngineRunScope::StopRun(*this);
    if (!unloaded_) close();
}

void frmAppEXE::ShowProperties() {
    if (propertiesRequested_ || ending_) return;
    propertiesRequested_ = true;
    EngineRunScope::StopRun(*this);
}

void frmAppEXE::openProperties() {
    forms::SaveWindowState(*this, settings::kProgramWindowPlacement, s_.ctx.Settings, s_.Twips());
    s_.services.properties->Show(true);
    // A preview in the properties window presented its own picture box.
    s_.host.SetPresenter(this);
    if (s_.ctx.Flags.QuitFlag) {
        EndProgram();
        return;
    }
    restartRequested_ = true;
}

void frmAppEXE::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            EndProgram();
            break;
        case Qt::Key_F5:
            forms::SaveWindowState(*this, settings::kProgramWindowPlacement, s_.ctx.Settings, s_.Twips());
            restart();
            break;
        default:
            ShowProperties();
            break;
    }
}

void frmAppEXE::mousePressEvent(QMouseEvent*) {
    ShowProperties();
}

void frmAppEXE::closeEvent(QCloseEvent* event) {
    if (!unloaded_)
        forms::SaveWindowState(*this, settings::kProgramWindowPlacement, s_.ctx.Settings, s_.Twips());
    unloaded_ = true;
    // Closing the window, by its title bar too, ends the program: a run left going without its
    // window would keep the process alive with nothing to show or stop it. A close during a run
    // has stopped it and arrives here once the run has returned.
    ending_ = true;
    event->accept();
}

}  // namespace orv::shell
