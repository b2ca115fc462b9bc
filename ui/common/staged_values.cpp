/*
 * Splits each key into an application key and a section after the fixed prefix. Writes to the
 * current user's branch of the program's own application key go into the staged map, and reads
 * look in that map before asking the registry. The outermost begin snapshots the map and rollback
 * restores it. Commit only counts the depth down, so staged values stay until the caller clears
 * them.
 */
#include "ui/common/staged_values.h"

#include <utility>

#include "settings/number_text.h"

namespace orv::ui {
namespace {

// A full key, "SOFTWARE\Glimmerfold\" + application key + "\" + section, taken apart again.
struct KeyParts {
    std::string_view appKey;
    std::string_view section;
};

// A key no longer than the prefix, or with no backslash after it, is rejected. Only the first
// backslash splits: prefix + "X\Y\Z" gives appKey "X" and section "Y\Z".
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
    // Any other hive or application key is refused rather than staged, and the registry is never
    // touched.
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
    // Only the outermost begin takes the snapshot, so nested batches share it.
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
    // A rollback at any depth closes every open batch and returns to that snapshot.
    depth_ = 0;
    *staged_ = saved_;
}

}  // namespace orv::ui
