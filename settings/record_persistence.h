// Galaxy types and composites moved between the settings tables and the two stores: the registry
// (below "Universe\Galaxy<i>" and "Universe\CompGal<c>") and template files (in the sections the
// template transfer names). The value names and defaults are the tables of
// record_persistence_table.h.
//
// Readers store what the store holds, within the field types and the slot counts; they do not
// validate. The whole-table loads validate each record right after reading it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/galaxy_type.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace orv::settings {

// Per record. `index` is the record's place in its table; it forms the default name. `section` is
// the section formed by the caller; the sub-blocks live in section + "\IFS" and "\ATOMIC".
void ReadGalaxyTypeFromRegistry(Registry& registry, GalaxyType& type, int index, std::string_view section,
                                Integer hive);
void ReadCompositeFromRegistry(Registry& registry, CompositeGalaxy& composite, int index,
                               std::string_view section, Integer hive);
// Write to the current user's branch; true when every value was stored.
bool WriteGalaxyTypeToRegistry(Registry& registry, const GalaxyType& type, std::string_view section);
bool WriteCompositeToRegistry(Registry& registry, const CompositeGalaxy& composite, std::string_view section);

// Read from the template loaded in `tpl`; a value that is missing takes its default, one that
// does not convert to its field's type leaves the field as it was.
void ReadGalaxyTypeFromTemplate(TemplateState& tpl, GalaxyType& type, int index, std::string_view section);
void ReadCompositeFromTemplate(TemplateState& tpl, CompositeGalaxy& composite, int index,
                               std::string_view section);
// Append to the export open in `tpl`; true when every line was written.
bool WriteGalaxyTypeToTemplate(TemplateState& tpl, const GalaxyType& type, std::string_view section);
bool WriteCompositeToTemplate(TemplateState& tpl, const CompositeGalaxy& composite, std::string_view section);

// All records, galaxy types 0 to 49 and composites 0 to 15. Loads read from the given hive
// (1 the current user, 0 the machine-wide branch) and validate each record.
void LoadAllGalaxyTypes(Registry& registry, SettingsTables& tables, Integer hive);
void LoadAllComposites(Registry& registry, SettingsTables& tables, Integer hive);
// Saves write to the current user's branch in one batch: either every value is stored or, when a
// write or the commit fails, nothing is, and the result is false. Galaxy types are validated in
// memory first; composites are written as they stand (every load validates them).
bool SaveAllGalaxyTypes(Registry& registry, SettingsTables& tables);
bool SaveAllComposites(Registry& registry, SettingsTables& tables);
// Whether the current user's branch holds every value that SaveAllGalaxyTypes and
// SaveAllComposites would write for these tables, each with the same text: saving them would change
// nothing that a load reads. Galaxy types are validated in memory first, as the save does.
bool RegistryHoldsAllRecords(Registry& registry, SettingsTables& tables);

// One value a save of the records writes: its section, its name and its text.
struct StoredRecordValue {
    std::string section, name, text;
};
struct MissingRecordValues {
    std::vector<StoredRecordValue> values;  // those the current user's branch does not hold at all
    std::size_t total = 0;                  // all that the saves write for these tables
    // Those the branch holds with another text than the saves write, but for a value this program
    // wrote itself and that still holds what it wrote (Registry::WroteItself).
    std::size_t differing = 0;
};
// The values SaveAllGalaxyTypes and SaveAllComposites would write for these tables that the current
// user's branch lacks, and how many it holds with another text, read in one snapshot, each value
// once. Galaxy types are validated in memory first.
// `differing` is counted only when asked: the saver's start needs none of it, and telling each
// value's text costs it the formatting of every number.
MissingRecordValues RecordValuesMissing(Registry& registry, SettingsTables& tables,
                                        bool countDiffering = false);
// Stores, in one batch, each of `values` that the branch still lacks; a value it holds is never
// written over. False when the store refused.
bool StoreMissingRecordValues(Registry& registry, const std::vector<StoredRecordValue>& values);

}  // namespace orv::settings
