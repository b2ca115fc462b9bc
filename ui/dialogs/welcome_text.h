// What the welcome window shows and does, without widgets: whether the properties window is being
// opened for the first time by this user, which of the two pages the window shows, their texts,
// and the backup of the stored settings that comes before a factory reset.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "settings/factory_galaxy_types.h"
#include "settings/galaxy_type.h"
#include "settings/progress_target.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/whole_settings_view.h"

namespace orv::ui::dialogs {

// "General" "ResetSettings" is written when the welcome has been shown; until it reads as a
// number other than -1 the properties window's first opening is still to come.
bool IsFirstOpening(settings::Registry& registry);
// Marks the welcome as shown, so that the next opening is no first one.
void MarkWelcomeShown(settings::Registry& registry);

// The installation page when the store holds no settings of the user's yet, the upgrade page, with
// its reset button, when it holds some (settings::FindStoredSettings: with or without the marker).
enum class WelcomePage { Installation, Upgrade };

// Where the maker can be reached. An empty entry leaves its line out of the notes.
struct WelcomeContacts {
    std::string email;
    std::string faqPage;
    std::string productPage;
};

// The contacts this build knows: no e-mail address, and the web pages set at build time.
WelcomeContacts BuiltInContacts();

// "Welcome to Orrivane 4.1a."
std::string WelcomeHeading();
// The page text, lines separated by "\n", ending with "Cheers." without a line break.
std::string WelcomePageText(WelcomePage page, const WelcomeContacts& contacts);

// Writes the backup of the stored settings to `file`, creating its folder: loads the stored
// universe values and composites into the properties window, then exports the window's universe
// page, the galaxy-type table and the composites as a template, drawing its progress on
// `progress`. The file appears complete or not at all. The current template stays as it was. False
// when the backup could not be written; a failed backup must stop the reset that would follow it,
// or the user's only copy of the settings would be gone.
bool WriteSettingsBackup(settings::Registry& registry, settings::TemplateState& tpl,
                         settings::SettingsTables& tables, settings::WholeSettingsView& form,
                         const std::filesystem::path& file, settings::ProgressTarget* progress);

}  // namespace orv::ui::dialogs
