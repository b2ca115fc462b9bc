/*
 * Converts one comma-separated column of a factory preset into an integer, long or float field,
 * leaving the field unchanged when the column is not a usable number. Whole-number targets go
 * through TryNearest for their type, which may refuse the value; float targets must fit the float
 * range. A separate scanner measures the number a column starts with, so that trailing text can be
 * ignored.
 */
#include "settings/factory_columns.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

std::optional<double> ColumnNumber(std::string_view preset, Integer column) {
    return ParseSettingNumber(GetCsvField(preset, column));
}

// Shared by the Integer and Long overloads. The target is written only after both the parse and
// the conversion succeed, so a failing column leaves it as it was.
template <typename Int>
bool ReadWholeColumn(std::string_view preset, Integer column, Int& target) {
    const auto number = ColumnNumber(preset, column);
    if (!number) return false;
    const auto value = TryNearest<Int>(*number);
    if (!value) return false;
    target = *value;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the number at the start of text (after its leading blanks), 0 when there is none.
std::size_t LeadingNumberLength(std::string_view text) {
    std::size_t i = 0;
    // An optional sign comes first, then digits before and after one point. A lone sign or point
    // counts no digits and gives 0; for example, "-.5x" gives 3.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it: "2e" is the number 2 followed by a letter.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < text.size() && IsDigit(text[j])) ++j;
        // For example, "2e5" gives 3 and "2e+" gives 1.
        if (j > expStart) i = j;
    }
    return i;
}

}  // namespace

bool ReadPresetColumn(std::string_view preset, Integer column, Integer& target) {
    return ReadWholeColumn(preset, column, target);
}

bool ReadPresetColumn(std::string_view preset, Integer column, Long& target) {
    return ReadWholeColumn(preset, column, target);
}

bool ReadPresetColumn(std::string_view preset, Integer column, Single& target) {
    const auto number = ColumnNumber(preset, column);
    // A value larger in size than the largest float is refused rather than cast.
    if (!number || std::fabs(*number) > std::numeric_limits<Single>::max()) return false;
    target = static_cast<Single>(*number);
    return true;
}

double PresetColumnLeadingNumber(std::string_view preset, Integer column) {
    const std::string field = GetCsvField(preset, column);  // already without outer blanks
    // Only the measured prefix is parsed, so "3 atoms" parses "3".
    const std::size_t length = LeadingNumberLength(field);
    if (length == 0) return 0;
    return ParseSettingNumber(std::string_view(field).substr(0, length)).value_or(0);
}

}  // namespace orv::settings
