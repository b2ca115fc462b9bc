// The two controls a numeric field is made of: the text box, a QLineEdit with the four events the
// windows' handlers are written against (change, got focus, lost focus, key press), and the
// vertical scroll bar used as a spinner beside it.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAction;
class QKeyEvent;
class QScrollBar;

namespace orv::shell::forms {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // The most characters the box holds, counted as the store counts them (a character beyond the
    // 16-bit range is one, not two UTF-16 units); 32767 unless set. No way of entering text (typing,
    // a paste, a drop, an input method, code) leaves more, or half of a character, in the box: what
    // does not fit whole is left out. These hide QLineEdit's own, which count UTF-16 units; the
    // QLineEdit limit itself stays out of the way.
    int maxLength() const { return maxCharacters_; }
    void setMaxLength(int characters);

    // A locked box shows its text and lets the user select it, but not edit it.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The character code a key press delivers to a text box, as the key-press handlers see it:
    // printable characters by their code, Backspace 8, Enter 13, Esc 27 and Ctrl with a letter
    // 1 to 26 (Ctrl+C is 3, Ctrl+V 22, Ctrl+X 24). 0 for keys that type no character (arrows,
    // Delete, function keys, Alt combinations): those never raise keyPress.
    static std::int16_t KeyAscii(const QKeyEvent& event);

signals:
    // The text differs from the one last reported, whether the user typed it or code set it.
    // Setting the text the box already holds raises nothing.
    void changed();
    // Raised after the box took the focus. When a click gave it the focus, this comes after the
    // click has placed the caret, so that a handler's selection is what the user sees.
    void gotFocus();
    void lostFocus();
    // Raised for each key that types a character, before the box receives it. A handler that sets
    // the code to 0 drops the key: the box does not receive it. A paste (Ctrl+V, Shift+Insert, the
    // context menu, the middle button) and text dropped on the box are typed into it one character
    // at a time, each raising this event, so that the handlers keep them out as they do typed keys;
    // see TypedPaste for how such a paste differs from typing.
    void keyPress(std::int16_t& keyAscii);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void reportChange(const QString& text);
    void pasteTyped(QClipboard::Mode mode);
    void typeText(const QString& text);
    // How many more characters the box takes in place of its selection.
    qsizetype room() const;
    void raisePendingGotFocus();

    int maxCharacters_ = 32767;
    QString reported_;
    bool gotFocusPending_ = false;
    // The box's own context menu while it is open, and whether it took the focus: the focus comes
    // back without the box having been left.
    QPointer<QMenu> contextMenu_;
    bool focusInMenu_ = false;
};

// The characters of a text as the store counts them: a character beyond the 16-bit range is one,
// not two UTF-16 units.
qsizetype CharacterCount(QStringView text);

// Whether a key press types its text into a text box (rather than being a shortcut such as Ctrl+Z),
// as the toolkit's boxes decide it.
bool TypesText(const QKeyEvent& event);

// What a box typing pasted or dropped text knows of that paste while it types it, for the filters
// and the beep:
// - Each line break, tab and other control character of the text is typed as a blank: a box
//   holds one line.
// - A number filter (FilterDigitKey, FilterDecimalKey) marks the paste as one into a number box.
//   Such a paste keeps the leading number of the text: it ends at the first character refused
//   ("2.5" gives 2 in a box of whole numbers, "1e3" gives 1, "-40" is refused), never joining
//   digits across what was refused, and passes silently over the blanks around the number.
//   Into any other box, refused characters are left out and the rest is typed.
// - A paste ends when the box is full.
// - Beeps asked for meanwhile are held: the paste sounds one at most, when it ends.
struct TypedPaste {
    bool numberBox = false;
    bool beepHeld = false;
};
// The paste a box is typing, or null when none is.
TypedPaste* CurrentTypedPaste();

// An entry of a text box's standard context menu, found by its name ("edit-paste") where the
// toolkit names its entries, else by its caption before the shortcut ("&Paste"); null when none is.
QAction* StandardMenuAction(const QMenu& menu, const char* name, const char* caption);

// A control that changes a value under the wheel takes the wheel only while `focused` says the user
// is working in it; a wheel over it otherwise goes on to what is behind it (the window scrolls, or
// nothing happens), so that a pointer resting over a control changes no value. A wheel never moves
// the focus. Combo boxes registered in a form and every spinner use it.
void TakeWheelOnlyWhenFocused(QWidget& control, std::function<bool()> focused);

// Every spinner turns the same way: its upper arrow (and the Up key, and the wheel turned up)
// raises the value, so the largest value sits at the top. A plain vertical QScrollBar does the
// opposite, so the bar inside shows the value mirrored within the range.
class Spinner : public QWidget {
    Q_OBJECT

public:
    // Starts with the range 0 to 32767, value 0 and both steps 1.
    explicit Spinner(QWidget* parent = nullptr);

    int value() const { return value_; }
    // A value outside the range is refused: false, and the value stays as it was. That keeps a
    // box bound to the spinner from being overwritten while the user is still typing a number
    // that is not in range yet (typing 15 into a box whose lower bound is 10 passes through 1).
    bool setValue(int value);

    // The two limits may be set in either order and may cross for a moment; the range is from the
    // smaller to the larger. Limits are 16-bit, so the mirrored bar position never overflows. A
    // value outside a new range is moved to its nearer end without raising
    // `changed`: the window that changes a range puts the value it wants afterwards.
    int min() const { return min_; }
    int max() const { return max_; }
    void setMin(std::int16_t min);
    void setMax(std::int16_t max);

    // The change of one arrow click or arrow key, and of a click beside the thumb.
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    void setSmallChange(int step);
    void setLargeChange(int step);

    QScrollBar& bar() const { return *bar_; }

    // The name assistive technology reads for the spinner and the bar inside it. Without one, both
    // are read by the name of the box the spinner steps (they report the spinner's value, not the
    // mirrored bar's).
    void setName(const QString& name);
    QWidget* box() const { return box_; }
    void setBox(QWidget* box) { box_ = box; }

signals:
    // The value changed, by the user or by code.
    void changed();

private:
    int lower() const { return min_ < max_ ? min_ : max_; }
    int upper() const { return min_ < max_ ? max_ : min_; }
    void rangeChanged();
    void syncBar();
    void barMoved(int position);

    void reportValue();

    QScrollBar* bar_;
    QPointer<QWidget> box_;
    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

}  // namespace orv::shell::forms
