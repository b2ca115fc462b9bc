// The menus: templates, the factory reset with its backup, the advanced settings, help, the
// diagnostics, the maker's page and About.
#include <QAction>
#include <QWidget>
#include <cstdlib>

#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "shell/framebuffer_view.h"
#include "ui/common/settings_backup.h"
#include "ui/common/web_pages.h"
#include "ui/editors/template_file_dialog.h"
#include "ui/editors/template_file_dialog_transfer.h"
#include "ui/help/help.h"
#include "ui/properties/frm_props.h"

namespace orv::ui::properties {
namespace {

// Pairs of a description and its pattern, each part ended by a bar.
constexpr std::string_view kTemplateFilter = "Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|";

// The preview picture as the template transfer's progress display.
class PreviewProgress final : public settings::ProgressTarget {
public:
    // The view is held by reference, so it must outlive this object; factoryReset keeps the object
    // local while the view is a member.
    explicit PreviewProgress(shell::FramebufferView& view) : view_(view) {}
    double ScaleWidth() const override { return view_.Surface().Width(); }
    double ScaleHeight() const override { return view_.Surface().Height(); }
    // The corners may come in either order and both edges are included, clipped to the surface.
    // Example: x1 = 5 and x2 = 2 on a width of 4 give columns 2 and 3. Presenting after each box
    // shows progress as it is drawn.
    void FillBox(double x1, double y1, double x2, double y2, settings::Long colour) override {
        auto& surface = view_.Surface();
        const auto clampX = [&](double v) { return std::clamp(static_cast<int>(v), 0, surface.Width()); };
        const auto clampY = [&](double v) { return std::clamp(static_cast<int>(v), 0, surface.Height()); };
        for (int y = clampY(std::min(y1, y2)); y < clampY(std::max(y1, y2) + 1); ++y)
            for (int x = clampX(std::min(x1, x2)); x < clampX(std::max(x1, x2) + 1); ++x)
                surface.SetPixel(x, y, static_cast<engine::Colour>(colour));
        view_.Present();
    }

private:
    shell::FramebufferView& view_;
};

}  // namespace

void frmProps::mnuFileArray_Click(int index) {
    switch (index) {
        case kFileOpenTemplate:
            editors::OpenTemplate(s_, *this);
            break;
        case kFileSaveTemplate:
            // Clamping first makes the focused box count as left before its value is saved.
            clampFocusedBox();
            editors::SaveTemplate(s_, *this, *messages_);
            break;
        case kFileSaveTemplateAs:
            clampFocusedBox();
            editors::SaveTemplateAs(s_, *this);
            break;
        case kFileExit:
            // The quit flag is set before close() so that whatever handles the close sees it.
            shell_.ctx.Flags.QuitFlag = true;
            close();
            break;
        default:
            break;
    }
}

void frmProps::mnuEditArray_Click(int index) {
    // The opener is optional; without it the item does nothing.
    if (index == kEditAdvancedSettings && s_.openers.showAdvancedSettings)
        s_.openers.showAdvancedSettings(s_, *this);
}

void frmProps::mnuResetProps_Click(int index) {
    // Only the two factory-reset items act; any other index is ignored.
    if (index == kResetOrrivane20 || index == kResetOrrivane4x) factoryReset(index);
}

// The backup goes to the user's data folder, written whole or not at all, and a reset that was
// asked to keep a backup does not run when the backup could not be written.
void frmProps::factoryReset(int item) {
    // The Yes branch points the template path at the backup for the export; the path is restored
    // on every path through this function.
    const std::string remembered = shell_.Template.TemplatePath;
    const std::filesystem::path backup =
        SettingsBackupPath([](const char* name) { return std::getenv(name); });
    QAction* check = mnuResetProps_[static_cast<std::size_t>(item)];
    // The item stays checked while the reset runs; applyUniTheme reads item 0's check to choose
    // its preset variant.
    check->setChecked(true);
    const std::string text =
        std::string("Do you really want to reset the Properties to the ") +
        (item == kResetOrrivane20 ? "Orrivane 2.0 factory settings?" : "Orrivane 4.x factory settings?") +
        "\r\n\r\nYes      - Save current settings to 'propsave.orv' then Reset the Properties."
        "\r\nNo       - Reset Properties without saving current settings."
        "\r\nCancel - Don't Reset or Save Properties.";
    const settings::MessageResult answer =
        say(text, settings::MessageIcon::Question, settings::MessageButtons::YesNoCancel);
    // No resets without a backup; Cancel, or any other answer, leaves everything unchanged.
    bool reset = answer == settings::MessageResult::No;
    if (answer == settings::MessageResult::Yes) {
        clampFocusedBox();
        shell_.Template.TemplatePath = backup.string();
        PreviewProgress progress(*picPreview_);
        // The export runs only when the folder could be made, and the reset needs both steps to
        // succeed.
        reset = MakeBackupFolder(backup) && editors::ExportStagedTemplate(s_, *this, &progress);
        // The export's progress was drawn on the preview, so it is wiped afterwards.
        picPreview_->Surface().Clear();
        picPreview_->Present();
        if (!reset)
            say("The current settings could not be saved to '" +
                    (backup.empty() ? std::string(kBackupFileName) : backup.string()) +
                    "'.\r\n\r\nThe Properties have not been reset.",
                settings::MessageIcon::Exclamation);
    }
    if (reset) {
        // The set's advanced defaults replace whatever waited for Accept, and wait there too.
        settings::ResetToFactorySettings(shell_.ctx.Tables, shell_.Factory, *this,
                                         item == kResetOrrivane20 ? 1 : 0, s_.staged);
    }
    shell_.Template.TemplatePath = remembered;
    check->setChecked(false);
}

void frmProps::mnuHelpArray_Click(int index) {
    switch (index) {
        case kHelpContents:
            help::ShowContents(this);
            break;
        case kHelpSearch:
            help::ShowSearch(this);
            break;
        case kHelpDiagnostics:
            // Diagnostics and About open only when their openers are set.
            if (s_.openers.showSystemDiagnostics) s_.openers.showSystemDiagnostics(s_, *this);
            break;
        case kHelpHomePage:
            OpenWebPage(WebPage::Product, *messages_);
            break;
        case kHelpAbout:
            if (s_.openers.showAbout) s_.openers.showAbout(s_, *this);
            break;
        default:
            break;
    }
}

}  // namespace orv::ui::properties
