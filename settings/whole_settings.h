// The settings as a whole: the marker that says settings exist, the advanced values, the
// whole-settings operations of the properties window (load the stored universe values and
// composites into it, save everything it holds, reset everything to a factory set), and the
// one-time copy of settings from the machine-wide branch (hive 0) to the current user's (hive 1).
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "settings/factory_galaxy_types.h"
#include "settings/galaxy_type.h"
#include "settings/lookup.h"
#include "settings/record_persistence.h"
#include "settings/registry.h"
#include "settings/whole_settings_view.h"

namespace orv::platform {
struct ExpectedRow;
}

namespace orv::settings {

// "AnimationType" of section "General" marks that settings exist: every full save writes it as
// "0", and a store without it counts as one that never held settings.
inline constexpr std::string_view kGeneralSection = "General";
inline constexpr std::string_view kSettingsMarker = "AnimationType";
inline constexpr Integer kSettingsMarkerValue = 0;
// The marker as the check of a store file expects it (platform::SalvageDamagedStore).
platform::ExpectedRow SettingsMarkerRow();

// --- Advanced values ---------------------------------------------------------------------------
//
// The twelve values of section "Advanced": their defaults, which of them a template carries and
// which the copy from the machine-wide branch takes, and the range each is kept to by the readers
// that keep it in range (the ...InRange readers, the advanced settings window's fields). Whatever
// a file or another program stores is stored as it stands, trimmed; the readers keep it in range.

inline constexpr std::string_view kAdvancedSection = "Advanced";

enum class AdvancedKind {
    Text,     // any text (a font name)
    Message,  // a text of at most kMaxLockMessageChars characters
    Whole,    // a whole number from lo to hi; switches are whole numbers 0 to 1
    Decimal,  // a number from lo to hi
};

struct AdvancedValue {
    std::string_view name;
    std::string_view def;
    AdvancedKind kind;
    double lo;
    double hi;
    bool inTemplate;  // templates carry it
    bool migrated;    // copied from the machine-wide branch
};

inline constexpr std::size_t kMaxLockMessageChars = 100;
inline constexpr int kAdvancedValueCount = 12;

// In the order the factory reset writes them and a template lists them.
// clang-format off
inline constexpr std::array<AdvancedValue, kAdvancedValueCount> kAdvancedValues{{
    {"Adv_TimeDelay", "40",    AdvancedKind::Whole,   0,    999, true,  true},   // ms per frame at least
    {"FocalLength",   "1.0",   AdvancedKind::Decimal, 0.01, 10,  true,  true},
    {"LockMessage",   "",      AdvancedKind::Message, 0,    0,   true,  true},
    {"Adv_FontName",  "Arial", AdvancedKind::Text,    0,    0,   true,  true},
    {"Adv_FontSize",  "20",    AdvancedKind::Whole,   10,   80,  true,  true},
    {"Adv_FontHueV",  "180",   AdvancedKind::Whole,   0,    359, true,  true},
    {"Adv_WinResize", "0",     AdvancedKind::Whole,   0,    1,   true,  true},
    {"Adv_MouseMove", "0",     AdvancedKind::Whole,   0,    1,   true,  true},
    {"Adv_DispBackG", "0",     AdvancedKind::Whole,   0,    1,   false, true},
    {"Adv_Randomize", "0",     AdvancedKind::Whole,   0,    1,   true,  false},
    {"Adv_RandomMag", "5",     AdvancedKind::Whole,   1,    100, true,  false},
    {"Adv_RandomExp", "2",     AdvancedKind::Whole,   1,    100, true,  false},
}};
// clang-format on

// The row of a value by its stored name. Where the name is a constant the row is found at compile
// time and an unknown name does not compile; at run time an unknown name fails loudly.
constexpr const AdvancedValue& AdvancedValueNamed(std::string_view name) {
    for (const AdvancedValue& value : kAdvancedValues)
        if (value.name == name) return value;
    MissingTableRow("advanced value", name);
}

// The rows by name, for every reader of the advanced values (the engine, the hosts, the dialog).
namespace advanced {
inline constexpr const AdvancedValue& kTimeDelay = AdvancedValueNamed("Adv_TimeDelay");
inline constexpr const AdvancedValue& kFocalLength = AdvancedValueNamed("FocalLength");
inline constexpr const AdvancedValue& kLockMessage = AdvancedValueNamed("LockMessage");
inline constexpr const AdvancedValue& kFontName = AdvancedValueNamed("Adv_FontName");
inline constexpr const AdvancedValue& kFontSize = AdvancedValueNamed("Adv_FontSize");
inline constexpr const AdvancedValue& kFontHue = AdvancedValueNamed("Adv_FontHueV");
inline constexpr const AdvancedValue& kWinResize = AdvancedValueNamed("Adv_WinResize");
inline constexpr const AdvancedValue& kMouseMove = AdvancedValueNamed("Adv_MouseMove");
inline constexpr const AdvancedValue& kDispBackG = AdvancedValueNamed("Adv_DispBackG");
inline constexpr const AdvancedValue& kRandomize = AdvancedValueNamed("Adv_Randomize");
inline constexpr const AdvancedValue& kRandomMag = AdvancedValueNamed("Adv_RandomMag");
inline constexpr const AdvancedValue& kRandomExp = AdvancedValueNamed("Adv_RandomExp");
}  // namespace advanced

// The current user's value of a row, read by the typed reader of its width with the row's default
// (GetSettingString, GetSettingInt, GetSettingLong, GetSettingSingle); nothing is clamped.
std::string ReadAdvancedText(Registry& registry, const AdvancedValue& value);
Integer ReadAdvancedInt(Registry& registry, const AdvancedValue& value);
Long ReadAdvancedLong(Registry& registry, const AdvancedValue& value);
Single ReadAdvancedSingle(Registry& registry, const AdvancedValue& value);
// A switch, as Registry::GetSettingSwitch reads it (on when its stored number is not 0).
bool ReadAdvancedSwitch(Registry& registry, const AdvancedValue& value);
// The value kept to the row's range (lo to hi), as the engine's previews and randomisation take it.
Integer ReadAdvancedIntInRange(Registry& registry, const AdvancedValue& value);
Single ReadAdvancedSingleInRange(Registry& registry, const AdvancedValue& value);

// The on-screen message as the advanced settings window stores what the user typed and as the
// saver shows what is stored: without blanks at either end, cut to kMaxLockMessageChars characters
// (never inside one). Blanks and line breaks that the cut leaves at the end go with it.
std::string LockMessageText(std::string_view text);

// --- Whole-settings operations of the properties window ----------------------------------------

// Reloads the galaxy types and the composites from the store (each validated) and fills the page
// from the current user's universe values, all from one snapshot of the store, so that another
// program's save never shows half of it; then refills the window's galaxy and composite lists.
void LoadUniverseAndComposites(Registry& registry, SettingsTables& tables, WholeSettingsView& form);

// Values of the current user that wait for the next whole save, keyed by section and value name:
// the advanced values of an opened template or of a factory reset, which must neither take effect
// before the save nor outlive a Cancel.
using HeldValues = std::map<std::pair<std::string, std::string>, std::string>;

// The held value of `name` in `section`, or held.end(); names compare without regard to ASCII case,
// as they do in the store.
HeldValues::iterator FindHeld(HeldValues& held, std::string_view section, std::string_view name);

// After a successful writability test (which shows its own message when it fails), stores the
// marker, the page's universe values, every galaxy type (validated), every composite and the held
// values, all in one batch: a save that fails part way, or a process killed during it, leaves the
// store exactly as it was, never a marker over half-written settings nor a design beside the
// advanced values of another. False when nothing was saved; the user has then been told, by the
// writability test or, when the store fails later, by a message of its own.
bool SaveAllSettings(Registry& registry, SettingsTables& tables, const UniversePage& page,
                     const HeldValues& held = {});

// The twelve advanced defaults as held values.
HeldValues AdvancedDefaults();

// Factory set 0 or 1: loads the set's composites and galaxy types into the tables, refills the
// galaxy list with the factory names and percentages and selects its first entry, applies universe
// theme 1 to the page, shows the first universe sub-page, fills the composite lists from the tables
// and makes `held` the advanced defaults
// (whatever it held before, such as a template's values, would otherwise override the set). The
// store is not touched: the tables, the page and the held values differ from it until the next
// SaveAllSettings. Any other set changes nothing and returns false.
bool ResetToFactorySettings(SettingsTables& tables, const FactoryGalaxyTables& factory,
                            WholeSettingsView& form, Integer set, HeldValues& held);

// Loads factory set 0 into the tables and gives the values of it that the store lacks (and, with
// `countDiffering`, how many it holds with another text).
MissingRecordValues MissingFactoryValues(Registry& registry, SettingsTables& tables,
                                         const FactoryGalaxyTables& factory, bool countDiffering = false);

// Whether the user's branch holds settings of the user's, the one rule for the welcome's page, the
// properties window's openings, the copy from the machine-wide branch and Accept over a store the
// window could not read: the marker, or, without it (an older file, a salvaged one, one whose
// marker another program deleted), a universe value (kUniverseValues) or an advanced value
// (kAdvancedValues), whatever its text, or a galaxy-type or composite value a save of factory set 0
// writes, with another text than that save's. Neither the welcome's record nor any window's place
// (kWindowPlacementSections) is one: every window keeps its place whenever it closes, with or
// without a save, and no factory save, reset or copy writes over it. What the factory step of the
// saver's and the program window's start stores (shell::RunHostLoop: the galaxy types and
// composites of factory set 0, nothing else) is no user's: such a store is given factory set 0 or
// the machine-wide settings whole, and loses nothing by it. A store that holds settings is shown
// and kept as it is, and the next full save writes the marker back. A value this program wrote
// itself and that still holds what it wrote (Registry::OwnWrites) counts for none.
enum class StoredSettings {
    None,        // none of them: a whole save replaces nothing of the user's
    Some,        // the user's settings
    Unreadable,  // nothing can be told: another program's lock shuts readers out
};
// The rule, told from one snapshot of the store, or, inside the caller's batch, from the store as
// the batch's write lock holds it.
StoredSettings FindStoredSettings(Registry& registry, const FactoryGalaxyTables& factory);

// The first step of the properties window's opening: tells from one read of the store, as
// FindStoredSettings does, whether it holds the user's settings (without the marker, factory set 0
// is loaded into the tables to compare with). When it holds them without the marker, stores each
// galaxy-type and composite value of the set that the store lacks, none over a value it holds: its
// values are shown and kept. Nothing is stored when the store holds none (the first run's own path
// stores the set) or cannot be read.
StoredSettings FillInMissingFactoryValues(Registry& registry, SettingsTables& tables,
                                          const FactoryGalaxyTables& factory);

// --- Copy from the machine-wide branch -------------------------------------------------------
//
// For a user who has no settings of their own while the machine-wide branch has some. The
// machine-wide branch is only read.

enum class MigrationResult {
    NotNeeded,  // no machine-wide settings, or the user holds settings already: nothing touched
    Copied,     // the user now has the machine-wide settings and the marker
    Failed,     // the store refused the copy; nothing was stored and the next start tries again
};

// Copies when the machine-wide branch has the marker and the user's branch holds no settings
// (FindStoredSettings: a user's values without the marker are theirs all the same, and are never
// written over; the values the saver's factory step stored are not the user's), as the batch that
// copies reads it under its write lock: settings another program stored since a first look, or a
// store no read could see, are never written over. The copy takes the properties window's
// placement, nine advanced values (not the three of the randomisation), the 29 universe values and
// every galaxy type and composite (read into the tables, validated, and stored), each with its
// default where the machine-wide branch lacks it, and the marker last, all in one batch: a copy
// that stops part way stores nothing, and the next start copies again.
MigrationResult MigrateSettingsToCurrentUser(Registry& registry, SettingsTables& tables,
                                             const FactoryGalaxyTables& factory);

// Stores for the current user the machine-wide text of section/name, or def when that is absent.
bool CopySettingToCurrentUser(Registry& registry, std::string_view section, std::string_view name,
                              const SettingValue& def);

}  // namespace orv::settings
