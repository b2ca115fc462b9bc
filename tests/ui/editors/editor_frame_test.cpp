// The frame the three editors share: the type index guard, the preview's put-back of the record,
// and a close by the title bar while the preview runs.
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "editor_test_support.h"
#include "ui/editors/levels_editor.h"

namespace orv::ui::editors {
namespace {

using testing::EditorFixture;

TEST(EditorFrame, FormLetTakesOnlyUserTypes) {
    EditorFixture f;
    frmLevels window(f.s->ui, f.props);
    for (const int bad : {-1, settings::kUserGalaxyTypes, 65}) EXPECT_FALSE(window.FormLet(bad)) << bad;
    EXPECT_FALSE(window.HasType());
    EXPECT_TRUE(window.FormLet(49));
    EXPECT_EQ(window.TypeIndex(), 49);
}

TEST(EditorFrame, CaptionsCarryTheTypeName) {
    EditorFixture f;
    for (const std::string name : {std::string("Spiral"), std::string()}) {
        f.props.galaxyName = name;
        frmLevels window(f.s->ui, f.props);
        window.FormLet(0);
        window.Load();
        EXPECT_EQ(window.windowTitle().toStdString(), "Galaxy Levels:  " + name);
        EXPECT_EQ(window.form().get<QGroupBox>("fraPreview")->title().toStdString(),
                  "Levels Preview - " + name);
    }
}

// A preview that is stopped from inside its own loop leaves the record as it was and the window
// idle; one that is ended by closing the window through its title bar closes the window only
// after the engine has returned.
TEST(EditorFrame, PreviewPutsTheRecordBackAndCloseWaitsForTheLoop) {
    for (const bool byClose : {false, true}) {
        EditorFixture f;
        auto window = std::make_unique<frmLevels>(f.s->ui, f.props);
        window->FormLet(3);
        window->Load();
        window->show();
        const settings::GalaxyType before = f.Record(3);
        window->form().get<QLineEdit>("txtLevel", 0)->setText("7");
        window->form().get<QLineEdit>("txtGalaxy", 0)->setText("1234");

        bool sawRunning = false;
        QTimer::singleShot(50, window.get(), [&] {
            sawRunning = window->Previewing() && f.Record(3).StdLevels == 7 &&
                         !window->form().get<QPushButton>("cmdOK")->isEnabled();
            if (byClose)
                window->close();
            else
                window->cmdPreview_Click();
        });
        window->cmdPreview_Click();  // returns when the engine's loop has ended
        EXPECT_TRUE(sawRunning);
        EXPECT_FALSE(window->Previewing());
        EXPECT_EQ(f.Record(3).StdLevels, before.StdLevels);
        EXPECT_EQ(f.Record(3).Radius, before.Radius);
        EXPECT_EQ(window->isVisible(), !byClose);
        EXPECT_EQ(window->form().get<QPushButton>("cmdPreview")->text(), "Preview");
        EXPECT_TRUE(window->form().get<QPushButton>("cmdOK")->isEnabled());
        EXPECT_EQ(f.s->ctx.Display.SurfaceDC, nullptr);
        EXPECT_FALSE(f.s->ctx.Flags.EffectAbortFlag);
    }
}

}  // namespace
}  // namespace orv::ui::editors
