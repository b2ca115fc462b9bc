// The template import and export as the file dialog and the File menu run them: over the values
// staged in the session, so that what an import would store at once (the advanced settings) waits
// for the properties window's "&Accept Settings", and an export writes what the user sees.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store.h"
#include "settings/progress_target.h"
#include "settings/registry.h"
#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"

namespace orv::ui::editors {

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

// Imports the template at the session's TemplatePath into the properties window and the tables,
// drawing its progress on `progress` (may be null); the values it stores are added to the
// session's staged values instead. False, with nothing changed, when the file is refused.
bool ImportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress);

// Exports to the session's TemplatePath, the staged values standing in for the stored ones. False,
// with an existing file as it was, when the file could not be written whole.
bool ExportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress);

// The properties window's save: everything the page and the tables hold and the staged values, in
// one batch (settings::SaveAllSettings), after which the staged values are forgotten. False, with
// the values kept staged, the store as it was and the user told why, when the store refused it.
bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page);
// Forgets the staged values.
void DropStagedValues(UiSession& ui);

// True when the settings' import would take the file as a template. Only the file is read.
bool IsTemplateFile(const std::string& path);

// The messages of a refused import and a failed export; the export's names its cause when the
// system's error number is known (a full disk, a read-only file system, no permission).
std::string NotATemplateMessage(std::string_view path);
std::string ExportFailedMessage(std::string_view path, int error = 0);

}  // namespace orv::ui::editors
