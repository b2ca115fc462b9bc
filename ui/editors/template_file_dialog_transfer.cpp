#include "ui/editors/template_file_dialog_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/number_text.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"

namespace orv::ui::editors {
namespace {

// A full key, "SOFTWARE\Glimmerfold\" + application key + "\" + section, taken apart again.
struct KeyParts {
    std::string_view appKey;
    std::string_view section;
};

std::optional<KeyParts> splitKey(std::string_view key) {
    if (key.size() <= settings::kKeyPrefix.size() ||
        !settings::EqualIgnoringCase(key.substr(0, settings::kKeyPrefix.size()), settings::kKeyPrefix))
        return std::nullopt;
    const std::string_view rest = key.substr(settings::kKeyPrefix.size());
    const std::size_t slash = rest.find('\\');
    if (slash == std::string_view::npos) return std::nullopt;
    return KeyParts{rest.substr(0, slash), rest.substr(slash + 1)};
}

}  // namespace

std::optional<std::string> StagingStore::read(int hive, std::string_view key, std::string_view name) {
    const auto parts = splitKey(key);
    if (!parts) return std::nullopt;
    if (hive == settings::kHiveUser && settings::EqualIgnoringCase(parts->appKey, settings::kAppKey)) {
        const auto it = settings::FindHeld(*staged_, parts->section, name);
        if (it != staged_->end()) return it->second;
    }
    // The registry answers a missing value with the caller's default. Two different defaults both
    // coming back means the value is missing; anything else is the stored text.
    const auto hiveCode = static_cast<settings::Integer>(hive);
    const std::string first = settings_->GetSettingString(parts->section, name, "0", hiveCode, parts->appKey);
    const std::string second =
        settings_->GetSettingString(parts->section, name, "1", hiveCode, parts->appKey);
    if (first == "0" && second == "1") return std::nullopt;
    return first;
}

bool StagingStore::write(int hive, std::string_view key, std::string_view name, std::string_view value) {
    const auto parts = splitKey(key);
    if (hive != settings::kHiveUser || !parts ||
        !settings::EqualIgnoringCase(parts->appKey, settings::kAppKey))
        return false;
    const auto it = settings::FindHeld(*staged_, parts->section, name);
    if (it != staged_->end())
        it->second = value;
    else
        staged_->emplace(std::make_pair(std::string(parts->section), std::string(name)), std::string(value));
    return true;
}

bool StagingStore::deleteSubKey(int, std::string_view, std::string_view) {
    return false;
}

bool StagingStore::begin(int hive) {
    if (hive != settings::kHiveUser) return false;
    if (depth_++ == 0) saved_ = *staged_;
    return true;
}

bool StagingStore::commit(int hive) {
    if (hive != settings::kHiveUser || depth_ == 0) return false;
    --depth_;
    return true;
}

void StagingStore::rollback(int hive) {
    if (hive != settings::kHiveUser || depth_ == 0) return;
    depth_ = 0;
    *staged_ = saved_;
}

bool ImportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress) {
    // Staged into a copy first: a refused file must leave the earlier staged values alone.
    StagedValues staged = ui.staged;
    StagingStore store(ui.shell.ctx.Settings, staged);
    settings::Registry registry(store);
    if (!settings::ImportTemplate(registry, ui.shell.Template, ui.shell.ctx.Tables, view, progress))
        return false;
    ui.staged = std::move(staged);
    return true;
}

bool ExportStagedTemplate(UiSession& ui, PropertiesView& view, settings::ProgressTarget* progress) {
    // An export only reads the store; whatever it might write stays in this scratch copy.
    StagedValues staged = ui.staged;
    StagingStore store(ui.shell.ctx.Settings, staged);
    settings::Registry registry(store);
    return settings::ExportTemplate(registry, ui.shell.Template, ui.shell.ctx.Tables, view, progress);
}

bool SaveSettingsAndStagedValues(UiSession& ui, const settings::UniversePage& page) {
    if (!settings::SaveAllSettings(ui.shell.ctx.Settings, ui.shell.ctx.Tables, page, ui.staged)) return false;
    ui.staged.clear();
    return true;
}

void DropStagedValues(UiSession& ui) {
    ui.staged.clear();
}

bool IsTemplateFile(const std::string& path) {
    return settings::LooksLikeTemplate(path);
}

std::string NotATemplateMessage(std::string_view path) {
    return std::string(path) + "\r\n\r\nThis file is not a galaxy template. Nothing was loaded from it.";
}

std::string ExportFailedMessage(std::string_view path, int error) {
    std::string cause;
    switch (error) {
        case 0:
            break;
        case ENOSPC:
        case EDQUOT:
            cause = ": the disk is full";
            break;
        case EROFS:
            cause = ": the file system is read-only";
            break;
        case EACCES:
        case EPERM:
            cause = ": you do not have permission to write there";
            break;
        default:
            cause = std::string(": ") + std::strerror(error);
            break;
    }
    return std::string(path) + "\r\n\r\nThe template could not be written" + cause +
           ". A file of this name, if there was one, is unchanged.";
}

}  // namespace orv::ui::editors
