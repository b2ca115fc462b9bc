#include "shell/forms/window_access.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <vector>

#include "shell/forms/field_controls.h"
#include "shell/forms/modal_block.h"

namespace orv::shell::forms {
namespace {

// ---- Tab order ----

bool TakesTab(const QWidget& w) {
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Splits `items` where a line across the container (along `across`: rows when true, columns when
// false) passes between them without crossing any; the parts in order, or one part when no such
// line exists.
std::vector<std::vector<QWidget*>> SplitByGaps(std::vector<QWidget*> items, bool rows) {
    const auto start = [rows](const QWidget* w) { return rows ? w->y() : w->x(); };
    const auto end = [rows](const QWidget* w) { return rows ? w->y() + w->height() : w->x() + w->width(); };
    std::stable_sort(items.begin(), items.end(),
                     [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
    std::vector<std::vector<QWidget*>> parts;
    int reach = 0;
    for (QWidget* w : items) {
        if (parts.empty() || start(w) >= reach) parts.emplace_back();
        parts.back().push_back(w);
        reach = parts.back().size() == 1 ? end(w) : std::max(reach, end(w));
    }
    return parts;
}

// `items` in reading order: cut into bands top to bottom where a gap runs across them all, each
// band into columns left to right, and so on; what no gap divides (controls stacked on one place,
// a list lying on the top edge of its page) goes by its top edge, then its left.
void ReadingOrder(std::vector<QWidget*> items, std::vector<QWidget*>& ordered) {
    if (items.size() > 1) {
        for (const bool rows : {true, false}) {
            auto parts = SplitByGaps(items, rows);
            if (parts.size() < 2) continue;
            for (auto& part : parts) ReadingOrder(std::move(part), ordered);
            return;
        }
        std::stable_sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
    }
    ordered.insert(ordered.end(), items.begin(), items.end());
}

std::vector<QWidget*> ReadingOrder(const QWidget& container) {
    std::vector<QWidget*> children;
    for (QObject* o : container.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow()) children.push_back(w);
    }
    std::vector<QWidget*> ordered;
    ReadingOrder(std::move(children), ordered);
    return ordered;
}

// The tab stops inside `container`, in reading order. A control that takes Tab itself is one
// stop with whatever is inside it (a combo box's text field, a list's viewport).
void CollectTabStops(const QWidget& container, std::vector<QWidget*>& stops) {
    for (QWidget* w : ReadingOrder(container)) {
        if (w->focusProxy()) {
            if (TakesTab(*w)) stops.push_back(w);
            continue;
        }
        if (TakesTab(*w))
            stops.push_back(w);
        else
            CollectTabStops(*w, stops);
    }
}

// A command button on the window itself, in no frame: one of those that close the window or open
// another (OK, Cancel, Help, Accept).
bool IsWindowButton(const QWidget& w, const QWidget& root) {
    if (!qobject_cast<const QPushButton*>(&w)) return false;
    for (const QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
        if (qobject_cast<const QGroupBox*>(p)) return false;
    return true;
}

// The tab stops inside `root` in reading order, the window's own buttons last.
std::vector<QWidget*> LayoutTabStops(QWidget& root) {
    std::vector<QWidget*> stops;
    CollectTabStops(root, stops);
    std::stable_partition(stops.begin(), stops.end(),
                          [&root](const QWidget* w) { return !IsWindowButton(*w, root); });
    return stops;
}

class TabOrderOnShow : public QObject {
public:
    TabOrderOnShow(QWidget& window, bool order) : QObject(&window), order_(order) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent()) return false;
        auto& window = *static_cast<QWidget*>(watched);
        if (order_) OrderTabsByLayout(window);
        // Also over the focus a dialog gives its default button by itself.
        if (QWidget* first = FirstTabStop(window)) first->setFocus(Qt::TabFocusReason);
        return false;
    }

private:
    bool order_;
};

// ---- Accessible names and values ----

QString LabelCaptionOf(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    if (!parent) return {};
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &widget) return OneLineName(label->text());
    return {};
}

// A spinner and the bar inside it: the spinner's value, range and step, and the name of the box
// it steps (or the one given to it).
class SpinnerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SpinnerAccessible(QWidget* widget, Spinner* spinner, QAccessible::Role role)
        : QAccessibleWidget(widget, role), spinner_(spinner) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && spinner_) return QString::number(spinner_->value());
        if (t != QAccessible::Name || !spinner_) return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        if (!spinner_->accessibleName().isEmpty()) return spinner_->accessibleName();
        if (QWidget* box = spinner_->box())
            if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(box))
                return named->text(QAccessible::Name);
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return spinner_ ? spinner_->value() : 0; }
    void setCurrentValue(const QVariant& value) override {
        if (spinner_ && !BlockedByModal(*spinner_)) spinner_->setValue(value.toInt());
    }
    QVariant maximumValue() const override {
        return spinner_ ? std::max(spinner_->min(), spinner_->max()) : 0;
    }
    QVariant minimumValue() const override {
        return spinner_ ? std::min(spinner_->min(), spinner_->max()) : 0;
    }
    QVariant minimumStepSize() const override { return spinner_ ? spinner_->smallChange() : 1; }

private:
    QPointer<Spinner> spinner_;
};

// A combo box read by its own name, where Qt on Linux reads the entry it shows; the entry is its
// value. Its children are the list of entries and, when editable, its text field.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                QString name = combo()->accessibleName();
                if (name.isEmpty()) name = LabelCaptionOf(*combo());
                if (name.isEmpty()) name = combo()->currentText();
                return name;
            }
            case QAccessible::Value:
                return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                                    : combo()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return combo()->isEditable() && combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
        if (index == 1 && combo()->isEditable() && combo()->lineEdit()) {
            QLineEdit* field = combo()->lineEdit();
            if (field->accessibleName().isEmpty()) field->setAccessibleName(text(QAccessible::Name));
            return QAccessible::queryAccessibleInterface(field);
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override { return childCount() > 1 ? child(1) : nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (BlockedByModal(*combo())) return;
        if (action == showMenuAction() || action == pressAction())
            combo()->view() && combo()->view()->isVisible() ? combo()->hidePopup() : combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A button read as Qt reads it (its caption, check state and whether it is the default), whose
// press and toggle wait, as keys and the mouse do, while a modal window blocks its window. The press
// comes from the event loop, as a click would (the caller does not wait for what it opens), and is
// refused when a modal window has opened meanwhile.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(button->isCheckable() ? "toggled(bool)" : "clicked()");
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Name) {
            text = button()->accessibleName();
            if (text.isEmpty()) text = WithoutAccessKeyMarks(button()->text());
        } else if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<QPushButton*>(button());
            text = push && push->isDefault()
                       ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                       : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::Role role() const override {
        if (!button()->isCheckable()) return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        if (const auto* box = qobject_cast<QCheckBox*>(button());
            box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = button()->isDown();
        if (const auto* push = qobject_cast<QPushButton*>(button())) s.defaultButton = push->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (!Free(button())) return;
        if (action == pressAction()) {
            QTimer::singleShot(0, button(), [button = button()] {
                if (Free(button)) button->click();
            });
        } else if (action == toggleAction()) {
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        const QKeySequence key = QKeySequence::mnemonic(button()->text());
        if (action == pressAction() && !key.isEmpty()) return {key.toString(QKeySequence::NativeText)};
        return {};
    }

private:
    static bool Free(const QAbstractButton* button) {
        return button->isEnabled() && !BlockedByModal(*button);
    }

    // A caption as read: "&&" stands for "&", any other "&" marks the access key.
    static QString WithoutAccessKeyMarks(const QString& caption) {
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
            text += caption[i];
        }
        return text;
    }
};

// A handle that resizes by dragging (a dialog's size grip, the divider between a splitter's
// panes) shows no text, and Qt gives it no name: it is read by what it does.
class GripAccessible : public QAccessibleWidget {
public:
    GripAccessible(QWidget* grip, QString name)
        : QAccessibleWidget(grip, QAccessible::Grip), name_(std::move(name)) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? name_ : own;
    }

private:
    QString name_;
};

QAccessibleInterface* ControlInterfaces(const QString& className, QObject* object) {
    // Every button but a tool button and a button with a menu (read with their menus), whatever
    // class it is made of.
    if (auto* button = qobject_cast<QAbstractButton*>(object);
        button && className == QLatin1String(button->metaObject()->className())) {
        const auto* push = qobject_cast<QPushButton*>(button);
        if (!button->inherits("QToolButton") && !(push && push->menu())) return new ButtonAccessible(button);
    }
    if (className == QLatin1String("QSizeGrip")) {
        if (auto* grip = qobject_cast<QWidget*>(object))
            return new GripAccessible(grip, QStringLiteral("Resize window"));
    }
    if (className == QLatin1String("QSplitterHandle")) {
        if (auto* handle = qobject_cast<QWidget*>(object))
            return new GripAccessible(handle, QStringLiteral("Resize panes"));
    }
    if (className == QLatin1String("QComboBox")) {
        if (auto* combo = qobject_cast<QComboBox*>(object)) return new ComboAccessible(combo);
    }
    if (className == QLatin1String("orv::shell::forms::Spinner")) {
        if (auto* spinner = qobject_cast<Spinner*>(object))
            return new SpinnerAccessible(spinner, spinner, QAccessible::SpinBox);
    }
    if (className == QLatin1String("QScrollBar")) {
        auto* bar = qobject_cast<QScrollBar*>(object);
        if (auto* spinner = bar ? qobject_cast<Spinner*>(bar->parentWidget()) : nullptr)
            return new SpinnerAccessible(bar, spinner, QAccessible::ScrollBar);
    }
    return nullptr;
}

}  // namespace

void OrderTabsByLayout(QWidget& root) {
    const std::vector<QWidget*> stops = LayoutTabStops(root);
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void OrderTabsWhenShown(QWidget& window) {
    new TabOrderOnShow(window, true);
}

void FocusFirstWhenShown(QWidget& window) {
    new TabOrderOnShow(window, false);
}

QWidget* FirstTabStop(QWidget& container) {
    for (QWidget* w : LayoutTabStops(container))
        if (w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

QString OneLineName(const QString& caption) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;  // "&&" stands for one "&"
        name += caption[i];
    }
    name = name.simplified();
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

void SetCaption(QAbstractButton& button, const QString& caption) {
    button.setText(caption);
    button.setAccessibleName(OneLineName(caption));
}

void InstallAccessibleControls() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&ControlInterfaces); });
}

}  // namespace orv::shell::forms
