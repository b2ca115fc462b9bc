/*
 * Turns one factory galaxy preset line into an ordered list of page writes and copies the preset's
 * structure blocks into a record. Every value comes from a numbered CSV column. Box writes keep
 * the column's text untouched, while selection and check writes need a whole number and are
 * dropped otherwise. Only the nebula style reads boxes 3 to 6 and the tilt box 93 from a second
 * column set. ApplyThemeStructure touches only the record and never the writes.
 */
#include "ui/properties/galaxy_themes.h"

#include "settings/factory_galaxy_types.h"
#include "settings/number_text.h"
#include "settings/value_helpers.h"
#include "ui/properties/galaxy_binding.h"

namespace orv::ui::properties {

namespace {

using Target = ThemeWrite::Target;

std::string Column(std::string_view preset, int column) {
    return settings::GetCsvField(preset, static_cast<Integer>(column));
}

void AddBox(std::vector<ThemeWrite>& writes, std::string_view preset, Target target, int box, int column) {
    writes.push_back({target, box, Column(preset, column), 0});
}

// A column that does not parse as a whole number adds no write, so that control keeps its current
// value. Value writes carry index -1 and no text.
void AddValue(std::vector<ThemeWrite>& writes, std::string_view preset, Target target, int column) {
    if (const auto value = settings::ParseWholeSettingNumber<Integer>(Column(preset, column)))
        writes.push_back({target, -1, {}, *value});
}

}  // namespace

// No range check: any whole number is returned, and the caller decides what a style outside 0 to 9
// means.
std::optional<int> GalaxyThemeStyle(std::string_view preset) {
    const auto style = settings::ParseWholeSettingNumber<Integer>(Column(preset, 3));
    return style ? std::optional<int>(*style) : std::nullopt;
}

std::vector<ThemeWrite> GalaxyThemeWrites(std::string_view preset) {
    std::vector<ThemeWrite> writes;
    // A preset with no whole-number style yields an empty optional, which never equals the nebula
    // constant, so it reads the standard columns.
    const bool nebula = GalaxyThemeStyle(preset) == settings::kStyleNebula;
    for (int box = 0; box <= 2; ++box) AddBox(writes, preset, Target::Galaxy, box, box);
    AddValue(writes, preset, Target::Style, 3);
    AddValue(writes, preset, Target::Plane, 4);
    // Nebula presets read boxes 3 to 6 from columns 50 to 53, others from columns 5 to 8. Box 93
    // below follows the same split, with column 54 against 13.
    for (int i = 0; i < 4; ++i) AddBox(writes, preset, Target::Galaxy, 3 + i, (nebula ? 50 : 5) + i);
    AddBox(writes, preset, Target::Galaxy, 7, 9);
    AddBox(writes, preset, Target::Galaxy, 8, 57);
    AddBox(writes, preset, Target::Galaxy, 9, 58);
    for (int i = 0; i < 3; ++i) AddBox(writes, preset, Target::Galaxy, 90 + i, 10 + i);
    AddBox(writes, preset, Target::Galaxy, 93, nebula ? 54 : 13);
    for (int i = 0; i < 3; ++i) AddBox(writes, preset, Target::Galaxy, 94 + i, 14 + i);
    AddValue(writes, preset, Target::Closed, 55);
    AddValue(writes, preset, Target::AdvHues, 56);
    AddValue(writes, preset, Target::Color, 17);
    AddValue(writes, preset, Target::Profile, 18);
    for (int i = 0; i < 3; ++i) AddBox(writes, preset, Target::Galaxy, 10 + i, 19 + i);
    for (int i = 0; i < 3; ++i) AddBox(writes, preset, Target::Galaxy, 20 + i, 22 + i);
    for (int i = 0; i < 6; ++i) AddBox(writes, preset, Target::Galaxy, 30 + i, 25 + i);
    AddValue(writes, preset, Target::Pulsar, 31);
    // The ten comet boxes, 40 to 49 from columns 35 to 44, include the three hue boxes of the
    // comet group.
    for (int i = 0; i < 10; ++i) AddBox(writes, preset, Target::Galaxy, 40 + i, 35 + i);
    for (int i = 0; i < 5; ++i) AddBox(writes, preset, Target::PixHue, i, 45 + i);
    return writes;
}

void ApplyThemeStructure(settings::GalaxyType& record, std::string_view preset) {
    // The factory loader reads the blocks exactly as a theme must (counts emptied, the style's
    // block read with its count bounded by the slots); it runs on a copy so that only the two
    // blocks reach the record.
    settings::GalaxyType scratch = record;
    settings::LoadGalaxyTypePreset(scratch, preset);
    record.Ifs = scratch.Ifs;
    record.Molecule = scratch.Molecule;
}

}  // namespace orv::ui::properties
