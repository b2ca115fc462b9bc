// Every window as the keyboard and a screen reader find it: the Tab order, the first focus, and a
// name of its own for every control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "../support/ui_test_session.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/form.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/advanced_settings.h"
#include "ui/dialogs/credits_window.h"
#include "ui/dialogs/diagnostics_window.h"
#include "ui/dialogs/welcome_window.h"
#include "ui/editors/frm_template_file_io.h"
#include "ui/editors/ifs_editor.h"
#include "ui/editors/levels_editor.h"
#include "ui/editors/molecule_editor.h"
#include "ui/help/help.h"
#include "ui/properties/frm_props.h"

namespace orv::ui {
namespace {

using shell::forms::ControlKind;
using shell::forms::Form;
using shell::forms::Spinner;

class SilentMessages : public settings::MessageBoxHost {
public:
    settings::MessageResult Show(std::string_view, std::string_view, settings::MessageIcon,
                                 settings::MessageButtons) override {
        return settings::MessageResult::Ok;
    }
};

// One window to look at: the widget and its form, when it has one (pictures are known by it).
struct Shown {
    QWidget* window = nullptr;
    const Form* form = nullptr;
};

// Every window the configuration opens, each made the way its entry point makes it, over one
// session. The help window is the application's one.
class AllWindows : public ::testing::Test {
protected:
    void SetUp() override {
        session->registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
        settings::LoadFactorySet(session->tables, session->factory, 0);
        props.galaxyName = "Test Galaxy";
    }
    void TearDown() override {
        close();
        help::CloseHelp();
    }

    // Closes the window first, as a user would: a shown window destroyed with the focus in a box
    // would still run the box's focus-out handler.
    void close() {
        if (owned) owned->hide();
        owned.reset();
        if (properties) properties->hide();
        properties.reset();
    }

    // Keeps the window made and returns it with its form.
    template <class W>
    Shown keep(std::unique_ptr<W> window) {
        const Shown shown{window.get(), &window->form()};
        owned = std::move(window);
        return shown;
    }

    // Makes the window `id` and returns it, not shown yet.
    Shown open(const std::string& id) {
        Shown shown;
        if (id == "properties" || id == "properties, galaxy page") {
            properties = std::make_unique<properties::frmProps>(session->ui, &messages);
            properties->Load();
            shown = {properties.get(), &properties->form()};
        } else if (id == "levels" || id == "ifs" || id == "molecule") {
            std::unique_ptr<editors::EditorFrame> editor;
            if (id == "levels") editor = std::make_unique<editors::frmLevels>(session->ui, props);
            if (id == "ifs") editor = std::make_unique<editors::frmUserDefIFS>(session->ui, props);
            if (id == "molecule") editor = std::make_unique<editors::frmMolecule>(session->ui, props);
            editor->FormLet(2);
            editor->Load();
            shown = keep(std::move(editor));
        } else if (id == "template file") {
            auto file = std::make_unique<editors::frmFileIO>(session->ui, props, &messages);
            file->FormLet(true, false, "Open Template", "Templates (*.ini)|*.ini", "ini");
            shown = keep(std::move(file));
        } else if (id == "advanced settings") {
            shown = keep(std::make_unique<dialogs::AdvancedSettingsDialog>(session->ui, messages));
        } else if (id == "diagnostics") {
            shown = keep(std::make_unique<dialogs::DiagnosticsWindow>(session->ui, messages,
                                                                      dialogs::SystemDiagnosticsSources()));
        } else if (id == "about") {
            shown = keep(std::make_unique<dialogs::AboutWindow>(session->ui, props));
        } else if (id == "welcome") {
            shown = keep(
                std::make_unique<dialogs::WelcomeWindow>(session->ui, props, dialogs::WelcomePage::Upgrade));
        } else if (id == "credits") {
            owned = std::make_unique<dialogs::CreditsWindow>(session->ui, props, nullptr);
            shown = {owned.get(), nullptr};
        } else if (id == "help") {
            help::ShowContents(nullptr);
            shown = {help::HelpWindowWidget(), nullptr};
        }
        EXPECT_NE(shown.window, nullptr) << id;
        return shown;
    }

    // Shows the window `id` active and runs `look` on it, then closes it. A window that runs the
    // engine while shown (About, the credits) is looked at from inside its loop.
    void look(const std::string& id, const std::function<void(const Shown&)>& at) {
        const Shown shown = open(id);
        if (!shown.window) return;
        const auto lookNow = [&] {
            shown.window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown.window)) << id;
            if (id == "properties, galaxy page") {
                properties->form().get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
                properties->SetGalaxyPropsMode(true);
            }
            at(shown);
        };
        if (id == "about" || id == "credits") {
            QTimer::singleShot(0, shown.window, [&] {
                lookNow();
                shown.window->close();
            });
            shown.window->show();
        } else {
            shown.window->show();
            lookNow();
        }
        close();
    }

    std::unique_ptr<testing::TestSession> session = std::make_unique<testing::TestSession>();
    testing::FakePropertiesView props;
    SilentMessages messages;
    std::unique_ptr<properties::frmProps> properties;
    std::unique_ptr<QWidget> owned;
};

// The object names of the controls Tab reaches, from the focused one round to it again; a
// control that Tab moves within (the links of a help topic) is named once.
std::vector<std::string> TabWalk(QWidget& window) {
    std::vector<std::string> names;
    QWidget* first = window.focusWidget();
    for (QWidget* w = first; w && names.size() < 200;) {
        const std::string name = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                           : w->objectName().toStdString();
        if (names.empty() || names.back() != name) names.push_back(name);
        QTest::keyClick(w, Qt::Key_Tab);
        w = window.focusWidget();
        if (w == first) break;
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Each window's Tab order, from the control that has the focus when it opens: top to bottom and
// left to right, a list before the page it chooses, the buttons that close the window last.
TEST_F(AllWindows, TabFollowsEachWindowsLayout) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> table{
        // The left column (universe boxes, copy frame), then the right one: the galaxy list with
        // its buttons, its name row, the theme, the Extras list before the page it chooses.
        {"properties",
         {"txtUni(0)",      "txtUni(1)",     "txtUni(2)",    "cboPropCopyList", "txtPropCopy",
          "cmdPropCopy",    "lstUniGalaxy",  "cmdGalProps",  "cmdPreviewGal",   "cmdResetGalPct",
          "txtResetGalPct", "txtUniGalName", "txtUniGalPct", "cmdGalCommit",    "cboUniTheme",
          "cboUniExtras",   "txtUni(10)",    "txtUni(11)",   "txtUni(12)",      "txtUni(14)",
          "txtUni(18)",     "txtUni(16)",    "txtUni(17)",   "cboUniProfile",   "cmdPreviewUni",
          "cmdAccept",      "cmdDismiss"}},
        // Entering a galaxy's page puts the focus on the page; row B's plane list follows its
        // box, the levels button its box, the hue row comes before the profile.
        {"properties, galaxy page",
         {"cboGalTheme",   "cboGalColor",   "txtGalaxy(7)",    "txtPixHue(0)",   "txtPixHue(1)",
          "txtPixHue(2)",  "txtPixHue(3)",  "txtPixHue(4)",    "cboGalaxExtras", "cboGalStyle",
          "txtGalaxy(0)",  "txtGalaxy(1)",  "txtGalaxy(2)",    "cboGalPlane",    "txtGalaxy(3)",
          "txtGalaxy(4)",  "txtGalaxy(5)",  "txtGalaxy(6)",    "txtGalaxy(9)",   "cmdGalLevels",
          "txtGalaxy(90)", "txtGalaxy(91)", "txtGalaxy(92)",   "txtGalaxy(93)",  "txtGalaxy(94)",
          "txtGalaxy(95)", "txtGalaxy(96)", "cboGalProfile",   "cmdAccept",      "txtUni(0)",
          "txtUni(1)",     "txtUni(2)",     "cboPropCopyList", "txtPropCopy",    "cmdPropCopy"}},
        {"levels",
         {"txtLevel(0)", "txtLevel(1)", "txtLevel(2)", "chkToggle(0)", "chkToggle(1)", "chkToggle(2)",
          "txtGalaxy(0)", "txtGalaxy(1)", "cmdOK", "cmdDismiss", "cmdHelp", "cmdPreview"}},
        // The order its rows were designed with; the picture is no tab stop.
        {"ifs",
         {"txtLocX(0)",    "txtLocY(0)",    "txtLocZ(0)",    "txtScale(0)",   "cboRAxis(0)",   "txtAngle(0)",
          "txtPercent(0)", "txtLocX(1)",    "txtLocY(1)",    "txtLocZ(1)",    "txtScale(1)",   "cboRAxis(1)",
          "txtAngle(1)",   "txtPercent(1)", "txtLocX(2)",    "txtLocY(2)",    "txtLocZ(2)",    "txtScale(2)",
          "cboRAxis(2)",   "txtAngle(2)",   "txtPercent(2)", "txtLocX(3)",    "txtLocY(3)",    "txtLocZ(3)",
          "txtScale(3)",   "cboRAxis(3)",   "txtAngle(3)",   "txtPercent(3)", "txtLocX(4)",    "txtLocY(4)",
          "txtLocZ(4)",    "txtScale(4)",   "cboRAxis(4)",   "txtAngle(4)",   "txtPercent(4)", "cboTheme",
          "txtCenter(0)",  "txtCenter(1)",  "txtCenter(2)",  "txtGalaxy(0)",  "txtGalaxy(1)",  "txtGalaxy(2)",
          "cmdPreview",    "cmdOK",         "cmdClear",      "cmdDismiss",    "cmdHelp"}},
        {"molecule",
         {"lstElements",  "cboElement",   "cboType",      "txtProps(0)",  "txtProps(1)",  "txtProps(2)",
          "txtProps(3)",  "cmdAction(0)", "cmdAction(1)", "cmdAction(2)", "cboTheme",     "txtCenter(0)",
          "txtCenter(1)", "txtCenter(2)", "txtGalaxy(0)", "txtGalaxy(1)", "txtGalaxy(2)", "cmdOK",
          "cmdClear",     "cmdDismiss",   "cmdHelp",      "cmdPreview"}},
        {"template file",
         {"drvTemp", "dirTemp", "cboTypes", "txtFile", "filTemp", "cmdOK", "cmdDismiss", "cmdHelp"}},
        {"advanced settings",
         {"txtAdv(0)", "txtAdv(1)", "cboFont", "txtAdv(2)", "txtAdv(3)", "txtMessage", "chkResize",
          "chkMouseM", "chkBackGr", "chkRandom", "cmdOK", "cmdDefaults", "cmdDismiss", "cmdHelp"}},
        {"diagnostics",
         {"txtDiagnostics(0)", "txtDiagnostics(1)", "txtDiagnostics(2)", "txtDiagnostics(3)",
          "txtDiagnostics(4)", "txtDiagnostics(5)", "cmdDismiss", "cmdHelp", "cmdSysInfo"}},
        {"welcome", {"cmdDismiss", "cmdReset"}},
        {"help", {"qt_tabwidget_tabbar", "QHelpContentWidget", "QToolButton", "helpBrowser"}},
    };
    for (const auto& [id, expected] : table)
        look(id,
             [&](const Shown& shown) { EXPECT_EQ(Joined(TabWalk(*shown.window)), Joined(expected)) << id; });
}

bool IsPart(const QWidget& w) {
    // Controls whose inside (a list's viewport and bars, a combo's list) belongs to them.
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const Spinner*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSlider*>(&w) ||
           qobject_cast<const QTabBar*>(&w);
}

// The controls of `container` a user reaches or reads: boxes, lists, buttons, spinners, frames,
// pictures and every other widget that draws itself (one with no widgets inside, a caption aside:
// a size grip, a splitter's handle), when shown.
void CollectControls(const QWidget& container, const Form* form, std::vector<QWidget*>& out) {
    for (QObject* o : container.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden()) continue;
        const shell::forms::Control* registered = form ? form->entry(w) : nullptr;
        const bool picture = registered && registered->kind() == ControlKind::PictureBox;
        const bool drawn = w->findChildren<QWidget*>().isEmpty() && !qobject_cast<QLabel*>(w);
        if (IsPart(*w) || picture || drawn || qobject_cast<QGroupBox*>(w)) out.push_back(w);
        if (!IsPart(*w)) CollectControls(*w, form, out);
    }
}

QString NameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// What a screen reader reads: every control of every window has a name of its own, on one line,
// in words (not "..."), neither the caption of the frame around it, nor the entry a list shows,
// nor the name of another control (a spinner is read by the name of the box it steps). Checked on
// every page a window shows.
TEST_F(AllWindows, EveryControlHasItsOwnOneLineName) {
    const auto check = [](const Shown& shown, const std::string& where) {
        std::vector<QWidget*> controls;
        CollectControls(*shown.window, shown.form, controls);
        std::map<QString, QWidget*> named;
        for (QWidget* w : controls) {
            const QString name = NameOf(w);
            const std::string what = where + " " + w->objectName().toStdString() + " (" +
                                     w->metaObject()->className() + ") \"" + name.toStdString() + "\"";
            EXPECT_TRUE(name.contains(QRegularExpression("[A-Za-z0-9]"))) << what;
            EXPECT_FALSE(name.contains('\n') || name.contains('\r')) << what;
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->currentText().isEmpty()) {
                EXPECT_NE(name, combo->currentText()) << what << ": read by its entry";
            }
            if (qobject_cast<QGroupBox*>(w)) continue;
            const bool choice = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
            for (QWidget* p = w->parentWidget(); p && !choice; p = p->parentWidget())
                if (auto* around = qobject_cast<QGroupBox*>(p)) {
                    EXPECT_NE(name, around->title()) << what;
                }
            auto [other, fresh] = named.emplace(name, w);
            if (fresh) continue;
            const auto* spinner = qobject_cast<Spinner*>(w);
            const auto* otherSpinner = qobject_cast<Spinner*>(other->second);
            const bool spinnerOfBox =
                (spinner && spinner->box() == other->second) || (otherSpinner && otherSpinner->box() == w);
            EXPECT_TRUE(spinnerOfBox) << what << " also names " << other->second->objectName().toStdString();
        }
    };
    for (const std::string id : {"levels", "ifs", "molecule", "template file", "advanced settings",
                                 "diagnostics", "about", "welcome", "credits", "help"}) {
        look(id, [&](const Shown& shown) { check(shown, id); });
    }

    Shown shown = open("properties");
    shown.window->show();
    // The menu bar is read by its own name before its menus.
    auto* bar = shown.window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(NameOf(bar).contains(QRegularExpression("[A-Za-z]")));
    auto* extras = properties->form().get<QComboBox>("cboUniExtras");
    for (int page = 0; page < extras->count(); ++page) {
        properties->SetUniExtrasIndex(page);
        for (int i = 0; i < extras->count(); ++i)  // a covered page is hidden, not just behind
            EXPECT_EQ(properties->form().get<QWidget>("fraUniProp", i)->isVisibleTo(properties.get()),
                      i == page);
        check(shown, "universe extras " + std::to_string(page));
    }
    auto* style = properties->form().get<QComboBox>("cboGalStyle");
    for (int s = 0; s < style->count(); ++s) {
        session->tables.GalaxyTypes[2].GalStyle = static_cast<settings::Integer>(s);
        properties->form().get<QListWidget>("lstUniGalaxy")->setCurrentRow(2);
        properties->SetGalaxyPropsMode(true);
        for (int e = 0; e < 3; ++e) {
            properties->form().get<QComboBox>("cboGalaxExtras")->setCurrentIndex(e);
            check(shown, "style " + std::to_string(s) + " extras " + std::to_string(e));
        }
        properties->SetGalaxyPropsMode(false);
    }
}

}  // namespace
}  // namespace orv::ui
