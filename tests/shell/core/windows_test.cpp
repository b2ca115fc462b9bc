/*
 * Runs the shell's Qt windows through whole ShowDisplayWindow runs with a stub engine that calls
 * back once per frame. Inside that callback each test finds the open window and sends it keys,
 * clicks or wheel turns, then checks the result once the run returns. The fixture builds a session
 * over an in-memory store. A run that passes kFrameCap frames is stopped through StopFlag and
 * marked as capped. Two standalone tests check the toolkit-backed frame wait and the program icon.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "engine/frame_pacing.h"
#include "engine/random.h"
#include "platform/memory_store.h"
#include "settings/factory_galaxy_types.h"
#include "shell/frm_app_exe.h"
#include "shell/frm_saver.h"
#include "shell/program_icon.h"
#include "shell/startup.h"
#include "shell/titles.h"
#include "stub_engine.h"

namespace orv::shell {
namespace {

// One QApplication for the whole process, created on first use and never deleted. The statics keep
// argc and argv alive for as long as QApplication uses them.
QApplication& app() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// A properties window that shows nothing: Show counts modal calls, since a bool adds 0 or 1, runs
// the optional hook, and returns false.
class CountingProperties final : public PropertiesWindow {
public:
    int modalShows = 0;
    std::function<void()> onShow;
    bool Show(bool modal) override {
        modalShows += modal;
        if (onShow) onShow();
        return false;
    }
};

// Counts non-zero pixels, so a positive result means the frame drew something.
int litPixels(const engine::Framebuffer& frame) {
    int lit = 0;
    for (engine::Colour c : frame.Pixels()) lit += c != 0;
    return lit;
}

// Returns the first top-level widget of the requested type, or null when none is open, for example
// before the run has shown its window.
template <typename Window>
Window* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(w)) return window;
    return nullptr;
}

// A session over an in-memory store, with the stand-in universe run calling `onFrame` each frame;
// a run that goes on for too long is stopped and counts as a failure.
class WindowsTest : public ::testing::Test {
protected:
    // app() is called so the application object exists before any run opens a window.
    WindowsTest() : registry(store) {
        app();
        // Past kFrameCap frames the callback stops the run instead of calling onFrame. `ctx` is
        // read at call time, so it may be created after this lambda.
        services.engine = testing::StubEngineCalls(&record, [this](int frame) {
            if (record.frames > kFrameCap) {
                capped = true;
                ctx->Flags.StopFlag = true;
            } else if (onFrame) {
                onFrame(frame);
            }
        });
        // The same shared object is handed to the services, so tests can read its counts and set
        // its hook.
        services.properties = properties;
        services.monotonicSeconds = [] { return 0.0; };
        // The engine context needs the host, random source, registry and tables, so it is made
        // after them.
        ctx = std::make_unique<engine::EngineContext>(host, random, registry, *tables);
        session =
            std::make_unique<ShellSession>(ShellSession{*ctx, services, host, factory, templateState, {}});
    }

    // Frame limit per test run; a test that needs more frames ends as a failure through `capped`.
    static constexpr int kFrameCap = 300;
    platform::MemoryStore store;
    settings::Registry registry;
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    settings::FactoryGalaxyTables factory;
    settings::TemplateState templateState;
    engine::Random random;
    QtFrameHost host;
    std::shared_ptr<CountingProperties> properties = std::make_shared<CountingProperties>();
    ShellServices services;
    std::unique_ptr<engine::EngineContext> ctx;
    std::unique_ptr<ShellSession> session;
    testing::StubRecord record;
    std::function<void(int)> onFrame;
    bool capped = false;
};

// The frame wait over the toolkit's loop: a frame never starts before its delay, also right after
// another wait; a handler that runs while it waits (a timer, which only a dispatch of the loop
// delivers) ends it; and a pump right after a wait still delivers what the program posted.
TEST(QtFrameHostWait, HandlersRunWhileTheFrameWaitsAndNoFrameStartsEarly) {
    app();
    QtFrameHost host;
    engine::Random random;
    platform::MemoryStore store;
    settings::Registry registry(store);
    auto tables = std::make_unique<settings::SettingsTables>();
    engine::EngineContext ctx(host, random, registry, *tables);
    ctx.Pacing.FrameDelay = 30;
    // Three waits back to back, each timed from a fresh LastFrameTick. Each must report no stop
    // and last at least the 30-tick delay.
    for (int frame = 0; frame < 3; ++frame) {
        ctx.Pacing.LastFrameTick = host.TickCount();
        EXPECT_FALSE(engine::WaitFrameDelay(ctx));
        EXPECT_GE(engine::TickDifference(host.TickCount(), ctx.Pacing.LastFrameTick), 30) << frame;
    }

    bool posted = false;
    // A queued call runs only when the loop dispatches, so `posted` shows that PumpMessages
    // dispatched it.
    QMetaObject::invokeMethod(
        qApp, [&] { posted = true; }, Qt::QueuedConnection);
    host.PumpMessages();
    EXPECT_TRUE(posted);

    // A delay of 60,000 ticks would outlast the test. The 5 ms timer sets StopFlag while the wait
    // runs, which must end the wait early and make it return true.
    ctx.Pacing.FrameDelay = 60'000;
    ctx.Pacing.LastFrameTick = host.TickCount();
    QTimer::singleShot(5, [&] { ctx.Flags.StopFlag = true; });
    EXPECT_TRUE(engine::WaitFrameDelay(ctx));
    EXPECT_LT(engine::TickDifference(host.TickCount(), ctx.Pacing.LastFrameTick), 60'000);
}

TEST(ProgramIcon, EveryWindowShowsTheProgramsIcon) {
    app();
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
    InstallProgramIcon();
    QWidget window;
    // A plain widget made after InstallProgramIcon carries the same icon sizes, so the icon
    // applies to every window.
    EXPECT_EQ(window.windowIcon().availableSizes(), icon.availableSizes());
}

TEST_F(WindowsTest, ProgramWindowDrawsFullScreenAndEscEndsTheProgram) {
    // Run mode 0 opens the program window (frmAppEXE), not the saver.
    ctx->Shell.RunMode = 0;
    int litAtFrame5 = 0;
    bool fullScreenNamedByTheProduct = false;
    // At frame 5 the test records what the window shows, then presses Escape to end the program.
    onFrame = [&](int frame) {
        auto* window = openWindow<frmAppEXE>();
        if (frame == 5 && window) {
            litAtFrame5 = litPixels(window->Surface());
            fullScreenNamedByTheProduct = window->isFullScreen() && window->windowTitle() == "Orrivane";
            QTest::keyClick(window, Qt::Key_Escape);
        }
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
    EXPECT_GT(litAtFrame5, 0);
    EXPECT_TRUE(fullScreenNamedByTheProduct);
    // Escape ends the program after one run: the universe does not start again.
    EXPECT_EQ(record.runs, 1);
    EXPECT_EQ(ctx->Display.DisplaySurface, nullptr);
    // The placement is saved on the way out, maximised in full-screen mode.
    EXPECT_EQ(registry.GetSettingString("General", "WindowState", ""), "2");
}

// The run count and nesting depth show that a restart begins only after the previous run has
// returned.
TEST_F(WindowsTest, RestartsDoNotNestAndThePropertiesWindowCanEndTheProgram) {
    ctx->Shell.RunMode = 0;
    int deepest = 0;
    int depth = 0;
    // The program's run has ended before the properties window opens: its previews then never
    // run on top of it.
    std::vector<int> depthAtShow;
    properties->onShow = [&] {
        depthAtShow.push_back(depth);
        if (properties->modalShows == 2) ctx->Flags.QuitFlag = true;
    };
    // Wraps the stub's RunUniverse to count how deeply runs nest. `deepest` staying 1 means no run
    // started inside another.
    const auto run = services.engine.RunUniverse;
    services.engine.RunUniverse = [&](engine::EngineContext& c) {
        deepest = std::max(deepest, ++depth);
        run(c);
        --depth;
    };
    // At frame 3 of runs 1, 2 and 3 the test sends F5, Shift and a left click in turn. Three runs
    // and two modal shows are expected, and the second show sets QuitFlag so no fourth run
    // follows.
    onFrame = [&](int frame) {
        auto* window = openWindow<frmAppEXE>();
        if (frame != 3 || !window) return;
        if (record.runs == 1) QTest::keyClick(window, Qt::Key_F5);
        if (record.runs == 2) QTest::keyClick(window, Qt::Key_Shift);
        if (record.runs == 3) QTest::mouseClick(window, Qt::LeftButton);
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
    EXPECT_EQ(record.runs, 3);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(properties->modalShows, 2);
    EXPECT_EQ(depthAtShow, (std::vector<int>{0, 0}));
}

TEST_F(WindowsTest, ClosingTheResizableWindowEndsTheProgram) {
    ctx->Shell.RunMode = 0;
    // Adv_WinResize set to "1" gives the resizable window, which is then closed directly.
    registry.RegWriteString("Advanced", "Adv_WinResize", "1");
    QString title;
    onFrame = [&](int frame) {
        auto* window = openWindow<frmAppEXE>();
        if (frame == 3 && window) {
            title = window->windowTitle();
            window->close();
        }
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
    // The resizable window is titled with SaverTitle().
    EXPECT_EQ(title.toStdString(), SaverTitle());
    EXPECT_EQ(record.runs, 1);
}

// Sends one wheel step downwards (angle delta -120) at local point (10, 10). sendEvent delivers it
// before returning.
void WheelTurn(QWidget* window) {
    QWheelEvent turn(QPointF(10, 10), window->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &turn);
}

// The saver started full screen by the program itself.
class SaverTest : public WindowsTest {
protected:
    // Run mode 1 starts the saver window (frmSaver) instead of the program window.
    SaverTest() { ctx->Shell.RunMode = 1; }
};

TEST_F(SaverTest, AKeyClosesTheSaver) {
    onFrame = [&](int frame) {
        // Pressing the letter A on frame 3 is enough to end the run before the frame cap.
        if (frame == 3) QTest::keyClick(openWindow<frmSaver>(), Qt::Key_A);
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
}

// A turn of the mouse wheel is a press of a mouse button to the window system.
TEST_F(SaverTest, AWheelTurnClosesTheSaverAsAClickDoes) {
    onFrame = [&](int frame) {
        auto* saver = openWindow<frmSaver>();
        if (frame != 3) return;
        WheelTurn(saver);
        // The close is checked right after the turn, because the wheel event was handled
        // synchronously.
        EXPECT_TRUE(saver->Closed());
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
}

TEST_F(SaverTest, InBackgroundModeOnlyADoubleClickCloses) {
    // Background mode set to "1": a key, a single click, mouse moves and a wheel turn all leave
    // the saver open.
    registry.RegWriteString("Advanced", "Adv_DispBackG", "1");
    onFrame = [&](int frame) {
        auto* saver = openWindow<frmSaver>();
        if (frame != 3) return;
        QTest::keyClick(saver, Qt::Key_A);
        QTest::mouseClick(saver, Qt::LeftButton);
        // Five one-pixel moves, from x 10 to 14.
        for (int i = 0; i < 5; ++i) QTest::mouseMove(saver, QPoint(10 + i, 10));
        WheelTurn(saver);
        EXPECT_FALSE(saver->Closed());
        // Only the double click closes the saver in this mode.
        QTest::mouseDClick(saver, Qt::LeftButton);
        EXPECT_TRUE(saver->Closed());
    };
    EXPECT_EQ(ShowDisplayWindow(*session), 0);
    EXPECT_FALSE(capped);
}

}  // namespace
}  // namespace orv::shell
