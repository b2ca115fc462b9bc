// The one-time copy of settings from the machine-wide branch (hive 0) to the current user's
// (hive 1), for a user who has none of their own while the machine-wide branch has some. The
// machine-wide branch is only read.
#pragma once

#include <string_view>

#include "settings/galaxy_type.h"
#include "settings/registry.h"

namespace orv::settings {

enum class MigrationResult {
    NotNeeded,  // no machine-wide settings, or the user has settings already: nothing touched
    Copied,     // the user now has the machine-wide settings and the marker
    Failed,     // the store refused the copy; nothing was stored and the next start tries again
};

// Decided by the marker alone (see whole_settings.h). The copy takes the properties window's
// placement, nine advanced values (not the three of the randomisation), the 29 universe values and
// every galaxy type and composite (read into the tables, validated, and stored), each with its
// default where the machine-wide branch lacks it, and the marker last, all in one batch: a copy
// that stops part way stores nothing, and the next start copies again.
MigrationResult MigrateSettingsToCurrentUser(Registry& registry, SettingsTables& tables);

// Stores for the current user the machine-wide text of section/name, or def when that is absent.
bool CopySettingToCurrentUser(Registry& registry, std::string_view section, std::string_view name,
                              const SettingValue& def);

}  // namespace orv::settings
