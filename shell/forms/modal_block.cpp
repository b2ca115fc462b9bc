#include "shell/forms/modal_block.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <mutex>
#include <vector>

namespace orv::shell::forms {
namespace {

bool Inside(const QWidget& widget, const QWidget& ancestor) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w == &ancestor) return true;
    return false;
}

// The modal window on top is one of `window`'s own: opened over it or over a window inside it, or
// opened at all while `window` is modal itself (its loop runs inside the window's).
bool UnderOwnModal(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &window) return false;
    return Inside(*modal, window) || (window.isModal() && BlockedByModal(window));
}

// Lives as a child of the application, watching every window's close.
class ModalCloses final : public QObject {
public:
    explicit ModalCloses(QObject* app) : QObject(app) { app->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && UnderOwnModal(*window)) {
                if (std::find(waiting_.begin(), waiting_.end(), window) == waiting_.end())
                    waiting_.emplace_back(window);
                event->ignore();
                return true;
            }
        } else if (event->type() == QEvent::Hide && !waiting_.empty() && watched->isWidgetType()) {
            // A modal window closing may free a waiting window; its loop returns first.
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal())
                QTimer::singleShot(0, this, [this] { closeFreed(); });
        }
        return false;
    }

private:
    void closeFreed() {
        std::vector<QPointer<QWidget>> freed;
        std::erase_if(waiting_, [&freed](const QPointer<QWidget>& window) {
            if (window && UnderOwnModal(*window)) return false;
            if (window) freed.push_back(window);
            return true;
        });
        for (const QPointer<QWidget>& window : freed)
            if (window) window->close();
    }

    std::vector<QPointer<QWidget>> waiting_;
};

}  // namespace

bool BlockedByModal(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || Inside(widget, *modal)) return false;
    if (modal->windowModality() == Qt::WindowModal) return Inside(*modal, *widget.window());
    return true;
}

void ConnectMenuCommand(QAction& action, QWidget& window, std::function<void()> command) {
    QObject::connect(&action, &QAction::triggered, &window,
                     [&action, &window, command = std::move(command)](bool checked) {
                         if (!BlockedByModal(window)) {
                             command();
                             return;
                         }
                         // A checkable item has toggled its check by the time it is triggered; a
                         // refused press puts it back, as a window reads the check later.
                         if (action.isCheckable()) action.setChecked(!checked);
                     });
}

void PutOffClosesUnderOwnModals() {
    static std::once_flag once;
    std::call_once(once, [] { new ModalCloses(QCoreApplication::instance()); });
}

}  // namespace orv::shell::forms
