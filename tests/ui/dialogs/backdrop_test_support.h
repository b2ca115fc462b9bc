// What the tests of the backdrop windows (About, credits, welcome) share: driving a modal window
// from inside its own event loop, and writing pictures of the windows for people to look at.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include "../support/event_waits.h"

namespace orv::ui::dialogs::testing {

// Runs `step` once a modal window of type W is the active modal window. The window runs its own
// event loop, so the test acts from inside it.
template <class W>
void WhenModal(std::function<void(W&)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* window = dynamic_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(*window);
        }
    });
    timer->start();
}

// While it lives, rejects whatever modal window is open after `ms` milliseconds, again and again,
// so that a test whose steps failed ends instead of waiting for ever.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int ms = ui::testing::kEventLimitMs) {
        timer_.setInterval(ms);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a modal window was still open: " << dialog->objectName().toStdString();
                dialog->reject();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

inline void Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// When ORV_WRITE_WINDOW_IMAGES names a folder, writes the window as it looks now to
// <folder>/<name>.png.
inline void WriteWindowImage(QWidget& window, const char* name) {
    const char* folder = std::getenv("ORV_WRITE_WINDOW_IMAGES");
    if (folder == nullptr || *folder == '\0') return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name) + ".png"));
}

}  // namespace orv::ui::dialogs::testing
