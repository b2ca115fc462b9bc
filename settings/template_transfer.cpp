#include "settings/template_transfer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

#include "settings/galaxy_type_fields.h"
#include "settings/record_persistence.h"
#include "settings/record_persistence_table.h"
#include "settings/universe_values.h"
#include "settings/validation.h"
#include "settings/value_helpers.h"
#include "settings/whole_settings.h"

namespace orv::settings {
namespace {

constexpr std::string_view kAdminSection = "Admin";
constexpr std::string_view kProductName = "Orrivane";
constexpr std::string_view kProductVersion = "4.1a";
constexpr std::string_view kCopyrightLine = "Copyright (C) Glimmerfold";

std::string galaxyTypeSection(int index) {
    return "UniGal" + std::to_string(index);
}

std::string compositeSection(int index) {
    return "CompGal" + std::to_string(index);
}

// The number after `prefix` in a section name such as "UniGal12", when it is below `count`.
bool isNumberedSection(std::string_view name, std::string_view prefix, int count) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    const std::string_view digits = name.substr(prefix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() && number < count &&
           (digits.size() == 1 || digits.front() != '0');
}

template <typename Rows>
bool namesAValue(const Rows& rows, std::string_view key) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.TemplateName() == key; });
}

// Whether `key` is one of the value names a template gives the section `name`.
bool isTemplateValue(std::string_view name, std::string_view key) {
    if (name == kAdminSection) return key == "Product" || key == "Version" || key == "Copyright";
    if (name == kGeneralSection) return key == kSettingsMarker;
    if (name == kAdvancedSection)
        return std::any_of(kAdvancedValues.begin(), kAdvancedValues.end(),
                           [&](const AdvancedValue& v) { return v.inTemplate && v.name == key; });
    if (name == kUniverseSection)
        return std::any_of(kUniverseValues.begin(), kUniverseValues.end(),
                           [&](const UniverseValue& v) { return v.name == key; });
    if (isNumberedSection(name, "UniGal", kUserGalaxyTypes)) return namesAValue(GalaxyTypeValues(), key);
    if (isNumberedSection(name, "CompGal", kCompositeCount))
        return namesAValue(CompositeValues(), key) || key.starts_with(kCompositeMemberTemplateName);
    return false;
}

bool holdsTemplateSection(const TemplateSections& sections) {
    for (const auto& [name, section] : sections.all()) {
        if (!section.headerStartsLine) continue;
        bool found = false;
        TemplateSections::ForEachLine(section,
                                      [&](std::string_view key, const std::optional<std::string_view>&) {
                                          found = found || isTemplateValue(name, key);
                                      });
        if (found) return true;
    }
    return false;
}

// Loads the file into the template cache when it reads as a template. A file that is missing,
// unreadable, not a regular file, too large or no template at all would read as nothing but
// defaults, so it is refused and the cache left empty.
bool loadTemplate(TemplateState& tpl, std::string_view file) {
    // The cache is not tied to a file: make sure this file is the one read.
    tpl.ClearTemplateCache();
    if (!tpl.LoadTemplateCache(file)) return false;
    if (holdsTemplateSection(tpl.Sections())) return true;
    tpl.ClearTemplateCache();
    return false;
}

// The template's advanced values, stored for the current user as the file has them (the store
// trims them) in one batch (inside the caller's batch, when there is one): an export and an import
// bring back the same texts, and whoever reads a value keeps it to its range.
bool importAdvancedValues(Registry& registry, TemplateState& tpl) {
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    bool ok = true;
    for (const AdvancedValue& value : kAdvancedValues)
        if (value.inTemplate)
            ok =
                ok && registry.RegWriteString(kAdvancedSection, value.name,
                                              tpl.ReadTemplateValue(kAdvancedSection, value.name, value.def));
    return ok && batch.commit();
}

}  // namespace

bool IsTemplateText(std::string_view text) {
    // The sections are indexed over the text as the template reader holds it: with a closing "[".
    std::string closed(text);
    closed += '[';
    return holdsTemplateSection(TemplateSections(closed));
}

bool LooksLikeTemplate(const std::string& path) {
    const auto content = ReadWholeTextFile(path, kMaxTemplateBytes);
    return content && IsTemplateText(*content);
}

std::string WhyTemplateNotApplied(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxTemplateBytes)
        return "it is larger than a template may be (at most " +
               std::to_string(kMaxTemplateBytes / (1024 * 1024)) + " MiB)";
    return LooksLikeTemplate(path) ? "the settings store refused it" : "it is no readable template";
}

bool WriteGalaxyTypesToTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress) {
    bool ok = true;
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        ValidateGalaxyType(tables.GalaxyTypes[i]);
        ok = WriteGalaxyTypeToTemplate(tpl, tables.GalaxyTypes[i], galaxyTypeSection(i)) && ok;
        DrawProgressBar(progress, static_cast<Integer>(i + 1), kTemplateProgressSteps);
    }
    return ok;
}

bool WriteCompositesToTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress) {
    bool ok = true;
    for (int c = 0; c < kCompositeCount; ++c) {
        ValidateComposite(tables.Composites[c]);
        ok = WriteCompositeToTemplate(tpl, tables.Composites[c], compositeSection(c)) && ok;
        DrawProgressBar(progress, static_cast<Integer>(c + kUserGalaxyTypes + 1), kTemplateProgressSteps);
    }
    return ok;
}

void ImportGalaxyTypesFromTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress) {
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        ReadGalaxyTypeFromTemplate(tpl, tables.GalaxyTypes[i], i, galaxyTypeSection(i));
        ValidateGalaxyType(tables.GalaxyTypes[i]);
        DrawProgressBar(progress, static_cast<Integer>(i + 1), kTemplateProgressSteps);
    }
}

void ImportCompositesFromTemplate(TemplateState& tpl, SettingsTables& tables, ProgressTarget* progress) {
    for (int c = 0; c < kCompositeCount; ++c) {
        ReadCompositeFromTemplate(tpl, tables.Composites[c], c, compositeSection(c));
        ValidateComposite(tables.Composites[c]);
        DrawProgressBar(progress, static_cast<Integer>(c + kUserGalaxyTypes + 1), kTemplateProgressSteps);
    }
}

bool ExportTemplate(Registry& registry, TemplateState& tpl, SettingsTables& tables, const UniversePage& page,
                    ProgressTarget* progress) {
    // The writer builds the new file beside the old one and renames it over the old one only when
    // it is complete, so an existing file is not deleted first: a failed export keeps it.
    bool ok = tpl.WriteTemplateValue(kAdminSection, "Product", kProductName);
    ok = tpl.WriteTemplateValue(kAdminSection, "Version", kProductVersion) && ok;
    ok = tpl.WriteTemplateValue(kAdminSection, "Copyright", kCopyrightLine) && ok;
    ok = tpl.WriteTemplateValue(kGeneralSection, kSettingsMarker, kSettingsMarkerValue) && ok;
    for (const AdvancedValue& value : kAdvancedValues)
        if (value.inTemplate)
            ok = tpl.ExportSettingToTemplate(registry, kAdvancedSection, value.name, value.def) && ok;
    ok = WriteUniverseToTemplate(tpl, page) && ok;
    ok = WriteGalaxyTypesToTemplate(tpl, tables, progress) && ok;
    ok = WriteCompositesToTemplate(tpl, tables, progress) && ok;
    return tpl.CloseTemplateOutput() && ok;
}

bool ImportTemplate(Registry& registry, TemplateState& tpl, SettingsTables& tables, WholeSettingsView& form,
                    ProgressTarget* progress) {
    if (!loadTemplate(tpl, tpl.TemplatePath)) return false;
    // The advanced values take effect at once, whatever the user does next in the window.
    importAdvancedValues(registry, tpl);
    ReadUniverseFromTemplate(tpl, form);
    ImportGalaxyTypesFromTemplate(tpl, tables, progress);
    ImportCompositesFromTemplate(tpl, tables, progress);
    form.RefreshUniverseGalaxyList(false);
    form.FillCompositeLists(false);
    tpl.ClearTemplateCache();
    return true;
}

bool ApplyTemplateToRegistry(Registry& registry, TemplateState& tpl, SettingsTables& tables,
                             std::string_view file) {
    if (!loadTemplate(tpl, file)) return false;
    tpl.TemplatePath = std::string(file);

    ImportGalaxyTypesFromTemplate(tpl, tables, nullptr);
    ImportCompositesFromTemplate(tpl, tables, nullptr);

    auto batch = registry.Transaction(kHiveUser);
    // Applying a whole template means settings exist, whatever text the file gives its marker: a
    // marker that does not read as a number would count as none and have the next run replace the
    // template with the factory set.
    bool ok =
        batch.isOpen() && registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue);
    ok = ok && importAdvancedValues(registry, tpl);
    // Universe values go in as the file holds them; every run keeps each to its range.
    for (const UniverseValue& row : kUniverseValues)
        ok = ok && registry.RegWriteString(kUniverseSection, row.name,
                                           tpl.ReadTemplateValue(kUniverseSection, row.name, row.def));
    tpl.ClearTemplateCache();
    ok = ok && SaveAllGalaxyTypes(registry, tables) && SaveAllComposites(registry, tables);
    return ok && batch.commit();
}

}  // namespace orv::settings
