// The welcome window, shown once per user on the first opening of the properties window, and the
// first-run step around it that leaves the properties window either reset to factory set 0 or
// loaded from the store.
#pragma once

#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/dialogs/backdrop_window.h"
#include "ui/dialogs/welcome_text.h"

class QPushButton;

namespace orv::shell::forms {
class StatusPicture;
}

namespace orv::ui::dialogs {

// The first-run step of the properties window, called while it loads for a user who has not seen
// the welcome yet (IsFirstOpening), with what the window found in the store: whether it holds the
// user's settings (settings::FindStoredSettings), which chooses the page. Records that the welcome
// has been shown, shows the window modally, then resets the window to factory set 0 when the user
// asked for it (after a successful backup) or when the store holds no settings of the user's (the
// installation page), and otherwise loads the stored universe values and composites into it.
// Nothing else is saved here.
void ShowWelcomeAndReset(UiSession& session, PropertiesView& view, bool usersSettings);

class WelcomeWindow : public BackdropWindow {
public:
    WelcomeWindow(UiSession& session, PropertiesView& view, WelcomePage page);

    // True once the backup has been written and the user asked for the factory reset.
    bool ResetRequested() const { return resetRequested_; }
    // The page shown.
    WelcomePage Page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdReset_Click();
    void cmdDismiss_Click();
    void TellBackupFailed();

    UiSession& session_;
    PropertiesView& view_;
    WelcomePage page_;
    // Where the reset's backup goes: the user's data folder (welcome_text.h). A window without a
    // folder cannot back up, and so does not reset.
    std::optional<std::filesystem::path> backupFile_;
    bool resetRequested_ = false;
    QPushButton* cmdReset_ = nullptr;
    QPushButton* cmdDismiss_ = nullptr;
    shell::forms::StatusPicture* picStatus_ = nullptr;
};

}  // namespace orv::ui::dialogs
