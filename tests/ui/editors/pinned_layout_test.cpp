// The editors' and the template file dialog's controls stay on their pixels, checked against
// pinned_layout.txt (tests/ui/support/pinned_layout.h).
#include "tests/ui/support/pinned_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "editor_test_support.h"
#include "tests/ui/support/fresh_desktop_fonts.h"
#include "ui/editors/frm_template_file_io.h"
#include "ui/editors/ifs_editor.h"
#include "ui/editors/levels_editor.h"
#include "ui/editors/molecule_editor.h"

namespace orv::ui::editors {
namespace {

// Fonts are fixed first because pinned pixel positions follow font metrics. A system without those
// fonts skips the test rather than failing it.
TEST(PinnedLayout, EveryControlOfTheEditorsAndTheFileDialogStaysOnItsPixel) {
    ui::testing::FreshDesktopFonts fonts;
    if (!fonts.Use()) GTEST_SKIP() << fonts.why();
    testing::EditorFixture f;
    ui::testing::PinnedLayout pinned(std::string(ORV_TEST_SOURCE_DIR) + "/pinned_layout.txt");
    // Each editor gets FormLet(3) and Load, is shown, and gets one pass of events so its layout
    // settles. Only then is its form compared with the entry of the same name.
    const auto check = [&](const char* name, EditorFrame& window) {
        window.FormLet(3);
        window.Load();
        window.show();
        QCoreApplication::processEvents();
        pinned.Check(name, window.form());
    };
    {
        // Each editor lives in its own block, so it is destroyed before the next one is built.
        frmLevels window(f.s->ui, f.props);
        check("frmLevels", window);
    }
    {
        frmUserDefIFS window(f.s->ui, f.props);
        check("frmUserDefIFS", window);
    }
    {
        frmMolecule window(f.s->ui, f.props);
        check("frmMolecule", window);
    }
    // The file dialog is compared straight after FormLet, without being shown or given a pass of
    // events.
    frmFileIO dialog(f.s->ui, f.props, &f.messages);
    dialog.FormLet(true, false, "Open Template", "Template Files (*.orv)|*.orv", "orv");
    pinned.Check("frmFileIO", dialog.form());
}

}  // namespace
}  // namespace orv::ui::editors
