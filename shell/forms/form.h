// A configuration window's controls, addressed the way the windows address them: by name and, for
// control arrays, by index, and walked in the order they were created. Qt keeps child widgets in
// a tree and actions apart from widgets; the helpers that walk "every control of a window" (menus
// included) need one flat list in creation order, which a Form provides.
#pragma once

#include <QPointer>
#include <QWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/galaxy_type.h"
#include "settings/lookup.h"

class QAction;

namespace orv::shell::forms {

using settings::Integer;

// What a control is, as far as the form helpers care. Most kinds are recognised from the widget's
// class; a picture box (any custom drawing widget) is registered with its kind named.
enum class ControlKind {
    Other,
    TextBox,
    Label,
    Frame,       // a QGroupBox, or a widget registered as one: it can contain controls
    Line,        // a QFrame drawn as a horizontal or vertical line
    Menu,        // a QAction: a menu title or a menu item
    PictureBox,  // can contain controls, like a frame
    Spinner,
    CheckBox,
    OptionButton,
    ListBox,
    ComboBox,
    CommandButton,
};

// A single control has index -1; the elements of a control array share a name and have indices 0
// and up (not necessarily contiguous).
struct Control {
    std::string name;
    int index = -1;
    ControlKind declared = ControlKind::Other;  // as registered; Other: recognised from the class
    QPointer<QObject> object;                   // null once the control has been deleted

    // The kind, recognised when asked, so that a control set up after its registration (a frame
    // given its line shape) counts as what it has become.
    ControlKind kind() const;
    QWidget* widget() const { return qobject_cast<QWidget*>(object.data()); }
    QAction* action() const;
};

class Form {
public:
    explicit Form(QWidget& window);
    // Silences every control still alive: the window is being destroyed, and the focus leaving a
    // box as the toolkit tears the widgets down must not run a handler of the half-gone window.
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget& window() const { return *window_; }

    // Creates a control of class W as a child of `container` (the window when null) and registers
    // it. Returns the control, owned by its parent widget.
    template <class W>
    W* create(std::string_view name, int index = -1, QWidget* container = nullptr) {
        auto* control = new W(container ? container : window_);
        add(name, index, control);
        return control;
    }

    // Registers an existing widget or menu action. The kind is recognised from the class unless
    // given (a picture box is given its kind). A combo box registered here takes the wheel only
    // while it has the focus, and a wheel does not give it the focus. False, and nothing registered, when the
    // name and index are already taken or the object is null.
    bool add(std::string_view name, int index, QWidget* widget, ControlKind kind = ControlKind::Other);
    bool add(std::string_view name, int index, QAction* action);

    // The control of that name and index; null only when it was registered and has since been
    // deleted. Every name a window looks up is written in its code, so a name and index that were
    // never registered, or a control of another class than asked for, is a programming error: it
    // ends the program with the name (settings::MissingTableRow) rather than leave a handler
    // silently unconnected.
    QObject* find(std::string_view name, int index = -1) const;
    template <class W>
    W* get(std::string_view name, int index = -1) const {
        QObject* object = find(name, index);
        if (!object) return nullptr;
        W* control = qobject_cast<W*>(object);
        if (!control) MissingControlOfClass(name, index);
        return control;
    }
    // For the caller to whom a control may truly be missing (a form that has only some of a
    // window's controls): null when there is none, or none of class W.
    QObject* findOptional(std::string_view name, int index = -1) const;
    template <class W>
    W* getOptional(std::string_view name, int index = -1) const {
        return qobject_cast<W*>(findOptional(name, index));
    }

    // The indices of a control array's elements, ascending.
    std::vector<int> indices(std::string_view name) const;

    // Every registered control in creation order, deleted ones included (their object is null).
    const std::vector<Control>& controls() const { return controls_; }
    const Control* entry(const QObject* object) const;

    // The control that contains this one: the nearest frame or picture box among its ancestor
    // widgets, or null when it sits directly on the window.
    QWidget* container(const QWidget& widget) const;

private:
    [[noreturn]] static void MissingControlOfClass(std::string_view name, int index);
    bool addEntry(std::string_view name, int index, QObject* object, ControlKind kind);

    QWidget* window_;
    std::vector<Control> controls_;
};

ControlKind RecogniseKind(const QWidget& widget);

// The objectName a control answers to: its name, followed by its index in parentheses for an
// element of a control array ("txtUni(3)").
QString ControlObjectName(std::string_view name, int index = -1);

// Screen geometry is kept in twips, 1440 to the logical inch, so that stored placements and
// margins mean the same size on every screen density.
struct TwipsPerPixel {
    Integer x = 15;
    Integer y = 15;

    // Twips to whole pixels, to the nearest (halves to even); a scale below 1 counts as 1.
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
};

// The primary screen's twips per pixel from its logical DPI, each rounded to the nearest integer
// (halves to even); 15 when there is no screen or it reports no density.
TwipsPerPixel ScreenTwipsPerPixel();

// A rectangle of a window's design, in twips: every window's layout is given in these.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Gives a widget a design rectangle, converted to pixels (the one placement of every window).
void PlaceTwips(QWidget& widget, const TwipsRect& rect, TwipsPerPixel twips);

// A control's designer rectangle in twips, by name and index (-1 for a single control): the rows
// of a window's layout table.
struct ControlOutline {
    std::string_view name;
    int index;
    TwipsRect rect;
};

// The row of `name` and `index` in a window's layout table; a name it lacks fails loudly
// (settings/lookup.h): at compile time where the lookup is a constant expression, else when run.
constexpr const ControlOutline& FindOutline(std::span<const ControlOutline> outlines, std::string_view name,
                                            int index = -1) {
    for (const ControlOutline& outline : outlines)
        if (outline.name == name && outline.index == index) return outline;
    settings::MissingTableRow("layout", name, index);
}
// Gives a widget its outline's rectangle (PlaceTwips).
void PlaceAtOutline(QWidget& widget, const ControlOutline& outline, TwipsPerPixel twips);
// Gives a control of `form` the rectangle of its own row, found by the name and index it is
// registered under, in the window's layout table; an unregistered control, or one the table lacks,
// fails loudly.
void PlaceFromLayout(const Form& form, QWidget& control, std::span<const ControlOutline> layout,
                     TwipsPerPixel twips);

// Where the elements of a control array stand one below the other at a fixed pitch: the layout
// table holds element 0's rectangle, and element `row` lies `row` pitches below it.
constexpr TwipsRect RowBelow(const TwipsRect& first, int pitch, int row) {
    return {first.left, first.top + row * pitch, first.width, first.height};
}

}  // namespace orv::shell::forms
