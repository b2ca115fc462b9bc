// Settings access over the store: every persistent value is a text below
// "SOFTWARE\Glimmerfold\" + application key + "\" + section, read with a caller's default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store.h"
#include "settings/galaxy_type.h"
#include "settings/message_box.h"

namespace orv::settings {

inline constexpr std::string_view kAppKey = "Nuvex_Galaxy";
inline constexpr std::string_view kKeyPrefix = "SOFTWARE\\Glimmerfold\\";
inline constexpr Integer kHiveMachine = 0;
inline constexpr Integer kHiveUser = 1;

// What the user is told when the store refuses to save settings and no cause of its own shows.
inline constexpr std::string_view kRegistryReadOnlyMessage =
    "The settings store is read-only.\r\n"
    "\r\n"
    "The Property settings cannot be saved.\r\n"
    "You must change your user permissions so that programs \r\n"
    "can write to the settings store.  See your System Administrator for assistance.";

// What a refused save means for the user, the line after the cause in a refusal message.
inline constexpr std::string_view kSettingsNotSaved = "The Property settings cannot be saved.";

// Whom a refusal is told to: the user of a window, who saves again once the cause is mended, or
// the saver's error output; the saver never saves, and its advice says nothing of a save.
enum class RefusalReader { Window, Saver };

// What the user is told when the store refused a write: the cause with its path, `consequence`,
// and what the user can do about it.
std::string StoreRefusalMessage(const platform::StoreRefusal& refusal,
                                std::string_view consequence = kSettingsNotSaved,
                                RefusalReader reader = RefusalReader::Window);

// What the user is told when another program holds the settings file while a save waits for it.
inline constexpr std::string_view kStoreInUseMessage =
    "The settings file is in use by another program, so the Property settings were not saved.\r\n"
    "\r\n"
    "Nothing you changed is lost. Please try the save again in a moment.";

// Any scalar a setting can be written or defaulted with. Numbers take their decimal text in the C
// locale; singles and doubles the shortest text that reads back to the same value.
class SettingValue {
public:
    SettingValue(const char* text) : value_(std::string(text)) {}
    SettingValue(std::string text) : value_(std::move(text)) {}
    SettingValue(std::string_view text) : value_(std::string(text)) {}
    SettingValue(std::int16_t v) : value_(v) {}
    SettingValue(std::int32_t v) : value_(v) {}
    SettingValue(float v) : value_(v) {}
    SettingValue(double v) : value_(v) {}

    std::string text() const;

private:
    std::variant<std::string, std::int16_t, std::int32_t, float, double> value_;
};

// The full key of a section: "SOFTWARE\Glimmerfold\" + appKey + "\" + section.
std::string SettingsKey(std::string_view appKey, std::string_view section);

// What a switch's stored text means to every reader of it (the engine, the host windows, every
// window's check box). The one rule: the text, without the blanks and control characters around
// it ("1\r" is "1"), is read as every stored number is read (ParseSettingNumber: a sign, decimals,
// an exponent); the switch is on when that number is not 0 and off when it is 0. So "2", "-1",
// "40000", "1e3" and a fraction such as "0.5" are on, "0", "-0" and "0.0" off, whatever the width
// of the number; a text that is no number ("", "on", "1x", "1 0") is neither. A "2" or "-1"
// another program wrote thus means on everywhere, and a window showing it checked keeps it on.
// Nothing when the text is no number.
std::optional<bool> SwitchReading(std::string_view stored);
// The switch as SwitchReading reads it, or `def` when the text is no number. Registry::
// GetSettingSwitch reads a stored one.
bool SwitchIsOn(std::string_view stored, bool def);

class Registry {
public:
    explicit Registry(platform::Store& store, MessageBoxHost* messages = nullptr)
        : store_(&store), messages_(messages) {}

    bool RegWriteString(std::string_view section, std::string_view name, const SettingValue& value,
                        Integer hive = kHiveUser, std::string_view appKey = kAppKey);
    // The public readers every caller uses: the stored text, or the default's text form; the typed
    // ones give the default for a text that is not a number of their width.
    std::string GetSettingString(std::string_view section, std::string_view name, const SettingValue& def,
                                 Integer hive = kHiveUser, std::string_view appKey = kAppKey);
    Integer GetSettingInt(std::string_view section, std::string_view name, Integer def,
                          Integer hive = kHiveUser, std::string_view appKey = kAppKey);
    Long GetSettingLong(std::string_view section, std::string_view name, Long def, Integer hive = kHiveUser,
                        std::string_view appKey = kAppKey);
    Single GetSettingSingle(std::string_view section, std::string_view name, Single def,
                            Integer hive = kHiveUser, std::string_view appKey = kAppKey);
    // A stored switch, as SwitchIsOn reads it.
    bool GetSettingSwitch(std::string_view section, std::string_view name, bool def, Integer hive = kHiveUser,
                          std::string_view appKey = kAppKey);
    Long RegDeleteSubKey(std::string_view appKey, std::string_view section, std::string_view subKey,
                         Integer hive = kHiveUser);
    // True when a test value can be written and read back. Otherwise the user is told why: the
    // store is in use by another program, or it is read-only.
    bool TestRegistryWritable();
    // Tells the user that a save they asked for failed although the store took the test write (it
    // is in use by another program, damaged, full, or taken away part way); nothing of the save
    // was stored.
    void ShowSaveFailed();
    // Why the store's last operation failed.
    platform::StoreFailure LastFailure() const { return store_->lastFailure(); }
    // What refused the store's last write when LastFailure() is Refused.
    platform::StoreRefusal LastRefusal() const { return store_->lastRefusal(); }
    // What the user is told of a write the store has just refused: that another program holds the
    // file, or what else refused it.
    std::string WriteRefusedMessage(std::string_view consequence = kSettingsNotSaved) const {
        return LastFailure() == platform::StoreFailure::InUse
                   ? std::string(kStoreInUseMessage)
                   : StoreRefusalMessage(store_->lastRefusal(), consequence);
    }

    // One atomic batch of writes to a hive (a whole save); see platform::StoreTransaction.
    platform::StoreTransaction Transaction(Integer hive = kHiveUser) {
        return platform::StoreTransaction(*store_, hive);
    }
    // One snapshot for the reads of a whole load; see platform::StoreReadScope.
    platform::StoreReadScope ReadSnapshot(Integer hive = kHiveUser) {
        return platform::StoreReadScope(*store_, hive);
    }
    // Whether the open snapshot of the hive could not start for another program's lock, so that
    // its reads give the defaults, not what the store holds.
    bool ReadBlocked(Integer hive = kHiveUser) const { return store_->readBlocked(hive); }

    // While it lives, each value is read from the store once: a second read of it is answered with
    // what the first found. For a load that follows a check of the same values inside one read
    // snapshot. A write or a deletion through the registry forgets what was read.
    class RememberedReads {
    public:
        explicit RememberedReads(Registry& registry);
        ~RememberedReads();
        RememberedReads(const RememberedReads&) = delete;
        RememberedReads& operator=(const RememberedReads&) = delete;

    private:
        Registry& registry_;
    };

    // While it lives, the registry keeps the last text this program wrote to each value of the
    // current user's branch, so that a value it wrote itself is told from one another program
    // stored (WroteItself). For a window that could not read the store and must not take its own
    // writes since for settings it failed to read.
    class OwnWrites {
    public:
        explicit OwnWrites(Registry& registry);
        ~OwnWrites();
        OwnWrites(const OwnWrites&) = delete;
        OwnWrites& operator=(const OwnWrites&) = delete;

    private:
        Registry& registry_;
    };
    // Whether `stored`, the text the current user's branch holds for section/name, is the text this
    // program last wrote there while an OwnWrites lived: a value another program changed since, or
    // one this program never wrote, is not.
    bool WroteItself(std::string_view section, std::string_view name, std::string_view stored,
                     std::string_view appKey = kAppKey) const;

private:
    // The one read of a stored text, behind GetSettingString and the typed readers.
    std::string RegReadString(std::string_view section, std::string_view name, const SettingValue& def,
                              Integer hive, std::string_view appKey);

    platform::Store* store_;
    MessageBoxHost* messages_;
    // What the store held for each key read from, by hive and key (folded), while a
    // RememberedReads lives; nothing remembered otherwise. A key the store listed whole answers
    // every name, one it could not list remembers the values read one by one.
    struct RememberedKey {
        bool listed = false;
        std::unordered_map<std::string, std::optional<std::string>> values;  // by folded name
    };
    bool remembering_ = false;
    std::unordered_map<std::string, RememberedKey> remembered_;
    // What this program wrote to the current user's branch while an OwnWrites lives, by key and
    // name (folded); nothing otherwise.
    std::optional<std::unordered_map<std::string, std::string>> ownWrites_;
};

}  // namespace orv::settings
