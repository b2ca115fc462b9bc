#include "settings/whole_settings.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/store_salvage.h"
#include "settings/factory_composites.h"
#include "settings/general_rows.h"
#include "settings/list_box_view.h"
#include "settings/number_text.h"
#include "settings/numeric.h"
#include "settings/record_persistence.h"
#include "settings/text.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"

namespace orv::settings {
namespace {

constexpr Integer kNoMarker = -1;
bool copyValues(Registry& registry) {
    bool ok = CopySettingToCurrentUser(registry, kPropertiesPlacement, kWindowStateValue, Integer{0});
    ok = ok && CopySettingToCurrentUser(registry, kPropertiesPlacement, kWindowSizeValue, "");
    for (const AdvancedValue& value : kAdvancedValues)
        if (value.migrated)
            ok = ok && CopySettingToCurrentUser(registry, kAdvancedSection, value.name, value.def);
    for (const UniverseValue& row : kUniverseValues)
        ok = ok && CopySettingToCurrentUser(registry, kUniverseSection, row.name, row.def);
    return ok;
}

// What one read of the user's branch tells: whether it holds the user's settings
// (FindStoredSettings), and without the marker the values of factory set 0 it lacks.
struct FoundSettings {
    StoredSettings stored = StoredSettings::Unreadable;
    MissingRecordValues missing;
};

// The rule of FindStoredSettings, read in one snapshot (inside a batch, the batch's own reads).
// Factory set 0 is loaded into `tables` when the marker is missing, or into tables of its own
// without `tables`.
FoundSettings findSettings(Registry& registry, const FactoryGalaxyTables& factory, SettingsTables* tables) {
    const auto snapshot = registry.ReadSnapshot(kHiveUser);
    if (registry.ReadBlocked(kHiveUser)) return {};
    // Each key is read whole, once: a fraction of the cost of its values one by one.
    const Registry::RememberedReads once(registry);
    // No stored text is this default: a missing value reads as it.
    const std::string none(1, '\0');
    const auto users = [&](std::string_view section, std::string_view name) {
        const std::string stored = registry.GetSettingString(section, name, none, kHiveUser);
        return stored != none && !registry.WroteItself(section, name, stored);
    };
    if (users(kGeneralSection, kSettingsMarker)) return {StoredSettings::Some, {}};
    std::unique_ptr<SettingsTables> own;
    if (!tables) tables = (own = std::make_unique<SettingsTables>()).get();
    FoundSettings found{StoredSettings::None, MissingFactoryValues(registry, *tables, factory, true)};
    // The welcome's record ("ResetSettings") is none of them: the properties window writes it
    // before it asks. Nor is any window's place: every window keeps it whenever it closes, saved or
    // cancelled, and no factory save, reset or copy writes over it.
    if (found.missing.differing > 0 ||
        std::any_of(kUniverseValues.begin(), kUniverseValues.end(),
                    [&](const UniverseValue& row) { return users(kUniverseSection, row.name); }) ||
        std::any_of(kAdvancedValues.begin(), kAdvancedValues.end(),
                    [&](const AdvancedValue& value) { return users(kAdvancedSection, value.name); }))
        found.stored = StoredSettings::Some;
    return found;
}

}  // namespace

std::string ReadAdvancedText(Registry& registry, const AdvancedValue& value) {
    return registry.GetSettingString(kAdvancedSection, value.name, value.def);
}

Integer ReadAdvancedInt(Registry& registry, const AdvancedValue& value) {
    return registry.GetSettingInt(kAdvancedSection, value.name,
                                  ParseWholeSettingNumber<Integer>(value.def).value_or(0));
}

Long ReadAdvancedLong(Registry& registry, const AdvancedValue& value) {
    return registry.GetSettingLong(kAdvancedSection, value.name,
                                   ParseWholeSettingNumber<Long>(value.def).value_or(0));
}

Single ReadAdvancedSingle(Registry& registry, const AdvancedValue& value) {
    return registry.GetSettingSingle(kAdvancedSection, value.name,
                                     ParseSingleSettingNumber(value.def).value_or(0));
}

bool ReadAdvancedSwitch(Registry& registry, const AdvancedValue& value) {
    return registry.GetSettingSwitch(kAdvancedSection, value.name, value.def == "1");
}

Integer ReadAdvancedIntInRange(Registry& registry, const AdvancedValue& value) {
    return ClampInt(ReadAdvancedInt(registry, value), static_cast<Integer>(value.lo),
                    static_cast<Integer>(value.hi));
}

Single ReadAdvancedSingleInRange(Registry& registry, const AdvancedValue& value) {
    return ClampSingle(ReadAdvancedSingle(registry, value), static_cast<Single>(value.lo),
                       static_cast<Single>(value.hi));
}

std::string LockMessageText(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    const std::string_view cut = FirstCharacters(trimmed, kMaxLockMessageChars);
    if (cut.size() == trimmed.size()) return std::string(trimmed);
    // The cut may end on blanks or inside a line break (CR LF split after its CR): none of them
    // starts a line of its own.
    return std::string(TrimTrailingBlanks(cut, " \r\n"));
}

void LoadUniverseAndComposites(Registry& registry, SettingsTables& tables, WholeSettingsView& form) {
    // Another program may save meanwhile: the whole load, the lists' reads included, reads one
    // snapshot of the store.
    const auto snapshot = registry.ReadSnapshot(kHiveUser);
    LoadAllGalaxyTypes(registry, tables, kHiveUser);
    // The profile list names the galaxy types: it is filled before the universe values choose
    // an entry of it.
    form.RefreshUniverseGalaxyList(false);
    ReadUniverseFromRegistry(registry, form);
    LoadAllComposites(registry, tables, kHiveUser);
    form.FillCompositeLists(true);
}

bool SaveAllSettings(Registry& registry, SettingsTables& tables, const UniversePage& page,
                     const HeldValues& held) {
    if (!registry.TestRegistryWritable()) return false;
    auto batch = registry.Transaction(kHiveUser);
    // Each step stops the save at its first failure: a failed inner batch has already rolled
    // back the whole save, and a later step would otherwise start a batch of its own.
    const bool saved =
        batch.isOpen() && registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue) &&
        WriteUniverseToRegistry(registry, page) && SaveAllGalaxyTypes(registry, tables) &&
        SaveAllComposites(registry, tables) &&
        std::all_of(held.begin(), held.end(),
                    [&](const auto& value) {
                        return registry.RegWriteString(value.first.first, value.first.second, value.second);
                    }) &&
        batch.commit();
    // The store took the test write, so the user has not been told yet why nothing was saved.
    if (!saved) registry.ShowSaveFailed();
    return saved;
}

HeldValues::iterator FindHeld(HeldValues& held, std::string_view section, std::string_view name) {
    return std::find_if(held.begin(), held.end(), [&](const auto& entry) {
        return EqualIgnoringCase(entry.first.first, section) && EqualIgnoringCase(entry.first.second, name);
    });
}

HeldValues AdvancedDefaults() {
    HeldValues defaults;
    for (const AdvancedValue& value : kAdvancedValues)
        defaults[{std::string(kAdvancedSection), std::string(value.name)}] = value.def;
    return defaults;
}

bool ResetToFactorySettings(SettingsTables& tables, const FactoryGalaxyTables& factory,
                            WholeSettingsView& form, Integer set, HeldValues& held) {
    if (set < 0 || set >= kFactorySetCount) return false;
    held = AdvancedDefaults();
    LoadFactoryComposites(tables, set);
    form.ClearUniGalaxyList();
    for (Integer i = 0; i < kUserGalaxyTypes; ++i) {
        PutAlignedListItem(form.UniGalaxyList(), factory.FactoryGalaxyNames[set][i],
                           factory.FactoryGalaxyPct[set][i], true);
        LoadFactoryGalaxyType(tables, factory, set, i);
    }
    form.SetUniGalaxyListIndex(0);
    // Entry 0 first, so that choosing theme 1 is a change even when it was chosen already.
    form.SetUniThemeIndex(0);
    form.SetUniThemeIndex(1);
    form.SetUniExtrasIndex(0);
    form.FillCompositeLists(false);
    return true;
}

bool CopySettingToCurrentUser(Registry& registry, std::string_view section, std::string_view name,
                              const SettingValue& def) {
    return registry.RegWriteString(section, name, registry.GetSettingString(section, name, def, kHiveMachine),
                                   kHiveUser);
}

platform::ExpectedRow SettingsMarkerRow() {
    return {SettingsKey(kAppKey, kGeneralSection), std::string(kSettingsMarker)};
}

MissingRecordValues MissingFactoryValues(Registry& registry, SettingsTables& tables,
                                         const FactoryGalaxyTables& factory, bool countDiffering) {
    LoadFactorySet(tables, factory, 0);
    return RecordValuesMissing(registry, tables, countDiffering);
}

StoredSettings FindStoredSettings(Registry& registry, const FactoryGalaxyTables& factory) {
    return findSettings(registry, factory, nullptr).stored;
}

StoredSettings FillInMissingFactoryValues(Registry& registry, SettingsTables& tables,
                                          const FactoryGalaxyTables& factory) {
    const FoundSettings found = findSettings(registry, factory, &tables);
    // The batch reads each value again and stores only what is still missing: another program may
    // have saved since.
    if (found.stored == StoredSettings::Some) StoreMissingRecordValues(registry, found.missing.values);
    return found.stored;
}

MigrationResult MigrateSettingsToCurrentUser(Registry& registry, SettingsTables& tables,
                                             const FactoryGalaxyTables& factory) {
    if (registry.GetSettingInt(kGeneralSection, kSettingsMarker, kNoMarker, kHiveMachine) == kNoMarker)
        return MigrationResult::NotNeeded;
    // A store that holds the user's settings is not opened for writing at every start.
    if (findSettings(registry, factory, &tables).stored == StoredSettings::Some)
        return MigrationResult::NotNeeded;

    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return MigrationResult::Failed;
    // Decided again under the batch's write lock: another program may have stored the user's
    // settings since the look above, or shut its reads out.
    switch (findSettings(registry, factory, &tables).stored) {
        case StoredSettings::Some:
            return MigrationResult::NotNeeded;
        case StoredSettings::Unreadable:
            return MigrationResult::Failed;
        case StoredSettings::None:
            break;
    }
    bool ok = copyValues(registry);
    LoadAllGalaxyTypes(registry, tables, kHiveMachine);
    LoadAllComposites(registry, tables, kHiveMachine);
    ok = ok && SaveAllGalaxyTypes(registry, tables) && SaveAllComposites(registry, tables);
    // The marker comes last, inside the same batch: without it the copy counts as not done.
    ok = ok && registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue, kHiveUser);
    return ok && batch.commit() ? MigrationResult::Copied : MigrationResult::Failed;
}

}  // namespace orv::settings
