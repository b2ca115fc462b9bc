// Building the editors' controls: the plain ones from the forms layer, and the numeric boxes with
// their field protocol (select all on focus, the digit filter, the clamp on leaving), each
// registered in the window's form under its name.
#pragma once

#include <QString>
#include <string_view>

#include "settings/galaxy_type.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form.h"
#include "shell/forms/plain_controls.h"
#include "ui/editors/editor_ranges.h"
#include "ui/help/help_topics.h"

class QWidget;

namespace orv::ui::editors {

using shell::forms::Form;
using shell::forms::TextBox;

using shell::forms::CaptionName;
using shell::forms::MakeButton;
using shell::forms::MakeFrame;
using shell::forms::MakeLabel;

// A numeric box whose text is clamped as `kind` to `range` when it loses the focus. Whole kinds take digits
// only; the single kind one decimal point too.
TextBox* MakeNumberBox(Form& form, QWidget* parent, std::string_view name, int index, int maxLength,
                       help::HelpTopic helpContext, settings::ClampKind kind, DoubleRange range);

// A box's number rounded to a whole number (halves to even) and clamped to the range; an empty box
// reads 0. Never fails, however long the text.
settings::Long ClampedWhole(const QString& text, DoubleRange range);

QString NumberText(long long value);

}  // namespace orv::ui::editors
