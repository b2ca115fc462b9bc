// The engine's frame host over Qt's event loop: one pump dispatches the pending events and shows
// the frame drawn so far; a wait sleeps in the event loop until an event comes or the time is up,
// so a waiting frame costs no processor time and still answers keys, clicks and the window system.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "engine/frame_host.h"

namespace orv::shell {

class FramebufferView;

class QtFrameHost final : public engine::FrameHost {
public:
    QtFrameHost();

    // The view whose frame each pump presents; none presents nothing.
    void SetPresenter(FramebufferView* view) { presenter_ = view; }
    // The view presented now, so that a window that presents its own picture for a while can
    // hand the host back to the one before it.
    FramebufferView* Presenter() const { return presenter_; }
    // Whether a window id names an existing window (the preview's host); without it every window
    // counts as alive.
    void SetWindowProbe(std::function<bool(std::uint32_t)> probe) { probe_ = std::move(probe); }

    std::uint32_t TickCount() override;
    void PumpMessages() override;
    void WaitForEvents(std::int32_t milliseconds) override;
    bool IsWindowAlive(std::uint32_t windowId) override;

    // A pump reads the window system's events again only this long (in nanoseconds) after the last
    // dispatch: the delay of a key or a click at no frame delay, which a person does not notice.
    static constexpr qint64 kDispatchGap = 10'000'000;

private:
    QElapsedTimer clock_;
    qint64 dispatched_ = -1;  // the clock's nanoseconds at the end of the last dispatch; -1 none yet
    QTimer wake_;
    FramebufferView* presenter_ = nullptr;
    std::function<bool(std::uint32_t)> probe_;
};

// The one pump besides the frame host's: delivers the events waiting now, once. Every handler of
// the program may run inside it, as inside the frame wait, so it serves only a step that must have
// the window system's answer before it goes on: the program window, just shown or made full
// screen, takes the size the window manager gives it before the display set-up measures it.
// Elsewhere events are delivered by the frame host (in the frame wait, or once by a run's own loop
// before it draws) or in a window's own event loop (a modal window's).
void DeliverWaitingEvents();

// Lets a window present its own picture for a while: the view presented before it is presented
// again when the scope ends, however it ends.
class PresenterScope {
public:
    PresenterScope(QtFrameHost& host, FramebufferView* view) : host_(host), previous_(host.Presenter()) {
        host_.SetPresenter(view);
    }
    ~PresenterScope() { host_.SetPresenter(previous_); }
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;

private:
    QtFrameHost& host_;
    FramebufferView* previous_;
};

}  // namespace orv::shell
