// Building the editors' controls: buttons, frames, labels and the numeric boxes with their field
// protocol (select all on focus, the digit filter, the clamp on leaving), each registered in the
// window's form under its name and given its help context.
#pragma once

#include <QString>
#include <string_view>

#include "settings/galaxy_type.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form.h"
#include "ui/editors/editor_ranges.h"

class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orv::ui::editors {

using shell::forms::Form;
using shell::forms::TextBox;

QPushButton* MakeButton(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption,
                        int helpContext);
QGroupBox* MakeFrame(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption,
                     int helpContext);
QLabel* MakeLabel(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption);

// Shows a caption in a label's width: in the `normal` font when it fits, else in a condensed face
// and then a little smaller, down to 6 points, rather than cut off.
void FitCaption(QLabel& label, const QString& caption, const QFont& normal);

// A numeric box whose text is clamped as `kind` (shell::forms::kKindInteger, kKindLong or
// kKindSingle) to `range` when it loses the focus. Whole kinds take digits only; the single kind
// one decimal point too.
TextBox* MakeNumberBox(Form& form, QWidget* parent, std::string_view name, int index, int maxLength,
                       int helpContext, settings::Integer kind, DoubleRange range);

// A box's number rounded to a whole number (halves to even) and clamped to the range; an empty box
// reads 0. Never fails, however long the text.
settings::Long ClampedWhole(const QString& text, DoubleRange range);

QString NumberText(long long value);

}  // namespace orv::ui::editors
