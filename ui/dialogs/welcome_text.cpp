/*
 * Builds the welcome window's texts and keeps its first-run bookkeeping, without any widgets. The
 * page text is an introduction chosen by the page, a blank line, then the notes, whose contact
 * paragraph holds only the contacts that have a value. The first-opening check and its marker
 * share one store entry: MarkWelcomeShown writes "1" there, which IsFirstOpening then reads as a
 * number other than -1. WriteSettingsBackup points the template state at the backup file only for
 * the length of one export.
 */
#include "ui/dialogs/welcome_text.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "settings/general_rows.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "shell/titles.h"
#include "ui/common/settings_backup.h"
#include "ui/common/web_pages.h"

namespace orv::ui::dialogs {
namespace {

// The product name and version joined by one space; the heading, the installation introduction and
// the notes all share it.
std::string ProductAndVersion() {
    return std::string(shell::kProductName) + " " + std::string(shell::kVersionText);
}

std::string InstallationIntro() {
    return "Thank you for installing " + ProductAndVersion() +
           ".  "
           "You can use this product to simulate a Universe populated by several user-defined Galaxies.  "
           "Watch as the camera tours the Universe, visiting the Galaxies based on a trajectory that you "
           "provide. ";
}

// Names the backup file that WriteSettingsBackup writes before the reset this page offers.
std::string UpgradeIntro() {
    return "It appears that you already have an earlier version of the product.  "
           "In order to experience the new effects in this version, you should "
           "Reset the Properties to the Factory Settings.  "
           "Your current settings will be saved to the template file:  " +
           std::string(kBackupFileName) +
           ".  "
           "Restore your settings from the menu:  File-> Open Template.";
}

// The notes under either introduction. The contact lines name what this build knows; a line
// without a value is left out, and so is the whole contact paragraph when none has one.
std::vector<std::string> Notes(const WelcomeContacts& contacts) {
    std::vector<std::string> lines{
        "Please consider the following:",
        "*   The Factory settings have been optimized for a 400 MHz CPU.",
        "*   Disable mouse-move sensitivity from menu:  Edit-> Advanced Settings.",
        "*   This product is provided 'as is' without warranty of any kind.",
        "",
        "*   New Features in " + ProductAndVersion() + ":",
        "      -  Works on Windows 2000 (and 95, 98, NT4).",
        "      -  Settings are stored per the Current User, not the Local Machine.",
        "      -  Effects can be displayed on the desktop background.",
        "      -  Define Pulsars as a new type of star.",
        "      -  Set Galaxy randomization values.",
        "",
    };
    // Collected apart from the other lines, so that the contact heading and its closing lines are
    // added only when at least one contact has a value.
    std::vector<std::string> contactLines;
    if (!contacts.email.empty()) contactLines.push_back("      -   email:        " + contacts.email);
    if (!contacts.faqPage.empty()) contactLines.push_back("      -   FAQ:          " + contacts.faqPage);
    if (!contacts.productPage.empty()) contactLines.push_back("      -   Updates:  " + contacts.productPage);
    if (!contactLines.empty()) {
        lines.push_back("*   Contact the author with comments, questions or suggestions:");
        lines.insert(lines.end(), contactLines.begin(), contactLines.end());
        lines.push_back("      This information can be found in the About Box from the Help menu.");
        lines.push_back("");
    }
    lines.push_back("Cheers.");
    return lines;
}

}  // namespace

bool IsFirstOpening(settings::Registry& registry) {
    // A missing entry yields the default -1 and so counts as a first opening, as does a stored -1.
    return registry.GetSettingInt(settings::kGeneralSection, settings::kResetSettings, -1) == -1;
}

void MarkWelcomeShown(settings::Registry& registry) {
    registry.RegWriteString(settings::kGeneralSection, settings::kResetSettings, "1");
}

WelcomeContacts BuiltInContacts() {
    // The empty e-mail leaves its line out of the notes.
    return {.email = {},
            .faqPage = WebPageAddress(WebPage::QuestionsAndAnswers),
            .productPage = WebPageAddress(WebPage::Product)};
}

std::string WelcomeHeading() {
    return "Welcome to " + ProductAndVersion() + ".";
}

std::string WelcomePageText(WelcomePage page, const WelcomeContacts& contacts) {
    // Any page other than Installation gets the upgrade introduction.
    std::string text = page == WelcomePage::Installation ? InstallationIntro() : UpgradeIntro();
    text += "\n\n";
    const std::vector<std::string> notes = Notes(contacts);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // A separator goes only between lines, so the text ends with "Cheers." and no trailing
        // break; for example, notes "a" and "b" become "a\nb".
        if (i > 0) text += '\n';
        text += notes[i];
    }
    return text;
}

bool WriteSettingsBackup(settings::Registry& registry, settings::TemplateState& tpl,
                         settings::SettingsTables& tables, settings::WholeSettingsView& form,
                         const std::filesystem::path& file, settings::ProgressTarget* progress) {
    // Returns before the template state is touched, so a missing folder leaves everything as it
    // was.
    if (!MakeBackupFolder(file)) return false;

    const std::string remembered = tpl.TemplatePath;
    tpl.TemplatePath = file.string();
    // The stored values are loaded into the window first, so the export writes what the store
    // holds.
    settings::LoadUniverseAndComposites(registry, tables, form);
    const bool written = settings::ExportTemplate(registry, tpl, tables, form, progress);
    // The path is put back whether or not the export succeeded.
    tpl.TemplatePath = remembered;
    return written;
}

}  // namespace orv::ui::dialogs
