#include "settings/registry.h"

#include "settings/number_text.h"

namespace orv::settings {
namespace {

template <typename Int>
Int readInteger(Registry& registry, std::string_view section, std::string_view name, Int def, Integer hive,
                std::string_view appKey) {
    // A number outside the reader's width is as unusable as a non-numeric text.
    return ParseWholeSettingNumber<Int>(
               registry.GetSettingString(section, name, SettingValue(def), hive, appKey))
        .value_or(def);
}

}  // namespace

std::string SettingValue::text() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, float>)
                return FormatSingle(v);
            else if constexpr (std::is_same_v<T, double>)
                return FormatDouble(v);
            else
                return std::to_string(v);
        },
        value_);
}

std::string SettingsKey(std::string_view appKey, std::string_view section) {
    std::string key(kKeyPrefix);
    key += appKey;
    key += '\\';
    key += section;
    return key;
}

bool Registry::RegWriteString(std::string_view section, std::string_view name, const SettingValue& value,
                              Integer hive, std::string_view appKey) {
    const std::string text = value.text();
    return store_->write(hive, SettingsKey(appKey, section), name, TrimBlanks(text));
}

std::string Registry::RegReadString(std::string_view section, std::string_view name, const SettingValue& def,
                                    Integer hive, std::string_view appKey) {
    // Values are read whole: a long lock message must not turn into the default on reading.
    if (auto stored = store_->read(hive, SettingsKey(appKey, section), name)) return *stored;
    return def.text();
}

std::string Registry::GetSettingString(std::string_view section, std::string_view name,
                                       const SettingValue& def, Integer hive, std::string_view appKey) {
    return RegReadString(section, name, def, hive, appKey);
}

Integer Registry::GetSettingInt(std::string_view section, std::string_view name, Integer def, Integer hive,
                                std::string_view appKey) {
    return readInteger<Integer>(*this, section, name, def, hive, appKey);
}

Long Registry::GetSettingLong(std::string_view section, std::string_view name, Long def, Integer hive,
                              std::string_view appKey) {
    return readInteger<Long>(*this, section, name, def, hive, appKey);
}

Single Registry::GetSettingSingle(std::string_view section, std::string_view name, Single def, Integer hive,
                                  std::string_view appKey) {
    // A number beyond the single range is as unusable as a non-numeric text.
    return ParseSingleSettingNumber(RegReadString(section, name, SettingValue(def), hive, appKey))
        .value_or(def);
}

Long Registry::RegDeleteSubKey(std::string_view appKey, std::string_view section, std::string_view subKey,
                               Integer hive) {
    constexpr Long kSuccess = 0;
    constexpr Long kFileNotFound = 2;
    return store_->deleteSubKey(hive, SettingsKey(appKey, section), subKey) ? kSuccess : kFileNotFound;
}

bool Registry::TestRegistryWritable() {
    const bool written = RegWriteString("General", "TestRegWrite", Integer{1}, kHiveUser, kAppKey);
    // Read back from the store itself: a "1" left by an earlier test must not hide a store that has
    // become read-only since, which is why the write's own result counts too.
    if (written && GetSettingInt("General", "TestRegWrite", 0, kHiveUser, kAppKey) == 1) return true;
    if (messages_) {
        // A store that is busy is not read-only: the other program's lock is named instead.
        messages_->Show(WriteRefusedMessage(), "Orrivane", MessageIcon::Exclamation, MessageButtons::Ok);
    }
    return false;
}

void Registry::ShowSaveFailed() {
    if (!messages_) return;
    if (store_->lastFailure() == platform::StoreFailure::InUse) {
        messages_->Show(kStoreInUseMessage, "Orrivane", MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    messages_->Show(
        "The Property settings could not be saved.\r\n"
        "\r\n"
        "The settings store refused the save part way, so none of it was kept.\r\n"
        "Your settings are as they were before.",
        "Orrivane", MessageIcon::Exclamation, MessageButtons::Ok);
}

}  // namespace orv::settings
