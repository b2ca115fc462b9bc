// The About and welcome windows' controls stay on their pixels, checked against pinned_layout.txt
// (tests/ui/support/pinned_layout.h).
#include "tests/ui/support/pinned_layout.h"

#include <gtest/gtest.h>

#include "tests/ui/support/fresh_desktop_fonts.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/welcome_window.h"

namespace orv::ui::dialogs {
namespace {

TEST(PinnedLayout, EveryControlOfTheAboutAndWelcomeWindowsStaysOnItsPixel) {
    ui::testing::FreshDesktopFonts fonts;
    if (!fonts.Use()) GTEST_SKIP() << fonts.why();
    auto s = std::make_unique<ui::testing::TestSession>();
    ui::testing::FakePropertiesView view;
    ui::testing::PinnedLayout pinned(std::string(ORV_TEST_SOURCE_DIR) + "/pinned_layout.txt");
    {
        AboutWindow window(s->ui, view);
        pinned.Check("frmAbout", window.form());
    }
    // The welcome of a new installation, and of an earlier version's user (the reset button).
    {
        WelcomeWindow window(s->ui, view, WelcomePage::Installation);
        pinned.Check("frmWelcome.installation", window.form());
    }
    {
        WelcomeWindow window(s->ui, view, WelcomePage::Upgrade);
        pinned.Check("frmWelcome.upgrade", window.form());
    }
}

}  // namespace
}  // namespace orv::ui::dialogs
