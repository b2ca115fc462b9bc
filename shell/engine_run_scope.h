// The engine's run inside a window.
//
// Why this exists: the engine waits between frames by pumping the window system's events, so a
// window that runs the engine from one of its handlers (a click, its first activation) runs a
// nested event loop under that handler. Every other handler of the program runs inside the run:
// the window's own close, a second click on its start button, its being hidden. None of them may
// free the window under the loop, start a second run nested in the first or leave the run going in
// a window nobody sees. EngineRunScope is the one guard for that, used by every window that
// animates (the previews, the editors' previews, the About demo, the credits, the program window).
#pragma once

#include <QPointer>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "shell/forms/form.h"

class QWidget;

namespace orv::shell {

class EngineRunScope {
public:
    // The flag that asks this window's run to end: StopFlag ends every loop (a window whose run is
    // its whole life), EffectAbortFlag the current run only (a preview inside a window that stays).
    enum class StopWith { StopFlag, EffectAbortFlag };

    // The form locked while the run is under way: every control but frames, labels and the
    // control (or control array) named `keep` (the run's stop button), the menus included.
    struct Lock {
        const forms::Form* form = nullptr;
        std::string_view keep;
    };

    // Starts a run in `window`: clears StopFlag and EffectAbortFlag, locks the form and watches the
    // window. While the scope lives, a close of the window stops the run and is put off until the
    // scope ends; a window hidden by the program stops the run. When a run is already under way in
    // `window`, the scope does nothing at all (Started() is false): one run per window at a time,
    // since a second run nested in the first would leave the first going unseen once it ends.
    EngineRunScope(engine::RunFlags& flags, QWidget& window, StopWith stop, Lock lock);
    EngineRunScope(engine::RunFlags& flags, QWidget& window, StopWith stop);
    // Gives every control back the enabled state it had, clears EffectAbortFlag (StopFlag is left
    // for the loops underneath) and then carries out a close put off while the run was under way.
    ~EngineRunScope();
    EngineRunScope(const EngineRunScope&) = delete;
    EngineRunScope& operator=(const EngineRunScope&) = delete;

    bool Started() const { return started_; }

    // A run that starts on the window's first activation (the About demo, the credits): `run` is
    // called inside a scope on `window` from the event loop, once the window has first been shown,
    // and only when it is still visible then. It starts once in the window's life: a later
    // showing, during the run or after it, starts nothing. Called once, as the window is built.
    static void StartOnFirstShow(engine::RunFlags& flags, QWidget& window, StopWith stop,
                                 std::function<void()> run);

    // Whether a run is under way in `window`.
    static bool Running(const QWidget& window);
    // Asks the run under way in `window` to end (its stop button, Esc); nothing when none is.
    static void StopRun(const QWidget& window);
    // For a dialog's done, which every way of closing it passes through (OK, Enter, Esc, the window
    // manager's close) without a close event: when a run is under way in `window`, asks it to end
    // and carries out `close` once the run has returned (a later close replaces an earlier one);
    // otherwise closes at once. A window whose run starts on its first activation has its stop
    // flag raised also when the run has not started yet: closing it always leaves the flag raised.
    static void CloseAfterRun(const QWidget& window, std::function<void()> close);
    // Runs `modal`, a modal window with a run of its own opened from a handler inside the run under
    // way in `window` (the About demo's credits), while that run waits in its frame wait. The two
    // runs share the flags: once `modal` has returned, the run in `window` ends the scene it was
    // playing (EffectAbortFlag) and goes on with its next one, unless it was asked to stop
    // meanwhile, in which case it ends.
    static void RunModalInside(const QWidget& window, const std::function<void()>& modal);

private:
    class Watch;
    class FirstShow;
    struct SavedState {
        QPointer<QObject> object;
        bool enabled;
    };

    void lock(const Lock& lock);

    engine::RunFlags& flags_;
    bool started_ = false;
    QPointer<Watch> watch_;
    std::vector<SavedState> saved_;
};

}  // namespace orv::shell
