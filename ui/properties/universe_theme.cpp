#include "ui/properties/universe_theme.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "settings/value_helpers.h"

namespace orv::ui::properties {
namespace {

using settings::UniverseCheckBox;

enum class Target { Box, Profile, Check, Skip, Tour };

struct Column {
    Target target;
    int index;  // the box, or the UniverseCheckBox
};

constexpr int Check(UniverseCheckBox box) {
    return static_cast<int>(box);
}

// clang-format off
constexpr std::array<Column, 29> kColumns{{
    {Target::Box, 0}, {Target::Box, 1}, {Target::Box, 2},
    {Target::Box, 10}, {Target::Box, 11}, {Target::Box, 12}, {Target::Box, 14},
    {Target::Box, 16}, {Target::Box, 17},
    {Target::Box, 18},
    {Target::Profile, 0},
    {Target::Box, 20}, {Target::Box, 21},
    {Target::Box, 30}, {Target::Box, 31}, {Target::Box, 32}, {Target::Box, 33},
    {Target::Check, Check(UniverseCheckBox::chkUniTour)},
    {Target::Check, Check(UniverseCheckBox::chkVisitSeq)},
    {Target::Check, Check(UniverseCheckBox::chkRotCamera)},
    {Target::Skip, 0},
    {Target::Box, 40}, {Target::Box, 41}, {Target::Box, 42}, {Target::Box, 43}, {Target::Box, 44},
    {Target::Box, 50}, {Target::Box, 51},
    {Target::Tour, 0},
}};
// clang-format on

// The column as a 16-bit whole number (a decimal fraction rounds halves to even); nothing for an
// empty or non-numeric text or one out of the 16-bit range.
std::optional<settings::Integer> WholeNumber(const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767) return std::nullopt;
    return static_cast<settings::Integer>(rounded);
}

}  // namespace

void LoadUniverseTheme(settings::UniversePage& page, std::string_view profile) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const std::string field = settings::GetCsvField(profile, static_cast<settings::Integer>(c));
        const Column& col = kColumns[c];
        switch (col.target) {
            case Target::Box:
                page.SetUniText(col.index, field);
                break;
            case Target::Profile:
                if (const auto n = WholeNumber(field)) page.SetUniProfileIndex(*n);
                break;
            case Target::Check:
                if (const auto n = WholeNumber(field))
                    page.SetCheckValue(static_cast<UniverseCheckBox>(col.index), *n != 0 ? 1 : 0);
                break;
            case Target::Tour:
                page.SetTourGalaxiesText(field);
                break;
            case Target::Skip:
                break;
        }
    }
}

}  // namespace orv::ui::properties
