// Waiting for what a test asserts, never for a time. A window that animates runs a loop that pumps
// the events under one of its handlers, so a test acts from inside that loop: once the run has
// started, once a frame is drawn, once the text has moved. On a busy machine the first frame may
// come seconds after the window shows; a step taken at a fixed time then sees nothing yet.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

namespace orv::ui::testing {

// How long a test waits for an event before it gives up and fails: far beyond what any machine
// takes, since a passing test waits only until the event.
inline constexpr int kEventLimitMs = 60000;

// Runs `step` from the event loop (a nested loop's too) once `ready()` holds, asked each time the
// loop comes round, at most every few milliseconds. When it has not held within `limitMs`, the
// test fails, naming `what`, and `step` runs all the same, so that the case ends rather than hangs.
// Nothing runs once `context` has gone.
inline void When(QObject* context, std::function<bool()> ready, std::function<void()> step, std::string what,
                 int limitMs = kEventLimitMs) {
    auto* timer = new QTimer(context);
    timer->setInterval(2);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(
        timer, &QTimer::timeout, timer,
        [timer, waited, ready = std::move(ready), step = std::move(step), what = std::move(what), limitMs] {
            const bool held = ready();
            if (!held && !waited.hasExpired(limitMs)) return;
            timer->stop();
            timer->deleteLater();
            if (!held) ADD_FAILURE() << "waited " << limitMs << " ms for " << what;
            step();
        });
    timer->start();
}

}  // namespace orv::ui::testing
