// What the advanced settings dialog edits, as data and plain rules: its six numeric fields (each
// tied to its stored value, whose range comes from the advanced-values table of the settings), the
// arrow-key step, the message as stored, and the save of the values in one batch.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/registry.h"
#include "settings/whole_settings.h"
#include "ui/help/help_topics.h"

namespace orv::ui::dialogs {

using settings::Integer;

// One numeric field: `txtAdv`(index), with `spnAdv`(index) where it has a spinner.
struct AdvancedField {
    int index;
    const settings::AdvancedValue* value;  // the stored value it edits: its name, default and range
    settings::ClampKind kind;              // how the box is clamped on leaving
    int maxLength;                         // characters the box accepts
    bool spinner;
    // OK clamps the box as its leaving would. A field OK does not clamp is clamped only as it
    // loses the focus: while it shows what it was loaded with, OK writes back the text it was
    // read in (a stored 500 the user never focused stays 500).
    bool clampedOnOk;
    help::HelpTopic helpContext;
};

// clang-format off
inline constexpr std::array<AdvancedField, 6> kAdvancedFields{{
    {0,  &settings::advanced::kTimeDelay,   settings::ClampKind::Integer, 3, true,  true,  help::kAdvancedFrameDelay},
    {1,  &settings::advanced::kFocalLength, settings::ClampKind::Single,  6, false, true,  help::kAdvancedFocalLength},
    {2,  &settings::advanced::kFontSize,    settings::ClampKind::Integer, 2, true,  true,  help::kAdvancedMessageSize},
    {3,  &settings::advanced::kFontHue,     settings::ClampKind::Integer, 3, true,  true,  help::kAdvancedMessageHue},
    {9,  &settings::advanced::kRandomMag,   settings::ClampKind::Integer, 3, true,  false, help::kAdvancedRandomMagnitude},
    {10, &settings::advanced::kRandomExp,   settings::ClampKind::Integer, 3, true,  false, help::kAdvancedRandomExponent},
}};
// clang-format on

using settings::AdvancedValueNamed;
// The field of an index, or null for an index the dialog does not have.
const AdvancedField* AdvancedFieldAt(int index);

// The range of a field, from its value's row.
inline double FieldLow(const AdvancedField& field) {
    return field.value->lo;
}
inline double FieldHigh(const AdvancedField& field) {
    return field.value->hi;
}

// The caption of a field: its label and its value's range, "Text Hue (0 - 359):". A bound shows as
// the windows write bounds (settings::BoundText); a whole bound of a decimal value with one decimal.
std::string FieldCaption(std::string_view label, const AdvancedField& field);

// The arrow keys of a field with a spinner: Up gives the lesser of the upper bound and the number
// plus the step, Down the greater of the lower bound and the number minus the step, rounded to a
// whole number (halves to even). Only the bound in the arrow's direction applies.
Integer ArrowStepValue(double number, Integer step, double lo, double hi, bool up);

// The on-screen message as it is stored from the box's text: each line break as CR LF, no blanks at
// either end, cut to the message's length.
std::string StoredMessage(const QString& boxText);
// The characters the box's text takes in the store: a line break, CR LF, counts two.
qsizetype StoredMessageLength(QStringView boxText);

// What OK writes: the text of each advanced value, by its row's position in kAdvancedValues; a
// value left empty is not written.
using AdvancedTexts = std::array<std::optional<std::string>, settings::kAdvancedValueCount>;
// The position of a row in kAdvancedValues.
std::size_t AdvancedRow(const settings::AdvancedValue& value);

// Writes the texts in one batch: all of them or, when the store refuses any, none. False when
// nothing was saved.
bool SaveAdvancedValues(settings::Registry& registry, const AdvancedTexts& texts);

}  // namespace orv::ui::dialogs
