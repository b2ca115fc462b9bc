// Whole configurations moved between template files and the system: the export of the current
// configuration, the import into the properties window for the user to review, and the apply of a
// file named on the command line straight into the store.
//
// Export and import draw their progress in 66 steps on a picture box when one is given: step i + 1
// after galaxy type i, step c + 51 after composite c.
#pragma once

#include <string>
#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/progress_target.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/whole_settings_view.h"

namespace orv::settings {

inline constexpr Integer kTemplateProgressSteps = kUserGalaxyTypes + kCompositeCount;

// Whether a text (or a file, read as the template reader reads it) is one of our templates: a
// section of its own ("Admin", "General", "Advanced", "Universe", "UniGal<n>" or "CompGal<n>")
// whose header begins a line and which holds, at the start of a line, one of the value names a
// template gives that section. Another program's settings file with a "[General]" of its own is
// none; a hand-made file of a few sections is one, and what it leaves out takes its defaults.
bool IsTemplateText(std::string_view text);
bool LooksLikeTemplate(const std::string& path);
// Why the file at `path` was not applied as a template: larger than a template may be (naming the
// limit), no readable template, or, for one that is, refused by the settings store.
std::string WhyTemplateNotApplied(const std::string& path);

// Writes the file named by tpl.TemplatePath: the product lines, the marker, the advanced values
// of the current user's store, the page's universe values (no section when the page has none of
// its controls), and every galaxy type and composite, each validated in memory first. The file is
// replaced only once it is complete. False, with the old file as it was, when anything failed.
bool ExportTemplate(Registry& registry, TemplateState& tpl, SettingsTables& tables, const UniversePage& page,
                    ProgressTarget* progress);

// Reads the file named by tpl.TemplatePath: its advanced values into the current user's store at
// once (as the file has them, trimmed), its universe values into the page, its galaxy types and
// composites into the tables (each validated), then refills the window's galaxy and composite
// lists from the tables. Nothing else reaches the store until the user accepts the window. A file
// that cannot be read, or is no template by IsTemplateText, changes nothing and gives false: read
// as a template it would give every value its default.
bool ImportTemplate(Registry& registry, TemplateState& tpl, SettingsTables& tables, WholeSettingsView& form,
                    ProgressTarget* progress);

// Stores a whole template for the current user in one batch, so that the run that follows shows
// it: the marker, the advanced values and the universe values as the file holds them (trimmed),
// and every galaxy type and composite, validated. Makes the file the current template. A file
// refused as by ImportTemplate changes nothing, the current template included, and gives false;
// so does a store that refuses the batch.
bool ApplyTemplateToRegistry(Registry& registry, TemplateState& tpl, SettingsTables& tables,
                             std::string_view file);

// The record steps of the operations above, over the template open or loaded in `tpl`.
bool WriteGalaxyTypesToTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress);
bool WriteCompositesToTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress);
void ImportGalaxyTypesFromTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress);
void ImportCompositesFromTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress);

}  // namespace orv::settings
