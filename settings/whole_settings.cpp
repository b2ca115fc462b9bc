#include "settings/whole_settings.h"

#include "settings/advanced_values.h"
#include "settings/factory_composites.h"
#include "settings/list_box_view.h"
#include "settings/record_persistence.h"
#include "settings/universe_values.h"
#include "settings/value_helpers.h"

namespace orv::settings {

void LoadUniverseAndComposites(Registry& registry, SettingsTables& tables, PropertiesForm& form) {
    ReadUniverseFromRegistry(registry, form);
    LoadAllComposites(registry, tables, kHiveUser);
    form.FillCompositeLists(true);
}

bool SaveAllSettings(Registry& registry, SettingsTables& tables, const UniversePage& page) {
    if (!registry.TestRegistryWritable()) return false;
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    // Each step stops the save at its first failure: a failed inner batch has already rolled
    // back the whole save, and a later step would otherwise start a batch of its own.
    const bool saved = registry.RegWriteString(kGeneralSection, kSettingsMarker, kSettingsMarkerValue) &&
                       WriteUniverseToRegistry(registry, page) && SaveAllGalaxyTypes(registry, tables) &&
                       SaveAllComposites(registry, tables);
    return saved && batch.commit();
}

bool WriteAdvancedDefaults(Registry& registry) {
    auto batch = registry.Transaction(kHiveUser);
    if (!batch.isOpen()) return false;
    bool ok = true;
    for (const AdvancedValue& value : kAdvancedValues)
        ok = ok && registry.RegWriteString(kAdvancedSection, value.name, value.def);
    return ok && batch.commit();
}

bool ResetToFactorySettings(Registry& registry, SettingsTables& tables, const FactoryGalaxyTables& factory,
                            PropertiesForm& form, Integer set) {
    if (set < 0 || set >= kFactorySetCount) return false;
    const bool stored = WriteAdvancedDefaults(registry);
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
    return stored;
}

}  // namespace orv::settings
