#include "ui/editors/field_wiring.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "settings/number_reader.h"
#include "shell/forms/numeric_field.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

QPushButton* MakeButton(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption,
                        int helpContext) {
    auto* button = form.create<QPushButton>(name, index, parent);
    button->setText(caption);
    if (helpContext) help::SetHelpContext(button, helpContext);
    return button;
}

QGroupBox* MakeFrame(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption,
                     int helpContext) {
    auto* frame = form.create<QGroupBox>(name, index, parent);
    frame->setTitle(caption);
    frame->setAccessibleName(caption);
    if (helpContext) help::SetHelpContext(frame, helpContext);
    return frame;
}

QLabel* MakeLabel(Form& form, QWidget* parent, std::string_view name, int index, const QString& caption) {
    auto* label = form.create<QLabel>(name, index, parent);
    label->setText(caption);
    return label;
}

TextBox* MakeNumberBox(Form& form, QWidget* parent, std::string_view name, int index, int maxLength,
                       int helpContext, settings::Integer kind, DoubleRange range) {
    auto* box = form.create<TextBox>(name, index, parent);
    box->setMaxLength(maxLength);
    if (helpContext) help::SetHelpContext(box, helpContext);
    QObject::connect(box, &TextBox::gotFocus, box, [] { forms::SelectAllOnFocus(); });
    if (kind == forms::kKindSingle)
        QObject::connect(box, &TextBox::keyPress, box,
                         [box](std::int16_t& key) { forms::FilterDecimalKey(*box, key); });
    else
        QObject::connect(box, &TextBox::keyPress, box, [](std::int16_t& key) { forms::FilterDigitKey(key); });
    QObject::connect(box, &TextBox::lostFocus, box, [box, kind, range] {
        forms::ClampTextBox(*box, kind, static_cast<float>(range.lo), static_cast<float>(range.hi));
    });
    return box;
}

settings::Long ClampedWhole(const QString& text, DoubleRange range) {
    const double value = std::nearbyint(settings::ReadFieldNumber(text.toStdString()));
    return static_cast<settings::Long>(std::clamp(value, range.lo, range.hi));
}

QString NumberText(long long value) {
    return QString::number(value);
}

}  // namespace orv::ui::editors
