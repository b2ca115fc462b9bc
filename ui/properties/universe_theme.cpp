/*
 * Fills the universe page from one comma-separated profile string, routing each column by its
 * position through a fixed table. LoadUniverseTheme walks the table in order, fetches the matching
 * field and sends it, by the entry's target, to a text box, the profile selection, a check box or
 * the tour text, or drops it.
 */
#include "ui/properties/universe_theme.h"

#include <array>
#include <optional>
#include <string>

#include "settings/number_text.h"
#include "settings/value_helpers.h"

namespace orv::ui::properties {
namespace {

using settings::UniverseCheckBox;

enum class Target { Box, Profile, Check, Skip, Tour };

struct Column {
    Target target;
    int index;  // the box, or the UniverseCheckBox
};

// Stores a check box enum as an int so Check entries share the index field with box numbers.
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

}  // namespace

void LoadUniverseTheme(settings::UniversePage& page, std::string_view profile) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        // Entry c reads field c, so an entry's position is its field number; for example entry 10
        // reads the eleventh field into the profile selection.
        const std::string field = settings::GetCsvField(profile, static_cast<settings::Integer>(c));
        const Column& col = kColumns[c];
        switch (col.target) {
            case Target::Box:
                page.SetUniText(col.index, field);
                break;
            case Target::Profile:
                // A field that does not parse leaves the selection as it was instead of clearing
                // it.
                if (const auto n = settings::ParseWholeSettingNumber<settings::Integer>(field))
                    page.SetUniProfileIndex(*n);
                break;
            case Target::Check:
                if (const auto n = settings::ParseWholeSettingNumber<settings::Integer>(field))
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
