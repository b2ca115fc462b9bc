#include "ui/editors/field_wiring.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "settings/number_reader.h"
#include "shell/forms/numeric_field.h"
#include "ui/help/help.h"

namespace orv::ui::editors {

namespace forms = shell::forms;

void FitCaption(QLabel& label, const QString& caption, const QFont& normal) {
    label.setText(caption);
    const auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const QString& line : caption.split(QLatin1Char('\n')))
            if (metrics.horizontalAdvance(line.trimmed()) > label.contentsRect().width()) return false;
        return true;
    };
    QFont font = normal;
    if (!fits(font)) font.setStretch(QFont::Condensed);
    while (!fits(font) && font.pointSizeF() > 6) font.setPointSizeF(font.pointSizeF() - 0.25);
    label.setFont(font);
}

TextBox* MakeNumberBox(Form& form, QWidget* parent, std::string_view name, int index, int maxLength,
                       help::HelpTopic helpContext, settings::ClampKind kind, DoubleRange range) {
    auto* box = form.create<TextBox>(name, index, parent);
    box->setMaxLength(maxLength);
    if (helpContext != help::kNoHelpTopic) help::SetHelpContext(box, helpContext);
    QObject::connect(box, &TextBox::gotFocus, box, [] { forms::SelectAllOnFocus(); });
    if (kind == forms::ClampKind::Single)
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
