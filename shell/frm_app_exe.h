// The program window: the animation in its own window when the program is not installed as a
// screen saver. Full screen, named by the product alone and without a visible pointer, or, when
// "Advanced" "Adv_WinResize" is "1", an ordinary resizable window with the saver's title that
// remembers its placement. Esc ends the program, F5 starts the animation afresh, any other key or a mouse
// button opens the properties window over it.
#pragma once

#include "shell/framebuffer_view.h"
#include "shell/message_widget.h"
#include "shell/session.h"

namespace orv::shell {

class frmAppEXE final : public FramebufferView {
public:
    explicit frmAppEXE(ShellSession& session);

    // Runs the animation until the program ends. A restart (F5, or the properties window closing)
    // ends the interrupted run and begins a new one from this loop, so runs never pile up inside
    // each other's event handlers.
    void Run();

    // One run: window setup, display set-up, message, factory step and the outer run loop, until
    // StopFlag is set.
    void RunAnimation();

    // Ends the program: stops every loop and unloads the window, which saves its placement. The
    // run unwinds at the engine's next frame end and Run returns.
    void EndProgram();

    // Asks for the properties window: the run is ended first, so that nothing of it is left on the
    // stack while the window's previews use the engine, and Run then saves the placement and shows
    // the window modally; afterwards the animation starts afresh with the settings as saved, or the
    // program ends when the properties window asked to quit.
    void ShowProperties();

    MessageWidget* picMessage;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupWindow();
    void restart();
    void openProperties();

    ShellSession& s_;
    bool restartRequested_ = false;
    bool propertiesRequested_ = false;
    bool ending_ = false;
    bool unloaded_ = false;
    bool sized_ = false;
};

}  // namespace orv::shell
