// Every window that runs the engine inside itself, through the things a user (or the desktop) can
// do while the engine's loop runs under one of the window's handlers: close the window, press Esc,
// start the run a second time, hide the window. Each must end the run, leave no second run on the
// stack and never free the window under the loop (run under AddressSanitizer in CI). A few windows
// have ways of their own into a running loop: a start/stop button whose caption is set anew while
// it runs, and the About window's credits, a second run in a modal window of its own.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display.h"
#include "settings/factory_galaxy_types.h"
#include "shell/frm_app_exe.h"
#include "support/event_waits.h"
#include "support/ui_test_session.h"
#include "tests/shell/stub_engine.h"
#include "ui/dialogs/about_credits.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/credits_window.h"
#include "ui/editors/levels_editor.h"
#include "ui/properties/frm_props.h"
#include "ui/properties/property_previews.h"

namespace orv::ui {
namespace {

using testing::FakePropertiesView;
using testing::TestSession;

// One animating window as a user drives it.
class AnimatingWindow {
public:
    virtual ~AnimatingWindow() = default;
    // Opens the window and starts its run; returns when the call that started it has returned
    // and, for a modal window, once the window has closed.
    virtual void Run() = 0;
    // The window, null once it has deleted itself.
    virtual QWidget* Window() = 0;
    virtual bool Running() = 0;
    // The user's way to start the run, given again while it runs (the second press of a double
    // click on a start/stop button, or the window shown anew).
    virtual void StartAgain() = 0;
    // Ends whatever still runs and closes the window, as the user would.
    virtual void Finish() = 0;
    // Esc only stops the run and keeps the window (a preview), rather than closing it.
    virtual bool EscKeepsTheWindow() const = 0;
};

void Click(QWidget* window, const char* name) {
    if (auto* button = window ? window->findChild<QPushButton*>(name) : nullptr) button->click();
}

// A dialog whose run starts on its first activation and whose OK closes it: the About window
// (its demo) and the credits window (its starfield).
class ActivatedDialog : public AnimatingWindow {
public:
    void Run() override { Dialog().exec(); }
    QWidget* Window() override { return &Dialog(); }
    void StartAgain() override {
        QShowEvent again;
        QApplication::sendEvent(&Dialog(), &again);
    }
    void Finish() override { Click(&Dialog(), "cmdDismiss"); }
    bool EscKeepsTheWindow() const override { return false; }

protected:
    virtual QDialog& Dialog() = 0;
};

class About final : public ActivatedDialog {
public:
    explicit About(TestSession& s) : window_(s.ui, view_) { window_.FormLet(dialogs::AboutCreditLines()); }
    bool Running() override { return window_.DemoRunning(); }

private:
    QDialog& Dialog() override { return window_; }
    FakePropertiesView view_;
    dialogs::AboutWindow window_;
};

class Credits final : public ActivatedDialog {
public:
    explicit Credits(TestSession& s) : window_(s.ui, view_, nullptr) {
        s.ctx.Pacing.FrameDelay = 20;
        window_.FormLet(150, 0.02f, 10.0f, dialogs::AboutCreditLines());
    }
    bool Running() override { return window_.AnimationRunning(); }

private:
    QDialog& Dialog() override { return window_; }
    FakePropertiesView view_;
    dialogs::CreditsWindow window_;
};

// The properties window as the program opens it (deleting itself when it closes), running its
// universe preview.
class Properties final : public AnimatingWindow {
public:
    explicit Properties(TestSession& s) {
        s.registry.RegWriteString("General", "ResetSettings", settings::Integer{1});
        engine::BuildTrigTables(s.ctx.Trig);
        auto* window = new properties::frmProps(s.ui, &messages_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Load();
        window_ = window;
    }
    ~Properties() override { delete window_.data(); }
    // Shown as the program shows it: a loop of its own that ends when the window has gone.
    void Run() override {
        window_->show();
        QEventLoop loop;
        QObject::connect(window_, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, window_, [this, &loop] {
            Click(window_, "cmdPreviewUni");
            if (window_ && !window_->isVisible()) loop.quit();  // hidden rather than closed
        });
        loop.exec();
    }
    QWidget* Window() override { return window_; }
    bool Running() override { return window_ && window_->Previews().Running(); }
    void StartAgain() override {
        Click(window_, "cmdPreviewUni");
        Click(window_, "cmdPreviewUni");
    }
    void Finish() override {
        if (Running()) Click(window_, "cmdPreviewUni");
        testing::When(
            window_, [this] { return !Running(); }, [this] { window_->close(); }, "the preview to end");
    }
    bool EscKeepsTheWindow() const override { return true; }

private:
    settings::testing::ShownMessages messages_;
    QPointer<properties::frmProps> window_;
};

// A structure editor, modal as the properties window opens it, running its preview from a click.
class Editor final : public AnimatingWindow {
public:
    explicit Editor(TestSession& s) : window_(s.ui, props_) {
        settings::LoadFactorySet(s.tables, s.factory, 0);
        props_.galaxyName = "Test Galaxy";
        for (int i : {0, 1, 2, 9, 95}) props_.galaxyTexts[i] = "50";
        props_.page.texts = {{0, "5000"}, {2, "1"}, {16, "165"}, {17, "210"}};
        window_.FormLet(3);
        window_.Load();
    }
    void Run() override {
        QTimer::singleShot(0, &window_, [this] { Click(&window_, "cmdPreview"); });
        window_.exec();
    }
    QWidget* Window() override { return &window_; }
    bool Running() override { return window_.Previewing(); }
    void StartAgain() override {
        Click(&window_, "cmdPreview");
        Click(&window_, "cmdPreview");
    }
    void Finish() override {
        if (Running()) Click(&window_, "cmdPreview");
        testing::When(
            &window_, [this] { return !Running(); }, [this] { Click(&window_, "cmdDismiss"); },
            "the preview to end");
    }
    bool EscKeepsTheWindow() const override { return true; }

private:
    FakePropertiesView props_;
    editors::frmLevels window_;
};

// The program window, resizable, over a stand-in universe run: running while a run is on the stack.
class Program final : public AnimatingWindow {
public:
    explicit Program(TestSession& s) {
        s.ctx.Shell.RunMode = engine::kRunProgramWindow;
        s.registry.RegWriteString("Advanced", "Adv_WinResize", "1");
        s.services.engine = shell::testing::StubEngineCalls();
        const auto run = s.services.engine.RunUniverse;
        s.services.engine.RunUniverse = [this, run](engine::EngineContext& ctx) {
            ++depth_;
            run(ctx);
            --depth_;
        };
        window_ = std::make_unique<shell::frmAppEXE>(s.shell);
    }
    void Run() override { window_->Run(); }
    QWidget* Window() override { return window_.get(); }
    bool Running() override { return depth_ > 0; }
    void StartAgain() override { QTest::keyClick(window_.get(), Qt::Key_F5); }
    void Finish() override { QTest::keyClick(window_.get(), Qt::Key_Escape); }
    bool EscKeepsTheWindow() const override { return false; }

private:
    int depth_ = 0;
    std::unique_ptr<shell::frmAppEXE> window_;
};

enum class Kind { About, Credits, Properties, Editor, Program };
enum class Hazard { Close, Escape, SecondStart, Hide, CaptionChanged, CloseUnderCredits };

std::unique_ptr<AnimatingWindow> Make(Kind kind, TestSession& s) {
    switch (kind) {
        case Kind::About:
            return std::make_unique<About>(s);
        case Kind::Credits:
            return std::make_unique<Credits>(s);
        case Kind::Properties:
            return std::make_unique<Properties>(s);
        case Kind::Editor:
            return std::make_unique<Editor>(s);
        case Kind::Program:
            return std::make_unique<Program>(s);
    }
    return nullptr;
}

using Case = std::tuple<Kind, Hazard>;

class WindowRuns : public ::testing::TestWithParam<Case> {};

TEST_P(WindowRuns, TheRunEndsAndTheWindowOutlivesIt) {
    const auto [kind, hazard] = GetParam();
    auto s = std::make_unique<TestSession>();
    std::unique_ptr<AnimatingWindow> w = Make(kind, *s);

    // The steps end with the case, also when the window has gone before they are due.
    QObject steps;
    bool ranBefore = false;
    bool putOff = false;  // the window stayed until the run had returned
    bool openAfterEscape = false;
    bool runningAtLook = false;
    // A run that nothing ends any more (one left running in a hidden window, or a second one
    // nested in the first) is ended here, and the case fails.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        s->ctx.Flags.StopFlag = true;
        if (auto* dialog = qobject_cast<QDialog*>(w->Window())) dialog->reject();
    });
    // Once the hazard has had its effect, the case looks and finishes whatever is left.
    const auto look = [&] {
        runningAtLook = w->Running();
        openAfterEscape = w->Window() && w->Window()->isVisible() && !w->Running();
        if (w->Window() && w->Window()->isVisible()) w->Finish();
        guard.start(testing::kEventLimitMs);
    };
    const auto lookWhenAnswered = [&] {
        if (hazard == Hazard::SecondStart) {
            // The second start is answered by the run's next turns: it ends, starts anew or goes on.
            testing::When(
                &steps, [turns = 0]() mutable { return ++turns > 3; }, look, "the run's loop to come round");
        } else {
            testing::When(
                &steps, [&] { return !w->Running(); }, look, "the run to end");
        }
    };
    testing::When(
        &steps, [&] { return w->Running(); },
        [&] {
            ranBefore = w->Running();
            QWidget* window = w->Window();
            switch (hazard) {
                case Hazard::Close:
                    window->close();  // as the window manager's close
                    putOff = window->isVisible() && w->Running();
                    break;
                case Hazard::Escape: {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
                    break;
                }
                case Hazard::SecondStart:
                    w->StartAgain();
                    break;
                case Hazard::Hide:
                    window->hide();
                    break;
                case Hazard::CaptionChanged: {
                    // The running button is given its idle caption again while the run goes on: a
                    // click on it must still stop the run, whatever the button shows.
                    auto* button = window->findChild<QPushButton*>("cmdPreviewUni");
                    const std::string_view idle = properties::IdleCaption(properties::PreviewKind::Universe);
                    button->setText(QString::fromUtf8(idle.data(), static_cast<qsizetype>(idle.size())));
                    button->click();
                    break;
                }
                case Hazard::CloseUnderCredits:
                    // The credits run inside the running demo, modal; the window is closed under them.
                    testing::When(
                        &steps,
                        [] {
                            auto* credits =
                                dynamic_cast<dialogs::CreditsWindow*>(QApplication::activeModalWidget());
                            return credits && credits->AnimationRunning();
                        },
                        [&, window] {
                            QWidget* credits = QApplication::activeModalWidget();
                            window->close();
                            putOff = window->isVisible();
                            Click(credits, "cmdDismiss");
                        },
                        "the credits' run to start");
                    Click(window, "cmdCredits");  // returns once the credits have closed
                    break;
            }
            lookWhenAnswered();
        },
        "the run to start");

    w->Run();
    guard.stop();

    EXPECT_TRUE(ranBefore);
    EXPECT_FALSE(stuck) << "the run had to be ended from outside";
    EXPECT_FALSE(w->Running());
    EXPECT_EQ(s->ctx.Display.SurfaceDC, nullptr);
    if (hazard != Hazard::SecondStart) {
        EXPECT_FALSE(runningAtLook) << "the run went on";
    }
    if (hazard == Hazard::Close || hazard == Hazard::CloseUnderCredits) {
        EXPECT_TRUE(putOff) << "the window closed under the running loop";
    }
    if (hazard == Hazard::Escape) {
        EXPECT_EQ(openAfterEscape, w->EscKeepsTheWindow());
    }
    if (w->Window()) {
        EXPECT_FALSE(w->Window()->isVisible());
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static constexpr const char* kinds[] = {"About", "Credits", "Properties", "Editor", "Program"};
    static constexpr const char* hazards[] = {"Close", "Escape",         "SecondStart",
                                              "Hide",  "CaptionChanged", "CloseUnderCredits"};
    return std::string(kinds[static_cast<int>(std::get<0>(info.param))]) +
           hazards[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EachWindow, WindowRuns,
                         ::testing::Combine(::testing::Values(Kind::About, Kind::Credits, Kind::Properties,
                                                              Kind::Editor, Kind::Program),
                                            ::testing::Values(Hazard::Close, Hazard::Escape,
                                                              Hazard::SecondStart, Hazard::Hide)),
                         CaseName);

// The ways into a running loop that only some windows have.
INSTANTIATE_TEST_SUITE_P(OwnWays, WindowRuns,
                         ::testing::Values(Case{Kind::Properties, Hazard::CaptionChanged},
                                           Case{Kind::About, Hazard::CloseUnderCredits}),
                         CaseName);

}  // namespace
}  // namespace orv::ui
