/*
 * Shows a settings-level message box with QMessageBox. The file maps the settings icon and button
 * sets to Qt's, runs the box modally, and maps the pressed button back. Show chooses the parent,
 * sets the escape answer, then blocks in exec until the user answers.
 */
#include "shell/forms/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace orv::shell::forms {
namespace {

using settings::MessageButtons;
using settings::MessageIcon;
using settings::MessageResult;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    // None, and any value outside the listed cases, falls through to NoIcon.
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum, which then gets a plain OK box.
    return QMessageBox::Ok;
}

// The answer when the box is closed without a button: the most cautious one it offers.
QMessageBox::StandardButton escapeButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
            return QMessageBox::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageResult toResult(int button) {
    // exec returns the StandardButton pressed; Ok, and any code not listed, becomes
    // MessageResult::Ok.
    switch (button) {
        case QMessageBox::Cancel:
            return MessageResult::Cancel;
        case QMessageBox::Yes:
            return MessageResult::Yes;
        case QMessageBox::No:
            return MessageResult::No;
        default:
            return MessageResult::Ok;
    }
}

}  // namespace

MessageResult QtMessageBoxHost::Show(std::string_view text, std::string_view title, MessageIcon icon,
                                     MessageButtons buttons) {
    // parent_ is a QPointer, so a parent deleted since construction reads as null and the active
    // window is used instead; that may itself be null, leaving the box without a parent.
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(toQtIcon(icon), toQString(title), toQString(text), toQtButtons(buttons), parent);
    // With an escape button set, Esc and the title-bar close both make exec return that button, so
    // the result is always one of the offered buttons.
    box.setEscapeButton(escapeButton(buttons));
    return toResult(box.exec());
}

}  // namespace orv::shell::forms
