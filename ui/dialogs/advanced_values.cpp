/*
 * Finds the dialog's fields by their index, builds their range captions, works out the arrow-key
 * step, converts the message box's text to its stored form and writes all advanced values in one
 * store batch. The field data sits in kAdvancedFields; the saved texts are indexed by a value's
 * position in kAdvancedValues, which AdvancedRow gives.
 */
#include "ui/dialogs/advanced_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "settings/galaxy_type_fields.h"
#include "shell/forms/field_controls.h"

namespace orv::ui::dialogs {

// A linear search by the field's own index, not its array position: the indices jump from 3 to 9,
// so kAdvancedFields[4] is field 9.
const AdvancedField* AdvancedFieldAt(int index) {
    for (const AdvancedField& field : kAdvancedFields)
        if (field.index == index) return &field;
    return nullptr;
}

std::string FieldCaption(std::string_view label, const AdvancedField& field) {
    const auto bound = [&field](double value) {
        const bool decimal = field.value->kind == settings::AdvancedKind::Decimal;
        // Only a whole bound of a decimal value is asked for with one decimal; a bound such as 2.5
        // is passed with 0.
        return settings::BoundText(value, decimal && std::floor(value) == value ? 1 : 0);
    };
    return std::string(label) + " (" + bound(FieldLow(field)) + " - " + bound(FieldHigh(field)) + "):";
}

Integer ArrowStepValue(double number, Integer step, double lo, double hi, bool up) {
    // nearbyint rounds halves to even under the default rounding mode: 2.5 plus a step of 1 gives
    // 3.5 and then 4, while 2.5 minus 1 gives 1.5 and then 2.
    double next = std::nearbyint(up ? number + step : number - step);
    // Only the bound in the arrow's direction applies, so Up on a number below lo does not raise
    // it to lo.
    next = up ? std::min(next, hi) : std::max(next, lo);
    // The boxes hold at most three digits, so the result always fits; saturate all the same.
    return static_cast<Integer>(std::clamp(next, -32768.0, 32767.0));
}

std::string StoredMessage(const QString& boxText) {
    QString text = boxText;
    // Each line break becomes CR LF, matching the two characters StoredMessageLength counts for
    // it.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return settings::LockMessageText(text.toStdString());
}

qsizetype StoredMessageLength(QStringView boxText) {
    return shell::forms::CharacterCount(boxText) + boxText.count(u'\n');
}

std::size_t AdvancedRow(const settings::AdvancedValue& value) {
    // A pointer difference: value must be an element of kAdvancedValues itself, not a copy, or the
    // row is meaningless.
    return static_cast<std::size_t>(&value - settings::kAdvancedValues.data());
}

bool SaveAdvancedValues(settings::Registry& registry, const AdvancedTexts& texts) {
    platform::StoreTransaction batch = registry.Transaction();
    if (!batch.isOpen()) return false;
    for (const settings::AdvancedValue& value : settings::kAdvancedValues)
        if (const auto& text = texts[AdvancedRow(value)];
            text && !registry.RegWriteString(settings::kAdvancedSection, value.name, *text))
            return false;
    return batch.commit();
}

}  // namespace orv::ui::dialogs
