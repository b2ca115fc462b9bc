#include "shell/forms/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <limits>

namespace orv::shell::forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextBox::reportChange);
}

std::int16_t TextBox::KeyAscii(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ControlModifier) {
        if (mods & Qt::AltModifier) return 0;
        const int key = event.key();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<std::int16_t>(key - Qt::Key_A + 1) : 0;
    }
    if (mods & Qt::AltModifier) return 0;
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char32_t code = text.at(0).unicode();
    if (code < 32 || code == 127) return 0;
    return static_cast<std::int16_t>(code > std::numeric_limits<std::int16_t>::max() ? 0x7fff : code);
}

void TextBox::reportChange(const QString& text) {
    if (text == reported_) return;
    reported_ = text;
    emit changed();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // QLineEdit selects its whole text by itself when reached with Tab or a shortcut. Here the
    // selection on entry is the window's decision (its got-focus handler), so the base class is
    // given a reason that leaves the selection alone.
    const Qt::FocusReason reason = event->reason();
    const bool selectsByItself =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QFocusEvent neutral(event->type(), selectsByItself ? Qt::OtherFocusReason : reason);
    QLineEdit::focusInEvent(&neutral);

    if (reason == Qt::MouseFocusReason) {
        // The press that gave the focus has not reached the box yet; it would put the caret where
        // the user clicked and undo a selection made now. Raise the event once it has.
        gotFocusPending_ = true;
        QTimer::singleShot(0, this, &TextBox::raisePendingGotFocus);
        return;
    }
    emit gotFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    raisePendingGotFocus();
}

void TextBox::raisePendingGotFocus() {
    if (!gotFocusPending_) return;
    gotFocusPending_ = false;
    if (hasFocus()) emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    gotFocusPending_ = false;
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    std::int16_t keyAscii = KeyAscii(*event);
    if (keyAscii != 0) {
        emit keyPress(keyAscii);
        if (keyAscii == 0) {
            // Dropped: the box does not see the key. The event stays unhandled, so the window
            // still gets Enter and Esc for its default and cancel buttons.
            event->ignore();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace orv::shell::forms
