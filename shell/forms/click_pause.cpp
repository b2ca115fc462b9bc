/*
 * Briefly swallows mouse clicks on one window. Start stamps the time, installs an application-wide
 * filter once and schedules a check after the double-click interval. While Paused holds,
 * eventFilter eats presses, double clicks and releases on that window's widgets; the first such
 * event after the pause, or the timer, removes the filter.
 */
#include "shell/forms/click_pause.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace orv::shell::forms {

// As a child of the window it is deleted along with it; window_ would then read null.
ClickPause::ClickPause(QWidget& window) : QObject(&window), window_(&window) {}

void ClickPause::Start() {
    started_.start();
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    QTimer::singleShot(QApplication::doubleClickInterval(), this, [this] {
        // A Start called again restarted the clock, so this timer leaves the filter to the later
        // one.
        if (!Paused()) Stop();
    });
}

bool ClickPause::Paused() const {
    return started_.isValid() && started_.elapsed() < QApplication::doubleClickInterval();
}

void ClickPause::Stop() {
    if (!filtering_) return;
    qApp->removeEventFilter(this);
    filtering_ = false;
}

bool ClickPause::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || !window_ || widget->window() != window_) return false;
            if (Paused()) return true;
            Stop();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace orv::shell::forms
