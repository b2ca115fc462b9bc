#include "shell/qt_frame_host.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "shell/framebuffer_view.h"

namespace orv::shell {

QtFrameHost::QtFrameHost() {
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

std::uint32_t QtFrameHost::TickCount() {
    // Milliseconds since the host started, modulo 2^32 as the engine expects.
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtFrameHost::PumpMessages() {
    if (presenter_) presenter_->Present();
    // Events posted inside this program (repaints, deferred deletes, queued calls) cost no system
    // call and are always delivered. The window system's events and the watched sockets take a
    // poll of the toolkit's event loop: a frame loop that waits pumps right after its wait and again
    // when the next frame is drawn, and the wait has just dispatched them, so they are read again
    // only once kDispatchGap has passed (at once when no wait came before).
    const qint64 now = clock_.nsecsElapsed();
    if (dispatched_ >= 0 && now - dispatched_ < kDispatchGap) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    dispatched_ = clock_.nsecsElapsed();
}

void QtFrameHost::WaitForEvents(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    // The timer's own event ends the wait when nothing else comes first. Events that came while
    // the frame was drawn are dispatched at once, and the wait ends after them.
    wake_.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
    dispatched_ = clock_.nsecsElapsed();
}

void DeliverWaitingEvents() {
    QCoreApplication::processEvents();
}

bool QtFrameHost::IsWindowAlive(std::uint32_t windowId) {
    return probe_ ? probe_(windowId) : true;
}

}  // namespace orv::shell
