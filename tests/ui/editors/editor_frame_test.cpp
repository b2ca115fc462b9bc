// The frame the three editors share: the type index guard, the preview's put-back of the record,
// and a close by the title bar while the preview runs.
#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <array>
#include <memory>

#include "editor_test_support.h"
#include "tests/ui/support/caption_look.h"
#include "tests/ui/support/fresh_desktop_fonts.h"
#include "ui/editors/ifs_editor.h"
#include "ui/editors/levels_editor.h"
#include "ui/editors/molecule_editor.h"
#include "ui/editors/structure_editors.h"
#include "ui/help/help.h"

namespace orv::ui::editors {
namespace {

using testing::EditorFixture;
using ui::testing::When;

// The three editors over one fixture, for the checks that hold for each of them.
struct ThreeEditors {
    explicit ThreeEditors(EditorFixture& f)
        : levels(f.s->ui, f.props), ifs(f.s->ui, f.props), molecule(f.s->ui, f.props) {}
    std::array<EditorFrame*, 3> windows() { return {&levels, &ifs, &molecule}; }

    frmLevels levels;
    frmUserDefIFS ifs;
    frmMolecule molecule;
};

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
    for (const std::string& name : {std::string("Spiral"), std::string()}) {
        f.props.galaxyName = name;
        frmLevels window(f.s->ui, f.props);
        window.FormLet(0);
        window.Load();
        EXPECT_EQ(window.windowTitle().toStdString(), "Galaxy Levels:  " + name);
        EXPECT_EQ(window.form().get<QGroupBox>("fraPreview")->title().toStdString(),
                  "Levels Preview - " + name);
    }
}

// The editors' captions, as the properties window's: drawn whole in the window's one font on a
// fresh desktop's wider face, in every caption a structure type gives them. Only the atoms
// frame's title, the header of the fixed-pitch list below it, keeps that list's face.
TEST(EditorFrame, CaptionsShareTheWindowFontAndShowWhole) {
    ui::testing::FreshDesktopFonts fonts;
    if (!fonts.Use()) GTEST_SKIP() << fonts.why();
    EditorFixture f;
    ThreeEditors editors(f);
    for (EditorFrame* window : editors.windows()) {
        window->FormLet(3);
        window->Load();
        window->show();
        QCoreApplication::processEvents();
    }
    ui::testing::ExpectCaptionsWholeInTheWindowFont(editors.levels, "levels");
    ui::testing::ExpectCaptionsWholeInTheWindowFont(editors.ifs, "ifs");
    auto* type = editors.molecule.form().get<QComboBox>("cboType");
    for (int t = 0; t < type->count(); ++t) {
        type->setCurrentIndex(t);
        ui::testing::ExpectCaptionsWholeInTheWindowFont(editors.molecule,
                                                        "molecule type " + std::to_string(t),
                                                        {editors.molecule.form().get<QWidget>("fraAtoms")});
    }
}

// Shift+F1 over any control of the editors offers the section its F1 opens.
TEST(EditorFrame, WhatsThisAnswersForEveryControlWithAnF1Topic) {
    EditorFixture f;
    ThreeEditors editors(f);
    auto& [levels, ifs, molecule] = editors;
    for (EditorFrame* window : editors.windows()) {
        for (QWidget* control : window->findChildren<QWidget*>())
            EXPECT_EQ(help::WhatsThisContextOf(control) != 0, help::HelpContextOf(control) != 0)
                << window->objectName().toStdString() << " " << control->objectName().toStdString();
    }
    EXPECT_EQ(help::WhatsThisContextOf(molecule.form().get<QWidget>("txtProps", 3)), 7350);
    EXPECT_EQ(help::WhatsThisContextOf(levels.form().get<QWidget>("cmdPreview")), help::kEditorPreviewButton);
}

// A preview stopped from inside its own loop (the button, or Esc) leaves the record as it was and
// the window idle and open; one ended by closing the window through its title bar closes the
// window only after the engine has returned.
TEST(EditorFrame, PreviewPutsTheRecordBackAndCloseWaitsForTheLoop) {
    enum class End { Button, Esc, TitleBar };
    for (const End end : {End::Button, End::Esc, End::TitleBar}) {
        const bool byClose = end == End::TitleBar;
        EditorFixture f;
        auto window = std::make_unique<frmLevels>(f.s->ui, f.props);
        window->FormLet(3);
        window->Load();
        window->show();
        const settings::GalaxyType before = f.Record(3);
        window->form().get<QLineEdit>("txtLevel", 0)->setText("7");
        window->form().get<QLineEdit>("txtGalaxy", 0)->setText("1234");

        bool sawRunning = false;
        When(
            window.get(), [&] { return window->Previewing(); },
            [&] {
                sawRunning = window->Previewing() && f.Record(3).StdLevels == 7 &&
                             !window->form().get<QPushButton>("cmdOK")->isEnabled();
                if (end == End::TitleBar)
                    window->close();
                else if (end == End::Esc)
                    window->reject();
                else
                    window->cmdPreview_Click();
            },
            "the preview to start");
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

// Every editor's preview writes the size boxes into the record and puts the record's own radius,
// rotation and distance back when it stops.
TEST(EditorFrame, PreviewPutsTheSizeValuesBack) {
    EditorFixture f;
    ThreeEditors editors(f);
    const std::array<int, 3> types{3, 7, 9};  // a standard, an attractor-point and a molecule type
    for (std::size_t e = 0; e < 3; ++e) {
        EditorFrame& window = *editors.windows()[e];
        const int type = types[e];
        SCOPED_TRACE("type " + std::to_string(type));
        window.SetMessageHost(&f.messages);
        window.FormLet(type);
        window.Load();
        window.show();
        const settings::GalaxyType before = f.Record(type);
        // A design the editor accepts: the attractor points' and the molecule's first theme.
        if (&window != &editors.levels) window.form().get<QComboBox>("cboTheme")->setCurrentIndex(1);
        for (const int i : window.form().indices("txtGalaxy"))
            window.form().get<QLineEdit>("txtGalaxy", i)->setText(QString::number(1234 + i));
        bool sawSizes = false;
        When(
            &window, [&] { return window.Previewing(); },
            [&] {
                sawSizes = window.Previewing() && f.Record(type).Radius == 1234;
                window.cmdPreview_Click();
            },
            "the preview to start");
        window.cmdPreview_Click();
        EXPECT_TRUE(sawSizes);
        EXPECT_TRUE(f.messages.texts.empty());
        EXPECT_EQ(f.Record(type).Radius, before.Radius);
        EXPECT_EQ(f.Record(type).Rotation, before.Rotation);
        EXPECT_EQ(f.Record(type).Distance, before.Distance);
        window.hide();
    }
}

// Growing the window stretches the preview frame and picture and moves nothing else; the window
// cannot be made smaller than its minimum; closing it stores its placement.
TEST(EditorFrame, ResizeStretchesThePreviewAndCloseStoresThePlacement) {
    EditorFixture f;
    frmLevels window(f.s->ui, f.props);
    window.FormLet(0);
    window.Load();
    window.show();
    const QSize minimum = window.minimumSize();
    EXPECT_EQ(minimum.width(), 8400 / 15);
    auto* frame = window.form().get<QGroupBox>("fraPreview");
    auto* ok = window.form().get<QPushButton>("cmdOK");
    const QRect frameBefore = frame->geometry();
    const QRect okBefore = ok->geometry();
    window.resize(minimum + QSize(100, 60));
    EXPECT_EQ(frame->geometry(), frameBefore.adjusted(0, 0, 100, 60));
    EXPECT_EQ(ok->geometry(), okBefore);
    auto* pic = window.form().get<QWidget>("picPreview");
    EXPECT_EQ(pic->width(), frame->width() - 2 * pic->x());

    // Made smaller past the window's own limits (no window manager keeps to them), it grows back.
    window.windowHandle()->resize(minimum - QSize(200, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), minimum);
    EXPECT_EQ(frame->geometry(), frameBefore);

    window.form().get<QPushButton>("cmdDismiss")->click();
    EXPECT_EQ(f.s->registry.GetSettingString("General\\Levels", "WindowState", ""), "0");
}

// Every box and list of the editors is read by a name of its own, on one line.
TEST(EditorFrame, ControlsHaveTheirOwnOneLineNames) {
    EditorFixture f;
    ThreeEditors editors(f);
    auto& [levels, ifs, molecule] = editors;
    for (EditorFrame* window : editors.windows()) {
        for (const shell::forms::Control& c : window->form().controls()) {
            QWidget* widget = c.widget();
            if (!qobject_cast<shell::forms::TextBox*>(widget) && !qobject_cast<QComboBox*>(widget)) continue;
            const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            const std::string where = window->objectName().toStdString() + " " + c.name + "(" +
                                      std::to_string(c.index) + ") " + name.toStdString();
            EXPECT_FALSE(name.isEmpty()) << where;
            EXPECT_FALSE(name.contains('\n') || name.contains('\r')) << where;
            auto* around = qobject_cast<QGroupBox*>(widget->parentWidget());
            if (around && qobject_cast<shell::forms::TextBox*>(widget)) {
                EXPECT_NE(name, around->title()) << where;
            }
        }
    }
    const auto nameOf = [](EditorFrame& window, std::string_view control, int index) {
        return QAccessible::queryAccessibleInterface(window.form().get<QWidget>(control, index))
            ->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(ifs, "txtLocY", 1), "Point 2 Loc Y (0-9999)");
    EXPECT_EQ(nameOf(molecule, "txtProps", 3), "Radius (0-9999)");
    molecule.form().get<QComboBox>("cboType")->setCurrentIndex(6);  // a lattice: the box counts points
    EXPECT_EQ(nameOf(molecule, "txtProps", 0), "Points per Edge (1-99)");
}

// The captions that show a range read as designed, whatever table the range is taken from.
TEST(EditorFrame, RangeCaptionsReadAsDesigned) {
    EditorFixture f;
    ThreeEditors editors(f);
    struct Case {
        EditorFrame* window;
        const char* control;
        int index;
        const char* caption;
    };
    const auto captionOf = [](const Case& c) {
        QWidget* w = c.window->form().get<QWidget>(c.control, c.index);
        if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
        return qobject_cast<QLabel*>(w)->text();
    };
    for (const Case& c : {
             Case{&editors.levels, "lblLevel", 0, "Levels (1 - 10):"},
             Case{&editors.levels, "lblLevel", 1, "Radius Increment (1 - 30000):"},
             Case{&editors.levels, "lblLevel", 2, "Height Multiplier (0.0 - 99.9):"},
             Case{&editors.levels, "fraGalaxy", -1, "Galaxy (0 - 30000)"},
             Case{&editors.ifs, "fraGalaxy", -1, "Galaxy (0 - 30000)"},
             Case{&editors.ifs, "fraCenter", -1, "Offset (0 - 9999)"},
             Case{&editors.ifs, "lblLocX", -1, "Loc X\r\n(0-9999):"},
             Case{&editors.ifs, "lblLocY", -1, "Loc Y\r\n(0-9999):"},
             Case{&editors.ifs, "lblLocZ", -1, "Loc Z\r\n(0-9999):"},
             Case{&editors.ifs, "lblScale", -1, "Scale\r\n(0-100):"},
             Case{&editors.ifs, "lblRAxis", -1, "Axis\r\n(X,Y,Z):"},
             Case{&editors.ifs, "lblAngle", -1, "Angle\r\n(0-360):"},
             Case{&editors.ifs, "lblPercent", -1, "Rel.Pct.\r\n(0-9999):"},
             Case{&editors.molecule, "fraGalaxy", -1, "Galaxy (0 - 30000)"},
             Case{&editors.molecule, "fraCenter", -1, "Offset (0 - 9999)"},
             Case{&editors.molecule, "lblLocX", -1, "Loc X\r\n(0-9999):"},
             Case{&editors.molecule, "lblLocY", -1, "Loc Y\r\n(0-9999):"},
             Case{&editors.molecule, "lblLocZ", -1, "Loc Z\r\n(0-9999):"},
             Case{&editors.molecule, "lblRadius", -1, "Radius\r\n(0-9999):"},
         })
        EXPECT_EQ(captionOf(c).toStdString(), c.caption)
            << c.window->objectName().toStdString() << " " << c.control;
    editors.molecule.form().get<QComboBox>("cboType")->setCurrentIndex(6);  // a lattice
    EXPECT_EQ(editors.molecule.form().get<QLabel>("lblLocX")->text(), "Points per\r\nEdge (1-99)");
    editors.molecule.form().get<QComboBox>("cboType")->setCurrentIndex(0);
    EXPECT_EQ(editors.molecule.form().get<QLabel>("lblLocX")->text(), "Loc X\r\n(0-9999):");
}

// The entry point opens a modal window for a user type and none for any other index.
TEST(EditorFrame, ShowOpensAModalWindowOnlyForAUserType) {
    EditorFixture f;
    int opened = 0;
    const auto closeModal = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++opened;
                modal->close();
            }
        });
    };
    closeModal();
    ShowLevels(f.s->ui, f.props, 50);
    QCoreApplication::processEvents();  // the timer finds no window to close
    EXPECT_EQ(opened, 0);
    closeModal();
    ShowMolecule(f.s->ui, f.props, 2);
    closeModal();
    ShowUserDefIfs(f.s->ui, f.props, 2);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace orv::ui::editors
