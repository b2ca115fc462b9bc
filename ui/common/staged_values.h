// The values of the current user's settings that wait for the properties window's
// "&Accept Settings", and the store through which the template transfers read and write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store.h"
#include "settings/registry.h"
#include "settings/whole_settings.h"

namespace orv::ui {

// Values of the current user's settings that wait for the properties window's "&Accept Settings":
// an imported template's or a factory reset's advanced values, which would otherwise take effect at
// once and outlive a Cancel. The window stores them with its save, in the same batch
// (SaveSettingsAndStagedValues, ui/common/accept_save.h), and forgets them when it closes without
// saving (DropStagedValues); the template transfers read them over the store (StagingStore).
using StagedValues = settings::HeldValues;

// A store over the session's settings that keeps every write to the current user's branch in a
// StagedValues map and reads that map before the settings. Batches stage all or nothing.
class StagingStore final : public platform::Store {
public:
    StagingStore(settings::Registry& settings, StagedValues& staged)
        : settings_(&settings), staged_(&staged) {}

    std::optional<std::string> read(int hive, std::string_view key, std::string_view name) override;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override;
    // Deleting is not something a transfer does, and a staged delete could not be shown to the
    // other windows: refused.
    bool deleteSubKey(int hive, std::string_view key, std::string_view sub) override;
    bool begin(int hive) override;
    bool commit(int hive) override;
    void rollback(int hive) override;

private:
    settings::Registry* settings_;
    StagedValues* staged_;
    StagedValues saved_;
    int depth_ = 0;
};

}  // namespace orv::ui
