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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtFrameHost::WaitForEvents(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    // The timer's own event ends the wait when nothing else comes first.
    wake_.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

bool QtFrameHost::IsWindowAlive(std::uint32_t windowId) {
    return probe_ ? probe_(windowId) : true;
}

}  // namespace orv::shell
