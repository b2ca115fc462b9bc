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

    // Whether a run is under way in `window`.
    static bool Running(const QWidget& window);
    // Asks the run under way in `window` to end (its stop button, Esc); nothing when none is.
    static void StopRun(const QWidget& window);
    // For the close paths that do not pass through a close event (a dialog's done): when a run is
    // under way in `window`, asks it to end, keeps `close` to be carried out once the run has
    // returned (a later close replaces an earlier one) and returns true; otherwise returns false
    // and the caller closes at once.
    static bool PutOffClose(const QWidget& window, std::function<void()> close);

private:
    class Watch;
    struct SavedState {
        QPointer<QObject> object;
        bool enabled;
    };

    static Watch* watchOf(const QWidget& window);
    void lock(const Lock& lock);

    engine::RunFlags& flags_;
    bool started_ = false;
    QPointer<Watch> watch_;
    std::vector<SavedState> saved_;
};

}  // namespace orv::shell
