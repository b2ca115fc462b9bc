// A pause for the mouse over one window after its content changes under the pointer (a mode
// change that puts other buttons where the user just clicked): the second click of a double
// click must not press what the change put in its place.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

namespace orv::shell::forms {

class ClickPause final : public QObject {
public:
    // Pauses the clicks on `window`'s own widgets; a child of the window.
    explicit ClickPause(QWidget& window);

    // From now until the double-click interval has passed, mouse presses, double clicks and
    // releases on the window are ignored.
    void Start();
    bool Paused() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Stop();

    QPointer<QWidget> window_;
    QElapsedTimer started_;
    bool filtering_ = false;
};

}  // namespace orv::shell::forms
