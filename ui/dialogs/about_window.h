// The About window: the product, its maker, its version and how to reach the maker over the
// painted backdrop, the demo of the 16 factory composites in a small picture, the credits and the
// maker's web pages.
#pragma once

#include <string>
#include <vector>

#include "ui/common/properties_view.h"
#include "ui/common/ui_session.h"
#include "ui/dialogs/about_demo.h"
#include "ui/dialogs/backdrop_window.h"

class QPushButton;

namespace orv::shell {
class FramebufferView;
}

namespace orv::ui::dialogs {

// Opens the About window modally over the properties window (the Help menu's "&About
// Orrivane..."), with the credit lines its credits button hands on.
void ShowAbout(UiSession& session, PropertiesView& view);

class AboutWindow : public BackdropWindow {
public:
    AboutWindow(UiSession& session, PropertiesView& view);

    // The credit lines for the credits window; called once, before the window is shown.
    void FormLet(std::vector<std::string> lines);

    // While the demo plays, every way of closing the window (OK, Enter, Esc, the window manager's
    // close) sets StopFlag and closes it once the demo has returned and given the user's records
    // and the engine's state back.
    void done(int result) override;

    bool DemoRunning() const { return demo_.Running(); }
    AboutDemo& Demo() { return demo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void RunDemo();
    void ShowCredits();
    void lblWeb_Click(int index);

    UiSession& session_;
    PropertiesView& view_;
    std::vector<std::string> lines_;
    AboutDemo demo_;
    shell::FramebufferView* picNuvex_ = nullptr;
    QPushButton* cmdCredits_ = nullptr;
    QPushButton* cmdDismiss_ = nullptr;
};

}  // namespace orv::ui::dialogs
