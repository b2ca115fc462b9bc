/*
 * Builds the editors' numeric text boxes and reads their numbers back. MakeNumberBox creates a
 * named box in the form and wires its focus, key and focus-loss signals so that typing is filtered
 * and the text is clamped when the box is left. ClampedWhole and NumberText convert between a
 * box's text and a whole number.
 */
#include "ui/editors/field_wiring.h"

#include <algorithm>
#include <cmath>

#include "settings/number_reader.h"
#include "shell/forms/numeric_field.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

TextBox* MakeNumberBox(Form& form, QWidget* parent, std::string_view name, int index, int maxLength,
                       help::HelpTopic helpContext, settings::ClampKind kind, DoubleRange range) {
    // The box is created through the form under its name and index, so the form can find it again
    // later.
    auto* box = form.create<TextBox>(name, index, parent);
    box->setMaxLength(maxLength);
    if (helpContext != help::kNoHelpTopic) help::SetHelpContext(box, helpContext);
    QObject::connect(box, &TextBox::gotFocus, box, [] { forms::SelectAllOnFocus(); });
    // The single kind also lets one decimal point through. Every other kind gets the digit-only
    // filter.
    if (kind == forms::ClampKind::Single)
        QObject::connect(box, &TextBox::keyPress, box,
                         [box](std::int16_t& key) { forms::FilterDecimalKey(*box, key); });
    else
        QObject::connect(box, &TextBox::keyPress, box, [](std::int16_t& key) { forms::FilterDigitKey(key); });
    // The range is captured by value, so the clamp uses the bounds given at construction. They are
    // narrowed to float for ClampTextBox.
    QObject::connect(box, &TextBox::lostFocus, box, [box, kind, range] {
        forms::ClampTextBox(*box, kind, static_cast<float>(range.lo), static_cast<float>(range.hi));
    });
    return box;
}

settings::Long ClampedWhole(const QString& text, DoubleRange range) {
    // std::nearbyint rounds in the current rounding mode, which by default sends halves to even,
    // so 2.5 reads 2 and 3.5 reads 4. Clamping happens in double before the cast, so a huge number
    // becomes range.hi instead of overflowing Long.
    const double value = std::nearbyint(settings::ReadFieldNumber(text.toStdString()));
    return static_cast<settings::Long>(std::clamp(value, range.lo, range.hi));
}

QString NumberText(long long value) {
    return QString::number(value);
}

}  // namespace orv::ui::editors
