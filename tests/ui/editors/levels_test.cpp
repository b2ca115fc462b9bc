// The levels editor: what OK writes and copies back, what Cancel leaves, and the field clamps.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "editor_test_support.h"
#include "shell/forms/field_controls.h"
#include "ui/editors/levels_editor.h"

namespace orv::ui::editors {
namespace {

using testing::EditorFixture;

// Builds an frmLevels window on the fixture's session and fake properties page and routes its
// messages to the recorder; FormLet picks the galaxy type (4 by default) before Load fills the
// fields.
struct LevelsWindow {
    explicit LevelsWindow(EditorFixture& f, int type = 4) : window(f.s->ui, f.props) {
        window.SetMessageHost(&f.messages);
        window.FormLet(type);
        window.Load();
    }
    shell::forms::TextBox* Box(const char* name, int index) {
        return window.form().get<shell::forms::TextBox>(name, index);
    }
    frmLevels window;
};

TEST(LevelsEditor, CancelLeavesTheRecordAndOkStoresAndCopiesThreeValues) {
    EditorFixture f;
    const settings::GalaxyType before = f.Record(4);
    {
        LevelsWindow w(f);
        w.Box("txtLevel", 0)->setText("6");
        // Sets toggle 2 to the opposite of the record's StdLevB_A1, so a Cancel that wrote it back
        // would show as a changed value.
        w.window.form().get<QCheckBox>("chkToggle", 2)->setChecked(before.StdLevB_A1 == 0);
        w.window.form().get<QPushButton>("cmdDismiss")->click();
        EXPECT_EQ(w.window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(f.Record(4).StdLevels, before.StdLevels);
    EXPECT_EQ(f.Record(4).StdLevB_A1, before.StdLevB_A1);

    LevelsWindow w(f);
    w.Box("txtLevel", 0)->setText("6");
    w.Box("txtLevel", 1)->setText("250");
    w.Box("txtLevel", 2)->setText("2.5");
    w.Box("txtGalaxy", 0)->setText("");  // an emptied radius stores and copies 1, not 0
    w.Box("txtGalaxy", 1)->setText("777");
    w.window.form().get<QCheckBox>("chkToggle", 0)->setChecked(true);
    w.window.form().get<QCheckBox>("chkToggle", 1)->setChecked(false);
    // The page is replaced by a map holding only key 1, so the expected map shows that OK writes
    // keys 0, 2 and 9 (radius "1", distance "777", levels "6") and leaves key 1 alone.
    f.props.galaxyTexts = {{1, "rotation"}};
    w.window.form().get<QPushButton>("cmdOK")->click();

    EXPECT_EQ(w.window.result(), QDialog::Accepted);
    const settings::GalaxyType& r = f.Record(4);
    EXPECT_EQ(r.StdLevels, 6);
    EXPECT_EQ(r.StdLevDRad, 250);
    EXPECT_FLOAT_EQ(r.StdLevHSca, 2.5f);
    EXPECT_EQ(r.Radius, 1);
    EXPECT_EQ(r.Distance, 777);
    EXPECT_EQ(r.StdLevB_HS, 1);
    EXPECT_EQ(r.StdLevB_A0, 0);
    EXPECT_EQ(r.Rotation, before.Rotation);
    const std::map<int, std::string> page{{0, "1"}, {1, "rotation"}, {2, "777"}, {9, "6"}};
    EXPECT_EQ(f.props.galaxyTexts, page);
}

// Each case types a text and emits lostFocus, which runs the box's clamp. For example, "100" in
// the third level box shows "99.9", and a lone "." reads as 0.
TEST(LevelsEditor, FieldsClampAtAndBeyondBothEnds) {
    struct Case {
        const char* name;
        int index;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"txtLevel", 0, "0", "1"},         {"txtLevel", 0, "1", "1"},
        {"txtLevel", 0, "10", "10"},       {"txtLevel", 0, "99", "10"},
        {"txtLevel", 1, "", "1"},          {"txtLevel", 1, "30000", "30000"},
        {"txtLevel", 1, "99999", "30000"}, {"txtLevel", 2, "100", "99.9"},
        {"txtLevel", 2, ".", "0"},         {"txtLevel", 2, "0", "0"},
        {"txtGalaxy", 0, "", "1"},         {"txtGalaxy", 0, "30000", "30000"},
        {"txtGalaxy", 1, "0", "1"},        {"txtGalaxy", 1, "30001", "30000"},
    };
    EditorFixture f;
    LevelsWindow w(f);
    // All cases share one window, so each check also depends on the clamp leaving its box in a
    // stable state.
    for (const Case& c : cases) {
        shell::forms::TextBox* box = w.Box(c.name, c.index);
        box->setText(c.typed);
        emit box->lostFocus();
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.name << "(" << c.index << ") " << c.typed;
    }
    // Writes nothing unless ORV_WRITE_WINDOW_IMAGES names a folder.
    testing::WriteWindowImage(w.window, "levels-editor");
}

}  // namespace
}  // namespace orv::ui::editors
