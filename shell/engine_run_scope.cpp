#include "shell/engine_run_scope.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QWidget>
#include <utility>

#include "shell/forms/form_helpers.h"

namespace orv::shell {

// Lives as a child of the window while its run is under way, so that the window's own handlers
// (and its helpers) can ask for the run; watches the window's close and hide.
class EngineRunScope::Watch final : public QObject {
public:
    Watch(QWidget& window, engine::RunFlags& flags, StopWith stop)
        : QObject(&window), window_(window), flags_(flags), stop_(stop) {
        window.installEventFilter(this);
    }

    void StopRun() {
        if (stop_ == StopWith::StopFlag)
            flags_.StopFlag = true;
        else
            flags_.EffectAbortFlag = true;
    }

    void PutOffClose(std::function<void()> close) {
        StopRun();
        putOff_ = std::move(close);
    }

    std::function<void()> TakePutOffClose() { return std::exchange(putOff_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Close) {
            // The window must outlive the loop: it closes once the run has returned.
            QWidget* window = &window_;
            PutOffClose([window] { window->close(); });
            event->ignore();
            return true;
        }
        // Hidden by the program: nobody could see or stop the run any more. A window the desktop
        // hides (minimised) goes on.
        if (event->type() == QEvent::Hide && !event->spontaneous()) StopRun();
        return false;
    }

private:
    QWidget& window_;
    engine::RunFlags& flags_;
    StopWith stop_;
    std::function<void()> putOff_;
};

EngineRunScope::Watch* EngineRunScope::watchOf(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* watch = dynamic_cast<Watch*>(child)) return watch;
    return nullptr;
}

namespace {

// The enabled state a control was given itself. A widget inside a disabled frame reports itself
// disabled, but comes back when the frame does; only its own state is worth keeping.
bool OwnEnabled(const forms::Control& control) {
    if (QWidget* widget = control.widget()) return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (QAction* action = control.action()) return action->isEnabled();
    return true;
}

void SetEnabled(QObject* object, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setEnabled(enabled);
}

}  // namespace

EngineRunScope::EngineRunScope(engine::RunFlags& flags, QWidget& window, StopWith stop, Lock lock)
    : flags_(flags) {
    if (watchOf(window)) return;
    started_ = true;
    watch_ = new Watch(window, flags, stop);
    flags_.StopFlag = false;
    flags_.EffectAbortFlag = false;
    if (lock.form) this->lock(lock);
}

EngineRunScope::EngineRunScope(engine::RunFlags& flags, QWidget& window, StopWith stop)
    : EngineRunScope(flags, window, stop, Lock{}) {}

// Everything but frames, labels and the kept control is locked, the menus included: a menu can
// close the window, reset the tables or load a template under the running engine. What each
// control was before is kept, so that the end gives back exactly the states the window's own
// rules had set (boxes disabled while a check box is off, for example).
void EngineRunScope::lock(const Lock& lock) {
    for (const forms::Control& control : lock.form->controls())
        if (control.object) saved_.push_back({control.object, OwnEnabled(control)});
    forms::DisableFormControls(*lock.form, true, lock.keep);
    for (const forms::Control& control : lock.form->controls())
        if (control.object && control.kind() == forms::ControlKind::Menu) SetEnabled(control.object, false);
}

EngineRunScope::~EngineRunScope() {
    if (!started_) return;
    for (const SavedState& state : saved_)
        if (state.object) SetEnabled(state.object, state.enabled);
    flags_.EffectAbortFlag = false;
    if (!watch_) return;  // the window has gone with it
    const std::function<void()> close = watch_->TakePutOffClose();
    delete watch_.data();
    if (close) close();
}

bool EngineRunScope::Running(const QWidget& window) {
    return watchOf(window) != nullptr;
}

void EngineRunScope::StopRun(const QWidget& window) {
    if (Watch* watch = watchOf(window)) watch->StopRun();
}

bool EngineRunScope::PutOffClose(const QWidget& window, std::function<void()> close) {
    Watch* watch = watchOf(window);
    if (!watch) return false;
    watch->PutOffClose(std::move(close));
    return true;
}

}  // namespace orv::shell
