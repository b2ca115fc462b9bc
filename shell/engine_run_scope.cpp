#include "shell/engine_run_scope.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "shell/forms/form_helpers.h"

namespace orv::shell {
namespace {

// The window's child of one of the scope's own kinds, which lives there while it has work.
template <class T>
T* OwnChild(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* own = dynamic_cast<T*>(child)) return own;
    return nullptr;
}

void RaiseStop(engine::RunFlags& flags, EngineRunScope::StopWith stop) {
    if (stop == EngineRunScope::StopWith::StopFlag)
        flags.StopFlag = true;
    else
        flags.EffectAbortFlag = true;
}

}  // namespace

// Lives as a child of the window while its run is under way, so that the window's own handlers
// (and its helpers) can ask for the run; watches the window's close and hide.
class EngineRunScope::Watch final : public QObject {
public:
    Watch(QWidget& window, engine::RunFlags& flags, StopWith stop)
        : QObject(&window), window_(window), flags_(flags), stop_(stop) {
        window.installEventFilter(this);
    }

    void StopRun() {
        stopAsked_ = true;
        RaiseStop(flags_, stop_);
    }

    // After a modal window's run inside this one, which used and left the same flags: the scene
    // playing ends, and the run goes on unless it was asked to stop meanwhile.
    void GoOnAfterModal() {
        if (stop_ == StopWith::StopFlag) flags_.StopFlag = stopAsked_;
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
    bool stopAsked_ = false;
    std::function<void()> putOff_;
};

// Lives as a child of a window whose run starts on its first activation, for the window's life.
class EngineRunScope::FirstShow final : public QObject {
public:
    FirstShow(QWidget& window, engine::RunFlags& flags, StopWith stop, std::function<void()> run)
        : QObject(&window), window_(window), flags_(flags), stop_(stop), run_(std::move(run)) {
        window.installEventFilter(this);
    }

    void Stop() const { RaiseStop(flags_, stop_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The run starts from the event loop, as on an activation, once the showing is complete.
        if (watched == &window_ && event->type() == QEvent::Show && !started_)
            QTimer::singleShot(0, this, [this] { start(); });
        return false;
    }

private:
    void start() {
        // Hidden again before its turn came: the next showing starts it.
        if (started_ || !window_.isVisible()) return;
        started_ = true;
        const EngineRunScope scope(flags_, window_, stop_);
        if (scope.Started()) run_();
    }

    QWidget& window_;
    engine::RunFlags& flags_;
    StopWith stop_;
    std::function<void()> run_;
    bool started_ = false;
};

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
    if (OwnChild<Watch>(window)) return;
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
    return OwnChild<Watch>(window) != nullptr;
}

void EngineRunScope::StopRun(const QWidget& window) {
    if (Watch* watch = OwnChild<Watch>(window)) watch->StopRun();
}

void EngineRunScope::StartOnFirstShow(engine::RunFlags& flags, QWidget& window, StopWith stop,
                                      std::function<void()> run) {
    new FirstShow(window, flags, stop, std::move(run));
}

void EngineRunScope::CloseAfterRun(const QWidget& window, std::function<void()> close) {
    if (Watch* watch = OwnChild<Watch>(window)) {
        watch->PutOffClose(std::move(close));
        return;
    }
    if (const FirstShow* first = OwnChild<FirstShow>(window)) first->Stop();
    close();
}

void EngineRunScope::RunModalInside(const QWidget& window, const std::function<void()>& modal) {
    const QPointer<Watch> watch = OwnChild<Watch>(window);
    modal();
    if (watch) watch->GoOnAfterModal();
}

}  // namespace orv::shell
