// Message boxes of the windows, shown with QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "settings/message_box.h"

namespace orv::shell::forms {

// Shows each message modally over the parent window (or the active window when there is none)
// and returns the button the user chose; closing the box with Esc or its close button answers
// Cancel (or No, where there is no Cancel button, or Ok for a box with the OK button alone).
class QtMessageBoxHost : public settings::MessageBoxHost {
public:
    explicit QtMessageBoxHost(QWidget* parent = nullptr) : parent_(parent) {}

    settings::MessageResult Show(std::string_view text, std::string_view title, settings::MessageIcon icon,
                                 settings::MessageButtons buttons) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace orv::shell::forms
