/*
 * Reads and writes settings values in a backing store, with an app key and a section joined into
 * one key path. Every typed getter goes through RegReadString. It either asks the store each time
 * or, while a RememberedReads scope is open, lists each key once and answers later reads from that
 * cache. Writes and sub-key deletes drop the cache. While an OwnWrites scope is open, each
 * successful write to the current user's hive records its trimmed text under the case-folded key
 * and name, and WroteItself compares stored text against that record. The file also turns stored
 * text into on/off switches and builds the messages shown when a save is refused.
 */
#include "settings/registry.h"

#include "platform/store_paths.h"
#include "settings/general_rows.h"
#include "settings/number_text.h"

namespace orv::settings {
namespace {

// The default is handed to the store read as text, so a missing value parses back to def itself.
template <typename Int>
Int readInteger(Registry& registry, std::string_view section, std::string_view name, Int def, Integer hive,
                std::string_view appKey) {
    // A number outside the reader's width is as unusable as a non-numeric text.
    return ParseWholeSettingNumber<Int>(
               registry.GetSettingString(section, name, SettingValue(def), hive, appKey))
        .value_or(def);
}

}  // namespace

// Strings pass through unchanged, float and double go through the settings number formatters, and
// every other alternative goes through std::to_string.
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

// The key is the prefix, then the app key, a backslash and the section; the section may itself
// hold backslashes, as in "Universe\Galaxy3".
std::string SettingsKey(std::string_view appKey, std::string_view section) {
    std::string key(kKeyPrefix);
    key += appKey;
    key += '\\';
    key += section;
    return key;
}

namespace {

// The key and name of a value in one text, as the store compares them (ASCII case folded).
std::string valueId(std::string_view key, std::string_view name) {
    // The newline between folded key and folded name keeps key "A\B" with name "C" apart from key
    // "A" with name "B\C".
    std::string id = platform::FoldStoreName(key);
    id.append(1, '\n').append(platform::FoldStoreName(name));
    return id;
}

}  // namespace

bool Registry::RegWriteString(std::string_view section, std::string_view name, const SettingValue& value,
                              Integer hive, std::string_view appKey) {
    // Any write may change a key that was listed, so the whole read cache is dropped rather than
    // patched.
    remembered_.clear();
    const std::string text = value.text();
    const std::string key = SettingsKey(appKey, section);
    // Surrounding blanks are trimmed before storing, and the trimmed text is also what is recorded
    // as this program's own write, so WroteItself compares against the text handed to the store.
    const std::string_view stored = TrimBlanks(text);
    const bool written = store_->write(hive, key, name, stored);
    // Only successful writes to the user hive are recorded, and only while an OwnWrites scope
    // exists; a later write of the same value replaces the entry.
    if (written && ownWrites_ && hive == kHiveUser) (*ownWrites_)[valueId(key, name)] = stored;
    return written;
}

// Opening the scope starts an empty record of own writes; closing it discards the record, so
// WroteItself returns false outside any scope.
Registry::OwnWrites::OwnWrites(Registry& registry) : registry_(registry) {
    registry_.ownWrites_.emplace();
}

Registry::OwnWrites::~OwnWrites() {
    registry_.ownWrites_.reset();
}

// True only when this key and name were written in the open scope and the given text equals the
// last text written; for example, after writing "5", a stored "6" gives false.
bool Registry::WroteItself(std::string_view section, std::string_view name, std::string_view stored,
                           std::string_view appKey) const {
    if (!ownWrites_) return false;
    const auto written = ownWrites_->find(valueId(SettingsKey(appKey, section), name));
    return written != ownWrites_->end() && written->second == stored;
}

// While this scope lives, RegReadString caches reads per key; its end also empties the cache so
// that later reads go to the store again.
Registry::RememberedReads::RememberedReads(Registry& registry) : registry_(registry) {
    registry_.remembering_ = true;
}

Registry::RememberedReads::~RememberedReads() {
    registry_.remembering_ = false;
    registry_.remembered_.clear();
}

std::string Registry::RegReadString(std::string_view section, std::string_view name, const SettingValue& def,
                                    Integer hive, std::string_view appKey) {
    // Values are read whole: a long lock message must not turn into the default on reading.
    const std::string key = SettingsKey(appKey, section);
    // Outside a remembering scope every read queries the store, and a missing value yields the
    // default's text.
    if (!remembering_) {
        if (auto stored = store_->read(hive, key, name)) return *stored;
        return def.text();
    }
    // The first read from a key lists the whole key where the store can: a start reads thousands
    // of values from a few dozen keys, and one query a key costs a fraction of one a value.
    std::string id = std::to_string(hive);
    // The cache id is the hive and the folded key, so the same key in the user and machine hives
    // is cached separately.
    id.append(1, '\n').append(platform::FoldStoreName(key));
    auto known = remembered_.find(id);
    if (known == remembered_.end()) {
        known = remembered_.emplace(std::move(id), RememberedKey{}).first;
        // When the store can list the key, all its values are cached under folded names and the
        // key is marked listed; otherwise the entry starts empty and fills one value at a time.
        if (auto listed = store_->readKey(hive, key)) {
            known->second.listed = true;
            for (auto& [valueName, text] : *listed)
                known->second.values.emplace(platform::FoldStoreName(valueName), std::move(text));
        }
    }
    RememberedKey& remembered = known->second;
    std::string folded = platform::FoldStoreName(name);
    auto found = remembered.values.find(folded);
    if (found == remembered.values.end()) {
        // A listed key holds every value it had when read, so a name absent from it is missing and
        // needs no store query.
        if (remembered.listed) return def.text();
        // For an unlisted key, the store's answer is cached even when it is empty, so a missing
        // value is queried only once per scope.
        found = remembered.values.emplace(std::move(folded), store_->read(hive, key, name)).first;
    }
    if (found->second) return *found->second;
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

// Blanks, control characters and DEL are cut from both ends before parsing; any number other than
// 0 is on, so " 2 " reads on and "0" off, while text that does not parse gives no reading.
std::optional<bool> SwitchReading(std::string_view stored) {
    const auto isBlankOrControl = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code <= ' ' || code == 0x7F;
    };
    while (!stored.empty() && isBlankOrControl(stored.front())) stored.remove_prefix(1);
    while (!stored.empty() && isBlankOrControl(stored.back())) stored.remove_suffix(1);
    const auto number = ParseSettingNumber(stored);
    if (!number) return std::nullopt;
    return *number != 0;
}

bool SwitchIsOn(std::string_view stored, bool def) {
    return SwitchReading(stored).value_or(def);
}

bool Registry::GetSettingSwitch(std::string_view section, std::string_view name, bool def, Integer hive,
                                std::string_view appKey) {
    // The default goes to the read as 1 or 0, so a missing value reads back as def; stored text
    // that does not parse also falls back to def.
    return SwitchIsOn(
        GetSettingString(section, name, SettingValue(static_cast<Integer>(def ? 1 : 0)), hive, appKey), def);
}

Single Registry::GetSettingSingle(std::string_view section, std::string_view name, Single def, Integer hive,
                                  std::string_view appKey) {
    // A number beyond the single range is as unusable as a non-numeric text.
    return ParseSingleSettingNumber(RegReadString(section, name, SettingValue(def), hive, appKey))
        .value_or(def);
}

// Returns 0 when the store reports the deletion done and 2 otherwise; the cache is cleared first
// either way, because the sub-key's values may be gone.
Long Registry::RegDeleteSubKey(std::string_view appKey, std::string_view section, std::string_view subKey,
                               Integer hive) {
    constexpr Long kSuccess = 0;
    constexpr Long kFileNotFound = 2;
    remembered_.clear();
    return store_->deleteSubKey(hive, SettingsKey(appKey, section), subKey) ? kSuccess : kFileNotFound;
}

bool Registry::TestRegistryWritable() {
    const bool written = RegWriteString("General", kWriteTestValue, Integer{1}, kHiveUser, kAppKey);
    // Read back from the store itself: a "1" left by an earlier test must not hide a store that has
    // become read-only since, which is why the write's own result counts too.
    if (written && GetSettingInt("General", kWriteTestValue, 0, kHiveUser, kAppKey) == 1) return true;
    // Without a message sink, the failure is reported only through the false result.
    if (messages_) {
        // A store that is busy is not read-only: the other program's lock is named instead.
        messages_->Show(WriteRefusedMessage(), "Orrivane", MessageIcon::Exclamation, MessageButtons::Ok);
    }
    return false;
}

// The text depends on the store's last failure: a refusal with a known cause names that cause, a
// busy store gets the in-use text, and anything else gets the general text below.
void Registry::ShowSaveFailed() {
    if (!messages_) return;
    if (store_->lastFailure() == platform::StoreFailure::Refused &&
        store_->lastRefusal().cause != platform::RefusalCause::Unknown) {
        messages_->Show(WriteRefusedMessage("The Property settings could not be saved. None of the save was "
                                            "kept; your settings are as they were before."),
                        "Orrivane", MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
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

// Each message is the cause, a blank line, the consequence and then the advice, with the refusal
// path on a line of its own inside the cause; an unknown cause falls through to the generic texts
// at the end.
std::string StoreRefusalMessage(const platform::StoreRefusal& refusal, std::string_view consequence,
                                RefusalReader reader) {
    using platform::RefusalCause;
    const std::string path = "\r\n" + refusal.path + "\r\n";
    const auto message = [&](const std::string& cause, std::string_view advice) {
        return cause + "\r\n\r\n" + std::string(consequence) + "\r\n" + std::string(advice);
    };
    switch (refusal.cause) {
        case RefusalCause::NoHomeFolder:
            if (!refusal.path.empty())
                return message(
                    "The home folder" + path + "does not exist, so there is nowhere to keep the settings.",
                    "Start Orrivane with HOME set to your home folder, or set XDG_CONFIG_HOME to a "
                    "folder.");
            return message(
                "There is no usable home folder to keep the settings in: HOME is not set to an "
                "absolute folder, and neither is XDG_CONFIG_HOME.",
                "Start Orrivane with HOME set to your home folder.");
        case RefusalCause::NotAFolder:
            return message("The settings cannot be stored because" + path + "is a file, not a folder.",
                           "Move or rename that file, or set XDG_CONFIG_HOME to a folder.");
        case RefusalCause::ReadOnlyFileSystem:
            return message(
                "The settings folder" + path + "is on a read-only file system.",
                "Mount that file system writable, or set XDG_CONFIG_HOME to a folder on a writable one.");
        case RefusalCause::DiskFull:
            // The saver gets no advice to save again.
            return message("The disk that holds" + path + "is full.",
                           reader == RefusalReader::Saver ? "Free some space on it."
                                                          : "Free some space on it, then save again.");
        case RefusalCause::NoPermission:
            // The trailing line break is cut from the path here, because the sentence ends with
            // the path.
            return message(
                "The settings store is read-only: you may not write to" + path.substr(0, path.size() - 2),
                "You must change the permissions of that file or folder so that programs \r\n"
                "can write to it.  See your System Administrator for assistance.");
        case RefusalCause::NotReadable:
            return message("You may not read the settings file" + path +
                               "so the settings can be neither read nor stored there.",
                           "You must change the permissions of that file so that you can read and write "
                           "it.  See your System Administrator for assistance.");
        case RefusalCause::Damaged:
            return message(
                "The settings file" + path + "is damaged.",
                "Close every Orrivane window and start Orrivane again: a damaged settings file is then "
                "kept beside and what it still holds is copied into a new one. A file that holds no "
                "settings at all is left alone; move it away.");
        case RefusalCause::NotAFile:
            return message("The settings file" + path + "is " + platform::WhatIsNotAFile(refusal.path) +
                               ", so the settings can be neither read nor stored there.",
                           "Move it away, or set XDG_CONFIG_HOME to another folder.");
        case RefusalCause::Unknown:
            break;
    }
    // With no path and the standard not-saved consequence, the fixed read-only text is used;
    // otherwise the text names the path when there is one.
    if (refusal.path.empty() && consequence == kSettingsNotSaved)
        return std::string(kRegistryReadOnlyMessage);
    if (refusal.path.empty())
        return "The settings store could not be written.\r\n\r\n" + std::string(consequence);
    return "The settings file" + path + "could not be written.\r\n\r\n" + std::string(consequence);
}

}  // namespace orv::settings
