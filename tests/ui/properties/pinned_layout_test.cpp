// The properties window's controls stay on their pixels: as it opens, in galaxy-props mode, and
// made larger (the resize rule), checked against pinned_layout.txt (tests/ui/support/pinned_layout.h).
#include "../support/pinned_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "../support/fresh_desktop_fonts.h"
#include "../support/ui_test_session.h"
#include "ui/properties/frm_props.h"

namespace orv::ui::properties {
namespace {

// Answers Ok to every message without showing anything, so a message the window raises while
// loading or switching mode cannot hold up the checks.
class SilentMessages : public settings::MessageBoxHost {
public:
    settings::MessageResult Show(std::string_view, std::string_view, settings::MessageIcon,
                                 settings::MessageButtons) override {
        return settings::MessageResult::Ok;
    }
};

TEST(PinnedLayout, EveryControlOfThePropertiesWindowStaysOnItsPixel) {
    testing::FreshDesktopFonts fonts;
    // Pixel positions depend on the fonts in use, so the test is skipped when the fixed desktop
    // fonts cannot be installed.
    if (!fonts.Use()) GTEST_SKIP() << fonts.why();
    auto session = std::make_unique<testing::TestSession>();
    session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
    SilentMessages messages;
    frmProps w(session->ui, &messages);
    w.Load();
    w.show();
    // Lets pending show and layout events run before any geometry is read.
    QCoreApplication::processEvents();
    testing::PinnedLayout pinned(std::string(ORV_TEST_SOURCE_DIR) + "/pinned_layout.txt");
    pinned.Check("frmProps", w.form());
    w.SetGalaxyPropsMode(true);
    QCoreApplication::processEvents();
    pinned.Check("frmProps.galaxyProps", w.form());
    // Goes back to normal mode before resizing, so the enlarged check sees the normal layout
    // stretched by 200 by 120 pixels.
    w.SetGalaxyPropsMode(false);
    w.resize(w.width() + 200, w.height() + 120);
    QCoreApplication::processEvents();
    pinned.Check("frmProps.larger", w.form());
}

}  // namespace
}  // namespace orv::ui::properties
