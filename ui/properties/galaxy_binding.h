// The binding between the galaxy-type page and a `GalaxyType` record, as one table: for every
// numeric box of the page its field (and, for the five boxes whose meaning changes with the nebula
// style, the nebula field), its key filter, its typed length, its arrow step and spinner, its
// clamp kind and the name under which validation knows its range. The page's widgets and the
// property copy both read this table; nothing here knows Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings/galaxy_type.h"
#include "settings/validation.h"

namespace orv::ui::properties {

using settings::GalaxyType;
using settings::Integer;
using settings::Long;
using settings::Single;

// A field of the record with its width.
using GalaxyField = std::variant<Integer GalaxyType::*, Long GalaxyType::*, Single GalaxyType::*>;

using settings::ClampKind;

struct GalaxyBox {
    int index;              // `txtGalaxy` element
    std::string_view name;  // the field's name, as validation knows its range
    GalaxyField field;
    std::string_view nebulaName;  // empty: the same field for every style
    std::optional<GalaxyField> nebulaField;
    bool decimalKeys;  // FilterDecimalKey, else FilterDigitKey
    int length;        // most characters a user can type (boxes 3 to 6 follow the style)
    int arrowStep;     // 0: the arrow keys do nothing
    bool spinner;
    ClampKind clamp;
};

// Every `txtGalaxy` element, in index order (0 to 12, 20 to 22, 30 to 35, 40 to 49, 90 to 96).
extern const std::array<GalaxyBox, 39> kGalaxyBoxes;

// The box of an index, or null for an index the page does not have.
const GalaxyBox* FindGalaxyBox(int index);

// The pixel colour boxes `txtPixHue` 0 to 4 (red, green, blue, base, blend).
struct PixHueBox {
    std::string_view name;
    Integer GalaxyType::*field;
    int length;
};
extern const std::array<PixHueBox, 5> kPixHueBoxes;

// True when a box holds the nebula field set for that style (boxes 3 to 6 and 93 under style 4).
bool HoldsNebulaField(const GalaxyBox& box, int style);
// The field a box edits for a style, and its name.
GalaxyField BoxField(const GalaxyBox& box, int style);
std::string_view BoxFieldName(const GalaxyBox& box, int style);

// The bounds a box is clamped to under a style: the range validation gives the box's field.
settings::Range<double> BoxBounds(const GalaxyBox& box, int style);
settings::Range<double> PixHueBounds(int index);

// The typed length of a box under a style: for the style-bound boxes 3 to 6 the digits of the
// upper bound, so that every value of the range can be typed.
int BoxLength(const GalaxyBox& box, int style);

// A field's value as a box shows it: whole numbers as plain digits, singles in their shortest form
// of at most seven significant digits.
std::string FieldText(const GalaxyType& record, const GalaxyField& field);

// A single as the page shows it.
std::string SingleValueText(Single value);

// Writes a box's text into a field by the page's reading rule ("0" in front, the leading number,
// whole numbers to the nearest, halves to even). False, and the field unchanged, when the number
// does not fit the field's width.
bool WriteFieldText(GalaxyType& record, const GalaxyField& field, std::string_view text);

// The number of the digits of a non-negative whole number (at least one).
int DigitCount(long value);

}  // namespace orv::ui::properties
