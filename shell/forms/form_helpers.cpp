#include "shell/forms/form_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace orv::shell::forms {
namespace {

// The items of a menu array (File, Edit, Help items) keep the states their window's rules give
// them; a menu title, a single control, follows the lock.
bool isMenuArrayItem(const Control& control) {
    return control.kind() == ControlKind::Menu && control.index >= 0;
}

void setEnabled(const Control& control, bool enabled) {
    if (QWidget* widget = control.widget())
        widget->setEnabled(enabled);
    else if (QAction* action = control.action())
        action->setEnabled(enabled);
}

// List indices are 16-bit: entries beyond the 16-bit range are not searched.
template <class List, class TextAt>
std::optional<Integer> findEntry(const List& list, const QString& text, TextAt textAt) {
    const int count = std::min<int>(list.count(), std::numeric_limits<Integer>::max());
    for (int i = 0; i < count; ++i)
        if (textAt(list, i) == text) return static_cast<Integer>(i);
    return std::nullopt;
}

QString listText(const QListWidget& list, int i) {
    return list.item(i)->text();
}
QString comboText(const QComboBox& list, int i) {
    return list.itemText(i);
}

// Keeps the focus arriving in a list from choosing a row. A list that has no current row makes its
// first row current when it takes the focus by keyboard; that is no choice of the user's, so the
// list is left without a current row (the arrow keys and a click still choose one).
class FocusArrivalWatch : public QObject {
public:
    explicit FocusArrivalWatch(QListWidget& list) : QObject(&list), list_(list) {
        list.installEventFilter(this);
    }

    // True, once, for the change of current row that the focus arriving made.
    bool madeByFocus() {
        if (!arriving_) return false;
        arriving_ = false;
        const QSignalBlocker quiet(list_.selectionModel());
        list_.selectionModel()->clearCurrentIndex();
        list_.viewport()->update();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click that gives the focus chooses the row clicked, and the list makes no row current
        // for it; any other way in may.
        if (event->type() == QEvent::FocusIn && list_.currentRow() < 0 &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
            arriving_ = true;
            // The list makes its row current, if it does, while it handles this event.
            QTimer::singleShot(0, this, [this] { arriving_ = false; });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget& list_;
    bool arriving_ = false;
};

}  // namespace

void DisableFormControls(const Form& form, bool disable, std::string_view keepName) {
    // A focused control that is disabled hands the focus on to the next one in the tab order, which
    // is disabled in turn, and so on: every box passed would run its lost-focus handler (and a
    // clamp there writes into a blank box). The focus goes straight to the kept control instead.
    if (disable) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == form.window().window()) {
            QWidget* keep = nullptr;
            for (const Control& control : form.controls())
                if (control.name == keepName && control.widget() && control.widget()->isEnabled()) {
                    keep = control.widget();
                    break;
                }
            if (keep && keep->focusPolicy() != Qt::NoFocus)
                keep->setFocus(Qt::OtherFocusReason);
            else
                focus->clearFocus();
        }
    }
    for (const Control& control : form.controls()) {
        const ControlKind kind = control.kind();
        if (!control.object || kind == ControlKind::Line || isMenuArrayItem(control)) continue;
        const bool enabled =
            kind == ControlKind::Frame || kind == ControlKind::Label || !disable || control.name == keepName;
        setEnabled(control, enabled);
    }
}

void SetContainerEnabled(const Form& form, QWidget& container, bool enable) {
    container.setEnabled(enable);
    for (const Control& control : form.controls()) {
        const ControlKind kind = control.kind();
        if (kind == ControlKind::Line || kind == ControlKind::Menu) continue;
        QWidget* widget = control.widget();
        if (!widget || form.container(*widget) != &container) continue;
        widget->setEnabled(enable);
        if (kind == ControlKind::Frame) SetContainerEnabled(form, *widget, enable);
    }
}

void SetBusyCursor(bool busy) {
    if (busy) {
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

std::optional<Integer> FindListEntry(const QListWidget& list, const QString& text) {
    return findEntry(list, text, listText);
}

std::optional<Integer> FindListEntry(const QComboBox& list, const QString& text) {
    return findEntry(list, text, comboText);
}

Integer FindListIndex(const QListWidget& list, const QString& text) {
    return FindListEntry(list, text).value_or(0);
}

Integer FindListIndex(const QComboBox& list, const QString& text) {
    return FindListEntry(list, text).value_or(0);
}

void FillFontList(QListWidget& list) {
    list.clear();
    list.addItems(QFontDatabase::families());
}

void FillFontList(QComboBox& list) {
    list.clear();
    list.addItems(QFontDatabase::families());
}

void OnClick(QCheckBox& box, std::function<void()> handler) {
    QObject::connect(&box, &QCheckBox::stateChanged, &box,
                     [handler = std::move(handler)](int) { handler(); });
}

void OnClick(QListWidget& list, std::function<void()> handler) {
    auto* watch = new FocusArrivalWatch(list);
    QObject::connect(&list, &QListWidget::currentRowChanged, watch,
                     [watch, handler = std::move(handler)](int) {
                         if (!watch->madeByFocus()) handler();
                     });
}

void OnClick(QComboBox& list, std::function<void()> handler) {
    // A user's choice raises currentIndexChanged (when the entry differs) and then activated, in
    // one go; the handler runs once for it. The mark left by a change is cleared once control is
    // back in the event loop, so that code changing the entry does not hide a later choice.
    auto* watch = new QObject(&list);
    auto changed = std::make_shared<bool>(false);
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    QObject::connect(&list, &QComboBox::currentIndexChanged, watch, [watch, changed, shared](int) {
        *changed = true;
        QTimer::singleShot(0, watch, [changed] { *changed = false; });
        (*shared)();
    });
    QObject::connect(&list, &QComboBox::activated, watch, [changed, shared](int) {
        if (std::exchange(*changed, false)) return;
        (*shared)();
    });
}

QColor ToQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

}  // namespace orv::shell::forms
