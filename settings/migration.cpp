/*
 * Copies the machine-wide settings into the current user's branch inside one user transaction,
 * when the machine-wide marker is present and the user's is absent. Plain values pass through
 * CopySettingToCurrentUser as text. Galaxy types and composites are loaded from the machine-wide
 * branch into the tables and saved again. The marker is written last, then the batch is committed.
 */
#include "settings/migration.h"

#include "settings/advanced_values.h"
#include "settings/record_persistence.h"
#include "settings/universe_values.h"
#include "settings/whole_settings.h"

namespace orv::settings {
namespace {

// GetSettingInt returns this default when the marker row is absent, so comparing with it tests
// whether a marker exists.
constexpr Integer kNoMarker = -1;
constexpr std::string_view kMainPlacementSection = "General\\Main";

bool copyValues(Registry& registry) {
    // ok short-circuits: once one copy fails, the later copies are not attempted and commit is
    // never reached.
    bool ok = CopySettingToCurrentUser(registry, kMainPlacementSection, "WindowState", Integer{0});
    ok = ok && CopySettingToCurrentUser(registry, kMainPlacementSection, "WindowSize", "");
    for (const AdvancedValue& value : kAdvancedValues)
        if (value.migrated)
            ok = ok && CopySettingToCurrentUser(registry, kAdvancedSection, value.name, value.def);
    for (const UniverseValue& row : kUniverseValues)
        ok = ok && CopySettingToCurrentUser(registry, kUniverseSection, row.name, row.def);
    return ok;
}

}  // namespace

bool CopySettingToCurrentUser(Registry& registry, std::string_view section, std::string_view name,
                              const SettingValue& def) {
    // The machine-wide value is read as text, with def as fallback, and written as it is to the
    // user hive, so it is never parsed here.
    return registry.RegWriteString(section, name, registry.GetSettingString(section, name, def, kHiveMachine),
                                   kHiveUser);
}

MigrationResult MigrateSettingsToCurrentUser(Registry& registry, SettingsTables& tables) {
    if (registry.GetSettingInt(kGeneralSection, kSettingsMarker, kNoMarker, kHiveMachine) == kNoMarker ||
        registry.GetSettingInt(kGeneralSection, kSettingsMarker, kNoMarker, kHiveUser) != kNoMarker)
        return MigrationResult::NotNeeded;

    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return MigrationResult::Failed;
    bool ok = copyValues(registry);
    // The loads report nothing; what they put into tables is what the saves below write to the
    // user branch.
    LoadAllGalaxyTypes(registry, tables, kHiveMachine);
    LoadAllComposites(registry, tables, kHiveMachine);
    ok = ok && SaveAllGalaxyTypes(registry, tables) && SaveAllComposites(registry, tables);
    // The marker comes last, inside the same batch: without it the copy counts as not done.
    ok = ok && registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue, kHiveUser);
    // Because of the short-circuit, commit runs only when every earlier step succeeded.
    return ok && batch.commit() ? MigrationResult::Copied : MigrationResult::Failed;
}

}  // namespace orv::settings
