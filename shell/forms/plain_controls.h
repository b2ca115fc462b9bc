// Making the plain controls of a form, each registered in the form under its name and index: a
// frame with its caption, a label and a command button.
#pragma once

#include <QString>
#include <string_view>

#include "shell/forms/form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orv::shell::forms {

// A frame's caption also names it to assistive technology.
QGroupBox* MakeFrame(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption);
QLabel* MakeLabel(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption);
// The name a caption gives the control it labels, read by assistive technology: on one line and
// without its closing colon ("Loc X\r\n(0-9999):" gives "Loc X (0-9999)").
QString CaptionName(const QString& caption);

QPushButton* MakeButton(Form& form, QWidget* parent, std::string_view name, int index,
                        const QString& caption);

}  // namespace orv::shell::forms
