// The text box of the configuration windows: a QLineEdit with the four events the windows'
// handlers are written against (change, got focus, lost focus, key press).
#pragma once

#include <QLineEdit>
#include <QString>
#include <cstdint>

class QKeyEvent;

namespace orv::shell::forms {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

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
    // the code to 0 drops the key: the box does not receive it.
    void keyPress(std::int16_t& keyAscii);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportChange(const QString& text);
    void raisePendingGotFocus();

    QString reported_;
    bool gotFocusPending_ = false;
};

}  // namespace orv::shell::forms
