/*
 * Builds once a set of every row the program writes, each held as its section and value name
 * folded, and answers whether a stored key and name is one of those rows. The set is filled from
 * the same tables and constants the writers walk. IsProgramSettingRow first strips the program's
 * own key prefix, compared folded, so the set holds sections relative to that key. A key outside
 * that prefix is never a known row.
 */
#include "settings/known_rows.h"

#include <string>
#include <unordered_set>

#include "platform/store.h"
#include "settings/galaxy_type_fields.h"
#include "settings/general_rows.h"
#include "settings/record_persistence_table.h"
#include "settings/registry.h"
#include "settings/universe_values.h"
#include "settings/whole_settings.h"

namespace orv::settings {
namespace {

// A row as the set holds it: section and name folded as the store compares them, a line feed
// between (no key or name holds one).
std::string rowId(std::string_view section, std::string_view name) {
    return platform::FoldStoreName(section) + '\n' + platform::FoldStoreName(name);
}

std::unordered_set<std::string> buildKnownRows() {
    std::unordered_set<std::string> rows;
    const auto add = [&](std::string_view section, std::string_view name) {
        rows.insert(rowId(section, name));
    };
    for (int i = 0; i < kUserGalaxyTypes; ++i) {
        const std::string section = GalaxyTypeSection(i);
        for (const GalaxyTypeField& row : GalaxyTypeValues()) add(section, row.name);
        // Each galaxy type keeps its attractor points and atoms in a sub-section named section,
        // backslash, subKey, which holds the centre names and one slot name per slot,
        // kIfsPointCount and kAtomCount of them.
        for (const auto& [names, slots] :
             {std::pair{kIfsNames, kIfsPointCount}, std::pair{kAtomNames, kAtomCount}}) {
            const std::string sub = section + '\\' + std::string(names.subKey);
            for (const std::string_view centre : names.center) add(sub, centre);
            for (int slot = 0; slot < slots; ++slot) add(sub, names.SlotName(slot));
        }
    }
    for (int c = 0; c < kCompositeCount; ++c) {
        const std::string section = CompositeSection(c);
        for (const auto& row : CompositeValues()) add(section, row.name);
        // Member rows are numbered from 0: kCompositeMemberName followed by 0 up to
        // kCompositeMemberSlots - 1.
        for (int k = 0; k < kCompositeMemberSlots; ++k)
            add(section, std::string(kCompositeMemberName) + std::to_string(k));
    }
    for (const UniverseValue& row : kUniverseValues) add(kUniverseSection, row.name);
    for (const AdvancedValue& value : kAdvancedValues) add(kAdvancedSection, value.name);
    add(kGeneralSection, kSettingsMarker);
    add(kGeneralSection, kResetSettings);
    add(kGeneralSection, kWriteTestValue);
    add(std::string(kGeneralSection) + '\\' + std::string(kDiagnosticsTestValue), kDiagnosticsTestValue);
    add(kTemplateSection, kPathDriveValue);
    add(kTemplateSection, kPathDirValue);
    for (const std::string_view section : kWindowPlacementSections) {
        add(section, kWindowStateValue);
        add(section, kWindowSizeValue);
    }
    return rows;
}

}  // namespace

bool IsProgramSettingRow(std::string_view key, std::string_view name) {
    // Function-local statics build the set and the folded prefix on the first call only; later
    // calls only look up.
    static const std::unordered_set<std::string> known = buildKnownRows();
    static const std::string prefix = platform::FoldStoreName(SettingsKey(kAppKey, ""));
    // A key shorter than the prefix, or whose first prefix.size() characters fold to something
    // else, is not the program's, so false comes back without a lookup.
    if (key.size() < prefix.size() || platform::FoldStoreName(key.substr(0, prefix.size())) != prefix)
        return false;
    // The rest of the key after the prefix is the section rowId folds; a set holds each id once,
    // so count is 0 or 1.
    return known.count(rowId(key.substr(prefix.size()), name)) == 1;
}

}  // namespace orv::settings
