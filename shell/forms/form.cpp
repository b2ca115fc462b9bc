/*
 * Keeps a window's controls in one flat list in registration order and finds them by name and
 * index. Form registers widgets and menu actions, names each Qt object after its control name, and
 * makes registered combo boxes ignore the wheel unless focused. Lookups go through findOptional,
 * and find adds a loud failure for names never registered. A control's kind is worked out from its
 * class each time it is asked, which lets SetContainerEnabled and container read it late. The
 * twips helpers turn a layout table's rectangles into pixel geometry for the registered controls.
 */
#include "shell/forms/form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "settings/lookup.h"
#include "settings/numeric.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/modal_block.h"
#include "shell/forms/window_access.h"

namespace orv::shell::forms {

QAction* Control::action() const {
    return qobject_cast<QAction*>(object.data());
}

ControlKind Control::kind() const {
    // A kind given at registration wins; Other means recognise it now, and a deleted control (null
    // widget) stays Other.
    if (declared != ControlKind::Other) return declared;
    const QWidget* w = widget();
    return w ? RecogniseKind(*w) : ControlKind::Other;
}

ControlKind RecogniseKind(const QWidget& widget) {
    const QWidget* w = &widget;
    // Order matters: the first class that matches decides, so a widget matching several casts
    // takes the earliest kind listed.
    if (qobject_cast<const TextBox*>(w)) return ControlKind::TextBox;
    if (qobject_cast<const Spinner*>(w)) return ControlKind::Spinner;
    // QLabel is a QFrame too, so labels are told apart before lines.
    if (qobject_cast<const QLabel*>(w)) return ControlKind::Label;
    if (qobject_cast<const QGroupBox*>(w)) return ControlKind::Frame;
    if (const auto* frame = qobject_cast<const QFrame*>(w)) {
        const auto shape = frame->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine) return ControlKind::Line;
    }
    if (qobject_cast<const QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(w)) return ControlKind::CommandButton;
    if (qobject_cast<const QListWidget*>(w)) return ControlKind::ListBox;
    if (qobject_cast<const QComboBox*>(w)) return ControlKind::ComboBox;
    return ControlKind::Other;
}

Form::Form(QWidget& window) : window_(&window) {
    // Installs the accessibility support and the once-per-application close filter before any
    // control is registered.
    InstallAccessibleControls();
    PutOffClosesUnderOwnModals();
}

Form::~Form() {
    for (const Control& c : controls_)
        if (c.object) c.object->blockSignals(true);
}

bool Form::add(std::string_view name, int index, QWidget* widget, ControlKind kind) {
    // A picture is looked at, not used: Tab passes it by.
    if (widget && kind == ControlKind::PictureBox) widget->setFocusPolicy(Qt::NoFocus);
    return addEntry(name, index, widget, kind);
}

bool Form::add(std::string_view name, int index, QAction* action) {
    return addEntry(name, index, action, ControlKind::Menu);
}

bool Form::addEntry(std::string_view name, int index, QObject* object, ControlKind kind) {
    // findOptional only sees live controls, so a name and index whose control was deleted can be
    // registered again; the new entry is appended and found first.
    if (!object || findOptional(name, index)) return false;
    // The designer name, as tests, help and accessibility tools find the control by; a name the
    // window gave it already stays.
    if (object->objectName().isEmpty()) object->setObjectName(ControlObjectName(name, index));
    controls_.push_back(Control{std::string(name), index, kind, object});
    // A closed combo box turns its entries under the wheel only while it has the focus.
    if (auto* combo = qobject_cast<QComboBox*>(object))
        TakeWheelOnlyWhenFocused(*combo, [combo] { return combo->hasFocus(); });
    return true;
}

QString ControlObjectName(std::string_view name, int index) {
    // The size is passed explicitly because a string_view need not be null-terminated.
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // For ("cmdOK", -1) the result is "cmdOK"; any index of 0 or more adds the parenthesised
    // suffix.
    if (index >= 0) text += QStringLiteral("(%1)").arg(index);
    return text;
}

QObject* Form::findOptional(std::string_view name, int index) const {
    for (const Control& c : controls_)
        if (c.index == index && c.name == name && c.object) return c.object.data();
    return nullptr;
}

QObject* Form::find(std::string_view name, int index) const {
    if (QObject* object = findOptional(name, index)) return object;
    for (const Control& c : controls_)
        if (c.index == index && c.name == name) return nullptr;  // registered, since deleted
    settings::MissingTableRow("window's controls", name, index);
}

void Form::MissingControlOfClass(std::string_view name, int index) {
    settings::MissingTableRow("window's controls of the asked class", name, index);
}

std::vector<int> Form::indices(std::string_view name) const {
    std::vector<int> out;
    for (const Control& c : controls_)
        if (c.name == name && c.object) out.push_back(c.index);
    // Sorting is needed because elements may be registered in any order: registering 2, 0, then 1
    // gives {0, 1, 2}.
    std::sort(out.begin(), out.end());
    return out;
}

const Control* Form::entry(const QObject* object) const {
    // The early return keeps a null pointer from matching a deleted entry, whose QPointer is also
    // null.
    if (!object) return nullptr;
    for (const Control& c : controls_)
        if (c.object == object) return &c;
    return nullptr;
}

QWidget* Form::container(const QWidget& widget) const {
    // Only registered ancestors count, and the walk stops at the window itself, so a control
    // placed straight on the window yields null.
    for (QWidget* p = widget.parentWidget(); p && p != window_; p = p->parentWidget()) {
        const Control* c = entry(p);
        if (c && (c->kind() == ControlKind::Frame || c->kind() == ControlKind::PictureBox)) return p;
    }
    return nullptr;
}

namespace {

int toPixels(double twips, Integer twipsPerPixel) {
    // The divisor is clamped to 1 so a zero or negative scale cannot divide by zero: 1200 twips at
    // 15 twips per pixel gives 80 pixels.
    return settings::Nearest32(twips / std::max<Integer>(1, twipsPerPixel));
}

}  // namespace

int TwipsPerPixel::pixelsX(double twips) const {
    return toPixels(twips, x);
}

int TwipsPerPixel::pixelsY(double twips) const {
    return toPixels(twips, y);
}

TwipsPerPixel ScreenTwipsPerPixel() {
    TwipsPerPixel twips;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the default of 15 on each axis stays.
    if (!screen) return twips;
    constexpr double kTwipsPerInch = 1440.0;
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    // At 96 DPI this gives 1440 / 96 = 15, and at 144 DPI it gives 10. The clamp matters above
    // 1440 DPI: at 2880, 0.5 rounds to 0 (halves to even) and becomes 1.
    if (dpiX > 0) twips.x = std::max<Integer>(1, settings::Nearest16(kTwipsPerInch / dpiX));
    if (dpiY > 0) twips.y = std::max<Integer>(1, settings::Nearest16(kTwipsPerInch / dpiY));
    return twips;
}

void PlaceTwips(QWidget& widget, const TwipsRect& rect, TwipsPerPixel twips) {
    // Each edge is rounded on its own, so a control's right edge can differ by a pixel from
    // converting left + width in one step.
    widget.setGeometry(twips.pixelsX(rect.left), twips.pixelsY(rect.top), twips.pixelsX(rect.width),
                       twips.pixelsY(rect.height));
}

void PlaceAtOutline(QWidget& widget, const ControlOutline& outline, TwipsPerPixel twips) {
    PlaceTwips(widget, outline.rect, twips);
}

void PlaceFromLayout(const Form& form, QWidget& control, std::span<const ControlOutline> layout,
                     TwipsPerPixel twips) {
    const Control* entry = form.entry(&control);
    // MissingTableRow ends the program, so entry is non-null when it is used on the next line.
    if (!entry) settings::MissingTableRow("form", control.objectName().toStdString());
    PlaceAtOutline(control, FindOutline(layout, entry->name, entry->index), twips);
}

}  // namespace orv::shell::forms
